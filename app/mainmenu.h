// The main menu MZLF1THISWEEKNQX: start-up and the handlers of its buttons.
//
// This is the menu's behaviour without any window: the desktop program binds
// its Qt window to it, and the steps runner calls the same handlers.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "common/uihost.h"

namespace m8 {

namespace ex {
class KakudaiForm;
}

// Settings (mizola8.ini) of the two web pages the menu opens.
inline constexpr const char* kVerifyBlogSetting = "VerifyBlogAddress";
inline constexpr const char* kSupportSiteSetting = "SupportSiteAddress";

// The start-up reminder in Text2.
inline constexpr const char* kStartUpReminder = "今週の結果は必ず前に今週の予想の3つの操作を行って下さい。";

// True for an address the menu may hand to the desktop's URL opener: https
// only, a plain host name (optional port), printable ASCII without quotes,
// brackets or backslashes.
bool IsSafeWebAddress(std::string_view url);

class MainMenu {
 public:
  explicit MainMenu(UiHost& host) : host_(host) {}
  ~MainMenu();
  MainMenu(const MainMenu&) = delete;
  MainMenu& operator=(const MainMenu&) = delete;

  UiHost& Host() { return host_; }

  // Load event of the menu. Also, unless another program runs a step on
  // the data folder, removes the temporary files a killed run left in the
  // data folder and its output folders (the folders' files of the file
  // layer's whole-file writes, nothing else).
  void StartUp();

  // Option1, the cancellation option.
  bool option1 = false;

  // Button handlers, named as the buttons' handlers.
  void ShowJVLinkSettings();  // Command1 "設定"
  void DownloadThisWeek();    // Command2 ①
  void RunKouzouChusi();      // Command4 ②
  void OpenKakudaiKouzou();   // Command6 ③
  void OpenOddsDownload();    // Command3
  void RunWeekOddsSet();      // Command7
  void OpenYosoKekka();       // Command8 ⑥
  void OpenFactorTurf();      // Command5
  void OpenFactorDirt();      // Command9
  void OpenFactorHurd();      // Command10
  void OpenKakoSeiseki();     // Command11
  void OpenTekichuList();     // Command15
  void OpenSokuhoPanel();     // Command12
  void RunSokuhoOddsSet();    // Command13
  void OpenVerifyBlog();      // Command14
  void OpenSupportSite();     // Command16
  void QuitProgram();         // Picture1

  // True while a step runs (of this menu or of any other window): a second
  // step is not started meanwhile (common/steplock.h).
  bool Busy() const;

  // The extended-record form the last press of ③ opened (null when that
  // press opened none).
  std::shared_ptr<ex::KakudaiForm> LastKakudaiForm() const { return kakudaiForm_; }

 private:
  void OpenWebAddress(const char* settingKey);
  void RemoveLeftoverTempFiles();
  UiHost& host_;
  std::shared_ptr<ex::KakudaiForm> kakudaiForm_;
};

}  // namespace m8
