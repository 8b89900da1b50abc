/*
 * Tests for the PC second bet set. WriteKaimeLinesPc writes fifteen tagged lines of horse numbers,
 * taken by predicted position. DecidePcBreadth chooses how far each leg reaches from the
 * registered count and the spread, and PcColumnPoints turns that choice into point counts.
 * CalcTekichuPc checks the eleven columns against the placings and adds hits, payouts and points
 * to st.TekichuPc. Each race comes from the PcRace fixture, where a line is false when the race
 * lacks the positions it needs, and evaluation then also reports false.
 */
#include "reports/pcbets.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "common/textfile.h"
#include "reports/tests/pcfixture.h"

using namespace m8;
using m8::test::PcRace;

namespace {

// No position holds the horse of its own number (twelve: 5p mod 13).
std::vector<int> Shuffled(int n) {
  // For twelve runners, 5p mod 13 is a permutation of 1 to 12 with no fixed point (5p = p mod 13
  // only when p is 0): position 1 gets horse 5, 2 gets 10, 3 gets 2. For six runners, a fixed list
  // is used instead.
  if (n == 6) return {3, 6, 2, 5, 1, 4};
  std::vector<int> order;
  for (int p = 1; p <= n; ++p) order.push_back(5 * p % 13);
  return order;
}

// "1-3" -> the horse items of positions 1..3 as the lines write them.
std::string Items(const PcRace& f, const std::string& range) {
  const auto dash = range.find('-');
  const int from = std::stoi(range.substr(0, dash));
  const int to = dash == std::string::npos ? from : std::stoi(range.substr(dash + 1));
  std::string out;
  for (int p = from; p <= to; ++p) {
    const int h = f.At(p);
    out += std::string(",\"") + (h < 10 ? " " : "") + std::to_string(h) + "\"";
  }
  return out;
}

// The line tags in the order WriteKaimeLinesPc writes them.
const char* const kTags[] = {"TF1", "TF2", "UF1", "UF2", "UBX", "S11", "S12", "S1A",
                             "S21", "S22", "S2A", "S31", "S32", "S3A", "SBX"};

}  // namespace

// Counts up to 7 give the same lines with any spread. From 8 up, a spread of 30 or below (the
// cases use 30, 9 and 5) widens UF2 to 1-7 and the box to 1-6, while 31 keeps 1-6 and 1-5.
TEST(SecondBetSet, LinesByCountClassAndSpread) {
  struct Case {
    const char* toroku;
    const char* spread;
    // Positions of UF2, UBX (= SBX), S1A, S2A (= S3A); the other lines are fixed.
    const char *uf2, *ubx, *s1a, *s2a;
  } cases[] = {
      {" 4", "SD", "1-4", "1-4", "3-4", "4"},  // class 1-4 ignores the spread
      {"05", "SD", "1-5", "1-5", "3-5", "4-5"},
      {"06", "SD", "1-6", "1-5", "3-6", "4-6"},
      {"07", "SD", "1-6", "1-5", "3-7", "4-7"},
      {"08", "30", "1-7", "1-6", "3-8", "4-8"},
      {" 8", "31", "1-6", "1-5", "3-8", "4-8"},
      {"12", "30", "1-7", "1-6", "3-9", "4-9"},
      {"12", "31", "1-6", "1-5", "3-8", "4-8"},
      {"  ", " 9", "1-7", "1-6", "3-9", "4-9"},  // blank count: the remaining class
      {"18", "05", "1-7", "1-6", "3-9", "4-9"},  // spread 105 keeps "05"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.toroku) + "/" + c.spread);
    PcRace f(12, Shuffled(12), c.toroku, c.spread);
    std::string out;
    ASSERT_TRUE(WriteKaimeLinesPc(f.st, out));
    // Each line names a position range: S31 and S32 reuse positions 1 and 3, S3A repeats S2A, and
    // SBX repeats UBX.
    const std::string ranges[] = {"1", "2", "1-3", c.uf2, c.ubx, "1",   "2",  c.s1a,
                                  "2", "3", c.s2a, "1",   "3",   c.s2a, c.ubx};
    std::string expected;
    for (int i = 0; i < 15; ++i) expected += std::string("\"") + kTags[i] + "\"" + Items(f, ranges[i]) + "\r\n";
    EXPECT_EQ(out, expected);
  }
}

TEST(SecondBetSet, RaceWithoutTheNeededPositionsGetsNoLinesAndNoEvaluation) {
  struct Case {
    int runners;
    const char* toroku;
    const char* spread;
  } cases[] = {
      {3, "03", "20"},   // class 1-4 names positions up to 4
      {8, "  ", "31"},   // blank count, narrow set: position 8 is there...
      {8, "  ", "30"},   // ...the wide set needs 9
      {6, "07", "20"},   // more registered than runner records
      {12, "12", "SD"},  // spread not a number
  };
  // Only eight runners with a blank count and spread 31 have every needed position. In every case,
  // writing and evaluation succeed or fail together.
  const bool written[] = {false, true, false, false, false};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.toroku + std::string("/") + c.spread);
    PcRace f(c.runners, {}, c.toroku, c.spread);
    f.Finish({{1, "01"}, {2, "02"}, {3, "03"}});
    std::string out;
    EXPECT_EQ(WriteKaimeLinesPc(f.st, out), written[i]);
    EXPECT_EQ(out.empty(), !written[i]);
    EXPECT_EQ(CalcTekichuPc(f.st), written[i]);
    int hits = 0, points = 0;
    for (const auto& col : f.st.TekichuPc.columns) {
      hits += col.hits;
      points += col.dayPoints;
    }
    // With three placings set, a race that is evaluated must score at least one hit and some
    // points, and a refused one must leave every column at zero.
    EXPECT_EQ(hits > 0 && points > 0, written[i]);
  }
}

// Win and place columns always count 1 point. For 12 runners at spread 31, 馬連F 1-3 × 1-6 counts
// 3·6 − 3 − 3 = 12 (self-pairs and pairs inside 1-3 are dropped once), the box 1-5 counts 10, and
// 馬単F 1-3 → 1-6 counts 3·5 = 15.
TEST(SecondBetSet, PointCountsByClass) {
  struct Case {
    long long count;
    int spread;
    std::array<int, 7> points;  // 馬連F 馬連B 馬単F 3連複B 3連単12 3連単23 3連単13
  } cases[] = {
      {4, 0, {6, 6, 9, 4, 12, 6, 6}},        {5, 0, {9, 10, 12, 10, 18, 12, 12}},
      {6, 0, {12, 10, 12, 10, 24, 18, 18}},  {7, 0, {12, 10, 12, 10, 30, 24, 24}},
      {8, 30, {15, 15, 18, 20, 36, 30, 30}}, {8, 31, {12, 10, 15, 10, 36, 30, 30}},
      {9, 30, {15, 15, 18, 20, 42, 36, 36}}, {16, 31, {12, 10, 15, 10, 36, 30, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const auto b = DecidePcBreadth(c.count, c.spread);
    ASSERT_TRUE(b);
    for (int col = 0; col < 4; ++col) EXPECT_EQ(PcColumnPoints(col, *b), 1);
    for (int col = 4; col < 11; ++col) EXPECT_EQ(PcColumnPoints(col, *b), c.points[static_cast<std::size_t>(col - 4)]);
  }
  // Without a readable spread, a count of 7 still gets a breadth but 9 does not. ParseSpreadCell
  // reads " 7" as 7 and rejects letters and blanks.
  EXPECT_FALSE(DecidePcBreadth(9, std::nullopt));
  EXPECT_TRUE(DecidePcBreadth(7, std::nullopt));
  EXPECT_EQ(ParseSpreadCell(" 7"), 7);
  EXPECT_FALSE(ParseSpreadCell("SD"));
  EXPECT_FALSE(ParseSpreadCell("  "));
}

TEST(SecondBetSet, HitTestOfEveryColumn) {
  // Column indexes in the order of the summary header: win 1, place 1, win 2, place 2, 馬連F, 馬連B,
  // 馬単F, 3連複B and the three trifecta columns.
  enum { T1, F1, T2, F2, UF, UB, MF, SB, S12, S23, S13 };
  struct Case {
    const char* name;
    int runners;
    const char* spread;
    std::map<int, std::string> finish;  // predicted position -> placing
    std::set<int> hits;
  } cases[] = {
      // 12 runners, spread 31: 馬連F 1-3 x 1-6, box 1-5, 馬単F 1-3 -> 1-6, trifecta to 8.
      {"P1 wins, P6 second", 12, "31", {{1, "01"}, {6, "02"}, {9, "03"}}, {T1, F1, UF, MF}},
      {"P2 and P5", 12, "31", {{2, "01"}, {5, "02"}, {7, "03"}}, {F2, T2, UF, UB, MF}},
      {"P4 and P5 outside the first leg", 12, "31", {{4, "01"}, {5, "02"}, {1, "03"}}, {F1, UB, SB}},
      {"P1 and P7 beyond the second leg", 12, "31", {{7, "01"}, {1, "02"}}, {F1}},
      {"P4 wins, P1 second: 馬単 needs the winner in the first leg",
       12,
       "31",
       {{4, "01"}, {1, "02"}, {3, "03"}},
       {F1, UF, UB, SB, S13}},
      {"dead heat for second among P1..P3", 12, "31", {{1, "01"}, {2, "02"}, {3, "02"}}, {T1, F1, F2, SB}},
      {"P2 first, P8 second, P1 third", 12, "31", {{2, "01"}, {8, "02"}, {1, "03"}}, {T2, F1, F2, S12}},
      {"P9 reaches only the close spread", 12, "31", {{2, "01"}, {9, "02"}, {1, "03"}}, {T2, F1, F2}},
      {"P9 with spread 30", 12, "30", {{2, "01"}, {9, "02"}, {1, "03"}}, {T2, F1, F2, S12}},
      {"P1 fourth", 12, "31", {{2, "01"}, {3, "02"}, {4, "03"}, {1, "04"}}, {T2, F2, UF, UB, MF, SB, S23}},
      {"P3, P1 and P7", 12, "31", {{3, "01"}, {1, "02"}, {7, "03"}}, {F1, UF, UB, MF, S13}},
      // Six runners: 馬単F second leg stops at P5 while 馬連F reaches P6.
      {"six runners, P2 and P6", 6, "SD", {{2, "01"}, {6, "02"}, {3, "03"}}, {T2, F2, UF, S23}},
  };
  // Example: when P1 wins and P6 is second, P1 hits win and place, the 1-3 × 1-6 quinella and the
  // 1-3 → 1-6 exacta all hit, the 1-5 box misses P6, and P9 in third leaves every trio column
  // empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PcRace f(c.runners, Shuffled(c.runners), "", c.spread);
    f.Finish(c.finish);
    ASSERT_TRUE(CalcTekichuPc(f.st));
    std::set<int> hit;
    for (int col = 0; col < 11; ++col) {
      const auto& column = f.st.TekichuPc.columns[static_cast<std::size_t>(col)];
      if (column.hits > 0) hit.insert(col);
      // A column with a hit must carry both hit text and payout text, and a column without one
      // must carry neither.
      EXPECT_EQ(column.hits > 0, !column.hitText.empty()) << col;
      EXPECT_EQ(column.hits > 0, !column.payoutText.empty()) << col;
    }
    EXPECT_EQ(hit, c.hits);
  }
}

// The win entry names P1 but its yen field is blank: the hit counts, with payout 0 and empty
// payout text.
TEST(SecondBetSet, HitWithABlankPayoutCountsWithoutMoneyAndDaySumsAdd) {
  PcRace f(12, Shuffled(12), "12", "31");
  f.Finish({{1, "01"}, {2, "02"}, {3, "03"}});
  // The win entry names P1 but its payout field is blank.
  jv::Put(f.st.RacePayoutBuffer, jv::hr::PayTansyoPay, "         ");
  ASSERT_TRUE(CalcTekichuPc(f.st));
  const auto& win = f.st.TekichuPc.columns[0];
  EXPECT_EQ(win.hits, 1);
  EXPECT_EQ(win.payout, 0);
  EXPECT_EQ(win.hitText, test::Two(f.At(1)));
  EXPECT_EQ(win.payoutText, "");
  // A second race of the day adds to the sums and the points; the race's
  // texts start blank again.
  f.Finish({{1, "01"}, {2, "02"}, {3, "03"}});
  // Resets the first race's placings to "**" so that only P6 to P8 are placed in the second race.
  for (int p : {1, 2, 3}) f.st.KekkaJuni[static_cast<std::size_t>(f.At(p))] = "**";
  f.Finish({{6, "01"}, {7, "02"}, {8, "03"}});
  ASSERT_TRUE(CalcTekichuPc(f.st));
  EXPECT_EQ(win.hits, 1);
  EXPECT_EQ(win.hitText, "");
  // The columns are references, so they show the totals after the second race: box payout 1230
  // from the first race only, 10 points per race and 20 for the day.
  const auto& box = f.st.TekichuPc.columns[5];  // 馬連B 1-5: hit in the first race only
  EXPECT_EQ(box.hits, 1);
  EXPECT_EQ(box.payout, 1230);
  EXPECT_EQ(box.racePoints, 10);
  EXPECT_EQ(box.dayPoints, 20);
}
