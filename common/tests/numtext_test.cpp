#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

#include "common/numtext.h"

using namespace m8;

TEST(NumericValue, IsLenient) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {{"", 0},       {"   ", 0},    {"12", 12},     {" 1 2 ", 12},  {"0045", 45},
               {"-3.5", -3.5}, {"1.2.3", 1.2}, {"12abc", 12}, {"abc", 0},     {"1E2", 100},
               {"+7", 7},     {".5", 0.5},   {"1E", 1},     {"-", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.want) << c.text;
  EXPECT_EQ(NumericInt("123.9"), 123);
}

// A damaged field reads as at most what its width can spell, and never more
// than 18 digits, so that arithmetic on a few values read cannot overflow.
TEST(NumericValue, KeepsWithinTheFieldWidth) {
  struct Case {
    const char* text;
    long long want;
  } cases[] = {
      {"3E72", 9999},                 // the year of a damaged record
      {"-1E9", -9999},
      {"9E", 9},                      // an exponent without digits is no exponent
      {"1E2", 100},                   // within three digits: unchanged
      {" 1E99 ", 999999},             // blanks count towards the width
      {"2D400", 99999},               // past the range of a double
      {"1.5E3", 1500},
      {"0099", 99},
      {"12345678901234567890123", kFieldMax},
      {"-99999999999999999999", -kFieldMax},
      {"999999999999999999", 999999999999999999LL},  // 18 digits: exact
      {"9999999999999999", 9999999999999999LL},      // exact too
      {"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumericInt(c.text), c.want) << c.text;
    EXPECT_LE(std::abs(NumericValue(c.text)), static_cast<double>(WidthMax(std::string_view(c.text).size())))
        << c.text;
  }
  EXPECT_DOUBLE_EQ(NumericValue("1E-300"), 1e-300);  // small magnitudes are untouched
  EXPECT_EQ(WidthMax(0), 0);
  EXPECT_EQ(WidthMax(4), 9999);
  EXPECT_EQ(WidthMax(18), kFieldMax);
  EXPECT_EQ(WidthMax(400), kFieldMax);
  // The age of the damaged record: year - birth year + 100 stays in range.
  EXPECT_EQ(NumericInt("3E72") - NumericInt("-9E9") + 100, 9999 + 9999 + 100);
}

TEST(NumberHelpers, SaturateInsteadOfOverflowing) {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  EXPECT_EQ(SatAdd(2, 3), 5);
  EXPECT_EQ(SatAdd(kMax - 1, 5), kMax);
  EXPECT_EQ(SatAdd(kMin + 1, -5), kMin);
  EXPECT_EQ(SatAdd(kMax, kMin), -1);
  long long total = 0;
  for (int i = 0; i < 20; ++i) total = SatAdd(total, NumericInt("99999999999999999999"));
  EXPECT_EQ(total, kMax);
  EXPECT_EQ(ClampTo<int>(5), 5);
  EXPECT_EQ(ClampTo<int>(-5), -5);
  EXPECT_EQ(ClampTo<int>(kFieldMax), std::numeric_limits<int>::max());
  EXPECT_EQ(ClampTo<int>(-kFieldMax), std::numeric_limits<int>::min());
  EXPECT_EQ(ClampTo<std::size_t>(-1), 0u);
  EXPECT_EQ(ClampTo<std::size_t>(kMax), static_cast<std::size_t>(kMax));
  EXPECT_EQ(ClampTo<unsigned char>(300), 255);
  EXPECT_EQ(ClampTo<long long>(kMin), kMin);
}

TEST(SigText, SingleAndDoubleTexts) {
  struct Case {
    double v;
    int sig;
    const char* want;
  } cases[] = {
      {0, 7, "0"},           {123.4f, 7, "123.4"},   {2.1f, 7, "2.1"},       {15, 7, "15"},
      {0.5, 7, "0.5"},       {-0.25, 7, "-0.25"},    {1.0f / 3.0f, 7, "0.3333333"},
      {12345678, 7, "12345680"}, {0.00001234, 7, "0.00001234"}, {57.123f, 7, "57.123"},
      {0.1, 15, "0.1"},      {1.0 / 3.0, 15, "0.333333333333333"}, {100, 15, "100"},
      {-1e-9, 7, "-0.000000001"},
  };
  for (const auto& c : cases) EXPECT_EQ(SigText(c.v, c.sig), c.want) << c.v;
  EXPECT_EQ(SingleText(0.1f), "0.1");
  EXPECT_EQ(DoubleText(static_cast<double>(0.1f)), "0.100000001490116");
}

TEST(NumberHelpers, RoundingAndPadding) {
  EXPECT_EQ(RoundHalfUp(2.5), 3);
  EXPECT_EQ(RoundHalfUp(-2.5), -2);
  EXPECT_EQ(FloorInt(-0.1), -1);
  // Past the range of whole numbers (a stored speed of any bit pattern).
  EXPECT_EQ(FloorInt(1.4187e21), kFieldMax);
  EXPECT_EQ(RoundHalfUp(-std::numeric_limits<double>::infinity()), -kFieldMax);
  EXPECT_EQ(FloorInt(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(ZeroPad(7, 3), "007");
  EXPECT_EQ(ZeroPad(1234, 2), "1234");
  EXPECT_EQ(BlankPad("5", 2), " 5");
  EXPECT_TRUE(IsDigits("0123456789", 10));
  EXPECT_FALSE(IsDigits("012345678 ", 10));
  EXPECT_FALSE(IsDigits("../1234567", 10));
}
