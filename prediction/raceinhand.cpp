/*
 * Resolves the race in hand from the race list. CurrentRaceId picks the listed RaceId at
 * st.RaceIndex. RaceInHandOf splits that id into day fields and a race number and checks the
 * result against the current RaceKey. It then reads the track code and registered count from a
 * runner structure record that names the same race.
 */
#include "prediction/raceinhand.h"

#include <algorithm>

#include "common/keys.h"
#include "prediction/racekouzou.h"
#include "prediction/ranking.h"

namespace m8 {

const std::string& CurrentRaceId(const PredictionState& st) {
  static const std::string kNone;
  // Element 0 of the list is unused, so index 0 and any index past the end give the static empty
  // string, which stays valid as a returned reference.
  if (st.RaceIndex < 1 || static_cast<std::size_t>(st.RaceIndex) >= st.RaceIdList.size()) return kNone;
  return st.RaceIdList[static_cast<std::size_t>(st.RaceIndex)];
}

std::optional<RaceInHand> RaceInHandOf(const PredictionState& st) {
  const std::string& id = CurrentRaceId(st);
  if (!IsValidRaceId(id)) return std::nullopt;
  RaceInHand r;
  r.day = {id.substr(0, 4), id.substr(4, 4), id.substr(8, 2), id.substr(10, 2), id.substr(12, 2)};
  r.raceNum = id.substr(14, 2);
  if (r.RaceKey() != CurrentRaceKey(st)) return std::nullopt;
  // A runner without extended records holds no race fields: the race's
  // track and registered count come from the last runner that has them.
  const std::string* own = nullptr;
  // Scans from record min(size - 1, RunnerCount) down to 1 and stops at the first match, which is
  // the highest horse number naming this race. For example, RunnerCount 12 with 10 elements starts
  // at record 9.
  for (std::size_t j = std::min<std::size_t>(st.RaceKouzouRecords.size(), static_cast<std::size_t>(st.RunnerCount) + 1);
       j-- > 1 && !own;)
    if (rk::GetSlot(st.RaceKouzouRecords[j], rk::SlotRaceId, 0) == id) own = &st.RaceKouzouRecords[j];
  if (!own && st.RunnerCount > 0 && rk::GetSlot(st.RaceKouzouBuffer, rk::SlotRaceId, 0) == id)
    own = &st.RaceKouzouBuffer;
  if (own) {
    r.trackCD = rk::GetSlot(*own, rk::TrackCD, 0);
    r.torokuTosu = rk::GetSlot(*own, rk::TorokuTosu, 0);
  }
  return r;
}

}  // namespace m8
