/*
 * Tests the checks on digit keys before they may become part of a path: a race id of 16 ASCII
 * digits, a race key of 12 and a ketto number of 10. Only the exact length made solely of bytes
 * '0' to '9' passes, so blanks, separators, NUL bytes and multi-byte digits fail.
 */
#include <gtest/gtest.h>

#include "common/keys.h"

using namespace m8;

TEST(Keys, OnlyExactAsciiDigitKeysMayBecomePartOfAPath) {
  struct Case {
    std::string key;
    bool raceId, raceKey, kettoNum;
  } cases[] = {
      {"2025120605030111", true, false, false},
      {"202512060511", false, true, false},
      {"2019104321", false, false, true},
      {"201910432", false, false, false},         // short
      {"20191043210", false, false, false},       // long
      {"2019 04321", false, false, false},        // blank inside
      {"../../etc1", false, false, false},        // path parts
      {"2019104\\21", false, false, false},       // backslash
      {std::string("2019\0" "04321", 10), false, false, false},  // NUL byte
      {"２０１９１０４３２１", false, false, false},  // full-width digits (bytes)
      {"", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidRaceId(c.key), c.raceId) << c.key;
    EXPECT_EQ(IsValidRaceKey(c.key), c.raceKey) << c.key;
    EXPECT_EQ(IsValidKettoNum(c.key), c.kettoNum) << c.key;
    // CheckedDigitKey returns the key only when it has exactly the given count of digits, so at
    // the ketto number's length it agrees with IsValidKettoNum.
    EXPECT_EQ(CheckedDigitKey(c.key, kKettoNumLength).has_value(), c.kettoNum) << c.key;
  }
  EXPECT_EQ(CheckedDigitKey("0000000001", 10).value(), "0000000001");
  EXPECT_TRUE(IsDigitKey("20251206", 8));
  // "2025126" has 7 digits, one short of the 8 asked for.
  EXPECT_FALSE(IsDigitKey("2025126", 8));
}
