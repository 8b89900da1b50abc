#include "exports/raceinhand.h"

#include <algorithm>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "prediction/racekouzou.h"
#include "prediction/ranking.h"

namespace m8 {

std::optional<RaceInHand> RaceInHandOf(const PredictionState& st) {
  const std::string id = rk::GetSlot(st.RaceKouzouBuffer, rk::SlotRaceId, 0);
  if (!IsValidRaceId(id)) return std::nullopt;
  RaceInHand r{id.substr(0, 4), id.substr(4, 4), id.substr(8, 2), id.substr(10, 2), id.substr(12, 2),
               id.substr(14, 2)};
  const std::string& listed = CurrentRaceKey(st);
  if (!listed.empty() && listed != r.RaceKey()) return std::nullopt;
  return r;
}

const RaceSyosaiRow& SyosaiRowOf(const PredictionState& st) {
  static const RaceSyosaiRow kEmpty{};
  if (st.RaceIndex < 1 || static_cast<std::size_t>(st.RaceIndex) >= st.RaceSyosai.size()) return kEmpty;
  return st.RaceSyosai[static_cast<std::size_t>(st.RaceIndex)];
}

std::vector<int> HorsesOfRank(const PredictionState& st, int rank) {
  std::vector<int> out;
  const int last = std::min<int>(st.RunnerCount, static_cast<int>(st.YosoJuni.size()) - 1);
  for (int h = 1; h <= last; ++h)
    if (NumericInt(st.YosoJuni[static_cast<std::size_t>(h)]) == rank) out.push_back(h);
  return out;
}

std::string NoLeadingZero(std::string_view two) {
  if (two.size() >= 2 && two[0] == '0') return std::string(two.substr(1, 1));
  return std::string(two.substr(0, 2));
}

bool DayFileStarted(const ExporterState& ex, const std::filesystem::path& rel) {
  return ex.StartedDayFiles.count(rel.generic_string()) != 0;
}

bool WriteDayFile(ExporterState& ex, const std::filesystem::path& rel, bool start, std::string_view bytes) {
  if (!start) return AppendFileBytes(DataFile(rel), bytes);
  if (!WriteFileBytes(DataFile(rel), bytes)) return false;
  ex.StartedDayFiles.insert(rel.generic_string());
  return true;
}

}  // namespace m8
