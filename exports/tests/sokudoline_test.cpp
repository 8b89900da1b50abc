#include "exports/sokudoline.h"

#include <gtest/gtest.h>

#include <limits>

using namespace m8;

TEST(SokudoLine, SpeedIsTheSinglePrecisionProductCutNotRounded) {
  struct Case {
    float speed, unit;
    const char* item;
  } cases[] = {
      {60.1235f, kSokudoMetresPerHour, "60123"},  // 60123.5 is cut, not rounded up
      {55.007f, kSokudoMetresPerHour, "55007"},   // a double product would give 55006.99997
      {60.1235f, kSokudoPerRaceUnit, "6012"},
      {0.0f, kSokudoMetresPerHour, "0"},
      {0.0015f, kSokudoMetresPerHour, "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(SokudoSpeedItem(c.speed, c.unit), c.item) << c.speed;
}

// A stored speed can be any bit pattern: a product that is not finite or
// past the 64-bit integers gives "0", never an undefined conversion.
TEST(SokudoLine, DamagedSpeedsGiveZero) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float speed : {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 3e38f, -3e38f, 1e16f})
    EXPECT_EQ(SokudoSpeedItem(speed, kSokudoMetresPerHour), "0") << speed;
  EXPECT_EQ(SokudoSpeedItem(-60.1235f, kSokudoMetresPerHour), "-60123");  // cut towards zero
}

TEST(SokudoLine, LinesOfRacesWithoutTrailingComma) {
  const std::string id = "2024081005030211";
  struct Case {
    std::vector<SokudoRunner> runners;
    const char* line;
  } cases[] = {
      {{{61.5f, 2}, {62.25f, 1}, {58.0f, 3}}, "2024081005030211,61500,02,62250,01,58000,03"},
      {{{60.0f, 7}, {59.0f, 12}}, "2024081005030211,60000,07,59000,12"},
      {{}, "2024081005030211"},
  };
  for (const auto& c : cases) EXPECT_EQ(SokudoLine(id, c.runners, kSokudoMetresPerHour), c.line);
}
