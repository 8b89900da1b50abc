/*
 * Tests the confidence letters. ShinraidoLetter maps a grade (0 jockey, 1 trainer, 2 sire, 3 dam's
 * sire, 4 breeder), a sample count and flat or hurdle to a letter from F to A. SetShinraido reads
 * the five counts and the track code from the structure record in RaceKouzouBuffer into one row of
 * ShinraidoTable.
 */
#include "prediction/shinraido.h"

#include <gtest/gtest.h>

#include "common/numtext.h"
#include "prediction/racekouzou.h"
#include "prediction/state.h"

namespace m8 {
namespace {

// Band of a letter: F 1, E 2, D 3, C 4, B 5, A 6.
int Band(char c) { return std::string("FEDCBA").find(c) + 1; }

// Each case sits on a band edge: for a flat jockey 0 is F, 1 to 5 E, 6 to 10 D, 11 to 20 C, 21 to
// 73 B and 74 and up A.
TEST(Shinraido, BandEdges) {
  struct Case {
    int grade;
    bool hurdle;
    long long n;
    int band;
  };
  const Case cases[] = {
      // flat jockey
      {0, false, 0, 1}, {0, false, 1, 2}, {0, false, 5, 2}, {0, false, 6, 3}, {0, false, 10, 3},
      {0, false, 11, 4}, {0, false, 20, 4}, {0, false, 21, 5}, {0, false, 73, 5}, {0, false, 74, 6},
      // flat trainer
      {1, false, 6, 3}, {1, false, 50, 3}, {1, false, 51, 4}, {1, false, 100, 4}, {1, false, 101, 5},
      {1, false, 176, 5}, {1, false, 177, 6},
      // flat sire, dam's sire, breeder
      {2, false, 73, 5}, {2, false, 74, 6}, {3, false, 75, 5}, {3, false, 76, 6},
      {4, false, 45, 5}, {4, false, 46, 5}, {4, false, 77, 5}, {4, false, 78, 6},
      // hurdle
      {0, true, 88, 5}, {0, true, 89, 6}, {1, true, 20, 4}, {1, true, 86, 5}, {1, true, 87, 6},
      {2, true, 69, 5}, {2, true, 70, 6}, {3, true, 60, 5}, {3, true, 61, 6},
      {4, true, 45, 5}, {4, true, 46, 6}, {4, true, 0, 1}, {4, true, 5, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Band(ShinraidoLetter(c.grade, c.n, c.hurdle)), c.band)
        << "grade " << c.grade << (c.hurdle ? " hurdle " : " flat ") << c.n;
  }
  EXPECT_EQ(ShinraidoLetter(0, 74, false), 'A');
  EXPECT_EQ(ShinraidoLetter(0, 0, false), 'F');
}

TEST(Shinraido, GradesFromTheRecordInTheBuffer) {
  PredictionState st;
  std::string rec = rk::EmptyRecord();
  rk::PutSlot(rec, rk::TrackCD, 0, "49");
  // counts in record order: jockey, trainer, sire, dam's sire, breeder
  const char* counts[5] = {"       ", "0000000", "0000074", "0000021", "0000046"};
  for (std::size_t i = 0; i < 5; ++i) rk::Put(rec, rk::SampleCount(i), counts[i]);
  st.RaceKouzouBuffer = rec;
  // Writing row 3 grows the table to four rows; the blank jockey count gives F, and track 49
  // counts as flat.
  SetShinraido(st, 3);
  ASSERT_EQ(st.ShinraidoTable.size(), 4u);
  EXPECT_EQ((st.ShinraidoTable[3]), (std::array<std::string, 5>{"F", "F", "A", "B", "B"}));

  rk::PutSlot(st.RaceKouzouBuffer, rk::TrackCD, 0, "51");
  SetShinraido(st, 3);
  EXPECT_EQ(st.ShinraidoTable[3][4], "A");  // hurdle breeder: 46 and more
  // Codes 50 and 51 count as hurdle, 00 and 49 as flat, and a blank code as hurdle.
  rk::PutSlot(st.RaceKouzouBuffer, rk::TrackCD, 0, "  ");
  EXPECT_TRUE(IsShinraidoHurdle(rk::GetSlot(st.RaceKouzouBuffer, rk::TrackCD, 0)));
  EXPECT_FALSE(IsShinraidoHurdle("00"));
  EXPECT_FALSE(IsShinraidoHurdle("49"));
  EXPECT_TRUE(IsShinraidoHurdle("50"));
}

}  // namespace
}  // namespace m8
