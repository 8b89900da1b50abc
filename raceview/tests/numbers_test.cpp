// Number texts of the race view's cells.
#include <gtest/gtest.h>

#include <limits>

#include "common/numtext.h"
#include "raceview/raceview.h"

using namespace m8;
using namespace m8::rv;

TEST(RaceViewNumbers, CutToThousandthsDownwardsInSinglePrecision) {
  const struct {
    float v;
    const char* text;
  } cases[] = {
      {1.2345f, "1.234"},    {-1.2345f, "-1.235"}, {1.23456f, "1.234"}, {-0.5f, "-0.5"},
      {-0.0004f, "-0.001"},  {0.0f, "0"},          {0.7f, "0.7"},       {63.9999f, "63.999"},
      {12.0f, "12"},         {0.0009f, "0"},       {-7.25f, "-7.25"},
      {std::numeric_limits<float>::infinity(), ""}, {std::numeric_limits<float>::quiet_NaN(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CutThousandthsText(c.v), c.text) << c.v;
}

TEST(RaceViewNumbers, ClosingTimeOverSixHundredMetres) {
  const struct {
    float v;
    const char* text;
  } cases[] = {
      {64.0f, "33.75"}, {60.0f, "36.00"}, {61.7f, "35.00"}, {0.0f, ""},
      // Digits taken by position: a time of 100 seconds or more keeps the
      // first four digits, one under 10 seconds has fewer.
      {20.0f, "10.80"}, {300.0f, "72.0"}, {1e-30f, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AgariTimeText(c.v), c.text) << c.v;
}

TEST(RaceViewNumbers, SingleAndDoublePrecisionTexts) {
  // Odds are single precision: 7 significant digits; values computed in
  // double precision (odds field x 0.1) show up to 15.
  EXPECT_EQ(SingleText(0.7f), "0.7");
  EXPECT_EQ(SingleText(12.3f), "12.3");
  EXPECT_EQ(SingleText(15.0f), "15");
  EXPECT_EQ(SingleText(1234.5f), "1234.5");
  EXPECT_EQ(SingleText(0.0f), "0");
  EXPECT_EQ(DoubleText(123 * 0.1), "12.3");
  EXPECT_EQ(DoubleText(345 * 0.1), "34.5");
  EXPECT_EQ(DoubleText(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(DoubleText(-2.0), "-2");
}

TEST(RaceViewNumbers, DigitFieldsStopAtTheFirstOtherCharacter) {
  const struct {
    const char* field;
    long long v;
  } cases[] = {{"000000340", 340}, {"001", 1}, {"   ", 0}, {"**", 0}, {"--", 0},
               {" 1 2", 12},       {"12*4", 12}, {"1e3", 1}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(DigitFieldValue(c.field), c.v) << c.field;
}
