// What every exporter of this folder reads of the race in hand: its identity
// from slot 0 of the runner structure record, its row of the race details,
// the runners of a predicted rank, and the day files it keeps.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prediction/state.h"

namespace m8 {

// Year MonthDay JyoCD Kaiji Nichiji RaceNum of the race in hand, all digits.
struct RaceInHand {
  std::string year, monthDay, jyoCD, kaiji, nichiji, raceNum;

  std::string RaceKey() const { return year + monthDay + jyoCD + raceNum; }
  std::string RaceId() const { return year + monthDay + jyoCD + kaiji + nichiji + raceNum; }
  std::string KaisaiDayKey() const { return year + monthDay + jyoCD + kaiji + nichiji; }
  std::string Date() const { return year + monthDay; }
};

// Slot 0 of RaceKouzouBuffer when it is 16 digits and belongs to the race
// in hand (its RaceKey is the race list's key at RaceIndex; a race without
// runner records leaves the record of the race before in the buffer, which
// then does not count). Nothing otherwise: the exporter writes nothing, and
// no key that is not digits becomes a file name.
std::optional<RaceInHand> RaceInHandOf(const PredictionState& st);

// Row RaceIndex of RaceSyosai; an empty row outside the table.
const RaceSyosaiRow& SyosaiRowOf(const PredictionState& st);

// Horse numbers 1..RunnerCount (at most 18) whose predicted rank (YosoJuni
// read as a number) is rank, ascending.
std::vector<int> HorsesOfRank(const PredictionState& st, int rank);

// A number of two characters without its leading zero: "05" gives "5",
// "12" gives "12".
std::string NoLeadingZero(std::string_view two);

// Day files (one per meeting day or date) that live over the races of a
// run: the first race of the file in this run creates it, every later race
// of it appends, also when another day's races came in between.
bool DayFileStarted(const ExporterState& ex, const std::filesystem::path& rel);
// Writes bytes into DataPath/rel: creates (truncates) it when start is
// true, else appends. A created file is remembered only when the write
// succeeded. False when the file could not be written.
bool WriteDayFile(ExporterState& ex, const std::filesystem::path& rel, bool start, std::string_view bytes);

}  // namespace m8
