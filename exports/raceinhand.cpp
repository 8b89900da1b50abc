/*
 * Holds the read helpers shared by the exporters: bounds-checked access to the race details and
 * predicted ranks, and thin wrappers that key ExporterState's gathered day files by the generic
 * form of the relative path.
 */
#include "exports/raceinhand.h"

#include <algorithm>

#include "common/keys.h"
#include "common/numtext.h"
#include "prediction/racekouzou.h"
#include "prediction/ranking.h"

namespace m8 {

const RaceSyosaiRow& SyosaiRowOf(const PredictionState& st) {
  static const RaceSyosaiRow kEmpty{};
  // Row 0 is never used: index 0, a negative RaceIndex or one past the table all give the shared
  // empty row.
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
  // generic_string uses '/' as separator on every platform, so a file has one key however its path
  // was built.
  return ex.Gathered.Started(rel.generic_string());
}

void AddDayFileText(ExporterState& ex, const std::filesystem::path& rel, std::string_view scope,
                    std::string_view bytes) {
  ex.Gathered.Append(rel.generic_string(), scope, bytes);
}

}  // namespace m8
