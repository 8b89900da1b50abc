/*
 * Tests the week's race list: which RA records pick the mode, which races each mode lists, the
 * week files written, and the details rows read back from them. Ra and Hr build fixed-width RA and
 * HR records on blank records, all on meeting 05, day 03 of 2026, so only the date, venue, race
 * number, kind and a few RA fields vary. The fixture writes the sample code table into a temporary
 * data folder and loads it, and the name columns of the details depend on that table.
 */
#include "prediction/racelist.h"

#include <gtest/gtest.h>

#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "jvlink/records.h"
#include "prediction/codetable.h"
#include "sample/samplecodes.h"

namespace m8 {
namespace {

std::string Blank(std::size_t len) { return jv::BlankRecord(len); }
using jv::Put;

// RaceId "2026121305050511" style: year, monthday, jyo, kaiji, nichiji, racenum.
void PutRaceId(std::string& rec, const std::string& md, const std::string& jyo, const std::string& rn) {
  // Kaiji and Nichiji are fixed, so md 1213, venue 05, race 02 gives race id 2026121305050302 and
  // race key 202612130502, which leaves them out.
  Put(rec, jv::raceid::Year, "2026");
  Put(rec, jv::raceid::MonthDay, md);
  Put(rec, jv::raceid::JyoCD, jyo);
  Put(rec, jv::raceid::Kaiji, "05");
  Put(rec, jv::raceid::Nichiji, "03");
  Put(rec, jv::raceid::RaceNum, rn);
}

std::string Ra(char kind, const std::string& md, const std::string& jyo, const std::string& rn,
               const std::string& track = "17", const std::string& hondai = "") {
  std::string r = Blank(jv::kRALength);
  Put(r, jv::head::RecordSpec, "RA");
  Put(r, jv::ra::DataKubun, std::string(1, kind));
  PutRaceId(r, md, jyo, rn);
  std::string name = Sj(hondai);
  while (SjisCharCount(name) < 30) name += Sj("　");
  Put(r, jv::ra::Hondai, name);
  Put(r, jv::ra::GradeCD, "E");
  Put(r, jv::ra::SyubetuCD, "13");
  // Only the fifth condition slot carries a non-zero code.
  for (int i = 0; i < 4; ++i) Put(r, jv::Nth(jv::ra::JyokenCD, jv::ra::JyokenCDGroup, i), "000");
  Put(r, jv::Nth(jv::ra::JyokenCD, jv::ra::JyokenCDGroup, 4), "703");
  Put(r, jv::ra::Kyori, "1600");
  Put(r, jv::ra::TrackCD, track);
  Put(r, jv::ra::HassoTime, "1025");
  // Turf going 1 and dirt going 3 differ, so the going text shows which of the two the track code
  // picked.
  Put(r, jv::ra::TenkoCD, "1");
  Put(r, jv::ra::SibaBabaCD, "1");
  Put(r, jv::ra::DirtBabaCD, "3");
  return r;
}

std::string Hr(const std::string& md, const std::string& jyo, const std::string& rn, char kind = '2') {
  std::string r = Blank(jv::kHRLength);
  Put(r, jv::head::RecordSpec, "HR");
  Put(r, jv::hr::DataKubun, std::string(1, kind));
  PutRaceId(r, md, jyo, rn);
  return r;
}

struct RaceListTest : ::testing::Test {
  test::TempDataDir dir;
  PredictionState st;
  // The table is written before Load, which reads it from the temporary folder.
  void SetUp() override {
    WriteSampleCodeTable(dir.Path());
    st.Codes.Load();
  }
};

// Only the last RA record's kind decides: last kind 7 gives 1, last kind 2 gives 0, and no record
// gives 0.
TEST_F(RaceListTest, ModeFollowsOnlyTheLastRaRecord) {
  EXPECT_EQ(KakuteiFlagOf({}), 0);
  EXPECT_EQ(KakuteiFlagOf({Ra('2', "1213", "05", "01"), Ra('7', "1213", "05", "02")}), 1);
  EXPECT_EQ(KakuteiFlagOf({Ra('7', "1213", "05", "01"), Ra('2', "1213", "05", "02")}), 0);
}

TEST_F(RaceListTest, PredictionModeListsKindsTwoToSix) {
  // Kinds 1, 7, 9 and 0 are dropped, leaving race 02 of kind 2 and race 11 of kind 6.
  st.Week.ra = {Ra('1', "1213", "05", "01"), Ra('2', "1213", "05", "02", "24", "有馬記念"),
                Ra('7', "1213", "05", "03"),  Ra('6', "1213", "06", "11", "52"),
                Ra('9', "1213", "05", "04"),  Ra('0', "1213", "05", "05"),
                Ra('4', "12a3", "05", "06")};  // a key that is not digits is never listed
  std::filesystem::create_directories(dir / "RACE");
  // A structure file of 50 bytes that already exists checks that the list build leaves it alone.
  WriteFileBytes(RaceKouzouPath("202612130502"), std::string(50, 'x'));
  ResetWeekFiles();
  WeekRaceList(st);
  ASSERT_EQ(st.RaceCount, 2);
  // Slot 0 stays empty so race i sits at index i.
  EXPECT_EQ(st.RaceKeyList, (std::vector<std::string>{"", "202612130502", "202612130611"}));
  // The list build leaves the structure files alone: each is replaced whole
  // when its race is built, never emptied beforehand.
  EXPECT_EQ(test::FileBytes(RaceKouzouPath("202612130502")), std::string(50, 'x'));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "RACE"));
  EXPECT_EQ(test::FileBytes(dir / "RACETHISWEEKN.dat"), "\"202612130502\"\r\n\"202612130611\"\r\n");
  EXPECT_EQ(test::FileBytes(dir / "SOKUDO" / "RACEID.txt"), "2026121305050302\r\n2026121306050311\r\n");
  ASSERT_EQ(st.List1.size(), 2u);
  EXPECT_EQ(ToUtf8(st.List1[0]), "2026年12月13日05東京05回03日02R         202612130502");

  LoadRaceSyosai(st);
  // Row 0 is unused, so two races give three rows.
  ASSERT_EQ(st.RaceSyosai.size(), 3u);
  EXPECT_EQ(st.RaceSyosai[1][0], "202612130502");
  EXPECT_EQ(st.RaceSyosai[1][1], "2");
  EXPECT_EQ(st.RaceSyosai[1][2], "1025");
  EXPECT_EQ(st.RaceSyosai[1][3], "02");
  EXPECT_EQ(ToUtf8(st.RaceSyosai[1][4]), "有馬記念　　　　　　　　");  // the first 12 characters
  EXPECT_EQ(ToUtf8(st.RaceSyosai[1][5]), "サラ系３歳上");
  EXPECT_EQ(ToUtf8(st.RaceSyosai[1][6]), "未勝利");
  EXPECT_EQ(ToUtf8(st.RaceSyosai[1][7]), "特別");
  EXPECT_EQ(ToUtf8(st.RaceSyosai[1][8]), "ダ");
  EXPECT_EQ(st.RaceSyosai[1][9], "1600");
  EXPECT_EQ(st.RaceSyosai[1][10], "SD");
  EXPECT_EQ(ToUtf8(st.RaceSyosai[1][11]), "晴重");  // dirt going
  EXPECT_EQ(st.RaceSyosai[2][4], "");                // 12 ideographic spaces: no name
  EXPECT_EQ(ToUtf8(st.RaceSyosai[2][11]), "晴良");  // hurdle: turf going
  EXPECT_EQ(st.RaceSyosai[2][1], "11");
}

TEST_F(RaceListTest, GoingFollowsTheTrackCode) {
  struct Case {
    const char* track;
    const char* going;
  };
  for (const Case& c : {Case{"22", "良"}, Case{"23", "重"}, Case{"29", "重"}, Case{"30", "良"},
                        Case{"52", "良"}, Case{"00", "良"}}) {
    // Tracks 23 and 29 take the dirt going (重); tracks 22, 30, 52 and 00 take the turf going (良).
    EXPECT_EQ(ToUtf8(RaceDetailsFromRA(st.Codes, Ra('2', "1213", "05", "01", c.track))[11]),
              std::string("晴") + c.going)
        << c.track;
  }
}

TEST_F(RaceListTest, ResultsModeListsEveryPayoutRaceOnceWithItsOwnDetails) {
  // RA records: race 02 twice (the last one counts), race 01 of kind 7,
  // no RA record for race 03.
  st.Week.ra = {Ra('7', "1213", "05", "01"), Ra('2', "1213", "05", "02", "17", "旧名"),
                Ra('7', "1213", "05", "02", "17", "新名")};
  // The HR records name races 02, 03, 01, 02; the list keeps the order of first appearance, each
  // race once.
  st.Week.hr = {Hr("1213", "05", "02", '1'), Hr("1213", "05", "03"), Hr("1213", "05", "01"),
                Hr("1213", "05", "02", '2')};
  // WeekRaceList takes the mode from KakuteiFlag, which PrepareWeekRaces sets beforehand; here it
  // is set by hand.
  st.KakuteiFlag = 1;
  ResetWeekFiles();
  WeekRaceList(st);
  ASSERT_EQ(st.RaceCount, 3);
  EXPECT_EQ(st.RaceKeyList, (std::vector<std::string>{"", "202612130502", "202612130503", "202612130501"}));
  EXPECT_EQ(ToUtf8(st.List1[1]), "2026年12月13日05東京05回03日03R          202612130503");
  // The payout of a race listed twice is its last record.
  EXPECT_EQ(jv::Get(st.RacePayoutList[1], jv::hr::DataKubun), "2");
  st.RaceIndex = 1;
  // ReadPayout copies the payout record of the race at RaceIndex into the buffer.
  ReadPayout(st);
  EXPECT_EQ(st.RacePayoutBuffer, st.RacePayoutList[1]);

  LoadRaceSyosai(st);
  ASSERT_EQ(st.RaceSyosai.size(), 4u);
  EXPECT_EQ(st.RaceSyosai[1][0], "202612130502");
  EXPECT_EQ(ToUtf8(SjisLeft(st.RaceSyosai[1][4], 2)), "新名");
  // No RA record: key, empty details, "SD"; the next row stays on its race.
  EXPECT_EQ(st.RaceSyosai[2], (RaceSyosaiRow{"202612130503", "", "", "", "", "", "", "", "", "", "SD", ""}));
  EXPECT_EQ(st.RaceSyosai[3][0], "202612130501");
  EXPECT_EQ(st.RaceSyosai[3][3], "01");
  // Race 03 has no RA record and gets no race id line.
  EXPECT_EQ(test::FileBytes(dir / "SOKUDO" / "RACEID.txt"), "2026121305050302\r\n2026121305050301\r\n");
  // Three rows of 12 columns.
  EXPECT_EQ(ItemReader::FromFile(dir / "RACETHISWEEKNSYOSAI.dat").All().size(), 36u);
}

TEST_F(RaceListTest, EmptyWeekEmptiesTheWeekFiles) {
  // Old contents that the run must replace with empty files.
  WriteFileBytes(dir / "RACETHISWEEKN.dat", "old");
  WriteFileBytes(dir / "RACETHISWEEKNSYOSAI.dat", "old");
  ResetWeekFiles();
  WeekRaceList(st);
  LoadRaceSyosai(st);
  EXPECT_EQ(st.RaceCount, 0);
  EXPECT_TRUE(st.List1.empty());
  EXPECT_EQ(test::FileBytes(dir / "RACETHISWEEKN.dat"), "");
  EXPECT_EQ(test::FileBytes(dir / "RACETHISWEEKNSYOSAI.dat"), "");
  // The race id file is still created.
  EXPECT_TRUE(FileExists(dir / "SOKUDO" / "RACEID.txt"));
  st.KakuteiFlag = 1;
  // Results mode on an empty week lists nothing either.
  WeekRaceList(st);
  EXPECT_EQ(st.RaceCount, 0);
}

TEST_F(RaceListTest, DetailsTableHoldsEveryRaceOfALongWeek) {
  // 3 days × 4 venues × 12 races give 144 races; the last one, race 12 of venue 10 on 1214, fills
  // row 144.
  const char* days[] = {"1212", "1213", "1214"};
  for (const char* d : days)
    for (const char* jyo : {"05", "06", "09", "10"})
      for (int r = 1; r <= 12; ++r) st.Week.ra.push_back(Ra('2', d, jyo, (r < 10 ? "0" : "") + std::to_string(r)));
  WeekRaceList(st);
  LoadRaceSyosai(st);
  ASSERT_EQ(st.RaceCount, 144);
  EXPECT_EQ(st.RaceSyosai[144][0], "202612141012");
  EXPECT_EQ(st.RaceSyosai[97][0], st.RaceKeyList[97]);
}

}  // namespace
}  // namespace m8
