// The odds download form MZLFOTHISWEEKNQX: this week's quinella, exacta and
// trio odds ("今週のオッズ") and trifecta odds ("今週の3連単") into the odds
// text files O2THISWEEKN.dat, O4THISWEEKN.dat, O5THISWEEKN.dat and
// O6THISWEEKN.dat, one received record per line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/uihost.h"
#include "jvlink/jvlink.h"

namespace m8 {

inline constexpr const char* kOddsDownloadFormName = "MZLFOTHISWEEKNQX";

class OddsDownloadForm : public FormModel {
 public:
  // The form's own JV-Link instance comes from jv::CreateJVLink().
  explicit OddsDownloadForm(UiHost& host);
  OddsDownloadForm(UiHost& host, std::unique_ptr<jv::JVLink> link);

  std::string FormName() const override { return kOddsDownloadFormName; }
  static std::string Caption() { return "今週のオッズ Ver.2024.8.12A"; }
  static std::string Command1Caption() { return "設定ＯＤＤＳ"; }
  static std::string Command2Caption() { return "今週のオッズ"; }
  static std::string Command3Caption() { return "今週の3連単"; }

  // Load event.
  void InitOddsDownload();
  // "設定ＯＤＤＳ".
  void ShowJVLinkSettings();
  // "今週のオッズ": O2, O4 and O5 records.
  void DownloadThisWeekOdds();
  // "今週の3連単": O6 records.
  void DownloadThisWeekSanrentan();

  // The status box Text1; onText1 is called when it changes (the window).
  const std::string& Text1() const { return text1_; }
  std::function<void()> onText1;

  jv::JVLink& Link() { return *link_; }
  std::int32_t downloadCount = 0;
  std::int16_t dialogResult = 0;

 private:
  void SetText1(const std::string& t);
  UiHost& host_;
  std::unique_ptr<jv::JVLink> link_;
  std::string text1_;
};

// The menu's "今週オッズ取得": opens the form, or raises it when it is open.
void OpenOddsDownloadForm(UiHost& host);

}  // namespace m8
