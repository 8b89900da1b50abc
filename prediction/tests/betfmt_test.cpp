/*
 * Checks the bet formatters against tables of cases. Each case pairs a formatter with an input
 * field and the expected text, or a refusal. A field of all blanks gives empty text, zeros are
 * formatted rather than refused, and a field of the wrong width or one that mixes digits with
 * blanks or letters is refused. The trifecta test checks all six orders in both forms: by position
 * in a bet list and by key.
 */
#include "prediction/betfmt.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/sjis.h"

namespace m8 {
namespace {

using Fmt = std::function<std::optional<std::string>(std::string_view)>;
// Marks an input the formatter refuses: nullopt instead of a text.
const std::optional<std::string> kFail = std::nullopt;

// Expected texts are written in UTF-8 and converted by Sj, so they compare as bytes with the
// formatters' Shift-JIS output, arrows included.
std::optional<std::string> S(const char* utf8) { return Sj(utf8); }

TEST(BetFormatters, FieldFormatters) {
  struct Case {
    const char* name;
    Fmt f;
    std::string in;
    std::optional<std::string> out;
  };
  // Each formatter has a blank case and a zero case. A field that is partly blank, such as "0105
  // ", or empty where a width is required, is refused.
  const Case cases[] = {
      {"sanrenpuku", FmtSanrenpukuKumi, "010512", S(" 1- 5-12")},
      {"sanrenpuku", FmtSanrenpukuKumi, "      ", S("")},
      {"sanrenpuku", FmtSanrenpukuKumi, "000000", S(" 0- 0- 0")},
      {"sanrenpuku", FmtSanrenpukuKumi, "0105  ", kFail},
      {"sanrenpuku", FmtSanrenpukuKumi, "", kFail},
      {"sanrentan", FmtSanrentanKumi, "010512", S(" 1→ 5→12")},
      {"sanrentan", FmtSanrentanKumi, "      ", S("")},
      {"sanrentan", FmtSanrentanKumi, "000000", S(" 0→ 0→ 0")},
      {"umaren", FmtUmarenKumi, "0105", S(" 1- 5")},
      {"umaren", FmtUmarenKumi, "1018", S("10-18")},
      {"umaren", FmtUmarenKumi, "    ", S("")},
      {"umaren", FmtUmarenKumi, "0000", S(" 0- 0")},
      {"umaren", FmtUmarenKumi, "01ab", kFail},
      {"umatan", FmtUmatanKumi, "1203", S("12→ 3")},
      {"umatan", FmtUmatanKumi, "1018", S("10→18")},
      {"umatan", FmtUmatanKumi, "    ", S("")},
      {"umaban", FmtUmaban, "07", S(" 7")},
      {"umaban", FmtUmaban, "18", S("18")},
      {"umaban", FmtUmaban, "01", S(" 1")},
      {"umaban", FmtUmaban, "  ", S("")},
      {"umaban", FmtUmaban, "   ", kFail},  // not exactly the field width
      {"pay", FmtHaraimodoshi, "000012340", S("12340")},
      {"pay", FmtHaraimodoshi, "000000100", S("100")},
      {"pay", FmtHaraimodoshi, "123456789", S("123456789")},
      {"pay", FmtHaraimodoshi, "000000000", S("0")},
      {"pay", FmtHaraimodoshi, "         ", S("")},
      {"pay", FmtHaraimodoshi, "", kFail},
      {"wakuren", FmtWakurenKumi, "36", S("3-6")},
      {"wakuren", FmtWakurenKumi, "11", S("1-1")},
      {"wakuren", FmtWakurenKumi, "  ", S("")},
      {"wakuren", FmtWakurenKumi, "3 ", kFail},
  };
  // The input is printed between brackets so that a blank or empty field that failed can be seen.
  for (const auto& c : cases) {
    EXPECT_EQ(c.f(c.in), c.out) << c.name << " [" << c.in << "]";
  }
}

TEST(BetFormatters, SixTrifectaOrders) {
  // Element 0 is empty because bet lists are 1-based. Element 3 holds a four-character pair key,
  // which is not a trio key.
  const std::vector<std::string> kaime = {"", "030102", "010203", "0102"};
  using Jun = std::optional<std::string> (*)(const std::vector<std::string>&, std::size_t);
  const Jun jun[6] = {SanrentanJun1, SanrentanJun2, SanrentanJun3, SanrentanJun4, SanrentanJun5, SanrentanJun6};
  // The six orders of the key 03-01-02: order 1 keeps the key's order and orders 2 to 6 permute
  // it.
  const char* expect030102[6] = {" 3→ 1→ 2", " 3→ 2→ 1", " 1→ 3→ 2", " 1→ 2→ 3", " 2→ 3→ 1", " 2→ 1→ 3"};
  for (int o = 0; o < 6; ++o) {
    EXPECT_EQ(jun[o](kaime, 1), S(expect030102[o])) << o + 1;
    // The key form takes the order number 1..6 and a key directly, and must give the same text as
    // the list form.
    EXPECT_EQ(SanrentanJun(o + 1, "030102"), S(expect030102[o])) << o + 1;
    EXPECT_EQ(jun[o](kaime, 0), kFail);  // element 0 is not a position
    EXPECT_EQ(jun[o](kaime, 3), kFail);  // not a trio key
    EXPECT_EQ(jun[o](kaime, 4), kFail);  // past the list
  }
  EXPECT_EQ(SanrentanJun1(kaime, 2), S(" 1→ 2→ 3"));
  EXPECT_EQ(SanrentanJun6(kaime, 2), S(" 3→ 2→ 1"));
  // Two-digit horse numbers fill their width, so no leading blank appears.
  EXPECT_EQ(SanrentanJun(1, "101817"), S("10→18→17"));
}

}  // namespace
}  // namespace m8
