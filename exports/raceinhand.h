// What every exporter of this folder reads of the race in hand: its identity
// from the race list (RaceInHandOf), its row of the race details,
// the runners of a predicted rank, and the day files it keeps.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prediction/raceinhand.h"
#include "prediction/state.h"

namespace m8 {


// Row RaceIndex of RaceSyosai; an empty row outside the table.
const RaceSyosaiRow& SyosaiRowOf(const PredictionState& st);

// Horse numbers 1..RunnerCount (at most 18) whose predicted rank (YosoJuni
// read as a number) is rank, ascending.
std::vector<int> HorsesOfRank(const PredictionState& st, int rank);

// A number of two characters without its leading zero: "05" gives "5",
// "12" gives "12".
std::string NoLeadingZero(std::string_view two);

// Day files (one per meeting day or date) that live over the races of a
// run: the first race of the file in this run starts its text, every later
// race of it adds to it, also when another day's races came in between. The
// run writes the file once, whole, when its day or date is over.
bool DayFileStarted(const ExporterState& ex, const std::filesystem::path& rel);
// Adds bytes to the text of DataPath/rel for the race in hand; scope is the
// prefix of its race key that the file's races share (DayFileStore).
void AddDayFileText(ExporterState& ex, const std::filesystem::path& rel, std::string_view scope,
                    std::string_view bytes);

}  // namespace m8
