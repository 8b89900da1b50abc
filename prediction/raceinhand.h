// The race in hand of the prediction run, as the exporters read it: its
// identity from the race list (its RaceId and RaceKey), never from whichever
// runner structure record is in hand.
#pragma once

#include <optional>
#include <string>

#include "prediction/kaiteki.h"
#include "prediction/state.h"

namespace m8 {

struct RaceInHand {
  KaisaiDay day;
  // trackCD and torokuTosu come from slot 0 of the race's own runner
  // records (the highest horse number whose record names this race); blank
  // when no runner record names it.
  std::string raceNum, trackCD, torokuTosu;

  std::string RaceKey() const { return day.year + day.monthDay + day.jyoCD + raceNum; }
  std::string RaceId() const { return day.Key() + raceNum; }
  std::string KaisaiDayKey() const { return day.Key(); }
  // YYYYMMDD.
  std::string Date() const { return day.year + day.monthDay; }
  // Hurdle races: a track code above "49" or below "00" (blank).
  bool Hurdle() const { return trackCD > "49" || trackCD < "00"; }
};

// The RaceId of race st.RaceIndex in the list ("" outside it).
const std::string& CurrentRaceId(const PredictionState& st);

// The race in hand, also when it has no runner records or a runner without
// extended records; nothing when its listed RaceId is not 16 digits or does
// not name its RaceKey, so no key that is not digits becomes a file name.
std::optional<RaceInHand> RaceInHandOf(const PredictionState& st);

}  // namespace m8
