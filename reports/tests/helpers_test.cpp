/*
 * Checks the helpers under the day reports. ReportLine is checked for how it spells quoted, empty
 * and missing items. DayFiles is checked for how it gathers each day's lines in the exporter state
 * and writes them only when Gathered.WriteAll runs, starting a day once and appending when the day
 * returns. Further tests cover rejected keys and failed writes. FindHits is checked for how it
 * matches a payout record's entries against the bet lists, with its ordering by kind, list index
 * and entry.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include "common/fsutil.h"
#include "common/testing/testsupport.h"
#include "jvlink/records.h"
#include "prediction/exporters.h"
#include "reports/dayfile.h"
#include "reports/hits.h"
#include "reports/reportline.h"
#include "reports/tests/racefixture.h"

namespace m8 {
namespace {

TEST(ReportLine, QuotedEmptyAndMissingItems) {
  ReportLine l("PL");
  l.Str("1").Str("").Empty().Value(std::string("x")).Value(std::nullopt);
  // Str("") gives a pair of quotes, while Empty and a missing Value give nothing between commas,
  // so the final nullopt leaves a trailing comma; the tag is one of the six items.
  EXPECT_EQ(l.Text(), "\"PL\",\"1\",\"\",,\"x\",\r\n");
  EXPECT_EQ(l.Items(), 6u);
}

TEST(DayFiles, StartsEachDayOnceAndAddsWhenTheDayComesBack) {
  test::TempDataDir dir;
  std::filesystem::create_directories(dir / "TEKICHU");
  // An old file of an earlier run is replaced by the day's whole text.
  { std::ofstream(dir / "TEKICHU/20260103060101lup.txt") << "old"; }
  ExporterState st;
  std::string last;
  const std::vector<DayFiles::Name> names{{"TEKICHU", "lup.txt"}, {"TEKICHU", "tekichu.txt"}};
  struct Race {
    const char* key;
    bool fresh;
  } races[] = {
      {"20260103060101", true}, {"20260103060101", false}, {"20260103090101", true}, {"20260103060101", false}};
  int n = 0;
  // The third race opens another day and the fourth returns to the first day, which is then not
  // fresh, so its line is appended after races 1 and 2.
  for (const auto& r : races) {
    DayFiles f;
    ASSERT_TRUE(f.Open(st, last, r.key, names));
    EXPECT_EQ(f.IsNew(0), r.fresh) << n;
    EXPECT_EQ(f.IsNew(1), r.fresh) << n;
    EXPECT_EQ(last, r.key);
    f.Write(0, ReportLine("R").Str(std::to_string(++n)));
  }
  // Nothing is written before the run writes its day files.
  EXPECT_EQ(test::FileBytes(dir / "TEKICHU/20260103060101lup.txt"), "old");
  FileFailures failures;
  st.Gathered.WriteAll(failures);
  EXPECT_TRUE(failures.Empty()) << failures.Text("");
  EXPECT_EQ(test::FileBytes(dir / "TEKICHU/20260103060101lup.txt"), "\"R\",\"1\"\r\n\"R\",\"2\"\r\n\"R\",\"4\"\r\n");
  EXPECT_EQ(test::FileBytes(dir / "TEKICHU/20260103090101lup.txt"), "\"R\",\"3\"\r\n");
  // A fresh day's second file is still created, empty, although nothing was written to it.
  EXPECT_EQ(test::FileBytes(dir / "TEKICHU/20260103090101tekichu.txt"), "");
}

TEST(DayFiles, RefusesKeysThatAreNotDigitsAndRemembersNothing) {
  test::TempDataDir dir;
  std::filesystem::create_directories(dir / "TEKICHU");
  ExporterState st;
  std::string last = "before";
  // Rejected keys: empty, 13 and 15 digits, path characters, and a trailing blank; the keys these
  // tests accept have 14 digits.
  for (const char* key : {"", "2026010306010", "202601030601011", "../..//0601011", "2026010306010 "}) {
    DayFiles f;
    EXPECT_FALSE(f.Open(st, last, key, {{"TEKICHU", "lup.txt"}})) << key;
    EXPECT_FALSE(f.IsOpen());
    // A Write on a file that did not open gathers nothing, so no file appears.
    f.Write(0, "x");
  }
  // A failed Open leaves the remembered day key as it was.
  EXPECT_EQ(last, "before");
  FileFailures failures;
  st.Gathered.WriteAll(failures);
  EXPECT_TRUE(failures.Empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "TEKICHU"), {}), 0);
}

TEST(DayFiles, AFileThatCannotBeWrittenIsToldAndKeepsItsOldText) {
  struct Case {
    const char* what;
    std::function<void(const test::TempDataDir&)> damage;
    const char* named;
  } cases[] = {
      {"full disk", nullptr, "20260103060101lup.txt"},
      {"a file in place of the folder",
       [](const test::TempDataDir& d) {
         std::filesystem::remove_all(d / "TEKICHU");
         std::ofstream(d / "TEKICHU") << "x";
       },
       "TEKICHU"},
      {"a folder in place of the file",
       [](const test::TempDataDir& d) {
         std::filesystem::remove(d / "TEKICHU/20260103060101lup.txt");
         std::filesystem::create_directory(d / "TEKICHU/20260103060101lup.txt");
       },
       "20260103060101lup.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDataDir dir;
    std::filesystem::create_directories(dir / "TEKICHU");
    { std::ofstream(dir / "TEKICHU/20260103060101lup.txt") << "old"; }
    if (c.damage) c.damage(dir);
    const auto before = test::FileBytes(dir / "TEKICHU/20260103060101lup.txt");
    ExporterState st;
    std::string last;
    for (const char* race : {"1", "2"}) {
      DayFiles f;
      ASSERT_TRUE(f.Open(st, last, "20260103060101", {{"TEKICHU", "lup.txt"}}));
      f.Write(0, ReportLine("R").Str(race));
    }
    FileFailures failures;
    // The hook makes writes to this one file name fail with ENOSPC; it is cleared right after
    // WriteAll so later cases write normally.
    if (!c.damage) SetWriteFaultForTests([](const std::filesystem::path& p) { return p.filename() == "20260103060101lup.txt" ? ENOSPC : 0; });
    st.Gathered.WriteAll(failures);
    SetWriteFaultForTests({});
    // Each case reports exactly one failure, whose text names the file or folder, and whatever was
    // at the path before stays as it was.
    ASSERT_EQ(failures.Count(), 1u);
    EXPECT_NE(failures.Text("").find(c.named), std::string::npos) << failures.Text("");
    EXPECT_EQ(test::FileBytes(dir / "TEKICHU/20260103060101lup.txt"), before);
  }
}

TEST(FindHits, KindsOrderTiersAndNumbers) {
  // 25 pairs (the last outside the tiers) and 23 trios.
  std::vector<std::string> pairs, umatan, trios, tan;
  for (int i = 1; i <= 25; ++i) {
    const std::string p = UmaKey(i) + UmaKey(i + 20 > 99 ? 99 : i + 20);
    pairs.push_back(p);
    umatan.push_back(p.substr(2, 2) + p.substr(0, 2));  // faster horse second
  }
  for (int i = 1; i <= 23; ++i) {
    trios.push_back(UmaKey(i) + UmaKey(i + 30) + UmaKey(i + 60));
    tan.push_back(UmaKey(i + 60) + UmaKey(i) + UmaKey(i + 30));  // C A B
  }
  const BetLists b = test::ListsOf(pairs, umatan, trios, tan);
  // A blank HR record of full length; only the entries the test needs are put into it.
  std::string hr = jv::BlankRecord(jv::kHRLength, "HR");
  using namespace jv::hr;
  auto put = [&](Fld f, jv::Group g, int e, const std::string& v) { jv::Put(hr, jv::Nth(f, g, e), v); };
  put(PayUmarenKumi, PayUmarenGroup, 0, pairs[24]);  // index 25: outside
  put(PayUmarenPay, PayUmarenGroup, 0, "000012300");
  put(PayWideKumi, PayWideGroup, 0, pairs[9]);              // index 10
  put(PayWideKumi, PayWideGroup, 1, pairs[1]);              // index 2
  put(PayUmatanKumi, PayUmatanGroup, 0, pairs[3]);          // 裏 of index 4
  put(PayUmatanKumi, PayUmatanGroup, 1, umatan[19]);        // 表 of index 20
  put(PaySanrenpukuKumi, PaySanrenpukuGroup, 0, trios[8]);  // index 9
  // 3連単: the trio at 10 in order 第3順 (B A C); entry 2 "000000" ends the
  // scan, so entry 3 is never looked at.
  const std::string t10 = tan[9];
  put(PaySanrentanKumi, PaySanrentanGroup, 0, t10.substr(2, 2) + t10.substr(0, 2) + t10.substr(4, 2));
  put(PaySanrentanKumi, PaySanrentanGroup, 1, "000000");
  put(PaySanrentanKumi, PaySanrentanGroup, 2, tan[0]);

  const auto hits = FindHits(b, hr);
  // Tier 0 marks an index outside the tiers. Pairs come in tiers of 6, so index 10 is tier 2 with
  // k 4, and trios in tiers of 7, so index 9 is tier 2 with k 2. wideNo numbers the ワイド hits in
  // list order, not in entry order.
  struct Want {
    HitKind kind;
    int index, tier, k, order, wideNo;
  } want[] = {{HitKind::Umaren, 25, 0, 0, 0, 0},      {HitKind::Wide, 2, 1, 2, 0, 1},
              {HitKind::Wide, 10, 2, 4, 0, 2},        {HitKind::UmatanUra, 4, 1, 4, 0, 0},
              {HitKind::UmatanOmote, 20, 0, 0, 0, 0}, {HitKind::Sanrenpuku, 9, 2, 2, 0, 0},
              {HitKind::Sanrentan, 10, 2, 3, 3, 0}};
  ASSERT_EQ(hits.size(), std::size(want));
  for (std::size_t n = 0; n < hits.size(); ++n) {
    SCOPED_TRACE(n);
    // number counts the hits from 1 across all kinds, in the order kind first, then list index.
    EXPECT_EQ(hits[n].number, static_cast<int>(n) + 1);
    EXPECT_EQ(hits[n].kind, want[n].kind);
    EXPECT_EQ(hits[n].index, want[n].index);
    EXPECT_EQ(hits[n].tier, want[n].tier);
    EXPECT_EQ(hits[n].k, want[n].k);
    EXPECT_EQ(hits[n].order, want[n].order);
    EXPECT_EQ(hits[n].wideNo, want[n].wideNo);
  }
  EXPECT_EQ(hits[0].pay, "000012300");
  EXPECT_EQ(hits[3].kumi, pairs[3]);  // the entry's own order
  // The kind mask keeps only the 3連単 hit; an empty record or empty lists give no hits at all.
  EXPECT_EQ(FindHits(b, hr, kHitSanrentan).size(), 1u);
  EXPECT_TRUE(FindHits(b, "").empty());
  EXPECT_TRUE(FindHits(BetLists{}, hr).empty());
}

TEST(FindHits, DeadHeatsAndAllSixOrders) {
  // Three horses: three pairs and one trio 03 01 02 (fastest first).
  const BetLists b = test::ListsOf({"0102", "0103", "0203"}, {"0201", "0301", "0302"}, {"010203"}, {"030102"});
  std::string hr = jv::BlankRecord(jv::kHRLength, "HR");
  using namespace jv::hr;
  jv::Put(hr, jv::Nth(PayUmarenKumi, PayUmarenGroup, 0), "0203");
  jv::Put(hr, jv::Nth(PayUmarenKumi, PayUmarenGroup, 1), "0102");
  const char* orders[] = {"030102", "030201", "010302", "010203", "020301", "020103"};
  // Entry e holds orders[5 - e], and orders[j] is order j + 1 of the trio, so entry 0 ("020103")
  // is order 6.
  for (int e = 0; e < 6; ++e) jv::Put(hr, jv::Nth(PaySanrentanKumi, PaySanrentanGroup, e), orders[5 - e]);
  // Only 馬連 and 3連単 are searched: two 馬連 dead-heat entries plus all six 3連単 orders give eight
  // hits.
  const auto hits = FindHits(b, hr, kHitUmaren | kHitSanrentan);
  ASSERT_EQ(hits.size(), 8u);
  EXPECT_EQ(hits[0].index, 1);  // by list index first, then by entry
  EXPECT_EQ(hits[0].entry, 1);
  EXPECT_EQ(hits[1].index, 3);
  for (int e = 0; e < 6; ++e) {
    // All six share list index 1, so they stay in entry order.
    EXPECT_EQ(hits[2 + e].entry, e);
    EXPECT_EQ(hits[2 + e].order, 6 - e);
  }
  EXPECT_EQ(PayoutRaceKey(hr).size(), 12u);
}

}  // namespace
}  // namespace m8
