// The race view of the prediction-and-result form: what the window shows
// for the race picked in its race list. One RaceView per window; it holds
// the summary line and its colour, the seven grids, the odds-by-rank chart
// and the text of the runner cell clicked last. ShowSelectedRace fills it
// from the data folder; the window only draws it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/uihost.h"
#include "prediction/state.h"
#include "raceview/grid.h"

namespace m8 {
class YosoKekkaForm;
}

namespace m8::rv {

// Number texts of the grids.
// A weight or speed cut to three decimals downwards, in single precision
// (Int(v x 1000) / 1000): 1.2345 gives 1.234, -1.2345 gives -1.235. Empty
// for a value that is not finite.
std::string CutThousandthsText(float v);
// The predicted closing time over 600 m at the closing speed v (km/h), as
// seconds "." hundredths taken by position from Int(2160 / v x 100) in
// single precision (64 km/h gives 33.75). Empty when v is 0 or the time is
// not finite.
std::string AgariTimeText(float v);
// The value of a fixed-width digit field: blanks ignored, reading stops at
// the first character that is neither a digit nor a blank; 0 without digits.
long long DigitFieldValue(std::string_view field);

// One place of the odds-by-rank chart: the odds of the runner predicted in
// that place and of the runner of that popularity, and the three labels of
// the place (horse number, finishing place, the place).
struct ChartRow {
  std::optional<float> yoso;
  std::optional<float> ninki;
  std::array<std::string, 3> labels;
  bool operator==(const ChartRow&) const = default;
};

struct OddsChart {
  std::vector<ChartRow> rows;  // place 1 is rows[0]
  static constexpr const char* kSeries1 = "予想順";
  static constexpr const char* kSeries2 = "人気順";
  static constexpr double kAxisMin = 0, kAxisMax = 150, kAxisMajor = 10;
};

class RaceView {
 public:
  static constexpr const char* kCaption = "予想・結果  Ver.2024.8.12A";

  // list1: the items of the race list (Shift-JIS bytes, the last 12
  // characters the RaceKey); raceSyosai: row i describes item i - 1;
  // payoutBuffer: the payout record the prediction run left.
  RaceView(std::vector<std::string> list1, std::vector<RaceSyosaiRow> raceSyosai, std::string payoutBuffer);
  // The race list, the race table and the payout record of a finished run.
  static std::shared_ptr<RaceView> FromForm(const YosoKekkaForm& form);

  int ListCount() const { return static_cast<int>(list1_.size()); }
  // Item p (0-based) as UTF-8.
  std::string ListItemText(int p) const;
  // The item of the last selection, -1 before the first.
  int Selected() const { return selected_; }

  // The race selection for item p (0-based): summary line, payout grid,
  // race-list file, payouts and bet grids, ranks, runner grids and chart.
  void ShowSelectedRace(int p);

  // The click on cell (r, c) of a runner grid: the cell's text becomes the
  // hand-over text (ClickedRunnerText), and when it ends in the name of an
  // extended-record file the past-runs opener, if one is set, opens it.
  // True when the opener was called.
  bool ShowPastRunsOfCell(const Grid& grid, int r, int c, UiHost& host);

  // Text1 and its back colour (palette index).
  std::string Text1;
  int Text1Back = kDefaultColour;

  Grid RACEDETAILGrid1{"RACEDETAILGrid1", 19, 25, 960, 240, 1400};
  Grid RACEDETAILGrid2{"RACEDETAILGrid2", 19, 80, 960, 240, 1400};
  Grid UMARENGrid1{"UMARENGrid1", 154, 3};
  Grid UMATANGrid2{"UMATANGrid2", 517, 4};
  Grid SANRENGrid3{"SANRENGrid3", 817, 3};
  Grid SANTANGrid4{"SANTANGrid4", 817, 8};
  Grid HAITOGrid1{"HAITOGrid1", 10, 22};
  OddsChart Chart;

  // What the last selection used and left.
  std::string PickedKey;
  std::string RacePayoutBuffer;
  int SelectedTorokuTosu = 0;
  std::array<std::string, 19> YosoJuni{};
  int RunnerCount = 0;
  std::vector<std::array<std::string, 5>> ShinraidoTable;
  int HaitouFills = 0;  // payout records shown by the last selection
  int KaimeFills = 0;   // fills of the bet grids by the last selection
  std::string ClickedText;

 private:
  struct BetData;
  void SetupHaitouGrid();
  void ShowHaitou(std::string_view hr);
  void ShowKaimeOdds(const BetData& bets, std::string_view payout);
  void ClearRunnerGrids();
  void FillRunnerRows(const std::vector<std::string>& records);
  void BuildChart();

  std::vector<std::string> list1_;
  std::vector<RaceSyosaiRow> raceSyosai_;
  int selected_ = -1;
};

}  // namespace m8::rv
