// What the day reports of a race share: the race in hand as its runner
// structure record names it, its details row, the date and meeting lines,
// and the payout items of the payout record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/fixed.h"
#include "prediction/betfmt.h"
#include "prediction/kaiteki.h"
#include "prediction/state.h"
#include "reports/hits.h"
#include "reports/reportline.h"

namespace m8 {

struct RaceInHand {
  KaisaiDay day;
  std::string raceNum, trackCD, torokuTosu;
  std::string RaceKey() const { return day.year + day.monthDay + day.jyoCD + raceNum; }
  // Hurdle races: a track code above "49" or below "00" (blank).
  bool Hurdle() const { return trackCD > "49" || trackCD < "00"; }
};

// The race in hand from slot 0 of the structure record last read, only when
// that record belongs to the listed race st.RaceIndex (a race without runner
// records leaves the previous race's record in the buffer).
std::optional<RaceInHand> RaceInHandOf(const PredictionState& st);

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

}  // namespace m8
