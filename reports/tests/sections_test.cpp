/*
 * Exercises the section writers WriteLupKaimeJunbanJp, WriteLupKaimeKumiJp and WriteYosoJuniGroups
 * against race state built by the PcRace fixture, and reads their output back as UTF-8 item lists.
 * The cases cover how the registered runner count sets the number of tiered pair and trio lines
 * and the number of predicted-order groups. They check how the race number changes the way
 * combinations are written, and that a stream already in a failed state makes every writer return
 * false.
 */
#include "reports/sections.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/sjis.h"
#include "common/textfile.h"
#include "reports/tests/pcfixture.h"

using namespace m8;
using m8::test::PcRace;

namespace {

// Lines of a writer's output as item lists (items in UTF-8).
std::vector<std::vector<std::string>> Lines(const std::string& text) {
  // Splits the text at each CRLF, reads that line's items without the ending, and converts each
  // item from CP932 to UTF-8, so that the tests can compare the items with Japanese literals.
  std::vector<std::vector<std::string>> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto end = text.find("\r\n", pos);
    ItemReader r(text.substr(pos, end - pos));
    auto items = r.All();
    for (auto& i : items) i = ToUtf8(i);
    out.push_back(items);
    pos = end + 2;
  }
  return out;
}

// Right-aligns a horse number to two columns, the way the writers print it: 3 becomes " 3" and 12
// stays "12".
std::string Col(int h) { return (h < 10 ? " " : "") + std::to_string(h); }

}  // namespace

// The registered count picks the number of lines: "04" gives 6 pairs and 4 trios, "05" gives 6 and
// 7, "06" gives 12 and 14, and "07", "12" or a blank count give the full 18 and 21. Three runners
// can form only 3 pairs and 1 trio, so the list sizes cap the line counts there.
TEST(SectionWriters, TierLinesByRegisteredCount) {
  struct Case {
    int runners;
    const char* toroku;
    std::size_t pairs, trios;
  } cases[] = {
      {8, "04", 6, 4},   {8, "05", 6, 7},   {8, "06", 12, 14}, {8, "07", 18, 21},
      {8, "  ", 18, 21}, {8, "12", 18, 21}, {3, "03", 3, 1},  // lists shorter than the lines: bounded by the lists
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toroku);
    PcRace f(c.runners, {}, c.toroku);
    for (auto writer : {WriteLupKaimeJunbanJp, WriteLupKaimeKumiJp}) {
      std::ostringstream out;
      ASSERT_TRUE(writer(f.st, out));
      const auto lines = Lines(out.str());
      ASSERT_EQ(lines.size(), c.pairs + c.trios);
      // Numbering starts again at 1 for the trio lines after the last pair line.
      for (std::size_t i = 0; i < c.pairs; ++i) EXPECT_EQ(lines[i][1], std::to_string(i + 1));
      for (std::size_t i = 0; i < c.trios; ++i) EXPECT_EQ(lines[c.pairs + i][1], std::to_string(i + 1));
      EXPECT_EQ(lines.front()[0], "本線1");
      // Full lists hold three tiers of equal size, 6 pairs or 7 trios each, so pair 7 opens 準本線
      // and pair 18 is 伏兵6, while trio 8 opens 準本線 and trio 21 is 伏兵7.
      if (c.pairs == 18) {
        EXPECT_EQ(lines[6][0], "準本線1");
        EXPECT_EQ(lines[17][0], "伏兵6");
        EXPECT_EQ(lines[18 + 7][0], "準本線1");
        EXPECT_EQ(lines[18 + 20][0], "伏兵7");
      }
    }
  }
}

TEST(SectionWriters, CombinationItemsFollowTheRaceNumber) {
  // The order argument makes horse 3 the fastest, then horses 8 and 1, so the first pair is 3-8
  // and the first trio is 3-8-1.
  PcRace f(8, {3, 8, 1, 5, 2, 7, 4, 6});  // race "05"
  std::ostringstream junban;
  ASSERT_TRUE(WriteLupKaimeJunbanJp(f.st, junban));
  auto lines = Lines(junban.str());
  // Fastest pair 3 and 8: ascending, faster first, reversed.
  EXPECT_EQ(lines[0], (std::vector<std::string>{"本線1", "1", " 3- 8", " 3→ 8", " 8→ 3"}));
  // Fastest trio 3 8 1: ascending, then the six orders.
  EXPECT_EQ(lines[18], (std::vector<std::string>{"本線1", "1", " 1- 3- 8", " 3→ 8→ 1", " 3→ 1→ 8", " 8→ 3→ 1",
                                                 " 8→ 1→ 3", " 1→ 3→ 8", " 1→ 8→ 3"}));
  std::ostringstream kumi;
  ASSERT_TRUE(WriteLupKaimeKumiJp(f.st, kumi));
  lines = Lines(kumi.str());
  EXPECT_EQ(lines[0], (std::vector<std::string>{"本線1", "1", " 3- 8"}));
  EXPECT_EQ(lines[18], (std::vector<std::string>{"本線1", "1", " 3- 8- 1"}));  // speed order
  const auto outsider = lines[18 + 14][2];                                     // 伏兵1 of race "05": ascending
  EXPECT_TRUE(outsider < " 9" && outsider.size() == 8);
  EXPECT_LE(outsider.substr(0, 2), outsider.substr(3, 2));
  EXPECT_LE(outsider.substr(3, 2), outsider.substr(6, 2));

  // Race 13: no 3連単 orders and ascending trios everywhere.
  f.raceId = "2024081205030813";
  // The race id is changed in the fixture and in the structure buffer's slot alike, so the writers
  // see race 13.
  rk::PutSlot(f.st.RaceKouzouBuffer, rk::SlotRaceId, 0, f.raceId);
  std::ostringstream late;
  ASSERT_TRUE(WriteLupKaimeJunbanJp(f.st, late));
  // Only the tag, the number and the ascending trio remain, because race 13 gets no orders.
  EXPECT_EQ(Lines(late.str())[18].size(), 3u);
  std::ostringstream lateKumi;
  ASSERT_TRUE(WriteLupKaimeKumiJp(f.st, lateKumi));
  EXPECT_EQ(Lines(lateKumi.str())[18][2], " 1- 3- 8");
}

// Each group takes five ranked runners: 上位 takes 1-5, 中位 6-10, 下位 11-15, and 最下位 16 alone. Results
// mode appends one result line for each group, so a 12-runner race gives 3 + 3 lines.
TEST(SectionWriters, PredictedOrderGroupsByCount) {
  struct Case {
    int runners;
    const char* toroku;
    bool results;
    bool ok;
    std::vector<std::pair<std::string, std::size_t>> lines;  // tag, items after it
  } cases[] = {
      {5, "05", false, true, {{"上位5頭", 5}}},
      {6, "06", false, true, {{"上位5頭", 5}, {"中位5頭", 1}}},
      {4, "04", true, true, {{"上位5頭", 4}, {"上位結果", 4}}},
      {12,
       "12",
       true,
       true,
       {{"上位5頭", 5}, {"中位5頭", 5}, {"下位5頭", 2}, {"上位結果", 5}, {"中位結果", 5}, {"中位結果", 2}}},
      {16,
       "16",
       true,
       true,
       {{"上位5頭", 5},
        {"中位5頭", 5},
        {"下位5頭", 5},
        {"最下位", 1},
        {"上位結果", 5},
        {"中位結果", 5},
        {"中位結果", 5},
        {"最下結果", 1}}},
      {8, "  ", true, true, {}},
      {8, "00", true, true, {}},
      {8, "19", true, true, {}},
      {3, "03", false, false, {}},  // positions 1-4 of a three-runner race
      {10, "12", true, false, {}},  // registered 12, ranked 10: nothing, not half the groups
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.runners) + "/" + c.toroku);
    std::vector<int> order;
    // The order list counts down from n to 1. The group lines are checked against f.At(1) rather
    // than against a fixed horse.
    for (int p = 1; p <= c.runners; ++p) order.push_back(c.runners + 1 - p);
    PcRace f(c.runners, order, c.toroku);
    f.st.KakuteiFlag = c.results ? 1 : 0;
    // Position 1 is given arrival "01" and the last position "02". Every other position is
    // expected to show "**".
    f.Finish({{1, "01"}, {c.runners, "02"}});
    std::ostringstream out;
    EXPECT_EQ(WriteYosoJuniGroups(f.st, out), c.ok);
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i][0], c.lines[i].first);
      EXPECT_EQ(lines[i].size(), c.lines[i].second + 1);
    }
    // Cases that give no lines stop here, so the index checks below never touch an empty vector.
    if (lines.empty()) continue;
    EXPECT_EQ(lines[0][1], Col(f.At(1)));
    if (c.results) {
      // The result lines begin halfway through, because each prediction group line has exactly one
      // matching result line.
      const auto& firstResult = lines[lines.size() / 2];
      EXPECT_EQ(firstResult[1], "01");
      EXPECT_EQ(firstResult[2], "**");
      EXPECT_EQ(lines.back().back(), "02");  // the last position came second
    }
  }
}

TEST(SectionWriters, AFailedOutputEndsTheWriter) {
  PcRace f(8);
  std::ostringstream out;
  // With badbit set before the first write, all three writers must report failure instead of going
  // on silently.
  out.setstate(std::ios::badbit);
  EXPECT_FALSE(WriteLupKaimeJunbanJp(f.st, out));
  EXPECT_FALSE(WriteLupKaimeKumiJp(f.st, out));
  EXPECT_FALSE(WriteYosoJuniGroups(f.st, out));
}
