// The long-shot hit list TekichuListQX: its load rewrites
// TEKICHU/ATARILIST.txt with every hit line of every stored day and lists
// the hits that paid more than 10,000 yen.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/uihost.h"
#include "history/grid.h"
#include "history/kaisaidays.h"

namespace m8 {
class CodeTable;
}

namespace m8::hist {

inline constexpr const char* kAtariListFile = "TEKICHU/ATARILIST.txt";
inline constexpr long long kManbakenThreshold = 10000;
inline constexpr int kLongshotGridRows = 5000;  // row 0 the headings

// The grid tekichuFG: 5000 rows of 20 columns over the long-shot rows.
class LongshotGrid : public GridSource {
 public:
  using Row = std::array<std::string, 20>;  // UTF-8
  int Rows() const override { return kLongshotGridRows; }
  int Cols() const override { return 20; }
  int FixedRows() const override { return 1; }
  int FixedCols() const override { return 1; }
  const std::string& Text(int r, int c) const override;
  int Back(int, int) const override { return kStandard; }
  int Fore(int, int) const override { return kStandard; }
  int ColWidth(int c) const override;

  std::vector<Row> rows;  // grid rows 1.. (at most 4999)
};

// The scan of the long-shot list over the stored days' results line-up
// reports, fed day by day in the order of the key enumeration: the lines of
// ATARILIST.txt and the long-shot rows. The scan state (day labels, the
// race, the last bet) carries over from one day to the next.
class LongshotScan {
 public:
  explicit LongshotScan(const CodeTable& codes) : codes_(codes) {}
  // Adds the report (CP932 bytes) of the day `key` (14 digits).
  void AddDay(std::string_view key, std::string lupBytes);

  const std::string& List() const { return list_; }
  std::vector<LongshotGrid::Row>& Rows() { return rows_; }
  // Long shots found (also those past the grid's last row).
  long long Count() const { return count_; }

 private:
  struct State {
    std::string year, month, day, venue, kai, nichi;
    std::string raceNumLabel, raceName;
    std::string race[12];  // race items 5..11
    std::string betName, hitLabel, combination, payout;
    std::string payKind, pay2, pay3;
    bool umarenHit = false;
  };
  std::string HitLine() const;
  void AddLongshot();

  const CodeTable& codes_;
  State s_;
  std::string list_;
  std::vector<LongshotGrid::Row> rows_;
  long long count_ = 0;
};

class TekichuListForm : public FormModel {
 public:
  static constexpr const char* kFormName = "TekichuListQX";
  static constexpr const char* kCaption = "万馬券的中リスト　Ver.2024.8.12A";
  static constexpr const char* kLabel1 =
      "的中目はタイム合計法（指数和）で求めています。馬連・馬単は6点区切り、3連複は7点区切り、3連単は42点区切りの3区分（本・準・伏）です。";
  std::string FormName() const override { return kFormName; }

  // BuildLongshotHitList. The probe defaults to one listing of TEKICHU.
  // ATARILIST.txt is replaced whole at the end; files that could not be
  // read or written are told in one failure message.
  void Load(UiHost& host);
  void Load(UiHost& host, const DayFileProbe& probe);

  const LongshotGrid& Grid() const { return grid_; }
  // Long shots found in this load (also those past the grid's last row).
  long long LongshotCount() const { return count_; }

 private:
  LongshotGrid grid_;
  long long count_ = 0;
};

// OpenTekichuList's show: raises an open list, else loads a new one; a
// load already running is never started a second time.
void OpenTekichuListForm(UiHost& host);

}  // namespace m8::hist
