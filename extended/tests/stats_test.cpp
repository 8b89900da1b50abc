/*
 * Tests fixed-width statistics files. It checks the field offsets of the hs, kb and jb layouts and
 * StatsTable, which loads records of a given length from files under OPTION1N or any path. Each
 * record is keyed at a given offset and width and found by exact key, with the first record in
 * file order answering.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/testing/testsupport.h"
#include "extended/stats.h"

using namespace m8::ex;

namespace {
// A record of exactly len bytes: the key, the fill, then CR LF.
std::string Rec(std::string key, std::size_t len, char fill = '0') {
  std::string r = key + std::string(len - key.size() - 2, fill) + "\r\n";
  return r;
}
void WriteTable(const std::filesystem::path& p, const std::vector<std::string>& recs) {
  std::string all;
  for (auto& r : recs) all += r;
  std::filesystem::create_directories(p.parent_path());
  ASSERT_TRUE(m8::WriteFileBytes(p, all));
}
}  // namespace

// In each layout the last six-byte field ends where CR LF begins, and hs field 64 has length 0.
TEST(StatsLayout, FieldOffsetsEndAtTheRecordEnd) {
  EXPECT_EQ(hs::Field(6).off, 40u);
  EXPECT_EQ(hs::Field(7).off, 46u);
  EXPECT_EQ(hs::Field(10).off, 73u);
  EXPECT_EQ(hs::Field(11).off, 82u);
  EXPECT_EQ(hs::Field(63).off + 6, hs::CrLf.off);
  EXPECT_EQ(kb::Field(5).off, 34u);
  EXPECT_EQ(kb::Field(9).off, 70u);
  EXPECT_EQ(kb::Field(34).off + 6, kb::CrLf.off);
  EXPECT_EQ(jb::Field(14).off + 6, 89u);
  EXPECT_EQ(jb::Field(16).off, 98u);
  EXPECT_EQ(jb::Field(18).off + 6, jb::CrLf.off);
  EXPECT_EQ(hs::Field(64).len, 0u);

  std::string r = Rec("0000000001", kHansyokuStatsLength, ' ');
  m8::PutField(r, hs::Field(20).off, 6, " 52000");
  // " 52000" reads as 52000 despite the leading blank.
  EXPECT_EQ(StatsValue(r, hs::Field(20)), 52000.0);
  EXPECT_EQ(StatsValue(r, hs::Field(21)), 0.0);  // blanks read as 0
}

TEST(StatsTable, FirstRecordInFileOrderWinsAndKeysMatchExactly) {
  m8::test::TempDataDir dir;
  std::string a = Rec("01234", kJinbutsuStatsLength, '1');
  std::string b = Rec("01234", kJinbutsuStatsLength, '2');  // same key, later
  std::string c = Rec(" 0123", kJinbutsuStatsLength, '3');  // same digits shifted by a blank
  std::string d = Rec("99999", kJinbutsuStatsLength, '4');
  // File order is c, a, b, d, so a sits at index 1.
  WriteTable(dir / "OPTION1N" / kKishuStatsFile, {c, a, b, d});
  StatsTable t = LoadKishuStats();
  ASSERT_EQ(t.Size(), 4u);
  ASSERT_NE(t.Find("01234"), nullptr);
  // Find gives the first record with the key in file order and FindLast the last. A key shifted by
  // a blank is a different key, and keys shorter or longer than five characters never match.
  EXPECT_EQ(*t.Find("01234"), a);
  EXPECT_EQ(*t.FindLast("01234"), b);
  EXPECT_EQ(t.FindIndex("01234"), 1u);
  EXPECT_EQ(*t.Find(" 0123"), c);
  EXPECT_EQ(t.Find("0123 "), nullptr);
  EXPECT_EQ(t.Find("0123"), nullptr);    // shorter than the key width
  EXPECT_EQ(t.Find("012345"), nullptr);  // longer
  EXPECT_EQ(t.Find("55555"), nullptr);
}

TEST(StatsTable, MissingOrEmptyFileIsAnEmptyTableAndIsNotCreated) {
  m8::test::TempDataDir dir;
  StatsTable t = LoadStallionStats();
  EXPECT_EQ(t.Size(), 0u);
  EXPECT_EQ(t.Find("0000000001"), nullptr);
  // Loading does not create the missing file.
  EXPECT_FALSE(m8::FileExists(dir / "OPTION1N" / kStallionFile));

  WriteTable(dir / "OPTION1N" / kMareFile, {});
  EXPECT_EQ(LoadMareStats().Size(), 0u);
}

TEST(StatsTable, WeeklySubsetWithLeftoverRecordsAnswersFromThisWeek) {
  m8::test::TempDataDir dir;
  std::vector<std::string> recs;
  for (int i = 0; i < 12; ++i) recs.push_back(Rec("20200000" + std::to_string(10 + i), kKyosobaStatsLength, 'n'));
  // Left from an earlier, longer week: one of them carries a horse of this week.
  recs.push_back(Rec("2020000010", kKyosobaStatsLength, 'o'));
  recs.push_back(Rec("2019999999", kKyosobaStatsLength, 'o'));
  recs.push_back(Rec("2020000021", kKyosobaStatsLength, 'o'));
  WriteTable(dir / "OPTION1N" / kKyosobaThisWeekFile, recs);
  StatsTable t = LoadKyosobaThisWeekStats();
  ASSERT_EQ(t.Size(), 15u);
  // Index 0 rather than the leftover at 12, so the first occurrence answers; the leftover
  // 2019999999 is still found at 13.
  EXPECT_EQ(t.FindIndex("2020000010"), 0u);
  EXPECT_EQ(t.FindIndex("2020000021"), 11u);
  EXPECT_EQ(t.FindIndex("2019999999"), 13u);
}

TEST(StatsTable, PartialLastRecordCountsFromHalfARecord) {
  m8::test::TempDataDir dir;
  std::string full = Rec("AAAAAAAAAA", kHnskLinkLength);
  auto p = dir / "links.dat";
  // 22 + 10 bytes: less than half a record is not counted.
  ASSERT_TRUE(m8::WriteFileBytes(p, full + "BBBBBBBBBB"));
  // Keyed at offset 0, width 10, on 22-byte records. Ten trailing bytes are under half a record
  // and dropped; eleven are half, so they become a second record padded to 22 with zero bytes.
  EXPECT_EQ(StatsTable::Load(p, kHnskLinkLength, 0, 10).Size(), 1u);
  // 22 + 11 bytes: half a record counts, padded with zero bytes.
  ASSERT_TRUE(m8::WriteFileBytes(p, full + "BBBBBBBBBBC"));
  StatsTable t = StatsTable::Load(p, kHnskLinkLength, 0, 10);
  ASSERT_EQ(t.Size(), 2u);
  ASSERT_NE(t.Find("BBBBBBBBBB"), nullptr);
  EXPECT_EQ(*t.Find("BBBBBBBBBB"), std::string("BBBBBBBBBBC") + std::string(11, '\0'));
}

TEST(StatsTable, JockeyBaseFileIsKeyedAtOffsetEleven) {
  m8::test::TempDataDir dir;
  std::string ks(kKsBaseLength, ' ');
  ks.replace(0, 2, "KS");
  ks.replace(11, 5, "01126");
  WriteTable(dir / "OPTION1N" / kKsBaseFile, {ks});
  StatsTable t = LoadKsBase();
  ASSERT_NE(t.Find("01126"), nullptr);
  // Records start with "KS", but the key is the five characters at offset 11, so a lookup by the
  // start finds nothing.
  EXPECT_EQ(t.Find("KS   "), nullptr);
}
