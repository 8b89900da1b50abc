/*
 * Checks that CalcKaiteki turns hit and payout tallies into floored one-decimal hit and return
 * rates for each bet kind and tier and for the PC columns, that a rate never computed stays empty,
 * and that WriteKaitekiFiles lays them out with labels under TEKICHU in files named from the day
 * key.
 */
#include <gtest/gtest.h>

#include "common/numtext.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "prediction/kaiteki.h"

using namespace m8;

TEST(Kaiteki, RatesAreFlooredPercentagesWithOneDecimal) {
  TekichuStats t;
  TekichuPcStats pc;
  KaitekiRates rates;
  auto U = static_cast<std::size_t>(KaitekiBet::Umaren);
  auto T = static_cast<std::size_t>(KaitekiBet::Sanrentan);
  t.hits[U][0] = 4;
  t.payout[U][0] = 720;
  t.hits[T][2] = 1;
  t.payout[T][2] = 50400;
  pc.columns[0].hits = 3;
  pc.columns[0].payout = 1230;
  pc.columns[4].payout = 999;  // no points yet: no return rate
  CalcKaiteki(12, t, pc, rates);
  // 4 hits in 12 races is 33.33 percent, floored to 33.3; 720 paid gives 10, what a stake of 600
  // per race yields: 720 × 1000 / (600 × 12) = 100 tenths.
  EXPECT_EQ(DoubleText(*rates.hitRate[U][0]), "33.3");
  EXPECT_EQ(DoubleText(*rates.returnRate[U][0]), "10");
  EXPECT_EQ(DoubleText(*rates.returnRate[T][2]), "100");  // 50400 over 12 x 4200
  // A column with no hits still gets a rate of 0 once races exist.
  EXPECT_EQ(DoubleText(*rates.hitRate[U][1]), "0");
  // 3 hits in 12 races is 25 percent.
  EXPECT_EQ(DoubleText(*pc.columns[0].hitRate), "25");
  EXPECT_EQ(DoubleText(*pc.columns[0].returnRate), "102.5");  // floor(12300 / 12) x 0.1
  EXPECT_FALSE(pc.columns[4].returnRate.has_value());
  pc.columns[4].dayPoints = 30;
  CalcKaiteki(12, t, pc, rates);
  // With 30 points the return is computed: floor(9990 / 30) × 0.1 = 33.3.
  EXPECT_EQ(DoubleText(*pc.columns[4].returnRate), "33.3");
}

TEST(Kaiteki, ZeroRacesKeepsRatesAndResetClearsThem) {
  TekichuStats t;
  TekichuPcStats pc;
  KaitekiRates rates;
  t.hits[0][0] = 1;
  CalcKaiteki(1, t, pc, rates);
  ASSERT_TRUE(rates.hitRate[0][0].has_value());
  // Zero races leaves the rates from the previous call in place.
  CalcKaiteki(0, t, pc, rates);
  EXPECT_EQ(DoubleText(*rates.hitRate[0][0]), "100");
  // Reset empties every rate and zeroes the tallies.
  ResetKaiteki(t, pc, rates);
  EXPECT_FALSE(rates.hitRate[0][0].has_value());
  EXPECT_EQ(t.hits[0][0], 0);
}

TEST(Kaiteki, FilesHoldHeaderLabelsAndEmptyItemsForRatesNeverComputed) {
  test::TempDataDir dir;
  std::filesystem::create_directory(dir / "TEKICHU");
  KaisaiDay day{"2024", "0812", "05", "03", "08"};
  TekichuStats t;
  TekichuPcStats pc;
  KaitekiRates rates;
  t.hits[0][0] = 1;
  t.payout[0][0] = 1500;
  CalcKaiteki(3, t, pc, rates);
  ASSERT_TRUE(WriteKaitekiFiles(day, Sj("東京"), rates, pc));
  auto items = ItemReader::FromFile(dir / "TEKICHU/20240812050308kaiteki.txt").All();
  // 6 date items, two rows of 7, then six rows of 7, each a label followed by six values.
  ASSERT_EQ(items.size(), 6u + 7 + 7 + 6 * 7);
  EXPECT_EQ(ToUtf8(items[0]) + ToUtf8(items[1]) + ToUtf8(items[2]) + ToUtf8(items[3]) + ToUtf8(items[4]) +
                ToUtf8(items[5]),
            "2024年08月12日3回東京8日目");
  EXPECT_EQ(ToUtf8(items[20]), "馬連");
  EXPECT_EQ(items[21], "83.3");  // 1500 x 1000 / (600 x 3)
  EXPECT_EQ(items[24], "33.3");
  EXPECT_EQ(ToUtf8(items[55]), "ワイド");
  auto pcText = test::FileBytes(dir / "TEKICHU/20240812050308kaitekiPC.txt");
  auto lines = ItemReader(pcText).All();
  // The PC file holds one item per line: 6 header lines, then 7 rows of 12, each led by its label.
  ASSERT_EQ(lines.size(), 6u + 12 * 7);
  EXPECT_EQ(ToUtf8(lines[6 + 12]), "予想R数");
  EXPECT_EQ(lines[6 + 13], "3");
  EXPECT_EQ(ToUtf8(lines[6 + 3 * 12]), "的中率");
  EXPECT_EQ(lines[6 + 3 * 12 + 1], "0");
  EXPECT_EQ(lines[6 + 6 * 12 + 5], "");  // 馬連F return rate: no points, never computed
  // A day key that is not digits never becomes a file name.
  EXPECT_FALSE(WriteKaitekiFiles({"../x", "0812", "05", "03", "08"}, "", rates, pc));
}
