// The race in hand of the prediction run, as the exporters read it: its
// identity from slot 0 of the runner structure record last read.
#pragma once

#include <optional>
#include <string>

#include "prediction/kaiteki.h"
#include "prediction/state.h"

namespace m8 {

struct RaceInHand {
  KaisaiDay day;
  std::string raceNum, trackCD, torokuTosu;

  std::string RaceKey() const { return day.year + day.monthDay + day.jyoCD + raceNum; }
  std::string RaceId() const { return day.Key() + raceNum; }
  std::string KaisaiDayKey() const { return day.Key(); }
  // YYYYMMDD.
  std::string Date() const { return day.year + day.monthDay; }
  // Hurdle races: a track code above "49" or below "00" (blank).
  bool Hurdle() const { return trackCD > "49" || trackCD < "00"; }
};

// The race in hand, only when the race has runners and the structure record
// in hand belongs to the listed race st.RaceIndex (a race without runner
// records leaves the previous race's record in the buffer) and its race id
// is 16 digits: nothing otherwise, so an exporter writes nothing and no key
// that is not digits becomes a file name.
std::optional<RaceInHand> RaceInHandOf(const PredictionState& st);

}  // namespace m8
