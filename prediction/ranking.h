// Runner ranking of the race in hand: the runner table from the race's
// runner structure records, the scores, the predicted order by the exact
// descending quicksort, the speed spread, and the two runner sort files.
#pragma once

#include <string>
#include <string_view>

namespace m8 {

struct PredictionState;

// Makes sure the bet folder KAIME exists (once per run); the bet files
// themselves are replaced whole race by race.
void ResetKaimeFiles(PredictionState& st);

// Reads RACE/<RaceKey>.dat of race st.RaceIndex into the runner table,
// grades every runner and sets the runner lines of the bet file
// (st.KaimeRunnerLines). A text field holding zero bytes (a horse number
// without a runner record, a slot never filled) reads as blanks of its
// width; a burden without digits gives four blanks.
void LoadRaceRunners(PredictionState& st);

// A field read as a whole number, right-aligned in two characters (the
// age, a place); two blanks when it holds no digit.
std::string TwoColumnOrBlanks(std::string_view field);

// Spread of the scores into the race's detail row and the predicted order.
void RankRunners(PredictionState& st);

// KAIME/<RaceKey>SORT.dat and KAIME/<RaceKey>LUPSORT.dat.
void WriteSortFiles(PredictionState& st);

// The RaceKey of the race in hand ("" when RaceIndex is outside the list).
const std::string& CurrentRaceKey(const PredictionState& st);

}  // namespace m8
