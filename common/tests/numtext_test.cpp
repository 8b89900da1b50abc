#include <gtest/gtest.h>

#include <limits>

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
  EXPECT_EQ(FloorInt(1.4187e21), std::numeric_limits<long long>::max());
  EXPECT_EQ(RoundHalfUp(-std::numeric_limits<double>::infinity()), std::numeric_limits<long long>::min());
  EXPECT_EQ(FloorInt(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(ZeroPad(7, 3), "007");
  EXPECT_EQ(ZeroPad(1234, 2), "1234");
  EXPECT_EQ(BlankPad("5", 2), " 5");
  EXPECT_TRUE(IsDigits("0123456789", 10));
  EXPECT_FALSE(IsDigits("012345678 ", 10));
  EXPECT_FALSE(IsDigits("../1234567", 10));
}
