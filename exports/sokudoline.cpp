/*
 * Builds the speed line: the race id, then for each runner a scaled, truncated speed and a
 * two-digit rank, all separated by commas.
 */
#include "exports/sokudoline.h"

#include <cmath>

namespace m8 {

std::string SokudoSpeedItem(float speed, float unit) {
  const float product = speed * unit;  // single precision, as the speed arithmetic
  // The range check keeps the cast to long long defined; 61.5 km/h at unit 1000 gives 61500.
  if (!std::isfinite(product) || std::fabs(product) >= 9.0e18f) return "0";
  return std::to_string(static_cast<long long>(std::trunc(product)));
}

std::string SokudoRankItem(int rank) {
  // Rank 3 gives "103", whose last two characters are "03".
  const std::string t = std::to_string(100LL + rank);
  return t.size() >= 2 ? t.substr(t.size() - 2) : t;
}

std::string SokudoLine(std::string_view raceId, const std::vector<SokudoRunner>& runners, float unit) {
  std::string line(raceId);
  for (const auto& r : runners) {
    line += ',';
    line += SokudoSpeedItem(r.speed, unit);
    line += ',';
    line += SokudoRankItem(r.rank);
  }
  return line;
}

}  // namespace m8
