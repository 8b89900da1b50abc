/*
 * Tests KakudaiKouzoutaiSakusei, which turns each horse's SE runs in UMAGOTOTHISWEEKN into
 * extended records joined with RA, UM and KS data, and its helpers GetSankuJun and DropStaleTail.
 * Builder tests run in a TempDataDir: they write fixture files under DataFile paths, give each
 * horse an empty extended file, build, then read the records back with Ex. The checks cover field
 * placement, fixed blank and zero-byte blocks, which row wins when several match, blanks when a
 * join finds nothing, removal of a stale final run, repeatability and progress reports.
 */
#include "extended/builder.h"

#include <gtest/gtest.h>

#include "common/datapath.h"
#include "common/testing/testsupport.h"
#include "extended/kakudai.h"
#include "extended/tests/builder_fixtures.h"

namespace m8::ex {
namespace {

using namespace fixtures;

// Returns the field's text with its blanks and zero bytes kept, so each comparison checks the full
// field width.
std::string F(std::string_view rec, Fld f) { return std::string(Get(rec, f)); }
std::string Blanks(std::size_t n) { return std::string(n, ' '); }
// Zero bytes, used for fields the tests expect to hold zeros rather than blanks.
std::string Zeros(std::size_t n) { return std::string(n, '\0'); }

// Every record of a horse's extended file, split at kKakudaiLength.
std::vector<std::string> Ex(const std::string& ketto) {
  return ReadRecords(*KakudaiFile(ketto), kKakudaiLength);
}

class Builder : public ::testing::Test {
 protected:
  void Build(const std::vector<std::string>& horses) {
    std::filesystem::create_directories(KakudaiFolder());
    // Each horse's extended file exists and is empty before the build; this is the state every
    // Builder test starts from.
    for (const auto& h : horses) WriteFileBytes(*KakudaiFile(h), "");
    KakudaiKouzoutaiSakusei(horses);
  }
  test::TempDataDir dir;
};

TEST_F(Builder, EveryRunBecomesOneRecordJoinedWithRaceHorseAndJockey) {
  const std::string ketto = "2019100001";
  std::vector<std::string> runs;
  std::vector<RaRace> races;
  for (int i = 0; i < 5; ++i) {
    SeRun r;
    r.ketto = ketto;
    r.monthDay = "01" + std::to_string(10 + i);
    r.makeDate = "202401" + std::to_string(10 + i);
    // Run i = 3 is at venue 45 and run i = 4 has kind "2"; both must still yield a record.
    r.jyo = i == 3 ? "45" : "05";  // a run at another venue is built like any other
    r.kind = i == 4 ? "2" : "7";
    runs.push_back(Se(r));
    RaRace ra;
    ra.monthDay = r.monthDay;
    ra.jyo = r.jyo;
    // Each race has its own distance and weekday, so a record that took another run's race fields
    // would fail the checks below.
    ra.kyori = std::to_string(1200 + 200 * i);
    ra.youbi = std::to_string(i + 1);
    races.push_back(ra);
  }
  WriteAll(DataFile("UMAGOTOTHISWEEKN") / (ketto + ".dat"), runs);
  std::vector<std::string> raRecs;
  for (const auto& r : races) raRecs.push_back(Ra(r));
  WriteAll(DataFile("RATHISWEEKNNEW.dat"), raRecs);
  WriteAll(DataFile("UMTHISWEEKNNEW.dat"), {Um(ketto, "2000100009")});
  WriteAll(DataFile("KSTHISWEEKN.dat"), {Ks("01001", "19900405", "2", "3", "Kansai")});

  Build({ketto});
  auto ex = Ex(ketto);
  // Five runs give five records, in the order of the runs in the SE file.
  ASSERT_EQ(ex.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    const std::string& se = runs[k];
    const std::string& rec = ex[k];
    SCOPED_TRACE(k);
    ASSERT_EQ(rec.size(), kKakudaiLength);
    // The first 40 bytes of each record are the first 40 bytes of its SE run.
    EXPECT_EQ(rec.substr(0, 40), se.substr(0, 40));
    EXPECT_EQ(F(rec, kk::YoubiCD), races[k].youbi);
    EXPECT_EQ(F(rec, kk::Kyori), races[k].kyori);
    EXPECT_EQ(F(rec, kk::TrackCD), "11");
    EXPECT_EQ(F(rec, kk::TenkoCD), "2");
    EXPECT_EQ(F(rec, kk::JyokenCDEntry(5)), "703");
    EXPECT_EQ(F(rec, kk::CornerJyuni(1)).substr(0, 7), "(1,2)-3");
    EXPECT_EQ(F(rec, kk::Bamei), F(se, {40, 36}));
    EXPECT_EQ(F(rec, kk::BaTaijyu), "480");
    EXPECT_EQ(F(rec, kk::SohaTime), "1360");
    EXPECT_EQ(F(rec, kk::HaronTimeL3), "345");
    EXPECT_EQ(F(rec, kk::TimeDiff), "0012");
    EXPECT_EQ(F(rec, kk::BirthDate), "20200315");
    EXPECT_EQ(F(rec, kk::SireNum), "1110000001");
    // SireName is 36 wide, so "Sire" is followed by 32 blanks.
    EXPECT_EQ(F(rec, kk::SireName), "Sire" + Blanks(32));
    EXPECT_EQ(F(rec, kk::HahaHanNum), "2000100009");
    EXPECT_EQ(F(rec, kk::Ketto3Bamei3), "DamSire" + Blanks(29));
    EXPECT_EQ(F(rec, kk::SanchiName), "District" + Blanks(12));
    EXPECT_EQ(F(rec, kk::KisyuBirthDate), "19900405");
    EXPECT_EQ(F(rec, kk::KisyuSexCD), "2");
    EXPECT_EQ(F(rec, kk::SikakuCD), "3");
    EXPECT_EQ(F(rec, kk::KisyuSyotai), "Kansai" + Blanks(14));
    // Fixed blanks and zero bytes.
    EXPECT_EQ(F(rec, kk::SaleBlock), Blanks(163));
    EXPECT_EQ(F(rec, kk::Reserved824), Zeros(1));
    EXPECT_EQ(F(rec, kk::Reserved851), Zeros(64));
    EXPECT_EQ(rec.substr(438, 70), Zeros(70));  // pedigree group 3
    for (int g : {1, 2, 4, 5, 6, 7}) {
      EXPECT_EQ(F(rec, kk::PedigreeBirthYear(g)), Blanks(4)) << g;
      EXPECT_EQ(F(rec, kk::PedigreeDistrict(g)), Blanks(20)) << g;
    }
    for (int g : {4, 5, 6}) EXPECT_EQ(F(rec, kk::PedigreeName(g)), Zeros(36)) << g;
    for (int g : {4, 5, 6, 7}) EXPECT_EQ(F(rec, kk::PedigreeNumber(g)), Blanks(10)) << g;
    EXPECT_EQ(F(rec, kk::ComputedBlocks), Zeros(892));
    EXPECT_EQ(F(rec, kk::CrLf), "\r\n");
    // The dam has no link: foal order "01".
    EXPECT_EQ(F(rec, kk::SankuJun), "01");
  }
}

TEST_F(Builder, LastMatchingRowWinsInEveryJoin) {
  const std::string ketto = "2019100001";
  SeRun r;
  r.ketto = ketto;
  r.kisyu = "01001";
  SeRun other = r;
  other.monthDay = "0107";
  other.kisyu = "09999";  // in no KS file
  other.makeDate = "20240107";
  WriteAll(DataFile("UMAGOTOTHISWEEKN") / (ketto + ".dat"), {Se(r), Se(other)});

  // card (kind "2") and result (kind "7") share every race field the fixtures set except kind and
  // TenkoCD. The result stands later in the file, and its TenkoCD "3" is what the record must
  // hold.
  RaRace card, result, otherRace;
  card.kind = "2";
  card.tenko = "1";
  result.kind = "7";
  result.tenko = "3";
  otherRace.monthDay = "0107";
  WriteAll(DataFile("RATHISWEEKNNEW.dat"), {Ra(card), Ra(result), Ra(otherRace)});
  // Two UM rows of the same horse differ only by breeder; the record must take the second.
  WriteAll(DataFile("UMTHISWEEKNNEW.dat"),
           {Um(ketto, "2000100009", "20200101", "First"), Um(ketto, "2000100009", "20200101", "Second")});
  WriteAll(DataFile("KSTHISWEEKN.dat"), {Ks("01001", "19800101", "1", "1", "ThisWeek")});
  // The jockey is in both KS files; the record must take the base file's birth date and Syotai,
  // not this week's.
  WriteAll(DataFile("OPTION1N/KS20190101NEW.dat"), {Ks("01001", "19850101", "1", "1", "Base")});

  Build({ketto});
  auto ex = Ex(ketto);
  ASSERT_EQ(ex.size(), 2u);
  EXPECT_EQ(F(ex[0], kk::TenkoCD), "3");  // the kind "7" race record
  EXPECT_EQ(F(ex[0], kk::KisyuBirthDate), "19850101");  // the base file's row
  EXPECT_EQ(F(ex[0], kk::KisyuSyotai), "Base" + Blanks(16));
  EXPECT_EQ(F(ex[0], kk::BreederName), "Second" + Blanks(66));
  // A jockey in neither KS file: blanks.
  EXPECT_EQ(F(ex[1], kk::KisyuBirthDate), Blanks(8));
  EXPECT_EQ(F(ex[1], kk::KisyuSexCD), Blanks(1));
  EXPECT_EQ(F(ex[1], kk::KisyuSyotai), Blanks(20));
  EXPECT_EQ(F(ex[1], kk::SikakuCD), Blanks(1));
}

TEST_F(Builder, RunWithoutRaceRecordGetsBlankRaceFieldsNotThePreviousRunsValues) {
  const std::string ketto = "2019100001";
  SeRun first, missing;
  first.ketto = missing.ketto = ketto;
  missing.monthDay = "0113";
  missing.makeDate = "20240113";
  WriteAll(DataFile("UMAGOTOTHISWEEKN") / (ketto + ".dat"), {Se(first), Se(missing)});
  // The only race record matches the first run; the second run (month-day 0113) has none.
  WriteAll(DataFile("RATHISWEEKNNEW.dat"), {Ra(RaRace{})});
  WriteAll(DataFile("KSTHISWEEKN.dat"), {Ks("01001", "19800101")});
  // No UM record for the horse at all: blank horse fields.
  Build({ketto});
  auto ex = Ex(ketto);
  ASSERT_EQ(ex.size(), 2u);
  EXPECT_EQ(F(ex[0], kk::Kyori), "1600");
  EXPECT_EQ(F(ex[0], kk::KisyuBirthDate), "19800101");
  EXPECT_EQ(F(ex[1], kk::YoubiCD), Blanks(1));
  EXPECT_EQ(F(ex[1], kk::Kyori), Blanks(4));
  EXPECT_EQ(F(ex[1], kk::TrackCD), Blanks(2));
  // Every byte from 1114 up to 1709 of the second record is blank; nothing is carried over from
  // the first run's record.
  EXPECT_EQ(ex[1].substr(1114, 1709 - 1114), Blanks(1709 - 1114));
  EXPECT_EQ(F(ex[1], kk::KisyuBirthDate), Blanks(8));
  EXPECT_EQ(F(ex[1], kk::BirthDate), Blanks(8));
  EXPECT_EQ(F(ex[1], kk::SankuJun), Blanks(2));
  EXPECT_EQ(F(ex[1], kk::SireNum), Blanks(10));
}

TEST(GetSankuJun, PositionFromTheDamsFirstLinkWithinTwentyOneRecords) {
  std::vector<std::string> recs;
  auto link = [](std::string dam, std::string foal) { return dam + foal + "\r\n"; };
  // Records 1 to 119 belong to another dam, so the searched dam's first link is record 120.
  for (int i = 1; i < 120; ++i) recs.push_back(link("9000000000", "1000000000"));
  // The dam's links start at record 120.
  for (int i = 120; i <= 150; ++i) {
    // Foal 2019100123 is the dam's fourth link and must give "04". 2019100145 is its 26th link,
    // past the 21 records searched, so it gives "01".
    std::string foal = i == 123 ? "2019100123" : i == 145 ? "2019100145" : "2019100000";
    recs.push_back(link("2000100009", foal));
  }
  // A later record of the same dam further on is never the start.
  recs.push_back(link("2000100009", "2019100999"));
  StatsTable links = StatsTable::FromRecords(recs, 0, 10);
  EXPECT_EQ(GetSankuJun(links, "2000100009", "2019100123"), "04");
  EXPECT_EQ(GetSankuJun(links, "2000100009", "2019100145"), "01");
  EXPECT_EQ(GetSankuJun(links, "2000100009", "2019100999"), "01");
  // A dam with no link gives "01".
  EXPECT_EQ(GetSankuJun(links, "2000100001", "2019100123"), "01");
  recs.resize(121);  // the search stops at the end of the file
  StatsTable cut = StatsTable::FromRecords(recs, 0, 10);
  EXPECT_EQ(GetSankuJun(cut, "2000100009", "2019100123"), "01");
}

TEST(DropStaleTail, RemovesOnlyALastRecordOlderThanTheOneBefore) {
  auto recs = [](std::vector<std::string> dates) {
    std::vector<std::string> v;
    for (auto& d : dates) {
      std::string r = NewKakudaiRecord();
      Put(r, kk::MakeDate, d);
      v.push_back(r);
    }
    return v;
  };
  // 20240108 is older than the 20240110 before it, so the last record is dropped and true is
  // returned.
  auto a = recs({"20240105", "20240110", "20240108"});
  EXPECT_TRUE(DropStaleTail(a));
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(F(a[1], kk::MakeDate), "20240110");
  // An equal date is not older, so nothing is dropped.
  auto b = recs({"20240105", "20240108", "20240108"});
  EXPECT_FALSE(DropStaleTail(b));
  EXPECT_EQ(b.size(), 3u);
  // A single record has no record before it to compare with, so it stays.
  auto c = recs({"20240108"});
  EXPECT_FALSE(DropStaleTail(c));
  EXPECT_EQ(c.size(), 1u);
}

TEST_F(Builder, StaleTailIsDroppedAndTwoBuildsGiveTheSameFiles) {
  const std::string a = "2019100001", b = "2019100002", empty = "2019100003";
  std::vector<std::string> runsA, runsB;
  // Horse a's last run is older than the run before it, so its file keeps two records. The dates
  // of b rise from 20240110 to 20240113, so it keeps all four. The third horse has no run file,
  // and its extended file stays empty.
  for (const char* md : {"20240105", "20240110", "20240108"}) {
    SeRun r;
    r.ketto = a;
    r.makeDate = md;
    runsA.push_back(Se(r));
  }
  for (int i = 0; i < 4; ++i) {
    SeRun r;
    r.ketto = b;
    r.makeDate = "2024011" + std::to_string(i);
    runsB.push_back(Se(r));
  }
  WriteAll(DataFile("UMAGOTOTHISWEEKN") / (a + ".dat"), runsA);
  WriteAll(DataFile("UMAGOTOTHISWEEKN") / (b + ".dat"), runsB);
  WriteAll(DataFile("RATHISWEEKNNEW.dat"), {Ra(RaRace{})});

  Build({a, b, empty});
  EXPECT_EQ(Ex(a).size(), 2u);
  EXPECT_EQ(Ex(b).size(), 4u);
  EXPECT_EQ(test::FileBytes(*KakudaiFile(empty)), "");
  const std::string first = test::FileBytes(*KakudaiFile(a)) + test::FileBytes(*KakudaiFile(b));
  // A second build over the same inputs must give byte-identical files.
  Build({a, b, empty});
  EXPECT_EQ(test::FileBytes(*KakudaiFile(a)) + test::FileBytes(*KakudaiFile(b)), first);
}

TEST_F(Builder, RebuiltFileHoldsExactlyTheNewRecords) {
  const std::string a = "2019100001", b = "2019100002";
  std::vector<std::string> runs;
  for (const char* md : {"20240105", "20240106", "20240107"}) {
    SeRun r;
    r.ketto = a;
    r.makeDate = md;
    runs.push_back(Se(r));
  }
  WriteAll(DataFile("UMAGOTOTHISWEEKN") / (a + ".dat"), runs);
  WriteAll(DataFile("UMAGOTOTHISWEEKN") / (b + ".dat"), {runs[0]});
  Build({a, b});
  ASSERT_EQ(Ex(a).size(), 3u);
  ASSERT_EQ(Ex(b).size(), 1u);
  // Fewer runs, and none at all: the old records do not stay behind.
  WriteAll(DataFile("UMAGOTOTHISWEEKN") / (a + ".dat"), {runs[2]});
  RemoveFileQuiet(DataFile("UMAGOTOTHISWEEKN") / (b + ".dat"));
  KakudaiKouzoutaiSakusei({a, b});
  auto ex = Ex(a);
  ASSERT_EQ(ex.size(), 1u);
  // The file holds exactly one record's bytes; nothing of the earlier three records is left after
  // it.
  EXPECT_EQ(test::FileBytes(*KakudaiFile(a)).size(), kKakudaiLength);
  EXPECT_EQ(F(ex[0], kk::MakeDate), "20240107");
  EXPECT_EQ(test::FileBytes(*KakudaiFile(b)), "");
}

TEST_F(Builder, ProgressNeverDividesByZeroWithoutRaceRecords) {
  const std::string ketto = "2019100001";
  SeRun r;
  r.ketto = ketto;
  WriteAll(DataFile("UMAGOTOTHISWEEKN") / (ketto + ".dat"), {Se(r)});
  std::filesystem::create_directories(KakudaiFolder());
  std::vector<int> bar;
  // No RA file is written, yet the build reports progress once, with 100, and the run gets blank
  // race fields.
  KakudaiKouzoutaiSakusei({ketto}, [&](int v) { bar.push_back(v); });
  EXPECT_EQ(bar, (std::vector<int>{100}));
  ASSERT_EQ(Ex(ketto).size(), 1u);
  EXPECT_EQ(F(Ex(ketto)[0], kk::Kyori), Blanks(4));
}

}  // namespace
}  // namespace m8::ex
