#include "prediction/raceinhand.h"

#include "common/keys.h"
#include "prediction/racekouzou.h"
#include "prediction/ranking.h"

namespace m8 {

std::optional<RaceInHand> RaceInHandOf(const PredictionState& st) {
  if (st.RunnerCount <= 0) return std::nullopt;
  const std::string& rec = st.RaceKouzouBuffer;
  const std::string id = rk::GetSlot(rec, rk::SlotRaceId, 0);
  if (!IsValidRaceId(id)) return std::nullopt;
  RaceInHand r;
  r.day = {id.substr(0, 4), id.substr(4, 4), id.substr(8, 2), id.substr(10, 2), id.substr(12, 2)};
  r.raceNum = id.substr(14, 2);
  r.trackCD = rk::GetSlot(rec, rk::TrackCD, 0);
  r.torokuTosu = rk::GetSlot(rec, rk::TorokuTosu, 0);
  if (r.RaceKey() != CurrentRaceKey(st)) return std::nullopt;
  return r;
}

}  // namespace m8
