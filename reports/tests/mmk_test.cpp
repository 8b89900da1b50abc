/*
 * Tests for the mmk day-file writer. The MmkDay fixture gives each test a temporary data folder
 * with a SHUTSUBAHYO directory and a PredictionState. WriteMmkFile only gathers lines into the
 * state's exporters, and the files reach disk when test::WriteDayFiles runs, which Text does
 * before reading. The tests cover the race block in both modes, pace items from unusual float
 * speeds, K and S lines and the trio slots by registered count, hit labels, AT hit lines, CM
 * trifecta lines, and how day files append or are skipped.
 */
#include "reports/mmk.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "reports/tests/racefixture.h"

namespace m8 {
namespace {

using namespace jv::hr;
using test::Kumi;

// Splits a line's text into its items with ItemReader, so tests compare items without the quoting.
std::vector<std::string> Items(const ReportLine& l) { return ItemReader(l.Text()).All(); }

struct MmkDay : ::testing::Test {
  test::TempDataDir dir;
  PredictionState st;
  void SetUp() override {
    std::filesystem::create_directories(dir / "SHUTSUBAHYO");
    // Gives the state a one-row code table, loaded as Shift-JIS bytes like the real input.
    st.Codes.LoadBytes(Sj("\"2001\",\"06\",\"中山\",\"中山\",\"中山\",\"中\",\"中山\",\"\"\r\n"));
  }
  // Flushes every gathered day file first, so the text read back includes each WriteMmkFile call
  // made so far.
  std::string Text(const std::string& name) {
    test::WriteDayFiles(st);
    return ToUtf8(test::FileBytes(dir / "SHUTSUBAHYO" / name));
  }
};

// Three runners, horse 1 the fastest; horse 3 won, then 1 and 2.
TEST_F(MmkDay, RaceBlockInBothModes) {
  // The same race is written once with KakuteiFlag 0 and once with 1, and then both day files are
  // checked.
  for (int results : {0, 1}) {
    st.KakuteiFlag = static_cast<std::int16_t>(results);
    test::SetRace(st, "20260103060101", "01", 3, "03");
    // The payout record gets one entry per bet type: win 3, quinella 1-3, exacta 3-1, trio 1-2-3
    // and trifecta 3-1-2, each with its yen field.
    std::string& hr = st.RacePayoutBuffer;
    test::PutPay(hr, PayTansyoUmaban, PayTansyoPay, PayTansyoGroup, 0, "03", "000000450");
    test::PutPay(hr, PayUmarenKumi, PayUmarenPay, PayUmarenGroup, 0, Kumi({1, 3}), "000000310");
    test::PutPay(hr, PayUmatanKumi, PayUmatanPay, PayUmatanGroup, 0, Kumi({3, 1}), "000000720");
    test::PutPay(hr, PaySanrenpukuKumi, PaySanrenpukuPay, PaySanrenpukuGroup, 0, Kumi({1, 2, 3}), "000000100");
    test::PutPay(hr, PaySanrentanKumi, PaySanrentanPay, PaySanrentanGroup, 0, Kumi({3, 1, 2}), "000001230");
    // Puts zeros into the second trifecta entry, so the CM line lists only the 3-1-2 payout.
    jv::Put(hr, jv::Nth(PaySanrentanKumi, PaySanrentanGroup, 1), "000000");
    WriteMmkFile(st);
  }
  // The lines that differ by mode: the runner lines shown by horse 1.
  auto keep = [](const std::string& text) {
    // Keeps only the lines whose first item is one of the tags, plus the HS line of horse 1, and
    // drops each line's last character (the carriage return that getline leaves behind).
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      for (const char* tag : {"RC\"", "K1\"", "KK\"", "KS\"", "AT\"", "CM\"", "HS\",\"1\"", "S1\""})
        if (line.rfind(std::string("\"") + tag, 0) == 0) out += line.substr(0, line.size() - 1) + "\n";
    return out;
  };
  // These lines are the same in both files, except that the results RC line gets one more empty
  // item.
  const std::string rc = R"("RC","1","1010","01","","3歳","未勝利","","","1600"," 3","")";
  // With three runners, only the pairs 1-2, 1-3 and 2-3 exist, so the other three pair items are
  // dashes; S1 likewise holds the single trio.
  const std::string k1 = R"("K1","1"," 1- 2"," 1- 3"," 2- 3","  -  ","  -  ","  -  ")";
  const std::string s1 = R"("S1","1"," 1- 2- 3","  -  -  ","  -  -  ","  -  -  ","  -  -  ","  -  -  ","  -  -  ")";
  EXPECT_EQ(
      keep(Text("20260103060101mmk.txt")),
      rc + "\n" + k1 + "\n" +
          R"("HS","1","1"," 1"," 1","牡"," 3","アイウエオカキクケ","55.0","A","B","C","D","騎手名前","1.35.20","1649")"
          "\n" +
          s1 + "\n");
  // The results file adds the KK and KS payout lines, numbered AT lines for each hit on a list
  // (index, label, combination, yen), the CM trifecta summary and, on the HS line, the actual time
  // and a second pace item.
  EXPECT_EQ(
      keep(Text("20260103060101mmkRCM.txt")),
      rc + R"(,"")" + "\n" + k1 + "\n" +
          R"("KK","1"," 3","450","","","","","","","","","","","","","",""," 1- 3","310","","","","","","","","","","","","")"
          "\n"
          R"("KS","1"," 3- 1","720","","","","","","","","","",""," 1- 2- 3","100","","","","")"
          "\n"
          R"("AT","1","1","本線2 的中"," 1- 3","310")"
          "\n"
          R"("AT","2","5","本線逆順的中"," 3- 1","720")"
          "\n"
          R"("AT","3","6","本線1 的中"," 1- 2- 3","100")"
          "\n"
          R"("CM","1","本線1第5順的中 3- 1- 2 1230円")"
          "\n"
          R"("HS","1","1"," 1"," 1"," 1","牡"," 3","アイウエオカキクケ","55.0","A","B","C","D","騎手名前","1.35.20","1.35.4 ","1649","1633")"
          "\n" +
          s1 + "\n");
}

// The pace items of the runner lines: Int(speed x 16.666), its last four
// characters; a stored speed of any bit pattern is clamped to the largest
// whole number read (18 nines), never converted out of range.
TEST_F(MmkDay, PaceItemsOfSpeedsOfAnyBitPattern) {
  // Five runners, one per speed: 60 × 16.666 = 999.96, which gives 999 and is written as " 999".
  // Both infinities and 1e30 read as 9999, and NaN as " 0".
  st.KakuteiFlag = 1;
  test::SetRace(st, "20260103060101", "01", 5, "05");
  const float speeds[] = {60.0f, std::numeric_limits<float>::infinity(), 1e30f,
                          std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()};
  const char* paces[] = {" 999", "9999", "9999", " 0", "9999"};
  for (std::size_t h = 1; h <= 5; ++h) {
    // Estimated and actual speeds are set alike, so both pace items of each runner must match the
    // same expected list.
    st.Runners.SokudoScore[h] = speeds[h - 1];
    st.Runners.JitsuSokudo[h] = speeds[h - 1];
  }
  WriteMmkFile(st);
  test::WriteDayFiles(st);
  std::vector<std::string> estimated, actual;
  // On each HS line of the results file, the estimated pace is the item before last and the actual
  // pace is the last item.
  for (const auto& l : test::FileLines(dir / "SHUTSUBAHYO/20260103060101mmkRCM.txt"))
    if (!l.empty() && l[0] == "HS") {
      estimated.push_back(l[l.size() - 2]);
      actual.push_back(l.back());
    }
  const std::vector<std::string> want(std::begin(paces), std::end(paces));
  EXPECT_EQ(estimated, want);
  EXPECT_EQ(actual, want);
}

// Each case gives the runner count and registered count, then the expected items per K and S line
// and the list indexes the seven slots receive. For example, "06" with eight runners fills two
// lines of six pairs and seven trios, and the slots take indexes 8 to 14. A blank count behaves
// like "08".
TEST(MmkLines, PairAndTrioLinesAndSlotsByRegisteredCount) {
  struct Case {
    int n;
    const char* toroku;
    int pairs[3];             // pair items (not dashes) per K line
    int trios[3];             // trio items per S line
    int firstSlot, lastSlot;  // list indexes the slots hold; 0: kept / empty
  } cases[] = {
      {8, "04", {6, 0, 0}, {4, 0, 0}, 1, 0},   {8, "05", {6, 0, 0}, {7, 0, 0}, 1, 7},
      {8, "06", {6, 6, 0}, {7, 7, 0}, 8, 14},  {8, "08", {6, 6, 6}, {7, 7, 7}, 15, 21},
      {8, "  ", {6, 6, 6}, {7, 7, 7}, 15, 21}, {3, "03", {3, 0, 0}, {1, 0, 0}, 1, 0},
      {6, "07", {6, 6, 3}, {7, 7, 6}, 15, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toroku);
    SCOPED_TRACE(c.n);
    PredictionState st;
    test::SetRace(st, "20260103060101", "01", c.n, c.toroku);
    // Pre-filling the slots with "old" shows which slots the trio writer leaves alone and which it
    // overwrites or clears.
    std::array<std::string, 7> slots;
    slots.fill("old");
    const auto k = MmkPairLines(st.Kaime, c.toroku);
    const auto s = MmkTrioLines(st.Kaime.SanrenpukuKaime, st.Kaime.SanrenCount, c.toroku, slots);
    ASSERT_EQ(k.size(), 3u);
    ASSERT_EQ(s.size(), 3u);
    for (int line = 0; line < 3; ++line) {
      const auto ki = Items(k[static_cast<std::size_t>(line)]);
      const auto si = Items(s[static_cast<std::size_t>(line)]);
      ASSERT_EQ(ki.size(), 8u);
      ASSERT_EQ(si.size(), 9u);
      EXPECT_EQ(std::count(ki.begin(), ki.end(), "  -  "), 6 - c.pairs[line]);
      EXPECT_EQ(std::count(si.begin(), si.end(), "  -  -  "), 7 - c.trios[line]);
    }
    const int have = st.Kaime.SanrenCount;
    for (int i = 0; i < 7; ++i) {
      const int index = c.firstSlot + i;
      // Counts from "00" to "04" (compared as strings) leave slots 4 to 6 untouched. Every other
      // slot must hold the list entry at its index, or be empty past SanrenCount.
      const bool kept = std::string(c.toroku) <= "04" && std::string(c.toroku) >= "00" && i >= 4;
      if (kept)
        EXPECT_EQ(slots[static_cast<std::size_t>(i)], "old");
      else
        EXPECT_EQ(slots[static_cast<std::size_t>(i)],
                  index <= have ? st.Kaime.SanrenpukuKaime[static_cast<std::size_t>(index)] : "");
    }
  }
}

// The tier comes from the list index, and k is the place within that tier: pair tiers hold 6
// entries and trio tiers 7. For example, wide index 10 in tier 2 gives k = 10 − 6 = 4, hence 準本4,
// and trio index 9 gives 9 − 7 = 2, hence 準本2.
TEST(MmkLines, HitLabelsAsATable) {
  struct Case {
    HitKind kind;
    int index, order;
    const char* label;
  } cases[] = {
      {HitKind::Umaren, 3, 0, "本線3 的中"},         {HitKind::Wide, 10, 0, "準本4 的中"},
      {HitKind::Wide, 18, 0, "伏兵6 的中"},          {HitKind::UmatanOmote, 7, 0, "準本正順的中"},
      {HitKind::UmatanUra, 4, 0, "本線逆順的中"},    {HitKind::UmatanUra, 13, 0, "伏兵逆順的中"},
      {HitKind::Sanrenpuku, 9, 0, "準本2 的中"},     {HitKind::Sanrenpuku, 20, 0, "伏兵6 的中"},
      {HitKind::Sanrentan, 3, 4, "本線3第4順的中"},  {HitKind::Sanrentan, 10, 1, "準本線3第1順的中 "},
      {HitKind::Sanrentan, 16, 2, "伏兵2第2順的中"}, {HitKind::Sanrentan, 8, 5, "準本線1第5順 的中"},
  };
  for (const auto& c : cases) {
    Hit h;
    h.kind = c.kind;
    h.index = c.index;
    h.order = c.order;
    const bool trio = c.kind == HitKind::Sanrenpuku || c.kind == HitKind::Sanrentan;
    h.tier = trio ? TrioTier(c.index) : PairTier(c.index);
    h.k = c.index - (trio ? 7 : 6) * (h.tier - 1);
    EXPECT_EQ(ToUtf8(MmkAtLabel(h)), c.label);
  }
}

// The quinella entry at index 25 and one of the four wide entries produce no AT line; the three
// lines left carry 本線1 to 本線3.
TEST(MmkLines, HitLinesSkipOutsideHitsAndLateWideHits) {
  std::string hr = test::BlankHr();
  test::PutPay(hr, PayUmarenKumi, PayUmarenPay, PayUmarenGroup, 0, Kumi({25, 45}), "000009900");  // index 25
  const int wide[] = {10, 2, 3, 1};
  for (int e = 0; e < 4; ++e)
    test::PutPay(hr, PayWideKumi, PayWidePay, PayWideGroup, e, Kumi({wide[e], wide[e] + 20}), "000000200");
  const auto at = MmkHitLines(test::WideLists(), hr);
  ASSERT_EQ(at.size(), 3u);
  const char* want[][3] = {{"2", "2", "本線1 的中"}, {"3", "3", "本線2 的中"}, {"4", "4", "本線3 的中"}};
  for (std::size_t i = 0; i < at.size(); ++i) {
    const auto items = Items(at[i]);
    EXPECT_EQ(items[1], want[i][0]);
    EXPECT_EQ(items[2], want[i][1]);
    EXPECT_EQ(ToUtf8(items[3]), want[i][2]);
  }
}

TEST(MmkLines, TrifectaLines) {
  const BetLists b = test::WideLists();
  const std::string t3 = b.SanrentanKaime[3], t30 = b.SanrentanKaime[30];
  // Moves a six-character combination ABC to BCA, the entry's fourth order in the expected labels.
  auto order4 = [](const std::string& t) { return t.substr(2, 2) + t.substr(4, 2) + t.substr(0, 2); };  // B C A
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> lines;
  } cases[] = {
      {"no payout", {{"000000", "000000000"}}, {}},
      {"hit", {{order4(t3), "000012340"}}, {"本線3第4順的中 3-33-63 12340円"}},
      {"outside", {{t30, "000500000"}}, {"90-30-60 500000円"}},
      {"dead heat", {{t30, "000000100"}, {order4(t3), "000000200"}}, {"本線3第4順的中 3-33-63 200円"}},
      {"second entry zeros",
       {{t30, "000000100"}, {"000000", "000000000"}, {order4(t3), "000000200"}},
       {"90-30-60 100円"}},
      {"blank", {{"      ", "         "}}, {" 円"}},
  };
  // Cases cover no payout (no line), a hit with its label, an outside combination with no label, a
  // dead heat reported by its hit entry, a zero entry that stops reading later entries, and a
  // blank entry written as " 円".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string hr = test::BlankHr();
    for (std::size_t e = 0; e < c.entries.size(); ++e)
      test::PutPay(hr, PaySanrentanKumi, PaySanrentanPay, PaySanrentanGroup, static_cast<int>(e), c.entries[e].first,
                   c.entries[e].second);
    const auto cm = MmkSanrentanCM(b, hr);
    ASSERT_EQ(cm.size(), c.lines.size());
    for (std::size_t i = 0; i < cm.size(); ++i) {
      const auto items = Items(cm[i]);
      // Each CM line has three items, and the second item is always "1".
      ASSERT_EQ(items.size(), 3u);
      EXPECT_EQ(items[1], "1");
      EXPECT_EQ(ToUtf8(items[2]), c.lines[i]);
    }
  }
}

// Day 060101 is written, then day 090101, then 060101 again. The return appends a second RC block
// under the one DY head line.
TEST_F(MmkDay, ReturningDayAppendsAndBadKeysWriteNothing) {
  const char* days[] = {"20260103060101", "20260103090101", "20260103060101"};
  int index = 0;
  for (const char* day : days) {
    test::SetRace(st, day, "0" + std::to_string(index + 1), 5, "05", index + 1);
    ++index;
    WriteMmkFile(st);
  }
  // Counts how many times a tag occurs in a day file's text; each call flushes the gathered files
  // again before reading.
  auto count = [&](const std::string& name, const std::string& tag) {
    const std::string t = Text(name);
    std::size_t n = 0;
    for (std::size_t p = t.find(tag); p != std::string::npos; p = t.find(tag, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("20260103060101mmk.txt", "\"DY\""), 1u);
  EXPECT_EQ(count("20260103060101mmk.txt", "\"RC\""), 2u);
  EXPECT_EQ(count("20260103090101mmk.txt", "\"RC\""), 1u);
  // A race key with a letter in it produces no file, so the folder keeps only the two valid days'
  // files.
  test::SetRace(st, "2026010306010X", "04", 5, "05", ++index);
  WriteMmkFile(st);
  test::WriteDayFiles(st);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "SHUTSUBAHYO"), {}), 2);
}

}  // namespace
}  // namespace m8
