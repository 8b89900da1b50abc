// Reliability grades: the five sample counts of a runner's structure record
// turned into letters, A for the most samples down to F for none.
// Grades in record order: jockey, trainer, sire, dam's sire, breeder.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace m8 {

struct PredictionState;

// The grade letter of one count (band 1 F, 2 E, 3 D, 4 C, 5 B, 6 A).
// grade 0..4; hurdle for a hurdle race.
char ShinraidoLetter(int grade, long long count, bool hurdle);

// True when a track code grades as hurdle: above "49" or below "00" in
// text order (a blank code included).
bool IsShinraidoHurdle(std::string_view trackCD);

// The five grades of a runner structure record (slot-0 TrackCD and the
// SampleCounts; seven blanks count 0).
std::array<std::string, 5> ShinraidoOf(std::string_view raceKouzouRecord);

// SetShinraido: grades the runner in st.RaceKouzouBuffer into row j of
// st.ShinraidoTable (the table grows to hold row j).
void SetShinraido(PredictionState& st, std::size_t j);

}  // namespace m8
