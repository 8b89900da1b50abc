// The extended-record form MIZOLA8EXPDTHISWEEKNQX (the main menu's ③): its
// ④ previous-day fix, its ⑤ calculation (weekly statistics subsets,
// extended records, speed estimation) and the texts and progress bars it
// shows. Plain C++; the Qt window only draws this model.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/fsutil.h"
#include "common/uihost.h"

namespace m8::ex {

inline constexpr const char* kKakudaiFormName = "MIZOLA8EXPDTHISWEEKNQX";

// Captions (UTF-8).
namespace kakudai_text {
inline constexpr const char* kCaption = "拡大構造体展開　Ver.2025.8.31HT";
inline constexpr const char* kCommand3 = "④　　　　　　　前日固定";
inline constexpr const char* kLabel2 = "天候･馬場状態並びに馬体重が不明な場合、晴・良・前走馬体重、初440KGに設定";
inline constexpr const char* kCommand1 = "⑤　計算(約１0分）";
inline constexpr const char* kLabel4 = "拡大構造体にレース・騎手・繁殖馬・過去走の上がり･ペース･走破速度を組み込む";
inline constexpr const char* kCommand2 = "拡大構造体処理終了";
inline constexpr const char* kZenjitsuEnd = "前日固定終了";
inline constexpr const char* kKeisanStart = "計算を開始しました。標準で約10分かります。。。。。。";
inline constexpr const char* kKeisanEnd = "計算終了";
}  // namespace kakudai_text

struct ProgressBar {
  int minimum = 0;
  int maximum = 100;
  int value = 0;
};

// ExtractWeekStats' subset: every master record (recordLength bytes, key in
// its first 10 bytes) whose key stands in the list, in master order, once
// per occurrence of the key in the list. The subset file is replaced by
// exactly these records (none when the master is not installed). Returns
// their number. A master that is there but cannot be read, or a subset that
// cannot be written, leaves the subset as it was and is told in status.
std::size_t ExtractWeekStats(const std::filesystem::path& master, const std::filesystem::path& subset,
                             std::size_t recordLength, const std::vector<std::string>& list,
                             FileStatus* status = nullptr);

class KakudaiForm : public FormModel {
 public:
  std::string FormName() const override { return kKakudaiFormName; }

  // Load event: refreshes the data folder.
  void Load();

  // Command3 ④ (RunZenjitsuKotei).
  void RunZenjitsuKotei(UiHost& host);
  // Command1 ⑤.
  void RunKakudaiKeisan(UiHost& host);
  // Command2: unloads the form.
  void CloseKakudaiForm();

  // True while any step of the program runs (common/steplock.h); a click on
  // ④ or ⑤ meanwhile does nothing.
  static bool StepRunning();

  ProgressBar progressBar1;  // ④
  ProgressBar progressBar3;  // ⑤: the lists, then the horses
  ProgressBar progressBar4;  // ⑤: one horse's latest runs
  std::string text1;         // status of ④
  std::string text3;         // status of ⑤
  bool closed = false;

  // The week's horse list as the last ⑤ read it, and what was left out.
  std::vector<std::string> horses;
  std::vector<std::string> rejectedHorses;
  // Horses whose speeds could not be estimated by the last ⑤, with why.
  std::vector<std::pair<std::string, std::string>> failedHorses;
  // Files the last ④ or ⑤ could not read or write ("<file>: <reason>").
  std::vector<std::string> fileFailures;

  // Called after a text or a bar changed (the window repaints).
  std::function<void()> onChange;

 private:
  void Changed() {
    if (onChange) onChange();
  }
  void SetBar(ProgressBar& bar, int value);
};

}  // namespace m8::ex
