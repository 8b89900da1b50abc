// What the day reports of a race share: the race in hand as its runner
// structure record names it, its details row, the date and meeting lines,
// and the payout items of the payout record.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "common/fixed.h"
#include "common/numtext.h"
#include "prediction/betfmt.h"
#include "prediction/kaiteki.h"
#include "prediction/raceinhand.h"
#include "prediction/state.h"
#include "reports/hits.h"
#include "reports/reportline.h"

namespace m8 {


// The details row of the race key (an empty row when the table lacks it).
const RaceSyosaiRow& SyosaiRowOf(const PredictionState& st, std::string_view raceKey);

// True when the payout record in hand belongs to the race.
bool PayoutIsOfRace(const PredictionState& st, const RaceInHand& race);

// "DY", "1", YYYYMMDD.
ReportLine DyLine(const KaisaiDay& d);
// "PL", "1", meeting number, course name (nothing when the code table has
// no row), day number, "11".
ReportLine PlLine(const PredictionState& st, const KaisaiDay& d);

// A number field without leading zeros ("03" -> "3").
std::string NoZeros(std::string_view field);

// A formatter's text as an item: a blank field gives the empty text, a field
// that is no number as well.
inline std::string Item(const std::optional<std::string>& v) { return v.value_or(std::string()); }

// Adds the two items (combination via fmt, payout) of `count` entries of a
// payout block to the line.
void AddPayEntries(ReportLine& l, std::string_view hr, Fld first, Fld pay, std::size_t stride, std::size_t count,
                   std::optional<std::string> (*fmt)(std::string_view));

// The RC line of a race in the long form: race number, start time, race
// number field, a blank item, the race name (the type and condition where
// it has none), the type and condition, then grade .. weather and going.
ReportLine RaceRcLine(const RaceSyosaiRow& row);

// The HS line of runner k listed at predicted rank r: list number, frame,
// horse number, predicted rank, (popularity, arrival), sex, age, name,
// weight, jockey, [trainer], estimated time, (actual time), [estimated
// final furlongs, (actual)]; the items in () only with results, those in []
// only with `trainerAnd3F`. A missing column entry throws
// std::out_of_range: the day report stops there.
ReportLine RankedRunnerLine(const PredictionState& st, int r, int k, bool results, bool trainerAnd3F);

// Calls write(r, k) for the runners in the order of their predicted rank
// (r = 1 .. up to 18, k the runner with that rank).
template <class Write>
void ForEachRunnerByRank(const PredictionState& st, Write&& write) {
  const int n = std::min(st.RunnerCount, 18);
  for (int r = 1; r <= n; ++r)
    for (int k = 1; k <= n; ++k)
      if (NumericInt(st.YosoJuni.at(static_cast<std::size_t>(k))) == r) write(r, k);
}

}  // namespace m8
