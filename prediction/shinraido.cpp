/*
 * Turns the five sample counts of a runner structure record into grade letters. The letter depends
 * on which band the count falls in, and the band bounds depend on the grade index and on whether
 * the record's slot-0 track code grades as hurdle. SetShinraido grades whatever
 * st.RaceKouzouBuffer holds, so the runner's record must be put there first; LoadRaceRunners does
 * this before each call.
 */
#include "prediction/shinraido.h"

#include "common/numtext.h"
#include "prediction/racekouzou.h"
#include "prediction/state.h"

namespace m8 {

namespace {
// Upper bounds of bands 3, 4 and 5 (band 2 is 1..5) per grade.
struct Bounds {
  long long b3, b4, b5;
};
// Row i holds the bounds for grade i. With flat grade 0 (10, 20, 73), a count of 60 is above 20
// and at most 73, so it grades B. With flat grade 1 (50, 100, 176), the same 60 grades C.
constexpr Bounds kFlat[5] = {{10, 20, 73}, {50, 100, 176}, {10, 20, 73}, {10, 20, 75}, {10, 20, 77}};
constexpr Bounds kHurdle[5] = {{10, 20, 88}, {10, 20, 86}, {10, 20, 69}, {10, 20, 60}, {10, 20, 45}};
}  // namespace

char ShinraidoLetter(int grade, long long n, bool hurdle) {
  // A grade outside 0..4 returns F before either table is indexed, so it never reads past the five
  // rows.
  if (grade < 0 || grade > 4) return 'F';
  const Bounds& b = (hurdle ? kHurdle : kFlat)[grade];
  if (n <= 0) return 'F';  // a count is never negative; a negative text grades as none
  if (n <= 5) return 'E';
  if (n <= b.b3) return 'D';
  if (n <= b.b4) return 'C';
  if (n <= b.b5) return 'B';
  return 'A';
}

bool IsShinraidoHurdle(std::string_view trackCD) {
  return std::string_view(trackCD) > "49" || std::string_view(trackCD) < "00";
}

std::array<std::string, 5> ShinraidoOf(std::string_view rec) {
  const bool hurdle = IsShinraidoHurdle(rk::GetSlot(rec, rk::TrackCD, 0));
  std::array<std::string, 5> g;
  for (std::size_t i = 0; i < rk::kSampleCounts; ++i) {
    const long long n = NumericInt(rk::Get(rec, rk::SampleCount(i)));
    g[i] = std::string(1, ShinraidoLetter(static_cast<int>(i), n, hurdle));
  }
  return g;
}

void SetShinraido(PredictionState& st, std::size_t j) {
  // LoadRaceRunners already sizes the table to N + 1, so this only grows it for a row past that
  // size.
  if (st.ShinraidoTable.size() <= j) st.ShinraidoTable.resize(j + 1);
  st.ShinraidoTable[j] = ShinraidoOf(st.RaceKouzouBuffer);
}

}  // namespace m8
