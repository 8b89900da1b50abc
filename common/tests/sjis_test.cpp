#include <gtest/gtest.h>

#include "common/sjis.h"

using namespace m8;

TEST(Sjis, RoundTripKeepsTrailByte5C) {
  // "ソ" is 0x83 0x5C in CP932: its trail byte is the backslash code.
  std::string sj = ToCp932("ソフト\\表");
  ASSERT_EQ(sj.substr(0, 2), std::string("\x83\x5C", 2));
  EXPECT_EQ(ToUtf8(sj), "ソフト\\表");
  // CP932 maps 0x5C to the backslash (not the yen sign) and 0x7E to tilde.
  EXPECT_EQ(ToUtf8(std::string("\\~")), "\\~");
}

TEST(Sjis, HalfWidthKanaAndInvalidBytes) {
  std::string kana = "\xB1\xB2";  // half-width "ｱｲ", one byte each
  EXPECT_EQ(ToUtf8(kana), "ｱｲ");
  EXPECT_EQ(SjisCharCount(kana), 2u);
  // A broken sequence never throws and never loses the rest.
  std::string bad = std::string("A\x81", 2);
  EXPECT_EQ(ToUtf8(bad).substr(0, 1), "A");
}

TEST(Sjis, CharacterHelpersCountCharactersNotBytes) {
  std::string s = ToCp932("馬A名ｱ前");  // 2+1+2+1+2 bytes, 5 characters
  struct Case {
    std::size_t n;
    const char* utf8;
  } cases[] = {{0, ""}, {1, "馬"}, {2, "馬A"}, {4, "馬A名ｱ"}, {5, "馬A名ｱ前"}, {9, "馬A名ｱ前"}};
  EXPECT_EQ(SjisCharCount(s), 5u);
  for (const auto& c : cases) EXPECT_EQ(ToUtf8(SjisLeft(s, c.n)), c.utf8) << c.n;
  EXPECT_EQ(ToUtf8(SjisMid(s, 2, 2)), "A名");
  EXPECT_EQ(ToUtf8(SjisRight(s, 2)), "ｱ前");
  // Cutting bytes never splits a two-byte character.
  EXPECT_EQ(SjisCutBytes(s, 4), ToCp932("馬A") + " ");
}
