#include <gtest/gtest.h>

#include <limits>

#include "prediction/sokudo.h"

using namespace m8;

TEST(SokudoToTimeText, SinglePrecisionTimes) {
  struct Case {
    float speed;
    const char* dist;
    const char* want;
  } cases[] = {{62.5f, "1200", "1.09.12"}, {60.0f, "1600", "1.35.99"}, {57.3f, "2400", "2.30.78"}};
  for (const auto& c : cases) EXPECT_EQ(SokudoToTimeText(c.speed, c.dist).value_or("?"), c.want) << c.speed;
  EXPECT_FALSE(SokudoToTimeText(0.0f, "1600").has_value());
  EXPECT_FALSE(SokudoToTimeText(60.0f, "    ").has_value());
  EXPECT_FALSE(SokudoToTimeText(60.0f, "16a0").has_value());
}

TEST(SokudoSpread, PopulationDeviationInMetresPerMinute) {
  EXPECT_FALSE(CalcSokudoSD({0}, 0).has_value());
  float spread = -1;
  EXPECT_EQ(SpreadCell(CalcSokudoSD({0, 60, 62}, 2), &spread), "16");
  EXPECT_EQ(spread, 16.0f);
  EXPECT_EQ(SpreadCell(CalcSokudoSD({0, 61}, 1)), " 0");
  EXPECT_EQ(SpreadCell(CalcSokudoSD({0, 57.2f, 57.2f, 57.2f}, 3)), " 0");  // rounding below zero counts 0
  EXPECT_EQ(SpreadCell(std::nullopt), " 0");
  EXPECT_EQ(SpreadCell(6.31), "05");
}

TEST(SokudoTexts, ClosingTimeAndPace) {
  EXPECT_EQ(Suitei3FText(60.0f, "17"), "36.00");
  EXPECT_EQ(Suitei3FText(60.0f, "52"), "12.00");
  EXPECT_EQ(Suitei3FText(0.0f, "17"), "0.");
  EXPECT_EQ(PaceCell(60.0f), " 999");
  EXPECT_EQ(PaceCell(61.0f), "1016");
}

// Speeds come from stored floats of the structure files, which a damaged file
// can hold as any bit pattern: every text is still defined (a time past every
// whole number shows the largest one, NaN counts 0).
TEST(SokudoTexts, DamagedSpeedsGiveDefinedTexts) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float tiny = std::numeric_limits<float>::denorm_min();
  struct Case {
    float speed;
    const char* time;     // SokudoToTimeText over 1600 m
    const char* closing;  // Suitei3FText on a flat track
    const char* pace;     // PaceCell
  } cases[] = {
      {nan, "0.00.00", "0.", " 0"},
      {inf, "0.00.00", "0.", "9999"},
      {-inf, "0.00.00", "0.", "9999"},
      {3e38f, "0.00.00", "0.", "9999"},
      {tiny, "999999999999999999.00.00", "99.99", " 0"},
      {-tiny, "-999999999999999999.00.00", "-9.99", " -1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SokudoToTimeText(c.speed, "1600").value_or("?"), c.time) << c.speed;
    EXPECT_EQ(Suitei3FText(c.speed, "17"), c.closing) << c.speed;
    EXPECT_EQ(PaceCell(c.speed), c.pace) << c.speed;
  }
  // Scores past the single-precision range give no spread number.
  EXPECT_EQ(SpreadCell(CalcSokudoSD({0, nan, 60.0f}, 2)), " 0");
  EXPECT_EQ(SpreadCell(CalcSokudoSD({0, inf, 60.0f}, 2)), " 0");
}
