// The past-runs view Kakoso: every extended record of one horse, one
// column per run, newest first; opened from the race view's runner grids.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/uihost.h"
#include "history/grid.h"

namespace m8 {
class CodeTable;
}

namespace m8::hist {

inline constexpr int kKakosoRows = 312;

// The extended-record file name in a clicked cell text: its last 16 bytes
// when they are 10 digits and "EX.dat", else empty.
std::string PastRunsFileName(std::string_view clickedText);

// The text of row `row` (1..311) of one run: CP932 bytes for text rows, a
// number text for the number rows. The record may be short: missing bytes
// read as blanks in the text fields and as zero in the numbers.
std::string KakosoCellText(int row, std::string_view record, const CodeTable& codes);
// Caption of row 1..311 (UTF-8; empty for rows 155..161).
std::string KakosoCaption(int row);
// An EXSingleBlock entry as the view shows it: floor(x x 10000) / 10000 in
// single precision, at most 7 significant digits.
std::string KakosoNumber(float x);

// ShowHorseAllRuns on a clicked text: the grid EXFG1 (UTF-8 texts).
Grid ShowHorseAllRuns(std::string_view clickedText);

class KakosoForm : public FormModel {
 public:
  static constexpr const char* kFormName = "Kakoso";
  static constexpr const char* kCaption = "全過去走詳細  Ver.2024.6.29Z";
  static constexpr const char* kButton = "別の競走馬の全過去走を表示させたい場合、一旦終了（ここをクリック）させて下さい。";
  std::string FormName() const override { return kFormName; }
  void Load(std::string_view clickedText) { grid_ = ShowHorseAllRuns(clickedText); }
  const hist::Grid& Grid() const { return grid_; }

 private:
  hist::Grid grid_{kKakosoRows, 2, 1, 1};
};

// Shows the past runs of the clicked text: an open view is only raised
// (it keeps its horse until closed); otherwise a new view loads.
void OpenPastRuns(UiHost& host, const std::string& clickedText);

// The same for the text the race view left in ClickedRunnerText().
void OpenPastRunsOfClickedRunner(UiHost& host);

// Hands OpenPastRuns to the race view's opener hook.
using PastRunsOpener = std::function<void(UiHost&, const std::string&)>;
void InstallPastRunsOpener(const std::function<void(PastRunsOpener)>& setOpener);

}  // namespace m8::hist
