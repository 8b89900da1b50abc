// The day view of the past results view: a stored day's hit summary, its
// rates, the second bet set's hits and rates, and the twelve race tabs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "history/grid.h"

namespace m8::hist {

// The text of KaitekiSetsumei under the rates grid.
extern const char* const kKaitekiSetsumei;

struct RaceTab {
  std::string title;           // Text2(i)
  Grid raceFG{19, 14, 1, 1};   // runners in predicted order
  Grid tkFG{8, 4, 1, 1};       // hits by bet type
};

struct DayView {
  std::string kaisaiDayKey;
  Grid kakoSeiFG{50, 8, 2, 1};
  Grid tekiKaiFG{9, 7, 2, 1};
  Grid tanFukuFG{38, 12, 2, 1};
  Grid tfTekiKaiFG{7, 12, 1, 1};
  std::string text1;
  std::array<RaceTab, 12> tabs;
  bool shown = false;  // a day has been picked
};

// The number a cell's text begins with (0 when none).
double CellNumber(std::string_view text);

// Back colour of a hit cell from the point number of its 予人 cell, by the
// bet type of column c (1 to 7): 14, 11, 12 for the three tiers, 15 outside.
int TierColor(int column, std::string_view yojinCell);

// RaceTwoDigit: the last two characters of value + 100 (" 1" gives "01").
std::string RaceTwoDigit(std::string_view item);
// JuniColor: 14, 11, 10, 9, 13 for "01" to "05", else 0 (keeps the reset).
int JuniColor(std::string_view twoDigit);

// ShowKaisaiDayResults for the picked list item (CP932 bytes): fills the
// four summary grids and the twelve race tabs from the day's files.
void ShowKaisaiDayResults(DayView& view, const std::string& itemCp932);

}  // namespace m8::hist
