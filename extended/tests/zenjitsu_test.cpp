/*
 * Tests the previous-day fix steps, each in its own temporary data folder. The runner step is
 * tested over the per-horse run files and the horse list. The race step is tested in prediction
 * mode, in results mode, and with no race file. Each test writes record files with the fixture
 * builders, calls the step, and reads the records back at their fixed length. It then compares
 * single fields or whole records with what was written.
 */
#include "extended/zenjitsu.h"

#include <gtest/gtest.h>

#include "common/datapath.h"
#include "common/testing/testsupport.h"
#include "extended/tests/builder_fixtures.h"

namespace m8::ex {
namespace {

using namespace fixtures;

// Splits one horse's run file into records of the SE length; the id goes into the file name
// unchanged.
std::vector<std::string> Runs(const std::string& ketto) {
  return ReadRecords(DataFile("UMAGOTOTHISWEEKN") / (ketto + ".dat"), jv::kSELength);
}
// Copies the field's bytes out of the record as a std::string, so it can be compared with
// literals.
std::string F(std::string_view rec, jv::Fld f) { return std::string(jv::Get(rec, f)); }

// A single-record file counts as a debut. A file of three records takes the weight of its second
// record, not the third record's own.
TEST(ZenjitsuKoteiBataiju, DebutGets440AndTheLastOfSeveralRunsThePreviousWeight) {
  test::TempDataDir dir;
  SeRun debut;
  debut.ketto = "2021100001";
  debut.weight = "   ";
  debut.timeDiff = "    ";
  debut.kisyuBefore = "00000";  // not taken
  debut.futanBefore = "000";    // not taken
  WriteAll(DataFile("UMAGOTOTHISWEEKN/2021100001.dat"), {Se(debut)});

  SeRun r1, r2, r3;
  for (SeRun* r : {&r1, &r2, &r3}) r->ketto = "2020100002";
  r1.weight = "470";
  r2.weight = "476";
  r3.weight = "490";  // this week's record already holds a weight of its own
  r3.kisyuBefore = "01234";
  r3.kisyuNameBefore = "Changed";
  r3.futanBefore = "560";
  WriteAll(DataFile("UMAGOTOTHISWEEKN/2020100002.dat"), {Se(r1), Se(r2), Se(r3)});
  WriteList(DataFile("KETTONUMTHISWEEKN.dat"), {"2020100002", "2021100001", "2022100003"});

  // All three list items are 10 digits, so nothing is rejected, even the horse with no run file.
  EXPECT_TRUE(ZenjitsuKoteiBataiju().empty());

  auto d = Runs("2021100001");
  ASSERT_EQ(d.size(), 1u);
  // The debut's before-change fields read as 0, so the jockey and burden keep the fixture's values
  // "01001", "Rider" and "550".
  EXPECT_EQ(F(d[0], jv::se::BaTaijyu), "440");
  EXPECT_EQ(F(d[0], jv::se::TimeDiff), "0000");
  EXPECT_EQ(F(d[0], jv::se::KisyuCode), "01001");
  EXPECT_EQ(F(d[0], jv::se::KisyuRyakusyo), "Rider   ");
  EXPECT_EQ(F(d[0], jv::se::Futan), "550");

  auto s = Runs("2020100002");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0], Se(r1));
  EXPECT_EQ(s[1], Se(r2));
  // 476 comes from r2, the record before the last; r3's own 490 is overwritten.
  EXPECT_EQ(F(s[2], jv::se::BaTaijyu), "476");
  EXPECT_EQ(F(s[2], jv::se::TimeDiff), "0000");
  EXPECT_EQ(F(s[2], jv::se::KisyuCode), "01234");
  // The name is padded with spaces to the field's width of 8.
  EXPECT_EQ(F(s[2], jv::se::KisyuRyakusyo), "Changed ");
  EXPECT_EQ(F(s[2], jv::se::Futan), "560");
  // Nothing else of the record changes.
  std::string expect = Se(r3);
  Set(expect, jv::se::BaTaijyu, "476");
  Set(expect, jv::se::TimeDiff, "0000");
  Set(expect, jv::se::KisyuCode, "01234");
  Set(expect, jv::se::KisyuRyakusyo, "Changed");
  Set(expect, jv::se::Futan, "560");
  EXPECT_EQ(s[2], expect);

  // A listed horse without a run file is left out; no file appears for it.
  EXPECT_FALSE(FileExists(DataFile("UMAGOTOTHISWEEKN/2022100003.dat")));

  // Running it again gives the same files.
  ZenjitsuKoteiBataiju();
  // A second run gives the same record because its sources are unchanged: r2's weight and the
  // before-change fields are never overwritten.
  EXPECT_EQ(Runs("2020100002")[2], expect);
}

// "../evil" and "12345" are not 10 digits, so they come back in list order. "2020100002" has no
// run file and is skipped without a report.
TEST(ZenjitsuKoteiBataiju, ListItemsThatAreNotHorseIdsAreSkippedAndReported) {
  test::TempDataDir dir;
  std::filesystem::create_directories(DataFile("UMAGOTOTHISWEEKN"));
  // A file that a path built from the bad item would reach.
  SeRun r;
  r.ketto = "..";
  // Places a real record file at the data root, the file that a path built from "../evil" would
  // reach.
  WriteAll(DataFile("UMAGOTOTHISWEEKN/../evil.dat"), {Se(r)});
  const std::string before = test::FileBytes(DataFile("evil.dat"));
  WriteList(DataFile("KETTONUMTHISWEEKN.dat"), {"../evil", "12345", "2020100002"});

  auto rejected = ZenjitsuKoteiBataiju();
  EXPECT_EQ(rejected, (std::vector<std::string>{"../evil", "12345"}));
  EXPECT_EQ(test::FileBytes(DataFile("evil.dat")), before);
}

// Gives each race test a fresh temporary data folder.
class ZenjitsuKoteiBaba : public ::testing::Test {
 protected:
  test::TempDataDir dir;
};

TEST_F(ZenjitsuKoteiBaba, PredictionModeChangesOnlyRacesOfKindOne) {
  RaRace a, b;
  a.kind = "2";
  b.kind = "1";
  b.raceNum = "12";
  // The last record is of kind "2", not "7", so the step runs in prediction mode.
  WriteAll(DataFile("RATHISWEEKNNEW.dat"), {Ra(a), Ra(b), Ra(a)});
  std::vector<int> bar;
  ex::ZenjitsuKoteiBaba([&](int v) { bar.push_back(v); });
  auto recs = ReadRecords(DataFile("RATHISWEEKNNEW.dat"), jv::kRALength);
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[0], Ra(a));
  EXPECT_EQ(recs[2], Ra(a));
  RaRace fixed = b;
  fixed.tenko = fixed.siba = fixed.dirt = "1";
  EXPECT_EQ(recs[1], Ra(fixed));
  // With 3 records the bar gets r*100/3 after each one: 33, 66, 100.
  EXPECT_EQ(bar, (std::vector<int>{33, 66, 100}));
  // Prediction mode never writes the race list.
  EXPECT_FALSE(FileExists(DataFile("RACETHISWEEKN.dat")));
}

// paid2 and paid7 keep the fixture's race number, so their race key is that of the payout records.
// unpaid has race 12, which no payout record names.
TEST_F(ZenjitsuKoteiBaba, ResultsModeListsPayoutRacesAndFixesThoseRacesOfAnyKind) {
  RaRace paid2, paid7, unpaid;
  paid2.kind = "2";
  paid7.kind = "7";  // same race, results record
  unpaid.kind = "7";
  unpaid.raceNum = "12";
  WriteAll(DataFile("RATHISWEEKNNEW.dat"), {Ra(paid2), Ra(paid7), Ra(unpaid)});
  std::string hr = BlankRecord(jv::kHRLength);
  Set(hr, jv::hr::RecordSpec, "HR");
  Set(hr, jv::hr::Year, "2024");
  Set(hr, jv::hr::MonthDay, "0106");
  Set(hr, jv::hr::JyoCD, "05");
  Set(hr, jv::hr::RaceNum, "11");
  // Duplicate payout records each give a line of the list, but the race is fixed once.
  WriteAll(DataFile("HRTHISWEEKN.dat"), {hr, hr});  // two payout records of one race
  WriteFileBytes(DataFile("RACETHISWEEKN.dat"), "\"old\"\r\n\"older\"\r\n");

  ex::ZenjitsuKoteiBaba();

  EXPECT_EQ(test::FileBytes(DataFile("RACETHISWEEKN.dat")), "\"202401060511\"\r\n\"202401060511\"\r\n");
  auto recs = ReadRecords(DataFile("RATHISWEEKNNEW.dat"), jv::kRALength);
  ASSERT_EQ(recs.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(F(recs[i], jv::ra::TenkoCD), "1");
    EXPECT_EQ(F(recs[i], jv::ra::SibaBabaCD), "1");
    EXPECT_EQ(F(recs[i], jv::ra::DirtBabaCD), "1");
  }
  EXPECT_EQ(recs[2], Ra(unpaid));
}

TEST_F(ZenjitsuKoteiBaba, ResultsModeWithoutPayoutsEmptiesTheRaceListAndChangesNothing) {
  RaRace r;
  r.kind = "7";
  WriteAll(DataFile("RATHISWEEKNNEW.dat"), {Ra(r)});
  WriteFileBytes(DataFile("RACETHISWEEKN.dat"), "\"old\"\r\n");
  ex::ZenjitsuKoteiBaba();
  // With no payout file the old list is still replaced, here by an empty file, and no race
  // matches.
  EXPECT_EQ(test::FileBytes(DataFile("RACETHISWEEKN.dat")), "");
  EXPECT_EQ(test::FileBytes(DataFile("RATHISWEEKNNEW.dat")), Ra(r));
}

// With no race file the step returns before touching the race list.
TEST_F(ZenjitsuKoteiBaba, MissingRaceFileDoesNothing) {
  ex::ZenjitsuKoteiBaba();
  EXPECT_FALSE(FileExists(DataFile("RATHISWEEKNNEW.dat")));
  EXPECT_FALSE(FileExists(DataFile("RACETHISWEEKN.dat")));
}

}  // namespace
}  // namespace m8::ex
