/*
 * Checks the line-up and hit reports built from the bet lists. CheckKaimeTekichu turns a payout
 * record into AT lines and fills the summary slots and per-tier sums. HitLabels covers each label,
 * bet code and point number. LupJuniRows and LupKaime build the Q/ATQ rows and bet lines by
 * registered count and race number. The LupDay fixture runs WriteLupTekichuFiles over whole days
 * and reads back both modes' day files and the summary.
 */
#include "reports/lup.h"

#include <gtest/gtest.h>

#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "reports/tests/racefixture.h"

namespace m8 {
namespace {

using namespace jv::hr;
using test::Kumi;

// Splits a line's text back into its items with the quotes removed, so counts and values can be
// compared.
std::vector<std::string> Items(const ReportLine& l) { return ItemReader(l.Text()).All(); }

TEST(CheckKaimeTekichu, EveryBetTypeWithDeadHeatsBothOrdersAndHitsOutsideTheTiers) {
  const BetLists b = test::WideLists();
  std::string hr = test::BlankHr();
  // 馬連: a dead heat at indexes 9 and 5 (entry order reversed).
  test::PutPay(hr, PayUmarenKumi, PayUmarenPay, PayUmarenGroup, 0, Kumi({9, 29}), "000001500");
  test::PutPay(hr, PayUmarenKumi, PayUmarenPay, PayUmarenGroup, 1, Kumi({5, 25}), "000000900");
  // ワイド: indexes 10, 2, 30 (none: only 25 pairs), 13, 1 -> five hits in
  // list order 1, 2, 10, 13 and the one at 25; the fourth and fifth are late.
  const int wide[] = {10, 2, 13, 1, 25};
  // Entry e puts the pair (i, i + 20), which the expectations show as the pair at list index i.
  for (int e = 0; e < 5; ++e)
    test::PutPay(hr, PayWideKumi, PayWidePay, PayWideGroup, e, Kumi({wide[e], wide[e] + 20}), "000000200");
  // 馬単: 表 (slower-first list order) at 20, 裏 at 4.
  test::PutPay(hr, PayUmatanKumi, PayUmatanPay, PayUmatanGroup, 0, Kumi({4, 24}), "000003000");
  test::PutPay(hr, PayUmatanKumi, PayUmatanPay, PayUmatanGroup, 1, Kumi({40, 20}), "000000000");
  // 3連複 at 9; 3連単: trio 2 in order 第6順 (C B A), trio 10 in 第1順.
  test::PutPay(hr, PaySanrenpukuKumi, PaySanrenpukuPay, PaySanrenpukuGroup, 0, Kumi({9, 39, 69}), "000004000");
  test::PutPay(hr, PaySanrentanKumi, PaySanrentanPay, PaySanrentanGroup, 0, Kumi({32, 2, 62}), "000050000");
  test::PutPay(hr, PaySanrentanKumi, PaySanrentanPay, PaySanrentanGroup, 1, Kumi({70, 10, 40}), "000060000");
  // This popularity of the first 馬連 entry (index 9, the later hit by index) shows up in the 馬連
  // slot as "9 7".
  jv::Put(hr, jv::Nth(PayUmarenNinki, PayUmarenGroup, 0), "007");

  TekichuSlots slots;
  TekichuStats stats;
  stats.hits[0][0] = 1;  // an earlier race of the day
  // at holds only the written AT lines; the hit number item still counts the hits that get no line
  // (6, 7 and 9).
  const auto at = CheckKaimeTekichu(b, hr, slots, stats);
  struct Want {
    const char *number, *code, *label, *kumi, *pay;
  } want[] = {
      {"1", "1", "本線5点目 的中", " 5-25", "900"},
      {"2", "1", "準本線3点目 的中", " 9-29", "1500"},
      {"3", "2", "本線1点目 的中", " 1-21", "200"},
      {"4", "3", "本線2点目 的中", " 2-22", "200"},
      {"5", "4", "準本線4点目 的中", "10-30", "200"},
      // hit 6 (the fourth ワイド, at 13) and hit 7 (at 25) write nothing.
      {"8", "5", "本線4逆順 的中", " 4→24", "3000"},
      // hit 9: the 表 hit at 20, outside the tiers.
      {"10", "6", "準本線2点目 的中", " 9-39-69", "4000"},
      {"11", "7", "本線2第6順的中 ", "32→ 2→62", "50000"},
      {"12", "7", "準本線3第1順 的中", "70→10→40", "60000"},
  };
  ASSERT_EQ(at.size(), std::size(want));
  for (std::size_t i = 0; i < at.size(); ++i) {
    SCOPED_TRACE(i);
    std::string label = want[i].label;
    label.erase(std::remove(label.begin(), label.end(), ' '), label.end());
    const auto items = Items(at[i]);
    // Six items: the tag, hit number, bet code, label, combination and payout.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[1], want[i].number);
    EXPECT_EQ(items[2], want[i].code);
    // Labels are checked exactly in the label table; here without blanks.
    std::string got = ToUtf8(items[3]);
    got.erase(std::remove(got.begin(), got.end(), ' '), got.end());
    EXPECT_EQ(got, label);
    EXPECT_EQ(ToUtf8(items[4]), want[i].kumi);
    EXPECT_EQ(items[5], want[i].pay);
  }
  // Slots: the last hit of each kind; ワイド by count; outside-tier labels blank.
  EXPECT_EQ(ToUtf8(slots[kSlotUmaren].Label), "準本3点目");
  // Point 9 is the list index of the last 馬連 hit, and 7 is the popularity read from its entry.
  EXPECT_EQ(slots[kSlotUmaren].PointPopularity, "9 7");
  EXPECT_EQ(ToUtf8(slots[kSlotWide1].Combination), " 1-21");
  EXPECT_EQ(ToUtf8(slots[kSlotWide3].Combination), "10-30");
  // The last 馬単 hit is the 表 at 20, outside the tiers, so its label is blanks: 11 here, against 10
  // for an empty slot.
  EXPECT_EQ(slots[kSlotUmatan].Label, std::string(11, ' '));
  EXPECT_EQ(slots[kSlotUmatan].Payout, "0");  // zeros print as the formatter gives them
  // 表 at index 20 gives point 2 × 20 − 1 = 39, matching 伏兵1点目表 at 13 giving 25 in HitLabels.
  EXPECT_EQ(slots[kSlotUmatan].PointPopularity, "39 ");
  EXPECT_EQ(slots[kSlotSanrentan].PointPopularity, "55 ");  // 6 x 9 + 1
  // Sums per bet type and tier.
  EXPECT_EQ(stats.hits[0][0], 2);
  EXPECT_EQ(stats.hits[0][1], 1);
  EXPECT_EQ(stats.payout[0][0], 900);
  // hitTotal holds only this race's hits of the type; the preset did not touch it.
  EXPECT_EQ(stats.hitTotal[0], 2);
  EXPECT_EQ(stats.hits[1][0], 2);  // ワイド: the first three only
  EXPECT_EQ(stats.hits[1][1], 1);
  EXPECT_EQ(stats.hits[1][2], 0);  // the fourth (at 13, 伏兵) adds nothing
  EXPECT_EQ(stats.payout[1][2], 0);
  // hitTotal counts all five ワイド hits, while the tier columns hold only the three that get lines.
  EXPECT_EQ(stats.hitTotal[1], 5);
  EXPECT_EQ(stats.hitTotal[2], 1);  // 馬単表, outside the tiers
  EXPECT_EQ(stats.hits[2][0] + stats.hits[2][1] + stats.hits[2][2], 0);
  // Row 3 is 馬単裏 and row 5 is 3連単, as the payouts 3000, 50000 and 60000 show; row 2 took only the
  // outside-tier 表 hit.
  EXPECT_EQ(stats.hits[3][0], 1);
  EXPECT_EQ(stats.payout[3][0], 3000);
  EXPECT_EQ(stats.payout[5][0], 50000);
  EXPECT_EQ(stats.payout[5][1], 60000);
}

TEST(CheckKaimeTekichu, NoPayoutLeavesBlankSlots) {
  TekichuSlots slots;
  // A slot left over from an earlier race must be overwritten.
  slots[0].Label = "old";
  TekichuStats stats;
  EXPECT_TRUE(CheckKaimeTekichu(test::WideLists(), test::BlankHr(), slots, stats).empty());
  for (const auto& s : slots) {
    // With no payout entries, every slot is reset to ten blanks and an empty combination.
    EXPECT_EQ(s.Label, std::string(10, ' '));
    EXPECT_EQ(s.Combination, "");
  }
}

TEST(HitLabels, AtAndSlotLabelsCodesAndPoints) {
  struct Case {
    HitKind kind;
    int index, order, wideNo;
    const char *at, *slot, *code;
    int point;
  } cases[] = {
      {HitKind::Umaren, 3, 0, 0, "本線3点目 的中", "本線3点目", "1", 3},
      {HitKind::Wide, 8, 0, 2, "準本線2点目 的中", "準本2点目", "3", 8},
      {HitKind::UmatanOmote, 13, 0, 0, "伏兵1点目正順 的中", "伏兵1点目表", "5", 25},
      {HitKind::UmatanUra, 4, 0, 0, "本線4点目逆順 的中", "本線4点目裏", "5", 8},
      {HitKind::Sanrenpuku, 20, 0, 0, "伏兵6点目 的中", "伏兵6点目", "6", 20},
      {HitKind::Sanrentan, 2, 1, 0, "本線2第1順 的中", "本線2第1順目", "7", 7},
      {HitKind::Sanrentan, 2, 6, 0, "本線2第6順的中 ", "本線2第6順目", "7", 12},
      {HitKind::Sanrentan, 10, 3, 0, "準本線3第3順 的中", "準本3第3順目", "7", 57},
      {HitKind::Sanrentan, 21, 6, 0, "伏兵7第6順 的中", "伏兵7第6順目", "7", 126},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    Hit h;
    h.kind = c.kind;
    h.index = c.index;
    h.order = c.order;
    h.wideNo = c.wideNo;
    const bool trio = c.kind == HitKind::Sanrenpuku || c.kind == HitKind::Sanrentan;
    // tier and k are worked out the same way FindHits gives them: a trio at index 10 is tier 2,
    // with k = 10 − 7 = 3.
    h.tier = trio ? TrioTier(c.index) : PairTier(c.index);
    h.k = c.index - (trio ? 7 : 6) * (h.tier - 1);
    std::string at = c.at, slot = c.slot;
    // The table spells the 馬連 form; 馬単 and 3連単 carry no "点目".
    if (c.kind == HitKind::UmatanOmote || c.kind == HitKind::UmatanUra) {
      // For example, 伏兵1点目正順 的中 becomes 伏兵1正順 的中.
      at.replace(at.find("点目"), std::string("点目").size(), "");
    }
    EXPECT_EQ(ToUtf8(AtLabel(h)), at);
    EXPECT_EQ(ToUtf8(SlotLabel(h)), slot);
    EXPECT_EQ(AtBetCode(h), c.code);
    // Point numbers: 馬単表 is 2i − 1, 馬単裏 is 2i, 3連単 is 6(i − 1) + order, and the others are the
    // index itself; for example, index 21 with order 6 gives 126.
    EXPECT_EQ(HitPointNumber(h), c.point);
  }
}

TEST(LupJuniRows, LinesByRegisteredCountAndRankedRunners) {
  // Results are indexed by horse number 0 to 18: all "**", except horse 3 placed "02".
  std::array<std::string, 19> kekka{};
  for (auto& k : kekka) k = "**";
  kekka[3] = "02";
  // ranking(n) leaves entry 0 blank and ranks the horses in reverse, so rank 1 is horse n.
  auto ranking = [](int n) {
    std::vector<std::string> r{""};
    for (int p = 1; p <= n; ++p) r.push_back(UmaKey(n + 1 - p));
    return r;
  };
  struct Case {
    const char* toroku;
    int ranked;
    std::vector<std::size_t> entries;  // per Q line
  } cases[] = {
      {"04", 4, {4}},        {"03", 3, {3}}, {"05", 5, {5}}, {"06", 6, {5, 1}}, {"18", 18, {5, 5, 5, 3}},
      {"12", 11, {5, 5, 1}}, {"00", 0, {}},  {"  ", 3, {}},  {"19", 18, {}},    {"1 ", 1, {1}},
  };
  // Lines follow the registered count and the ranked runners, five per Q line. "12" with 11 ranked
  // gives 5, 5 and 1; "00", blanks and "19" give nothing; "04" gives a single line of 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toroku);
    for (bool results : {false, true}) {
      const auto lines = LupJuniRows(c.toroku, ranking(c.ranked), c.ranked, kekka, results);
      // Results mode adds one ATQ line per Q line, after all the Q lines, with the same item
      // counts.
      ASSERT_EQ(lines.size(), c.entries.size() * (results ? 2 : 1));
      for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto items = Items(lines[k]);
        const bool atq = k >= c.entries.size();
        const std::size_t q = atq ? k - c.entries.size() : k;
        EXPECT_EQ(items[0], (atq ? "ATQ" : "Q") + std::to_string(q + 1));
        EXPECT_EQ(items.size(), c.entries[q] + 1);
      }
    }
  }
  const auto lines = LupJuniRows("03", ranking(3), 3, kekka, true);
  EXPECT_EQ(Items(lines[0]), (std::vector<std::string>{"Q1", " 3", " 2", " 1"}));
  // Each ATQ item is the result of the horse at that rank: rank 1 is horse 3, whose result is
  // "02".
  EXPECT_EQ(Items(lines[1]), (std::vector<std::string>{"ATQ1", "02", "**", "**"}));
}

TEST(LupKaime, BetLinesAsFarAsTheRaceHasBets) {
  struct Case {
    int n;
    const char *toroku, *raceNum;
    std::size_t pairs, trios, psItems;
  } cases[] = {
      {3, "03", "01", 3, 1, 9},   {4, "04", "05", 6, 4, 9},   {5, "05", "05", 6, 7, 9}, {6, "06", "05", 12, 14, 9},
      {8, "08", "13", 18, 21, 3}, {8, "  ", "08", 18, 21, 9}, {1, "01", "01", 0, 0, 9},
  };
  // Pair and trio line counts follow the runner count, for example 3 runners give 3 pairs and 1
  // trio; a blank count gives the same lines as "08".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    PredictionState st;
    test::SetRace(st, "20260103060101", c.raceNum, c.n, c.toroku);
    const auto kumi = LupKaimeKumi(st.Kaime, c.toroku, c.raceNum);
    const auto jun = LupKaimeJunban(st.Kaime, c.toroku, c.raceNum);
    ASSERT_EQ(kumi.size(), c.pairs + c.trios);
    ASSERT_EQ(jun.size(), c.pairs + c.trios);
    for (std::size_t i = 0; i < c.pairs; ++i) {
      EXPECT_EQ(Items(kumi[i]).size(), 3u);
      // Pair lines have 3 items in the single-combination form and 5 in the order form (馬連 and
      // both 馬単 orders).
      EXPECT_EQ(Items(jun[i]).size(), 5u);
    }
    // Order-form trio lines carry 9 items in races 01 to 12 and 3 in race 13, which has no 3連単
    // orders.
    for (std::size_t i = c.pairs; i < kumi.size(); ++i) EXPECT_EQ(Items(jun[i]).size(), c.psItems);
    if (c.pairs >= 18) {
      EXPECT_EQ(Items(kumi[6])[0], "MUJ1");
      EXPECT_EQ(Items(kumi[6])[1], "7");
      EXPECT_EQ(Items(kumi[18 + 14])[0], "MSF1");
      EXPECT_EQ(Items(kumi[18 + 14])[1], "15");
    }
  }
  // A pair of horses 3 and 7 with 7 the faster; races 8 and 9 for the 伏兵 trios.
  const BetLists b = test::ListsOf({"0307"}, {"0703"}, {"010203"}, {"030102"});
  const auto pu = Items(LupKaimeJunban(b, "07", "01")[0]);
  // 馬連 is shown ascending; the 馬単 items give the list order (faster horse first) and then the
  // reverse.
  EXPECT_EQ(ToUtf8(pu[2]), " 3- 7");
  EXPECT_EQ(ToUtf8(pu[3]), " 7→ 3");
  EXPECT_EQ(ToUtf8(pu[4]), " 3→ 7");
  // Trios appear in speed order in race 01 and ascending in race 13.
  EXPECT_EQ(Items(LupKaimeKumi(b, "07", "01")[1])[2], " 3- 1- 2");
  EXPECT_EQ(Items(LupKaimeKumi(b, "07", "13")[1])[2], " 1- 2- 3");
}

struct LupDay : ::testing::Test {
  test::TempDataDir dir;
  PredictionState st;
  void SetUp() override {
    std::filesystem::create_directories(dir / "TEKICHU");
    // A one-row code table for course 06; any other course has no row.
    st.Codes.LoadBytes(Sj("\"2001\",\"06\",\"中山\",\"中山\",\"中山\",\"中\",\"中山\",\"\"\r\n"));
  }
  std::filesystem::path File(const std::string& name) {
    // File first writes the gathered day files, so a read sees everything written so far.
    test::WriteDayFiles(st);
    return dir / "TEKICHU" / name;
  }
};

TEST_F(LupDay, ItemCountsPerModeAndTheSummaryOfARaceWithoutCheck) {
  for (int results : {0, 1}) {
    SCOPED_TRACE(results);
    // Each mode starts from an empty state, so the summary and totals checked after the loop come
    // from the results pass.
    st = PredictionState{};
    st.Codes.LoadBytes(Sj("\"2001\",\"06\",\"中山\",\"中山\",\"中山\",\"中\",\"中山\",\"\"\r\n"));
    // A flag of 1 writes lupRCM.txt with the result items; a flag of 0 writes lup.txt.
    st.KakuteiFlag = static_cast<std::int16_t>(results);
    test::SetRace(st, "20260103060101", "01", 7, "08", 1, "53");  // a scratched horse, a hurdle race
    std::string& hr = st.RacePayoutBuffer;
    test::PutPay(hr, PayUmarenKumi, PayUmarenPay, PayUmarenGroup, 0, Kumi({1, 2}), "000000450");
    test::PutPay(hr, PayTansyoUmaban, PayTansyoPay, PayTansyoGroup, 0, "01", "000000160");
    // Race 1's payout record matches the race, so its 馬連 1-2 at 450 is checked as a hit.
    WriteLupTekichuFiles(st);
    // The second race: its payout record is another race's.
    test::SetRace(st, "20260103060101", "02", 4, "04", 2);
    st.RacePayoutBuffer = test::BlankHr("2026010306010103");
    WriteLupTekichuFiles(st);

    const auto lines = test::FileLines(File(results ? "20260103060101lupRCM.txt" : "20260103060101lup.txt"));
    std::map<std::string, std::vector<std::size_t>> counts;
    for (const auto& l : lines) counts[l[0]].push_back(l.size());
    // There is one DY and one PL per day, and one RC and one RR per race; RR and HS have 17 items
    // with results and 13 without.
    EXPECT_EQ(counts["DY"], std::vector<std::size_t>{3});
    EXPECT_EQ(counts["PL"], std::vector<std::size_t>{6});
    EXPECT_EQ(counts["RC"], (std::vector<std::size_t>{12, 12}));
    const std::size_t rs = results ? 17 : 13;
    EXPECT_EQ(counts["RR"], (std::vector<std::size_t>{rs, rs}));
    // One HS line per ranked runner: 7 for race 1 plus 4 for race 2.
    EXPECT_EQ(counts["HS"], std::vector<std::size_t>(7 + 4, rs));
    EXPECT_EQ(counts["Q1"], (std::vector<std::size_t>{6, 5}));
    EXPECT_EQ(counts["Q2"], std::vector<std::size_t>{3});  // 8 registered, 7 ranked
    EXPECT_EQ(counts["ATQ2"].size(), results ? 1u : 0u);
    EXPECT_EQ(counts["MUF1"].size(), 1u);
    EXPECT_EQ(counts["MSF1"].size(), 1u);
    EXPECT_EQ(counts["PSH4"], (std::vector<std::size_t>{9, 9}));
    if (results) {
      EXPECT_EQ(counts["AT"], std::vector<std::size_t>{6});
      EXPECT_EQ(counts["KK"], (std::vector<std::size_t>{6, 10, 6, 6, 12}));
      EXPECT_EQ(counts["KS"], (std::vector<std::size_t>{14, 8}));  // no 3連単 payout: no KS 3
    }
    // The hurdle titles; the race without a name shows type and condition.
    const auto rr = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l[0] == "RR"; });
    EXPECT_EQ(ToUtf8(rr->back()), results ? "実平1F" : "推定平1F");
    const auto rc = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l[0] == "RC"; });
    EXPECT_EQ(ToUtf8((*rc)[5]), "3歳未勝利");
    const auto hs = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l[0] == "HS"; });
    EXPECT_EQ(ToUtf8((*hs)[results ? 9 : 7]), "アイウエオカキクケ");
    EXPECT_EQ(ToUtf8((*hs)[results ? 12 : 10]), results ? "調教師名" : "調教師");
  }
  const auto sum = test::FileLines(File("20260103060101tekichu.txt"));
  // Two head lines, then four lines per race.
  ASSERT_EQ(sum.size(), 2u + 8);
  EXPECT_EQ(ToUtf8(sum[0][4]), "中山");
  EXPECT_EQ(ToUtf8(sum[0][5]), "1日目");
  EXPECT_EQ(ToUtf8(sum[2][0]), "01R 的中");
  EXPECT_EQ(ToUtf8(sum[2][1]), "本線1点目");
  EXPECT_EQ(sum[4][1], "450");
  // Race 2 had no check: blank slots, not race 1's hits.
  EXPECT_EQ(ToUtf8(sum[6][0]), "02R 的中");
  for (std::size_t i = 1; i < 8; ++i) {
    // Race 2's label line holds ten blanks and its combination line is empty.
    EXPECT_EQ(sum[6][i], std::string(10, ' '));
    EXPECT_EQ(sum[8][i], "");
  }
  // The first head line has 6 items; every other line has 8.
  for (const auto& l : sum) EXPECT_EQ(l.size(), l == sum[0] ? 6u : 8u);
  // Only race 1 adds to the day totals: one 本線 馬連 hit of 450.
  EXPECT_EQ(st.Tekichu.hits[0][0], 1);
  EXPECT_EQ(st.Tekichu.payout[0][0], 450);
}

TEST_F(LupDay, TwoMeetingDaysAReturningDayAndBadKeys) {
  st.KakuteiFlag = 1;
  struct Race {
    const char *day, *raceNum;
  } races[] = {{"20260103060101", "01"}, {"20260103090101", "01"}, {"20260103060101", "02"}};
  int index = 0;
  for (const auto& r : races) {
    // Two meetings on one day (courses 06 and 09), then a return to the first.
    test::SetRace(st, r.day, r.raceNum, 5, "05", ++index);
    WriteLupTekichuFiles(st);
  }
  auto tags = [&](const std::string& name) {
    std::vector<std::string> t;
    for (const auto& l : test::FileLines(File(name)))
      if (l[0] == "DY" || l[0] == "RC") t.push_back(l[0]);
    return t;
  };
  // Each day file starts with one DY and then has an RC per race; the returning race is appended
  // to the first file.
  EXPECT_EQ(tags("20260103060101lupRCM.txt"), (std::vector<std::string>{"DY", "RC", "RC"}));
  EXPECT_EQ(tags("20260103090101lupRCM.txt"), (std::vector<std::string>{"DY", "RC"}));
  EXPECT_EQ(test::FileLines(File("20260103060101tekichu.txt")).size(), 2u + 8);
  // The unknown course (09): nothing between the commas of the course.
  EXPECT_NE(test::FileBytes(File("20260103090101lupRCM.txt")).find("\"1\",,\"1\""), std::string::npos);

  // A day key that is not digits writes nothing; a race whose structure
  // record belongs to another race writes nothing either.
  const auto before = std::distance(std::filesystem::directory_iterator(dir / "TEKICHU"), {});
  // A slash in the day key means no file opens.
  test::SetRace(st, "2026010306/.01", "03", 5, "05", ++index);
  WriteLupTekichuFiles(st);
  test::SetRace(st, "20260103060101", "04", 5, "05", ++index);
  st.RaceKeyList[static_cast<std::size_t>(index)] = "202601030605";
  WriteLupTekichuFiles(st);
  test::WriteDayFiles(st);
  // No new file appeared, and the first day's summary still holds only its two races.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "TEKICHU"), {}), before);
  EXPECT_EQ(test::FileLines(File("20260103060101tekichu.txt")).size(), 2u + 8);
}

}  // namespace
}  // namespace m8
