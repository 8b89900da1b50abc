// The speed line of a race, the one format of the speed files that the
// outside analysis program reads (SOKUDO/HR<YYYYMMDD>.csv, and the per-race
// SOKUDO/<RaceId>.csv):
//
//   <RaceId>,<speed 1>,<rank 1>,<speed 2>,<rank 2>,...,<speed n>,<rank n>
//
// plain items without quotes or blanks, no comma after the last item. The
// speed item is the runner's speed in km/h times the unit factor, the
// product taken in single precision and then cut to its whole part (never
// rounded); the rank item is the predicted rank in two digits ("01" the
// fastest). Used by the prediction run's speed exporter and by the history
// views, which rewrite the files of every stored day.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace m8 {

// Unit factors of the speed item.
inline constexpr float kSokudoMetresPerHour = 1000.0f;  // SOKUDO/HR<date>.csv
inline constexpr float kSokudoPerRaceUnit = 100.0f;     // SOKUDO/<RaceId>.csv

// One runner of the line, in horse-number order.
struct SokudoRunner {
  float speed = 0.0f;  // km/h
  int rank = 0;        // predicted rank, 1 the fastest
};

// Whole part of speed x unit, the product in single precision ("0" for a
// product that is not finite or beyond 64-bit integers).
std::string SokudoSpeedItem(float speed, float unit);

// The rank in two digits: the last two characters of 100 + rank.
std::string SokudoRankItem(int rank);

// The line without its line end. A race without runners gives the RaceId
// alone.
std::string SokudoLine(std::string_view raceId, const std::vector<SokudoRunner>& runners, float unit);

}  // namespace m8
