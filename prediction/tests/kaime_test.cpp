/*
 * Checks how runner scores become ranked bet lists and purchase lines, then how KaimeBuilder
 * writes them out. Speeds turns a plain score list into 1-based runner data with equal speed and
 * combined speed and zero residuals, so each pair score is just the two speeds summed. Build runs
 * the four list builders, pair before ordered pair and trio before ordered trio, and the ordered
 * lists are read back with the unordered counts. List drops the unused entry 0 of each list. The
 * builder test runs inside a temporary data folder holding the six output folders it writes to.
 */
#include <gtest/gtest.h>

#include "common/datapath.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "prediction/kaime.h"

using namespace m8;

namespace {

// Prepending 0 puts runner i at index i: {61, 60} becomes {0, 61, 60}, and the residual list gets
// the same length.
RunnerSpeeds Speeds(std::vector<float> scores) {
  RunnerSpeeds r;
  scores.insert(scores.begin(), 0.0f);
  r.SokudoScore = scores;
  r.GoseiSokudo = scores;
  r.RunnerZansaHeikin.assign(scores.size(), 0.0f);
  return r;
}

// Entry 0 is unused, so count must stay at most the size minus 1.
std::vector<std::string> List(const std::vector<std::string>& v, int count) {
  return std::vector<std::string>(v.begin() + 1, v.begin() + 1 + count);
}

BetLists Build(const RunnerSpeeds& r, int n) {
  BetLists b;
  BuildUmarenLists(r, n, b);
  BuildUmatanList(r, b);
  BuildSanrenpukuLists(r, n, b);
  BuildSanrentanList(r, b);
  return b;
}

using L = std::vector<std::string>;

}  // namespace

TEST(BetLists, OrdersFollowTheQuicksortFromGenerationOrder) {
  struct Case {
    std::vector<float> scores;
    L umaren, umatan, sanrenpuku, sanrentan;
  } cases[] = {
      {{61, 60, 62, 59},
       {"0103", "0203", "0304", "0102", "0104", "0204"},
       {"0301", "0302", "0304", "0102", "0104", "0204"},
       {"010203", "010304", "020304", "010204"},
       {"030102", "030104", "030204", "010204"}},
      {{60, 60, 60}, {"0203", "0103", "0102"}, {"0203", "0103", "0102"}, {"010203"}, {"010203"}},
      {{60, 60, 60, 60},
       {"0203", "0204", "0304", "0102", "0103", "0104"},
       {"0203", "0204", "0304", "0102", "0103", "0104"},
       {"010304", "020304", "010203", "010204"},
       {"010304", "020304", "010203", "010204"}},
      {{58, 60, 60}, {}, {"0203", "0301", "0201"}, {}, {"020301"}},
      {{59, 61}, {"0102"}, {"0201"}, {}, {}},
  };
  // An empty expected pair or trio list leaves that list unchecked, so the {58, 60, 60} case
  // compares only the ordered lists.
  for (const auto& c : cases) {
    int n = static_cast<int>(c.scores.size());
    auto b = Build(Speeds(c.scores), n);
    if (!c.umaren.empty()) {
      EXPECT_EQ(List(b.UmarenKaime, b.UmarenCount), c.umaren);
    }
    // Each pair gives one ordered entry with the faster runner first, a tie keeping the lower
    // number first: 0103 becomes 0301 because runner 3 scores 62 to runner 1's 61.
    EXPECT_EQ(List(b.UmatanKaime, b.UmarenCount), c.umatan);
    if (!c.sanrenpuku.empty()) {
      EXPECT_EQ(List(b.SanrenpukuKaime, b.SanrenCount), c.sanrenpuku);
    }
    // Ordered trios run from fastest to slowest: 010203 with scores 61, 60, 62 becomes 030102.
    EXPECT_EQ(List(b.SanrentanKaime, b.SanrenCount), c.sanrentan);
  }
}

TEST(BetLists, PairScoreAddsEachResidualAfterItsSpeedInSinglePrecision) {
  RunnerSpeeds r;
  r.GoseiSokudo = {0, 16777216.0f, 1.0f};
  r.RunnerZansaHeikin = {0, 1.0f, 1.0f};
  r.SokudoScore = {0, 16777216.0f, 2.0f};
  BetLists b;
  BuildUmarenLists(r, 2, b);
  // ((16777216 + 1) + 1) + 1 in single precision stays 16777216; a double
  // sum or another order would give 16777219 or 16777218.
  EXPECT_EQ(b.UmarenScore[1], 16777216.0f);
  // A sum of SokudoScore would give 16777218, which single precision holds exactly, so this shows
  // the speed sum is taken from GoseiSokudo.
  EXPECT_EQ(b.UmarenSokudoSum[1], 16777216.0f);
  EXPECT_EQ(b.UmarenZansaSum[1], 2.0f);
  // The trio sums the speeds and the residuals apart.
  r.GoseiSokudo.push_back(1.0f);
  r.RunnerZansaHeikin.push_back(1.0f);
  r.SokudoScore.push_back(2.0f);
  BuildSanrenpukuLists(r, 3, b);
  EXPECT_EQ(b.SanrenScore[1], 16777220.0f);  // 16777218 + 3 rounds to even
}

TEST(BetLists, EighteenRunnersAndTiers) {
  std::vector<float> s;
  for (int i = 0; i < 18; ++i) s.push_back(50.0f + static_cast<float>(i % 5));
  auto b = Build(Speeds(s), 18);
  // 153 and 816 are the numbers of pairs and trios among 18 runners: every combination is listed.
  EXPECT_EQ(b.UmarenCount, 153);
  EXPECT_EQ(b.SanrenCount, 816);
  EXPECT_EQ(UmaKey(1), "01");
  EXPECT_EQ(UmaKey(18), "18");
  // The checked ranks give pair tier 1 up to rank 6, tier 2 from rank 7, tier 3 at rank 18 and
  // tier 0 past it; trios move to tier 2 at rank 8, tier 3 at rank 21 and tier 0 at rank 22.
  EXPECT_EQ((std::vector<int>{PairTier(1), PairTier(6), PairTier(7), PairTier(18), PairTier(19)}),
            (std::vector<int>{1, 1, 2, 3, 0}));
  EXPECT_EQ((std::vector<int>{TrioTier(7), TrioTier(8), TrioTier(21), TrioTier(22)}), (std::vector<int>{1, 2, 3, 0}));
  // The purchase files hold far fewer lines than the lists, 7 pair lines against 153 pairs; the
  // ordered kinds give twice and six times the unordered counts, 14 and 60.
  EXPECT_EQ(UmarenCsvLines("202408120511", b).size(), 7u);
  EXPECT_EQ(WideCsvLines("202408120511", b).size(), 3u);
  EXPECT_EQ(UmatanCsvLines("202408120511", b).size(), 14u);
  EXPECT_EQ(SanrenpukuCsvLines("202408120511", b).size(), 10u);
  EXPECT_EQ(SanrentanCsvLines("202408120511", b).size(), 60u);
}

TEST(PurchaseCsv, LinesOfTheFourRunnerExample) {
  auto b = Build(Speeds({61, 60, 62, 59}), 4);
  const std::string k = "202408120511";
  // Each line is date, course, race, a kind code (04 here, 05 wide, 06 ordered pair, 08 ordered
  // trio), the runners joined by hyphens and 100, in list order.
  EXPECT_EQ(UmarenCsvLines(k, b),
            (L{"20240812,05,11,04,01-03,100", "20240812,05,11,04,02-03,100", "20240812,05,11,04,03-04,100",
               "20240812,05,11,04,01-02,100", "20240812,05,11,04,01-04,100", "20240812,05,11,04,02-04,100"}));
  EXPECT_EQ(WideCsvLines(k, b).size(), 3u);
  auto umatan = UmatanCsvLines(k, b);
  ASSERT_EQ(umatan.size(), 12u);
  // Both orders of each pair are written, the list's own order first: 03-01, then 01-03.
  EXPECT_EQ(umatan[0], "20240812,05,11,06,03-01,100");
  EXPECT_EQ(umatan[1], "20240812,05,11,06,01-03,100");
  auto tan = SanrentanCsvLines(k, b);
  ASSERT_EQ(tan.size(), 24u);
  L head(tan.begin(), tan.begin() + 6);
  // All six orders of the trio 1, 2, 3, starting from the list's own 3-1-2.
  EXPECT_EQ(head, (L{"20240812,05,11,08,03-01-02,100", "20240812,05,11,08,03-02-01,100",
                     "20240812,05,11,08,01-03-02,100", "20240812,05,11,08,01-02-03,100",
                     "20240812,05,11,08,02-03-01,100", "20240812,05,11,08,02-01-03,100"}));
  // Two runners still give one wide line but no trio lines.
  auto two = Build(Speeds({60, 61}), 2);
  EXPECT_EQ(WideCsvLines(k, two).size(), 1u);
  EXPECT_TRUE(SanrenpukuCsvLines(k, two).empty());
}

TEST(KaimeBuilder, WritesSortFilesCsvsAndProgressText) {
  test::TempDataDir dir;
  for (const char* f : {"KAIME", "UMAREN", "WIDE", "UMATAN", "SANRENPUKU", "SANRENTAN"})
    std::filesystem::create_directory(dir / f);
  test::RecordingHost host;
  BetLists b;
  const std::string key = "202408120511";
  // Arguments: race key, runner count, speeds, an empty course name, the host for progress text,
  // and the lists to fill.
  KaimeBuilder(key, 2, Speeds({60, 61}), "", host, b);
  // Progress slot 5 shows the date and race number from the key; the course code 05 does not
  // appear.
  EXPECT_EQ(host.status[5], "2024081211R予想中");
  // Each sort line is the quoted key, kind and combination, then the score 121 = 60 + 61.
  EXPECT_EQ(test::FileBytes(dir / "KAIME/202408120511UMARENSORT.dat"), "\"202408120511\",\"Umaren\",\"0102\",121\r\n");
  EXPECT_EQ(test::FileBytes(dir / "KAIME/202408120511UMATANSORT.dat"), "\"202408120511\",\"Umatan\",\"0201\",121\r\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "KAIME/202408120511SANRENSORT.dat"));
  EXPECT_EQ(test::FileBytes(dir / "KAIME/202408120511SANRENSORT.dat"), "");
  // The bet file line adds the speed sum 121 and the residual sum 0 after the score.
  EXPECT_EQ(test::FileBytes(dir / "KAIME/202408120511.dat"),
            "\"202408120511\",\"Umaren\",\"0102\",121,121,0\r\n");
  // No course name: the file name keeps the course code.
  EXPECT_EQ(test::FileBytes(dir / "UMATAN/2408120511R.csv"),
            "20240812,05,11,06,02-01,100\r\n20240812,05,11,06,01-02,100\r\n");
  // A second run replaces the purchase files, and the bet file whole: the
  // runner lines, then the pair lines.
  KaimeBuilder(key, 2, Speeds({60, 61}), "", host, b, nullptr, "\"202408120511\",1,60,60,0\r\n");
  EXPECT_EQ(test::FileBytes(dir / "WIDE/2408120511R.csv"), "20240812,05,11,05,01-02,100\r\n");
  EXPECT_EQ(test::FileBytes(dir / "KAIME/202408120511.dat"),
            "\"202408120511\",1,60,60,0\r\n\"202408120511\",\"Umaren\",\"0102\",121,121,0\r\n");
  // A key that is not 12 digits never becomes a file name.
  KaimeBuilder("../../x", 2, Speeds({60, 61}), "", host, b);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.dat"));
}
