/*
 * Tests the shared helpers used by the factor classifiers: the log-10 band, fixed-width number
 * texts, racecourse letters, calendar day numbers and previous-run lookup. It also checks the
 * bounds ClassifyFactor keeps on factor number, run index and record length.
 */
#include <gtest/gtest.h>

#include "extended/factor_common.h"
#include "extended/tests/factor_testing.h"

using namespace m8::ex;
using namespace m8::ex::test;

// The cases fit ten times log10(x) rounded down: 35 gives 15.44, so 15, and 0.5 gives -3.01, so
// -4. 1000 lands in band 29, and zero or a negative input gives 0.
TEST(FactorCommon, Log10BandPutsSomePowersOfTenInTheBandBelow) {
  struct Case {
    double x;
    long long want;
  } cases[] = {{1000, 29}, {100, 20}, {10, 10}, {1, 0},    {2, 3},     {35, 15},
               {1234, 30}, {30, 14},  {1e5, 50}, {0.5, -4}, {0, 0},     {-5, 0}};
  for (const auto& c : cases) EXPECT_EQ(Log10Band(c.x), c.want) << c.x;
}

TEST(FactorCommon, NumberTexts) {
  EXPECT_EQ(NDigitText(7, 3), "007");
  EXPECT_EQ(NDigitText(1234, 2), "34");   // last n characters
  EXPECT_EQ(NDigitText(-5, 2), "95");     // 95 = -5 + 100
  EXPECT_EQ(NDigitText(-105, 2), "-5");   // shorter than n: the whole text
  EXPECT_EQ(DecText(-3), "-3");
  struct Venue {
    const char* jyo;
    const char* want;
  } venues[] = {{"01", "1"}, {"09", "9"}, {"10", "A"}, {"00", "B"}, {"11", "B"}, {"", "B"}, {"1 ", "B"}};
  // Only "01" to "09" map to their own digit and "10" to "A". Every other code, including empty,
  // padded or out-of-range codes, gives "B".
  for (const auto& v : venues) EXPECT_EQ(VenueLetter(v.jyo), v.want) << v.jyo;
}

// DayNumber gives a false value for any date that does not exist or is not all digits. DaysBetween
// counts from the first day to the second, so a later first day gives a negative count.
TEST(FactorCommon, DayNumbersOfValidDatesOnly) {
  auto day = [](const char* y, const char* m, const char* d) { return DayNumber(y, m, d); };
  EXPECT_EQ(*DaysBetween(day("2021", "04", "01"), day("2024", "05", "26")), 1151);
  EXPECT_EQ(*DaysBetween(day("2024", "02", "28"), day("2024", "03", "01")), 2);  // leap year
  EXPECT_EQ(*DaysBetween(day("2023", "02", "28"), day("2023", "03", "01")), 1);
  EXPECT_EQ(*DaysBetween(day("2024", "05", "26"), day("2024", "05", "19")), -7);
  EXPECT_TRUE(day("2000", "02", "29"));
  for (auto bad : {day("2023", "02", "29"), day("1900", "02", "29"), day("2024", "13", "01"),
                   day("2024", "00", "10"), day("2024", "04", "31"), day("0000", "01", "01"),
                   day("    ", "01", "01"), day("2024", " 1", "01"), day("2024", "01", ""), day("2024", "01", "0\0")})
    EXPECT_FALSE(bad);
}

// The result is a 1-based record number, and 0 means there is no earlier run. k may be one past
// the end, in which case it returns the last record.
TEST(FactorCommon, PrevRunRecordSkipsAScratchedRun) {
  std::string ok = RunRec({{kk::IJyoCD, "0"}}), out = RunRec({{kk::IJyoCD, "1"}});
  std::vector<std::string> recs{ok, out, out, ok};
  EXPECT_EQ(PrevRunRecord(recs, 1), 0u);
  EXPECT_EQ(PrevRunRecord(recs, 2), 1u);
  EXPECT_EQ(PrevRunRecord(recs, 3), 1u);  // record 2 scratched: k - 2
  EXPECT_EQ(PrevRunRecord(recs, 4), 2u);  // record 3 scratched, record 2 taken anyway
  EXPECT_EQ(PrevRunRecord(recs, 5), 4u);
  std::vector<std::string> first{out, ok};
  EXPECT_EQ(PrevRunRecord(first, 2), 1u);  // k = 2: record 1 whatever it holds
}

// A factor outside 1 to 30, or a run index of 0 or past the end, gives an empty label.
TEST(FactorCommon, ClassifyNeverReadsOutside) {
  std::vector<std::string> recs{RunRec(), RunRec()};
  FactorStats none;
  EXPECT_EQ(ClassifyFactor(0, recs, 1, none), "");
  EXPECT_EQ(ClassifyFactor(31, recs, 1, none), "");
  EXPECT_EQ(ClassifyFactor(1, recs, 0, none), "");
  EXPECT_EQ(ClassifyFactor(1, recs, 3, none), "");
  EXPECT_EQ(factor1(recs, 2, none), "2024");
  EXPECT_EQ(factor9(recs, 2, none), ClassifyFactor(9, recs, 2, none));
  // Short and empty records: every factor gives some label without reading
  // past the end.
  std::vector<std::string> shortRecs{std::string(), RunRec().substr(0, 1000), std::string("x"), RunRec().substr(0, 1150)};
  for (int n = 1; n <= 30; ++n)
    for (std::size_t k = 1; k <= shortRecs.size(); ++k) (void)ClassifyFactor(n, shortRecs, k, none);
}
