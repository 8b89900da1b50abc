/*
 * Exercises the real-time fetches and the update they feed. The odds panel requests each race of
 * RATHISWEEKNNEW under 0B30, newest first, and writes the O2, O4, O5 and O6 RIALTIME files. The
 * results fetch requests dates from SokuhoDateList under 0B12 and appends RA, SE and HR records.
 * UpdateRaceKouzouSlot0 then patches per-race structure records from SERIALTIME and O1RIALTIME.
 * Most tests run against the FakeJVLink and check its call log; one uses a component that answers
 * every read with -1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acquire/realtime_odds.h"
#include "acquire/realtime_results.h"
#include "acquire/tests/structure_records.h"
#include "common/datapath.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/numtext.h"
#include "common/testing/testsupport.h"
#include "jvlink/fakejvlink.h"
#include "jvlink/records.h"

using namespace m8;
using m8::test::Race;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Spreads race indexes over days of 12 races each. For example, i=13 gives nichiji 02 race 01, and
// i=40 gives nichiji 04 race 04, since 39/12+1 is 4 and 39%12+1 is 4.
Race NthRace(int i) {
  Race r;
  r.nichiji = ZeroPad((i - 1) / 12 + 1, 2);
  r.raceNum = ZeroPad((i - 1) % 12 + 1, 2);
  return r;
}

// Concatenates the race fields in the order the requests expect: year, month-day, course, kaiji,
// nichiji, race number.
std::string IdOf(const Race& r) { return r.year + r.monthDay + r.jyo + r.kaiji + r.nichiji + r.raceNum; }

void WriteRaces(const char* file, int n) {
  std::vector<std::string> recs;
  for (int i = 1; i <= n; ++i) recs.push_back(test::RA(NthRace(i)));
  ASSERT_TRUE(WriteRecordsAtomic(DataFile(file), recs, jv::kRALength));
}

// rfind with position 0 matches only at the start, so this keeps the calls that begin with the
// prefix.
std::vector<std::string> CallsStartingWith(const jv::FakeJVLink& f, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& c : f.calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

// A blank record of the tag and length with the race written in. Byte 50 carries the fill so that
// records of different races can be told apart, as r1o2 does with '7'.
std::string Odds(const char* tag, std::size_t len, const Race& race, char fill = '1') {
  std::string r = test::Blank(len, tag);
  test::PutRace(r, race);
  r[50] = fill;
  return r;
}

}  // namespace

// The loop stops after 97 races. With n=200 the requests run from race 200 down to 104; with n=30
// all 30 are requested. Each request gets its own JVInit and JvLinkClose.
TEST(RealtimeOdds, RequestsTheLast97RacesNewestFirst) {
  for (int n : {30, 200}) {
    test::TempDataDir dir;
    test::RecordingHost host;
    jv::FakeJVLinkScope scope;
    WriteRaces("RATHISWEEKNNEW.dat", n);
    auto panel = ShowSokuhoPanel(host);
    ASSERT_TRUE(panel);
    panel->FetchSokuhoOdds(host);

    std::vector<std::string> expected;
    for (int i = n; i >= 1 && i >= n - 96; --i) expected.push_back("JvLinkRealtimeOpen(0B30," + IdOf(NthRace(i)) + ")");
    EXPECT_EQ(CallsStartingWith(scope.fake(), "JvLinkRealtimeOpen"), expected) << n;
    EXPECT_EQ(scope.fake().CountCalls("JVInit(" + jv::JvInitSid() + ")"), static_cast<int>(expected.size()));
    EXPECT_EQ(scope.fake().CountCalls("JvLinkClose"), static_cast<int>(expected.size()));
    EXPECT_EQ(panel->Text1(), "速報オッズ取得完了");
  }
}

// Race 2 is served all six odds tags, including an O3 of length 100. Race 1 is served a single O2.
// Since race 2 is requested first, its O2 line comes before race 1's.
TEST(RealtimeOdds, WritesO2ToO6LinesOnlyFromReadsThatReturnedARecord) {
  test::TempDataDir dir;
  test::RecordingHost host;
  jv::FakeJVLinkScope scope;
  WriteRaces("RATHISWEEKNNEW.dat", 2);
  const Race r1 = NthRace(1), r2 = NthRace(2);
  const std::string o1 = Odds("O1", jv::kO1Length, r2), o2 = Odds("O2", jv::kO2Length, r2),
                    o3 = Odds("O3", 100, r2), o4 = Odds("O4", jv::kO4Length, r2), o5 = Odds("O5", jv::kO5Length, r2),
                    o6 = Odds("O6", jv::kO6Length, r2);
  scope.fake().SetRealtime("0B30", IdOf(r2), {o1, o2, o3, o4, o5, o6});
  const std::string r1o2 = Odds("O2", jv::kO2Length, r1, '7');
  scope.fake().SetRealtime("0B30", IdOf(r1), {r1o2});

  // Leftovers of an earlier fetch are dropped.
  ASSERT_TRUE(WriteFileBytes(dir / "O4RIALTIME.dat", "old"));
  auto panel = ShowSokuhoPanel(host);
  panel->FetchSokuhoOdds(host);
  // Six reads per race: O1..O6 of race 2, one line each of O2, O4, O5, O6.
  EXPECT_EQ(test::FileBytes(dir / "O2RIALTIME.dat"), o2 + r1o2);
  EXPECT_EQ(test::FileBytes(dir / "O4RIALTIME.dat"), o4);
  EXPECT_EQ(test::FileBytes(dir / "O5RIALTIME.dat"), o5);
  EXPECT_EQ(test::FileBytes(dir / "O6RIALTIME.dat"), o6);

  // A read error between two records: the buffer still holds the record
  // before, which is not written a second time.
  scope.fake().calls.clear();
  scope.fake().recordsServed = 0;
  scope.fake().readErrorCode = -502;
  scope.fake().readErrorAt = 3;
  // The second fetch rewrites each file rather than appending to it: O2 ends with the same two
  // records, not four.
  panel->FetchSokuhoOdds(host);
  EXPECT_EQ(test::FileBytes(dir / "O2RIALTIME.dat"), o2 + r1o2);
  EXPECT_EQ(test::FileBytes(dir / "O4RIALTIME.dat"), o4);
  EXPECT_EQ(test::FileBytes(dir / "O5RIALTIME.dat"), o5);
  // The sixth read was the error's: O6 was not reached.
  EXPECT_EQ(test::FileBytes(dir / "O6RIALTIME.dat"), "");
}

// The race with course "/." is never requested, while race 2 still is even though JVInit returns
// -101. The settings call fails with -1 and adds its own message after the JVInit one.
TEST(RealtimeOdds, InvalidRaceIdIsNotRequestedAndSettingsFailureIsShown) {
  test::TempDataDir dir;
  test::RecordingHost host;
  jv::FakeJVLinkScope scope;
  Race bad = NthRace(1);
  bad.jyo = "/.";
  ASSERT_TRUE(WriteRecordsAtomic(DataFile("RATHISWEEKNNEW.dat"), {test::RA(bad), test::RA(NthRace(2))}, jv::kRALength));
  scope.fake().initResult = -101;
  scope.fake().settingsResult = -1;
  auto panel = ShowSokuhoPanel(host);
  panel->FetchSokuhoOdds(host);
  EXPECT_THAT(CallsStartingWith(scope.fake(), "JvLinkRealtimeOpen"),
              ElementsAre("JvLinkRealtimeOpen(0B30," + IdOf(NthRace(2)) + ")"));
  panel->ShowJVLinkSettings(host);
  EXPECT_THAT(host.messages, ElementsAre("JVInitエラー。RC=-101", "エラーのためJV-Linkの設定に失敗しました。"));
  // The panel exists once: a second press only raises it.
  host.openForms.push_back("MZLP2RIALTIME");
  EXPECT_EQ(ShowSokuhoPanel(host), nullptr);
}

// The list has six slots and slot 0 stays empty in every case here. The dates, prefixed with the
// record's year, fill slots 1 onward from the newest date, at most three of them. An empty RA file
// gives six empty slots.
TEST(RealtimeResults, DateListHoldsTheNewestDatesNewestFirst) {
  test::TempDataDir dir;
  auto write = [](const std::vector<std::string>& dates) {
    std::vector<std::string> recs;
    for (const auto& d : dates) {
      Race r;
      r.monthDay = d;
      recs.push_back(test::RA(r));
    }
    ASSERT_TRUE(WriteRecordsAtomic(DataFile("RATHISWEEKNNEW.dat"), recs, jv::kRALength));
  };
  EXPECT_THAT(SokuhoDateList(), ElementsAre("", "", "", "", "", ""));
  std::vector<std::string> twoDays(36, "1212");
  twoDays.insert(twoDays.end(), 36, "1213");
  write(twoDays);
  EXPECT_THAT(SokuhoDateList(), ElementsAre("", "20261213", "20261212", "", "", ""));
  // The newest date with a single record is requested too.
  write({"1205", "1212", "1212", "1213"});
  EXPECT_THAT(SokuhoDateList(), ElementsAre("", "20261213", "20261212", "20261205", "", ""));
  write({"1213"});
  EXPECT_THAT(SokuhoDateList(), ElementsAre("", "20261213", "", "", "", ""));
  // Four dates: the scan stops at the third.
  write({"1128", "1129", "1205", "1206"});
  EXPECT_THAT(SokuhoDateList(), ElementsAre("", "20261206", "20261205", "20261129", "", ""));
}

// 36 records of the default race make 20261212 the only date, in slot 1. Its 0B12 answer holds RA
// (kind 9), SE, O1 and HR. The O1 lands in none of the three files, and the RA is kept even though
// it is kind 9.
TEST(RealtimeResults, FetchAppendsRaSeHrRecordsAndEndsEveryRequest) {
  test::TempDataDir dir;
  test::RecordingHost host;
  jv::FakeJVLinkScope scope;
  std::vector<std::string> week(36, test::RA(Race{}));
  ASSERT_TRUE(WriteRecordsAtomic(DataFile("RATHISWEEKNNEW.dat"), week, jv::kRALength));
  Race cancelled;
  cancelled.kind = "9";
  const std::string ra = test::RA(cancelled, "rt"), se = test::SE(cancelled, "03", "2020100003");
  std::string hr = test::Blank(jv::kHRLength, "HR");
  test::PutRace(hr, Race{});
  std::string o1 = Odds("O1", jv::kO1Length, Race{});
  scope.fake().SetRealtime("0B12", "20261212", {ra, se, o1, hr});
  scope.fake().endCode = -203;

  FetchSokuhoResults(scope.fake(), "SID", host);
  FetchSokuhoResults(scope.fake(), "SID", host);
  // Appended at count + 1 by both fetches.
  EXPECT_EQ(test::FileBytes(dir / "RARIALTIME.dat"), ra + ra);
  EXPECT_EQ(test::FileBytes(dir / "SERIALTIME.dat"), se + se);
  EXPECT_EQ(test::FileBytes(dir / "HRRIALTIME.dat"), hr + hr);
  // Five requests per fetch; the empty slots are requested with an empty key.
  EXPECT_THAT(CallsStartingWith(scope.fake(), "JvLinkRealtimeOpen"),
              ElementsAreArray(std::vector<std::string>{
                  "JvLinkRealtimeOpen(0B12,20261212)", "JvLinkRealtimeOpen(0B12,)", "JvLinkRealtimeOpen(0B12,)",
                  "JvLinkRealtimeOpen(0B12,)", "JvLinkRealtimeOpen(0B12,)", "JvLinkRealtimeOpen(0B12,20261212)",
                  "JvLinkRealtimeOpen(0B12,)", "JvLinkRealtimeOpen(0B12,)", "JvLinkRealtimeOpen(0B12,)",
                  "JvLinkRealtimeOpen(0B12,)"}));
  EXPECT_EQ(scope.fake().CountCalls("JvLinkClose"), 10);
  // Each of the ten requests, empty keys included, is opened with its own JVInit under the given
  // sid and closed.
  EXPECT_EQ(scope.fake().CountCalls("JVInit(SID)"), 10);
}

namespace {
// A component that answers every read with "read again".
class ReadAgainForever : public jv::JVLink {
 public:
  int reads = 0;
  int JVInit(const std::string&) override { return 0; }
  int JVOpen(const std::string&, const std::string&, int, int&, int&, std::string&) override { return 0; }
  int JvLinkStatus() override { return 0; }
  int JVRead(std::string&, int&, std::string&) override {
    ++reads;
    return -1;
  }
  int JvLinkClose() override { return 0; }
  int JvLinkSettings() override { return 0; }
  int JvLinkRealtimeOpen(const std::string&, const std::string&) override { return 0; }
  int JvLinkCancel() override { return 0; }
  int JvLinkFileDelete(const std::string&) override { return 0; }
};
}  // namespace

// The -1 reads stop after kMaxReadsPerRequest per request, five requests in all. With the open
// failing, the first read of each request ends it, giving five reads.
TEST(RealtimeResults, PersistentErrorsEndTheRequest) {
  test::TempDataDir dir;
  test::RecordingHost host;
  ReadAgainForever forever;
  FetchSokuhoResults(forever, "SID", host);
  EXPECT_EQ(forever.reads, 5 * kMaxReadsPerRequest);

  // Any other result of 0 or below ends the request at once.
  jv::FakeJVLinkScope scope;
  scope.fake().realtimeOpenResult = -1;  // nothing opened: reads return -203
  FetchSokuhoResults(scope.fake(), "SID", host);
  EXPECT_EQ(scope.fake().CountCalls("JVRead"), 5);
  // The three files exist even when nothing came.
  for (const char* f : {"RARIALTIME.dat", "SERIALTIME.dat", "HRRIALTIME.dat"}) EXPECT_TRUE(FileExists(dir / f)) << f;
}

namespace {
// A runner structure record of the given horse number with a recognisable
// fill in every byte the update must leave alone.
std::string RaceKouzou(int umaban) {
  // A structure record is 24022 bytes ending in CR LF. Horse n's record is filled with the letter
  // 'a'+n, so any byte the update changes stands out against the fill.
  std::string rec(24022, static_cast<char>('a' + umaban));
  rec[24020] = '\r';
  rec[24021] = '\n';
  return rec;
}
void PutAt(std::string& rec, std::size_t off, std::string_view v) { rec.replace(off, v.size(), v); }
}  // namespace

TEST(RealtimeResults, Slot0UpdateWritesOnlyExistingRecords) {
  test::TempDataDir dir;
  std::filesystem::create_directories(dir / "RACE");
  // The file name is year, month-day, course 05 and race 01, and the file holds the records of
  // horses 1 to 3 in order.
  const std::string raceFile = (dir / "RACE/202612120501.dat").string();
  const std::string original = RaceKouzou(1) + RaceKouzou(2) + RaceKouzou(3);
  ASSERT_TRUE(WriteFileBytes(raceFile, original));

  auto runner = [](std::string umaban, std::string nyusen, std::string time, std::string ninki, std::string odds,
                   std::string l3, std::string raceNum = "01") {
    Race r;
    r.kind = "7";
    r.raceNum = raceNum;
    auto se = test::SE(r, umaban, "2020100001");
    test::Put(se, jv::se::NyusenJyuni, nyusen);
    test::Put(se, jv::se::SohaTime, time);
    test::Put(se, jv::se::Ninki, ninki);
    test::Put(se, jv::se::Odds, odds);
    test::Put(se, jv::se::HaronTimeL3, l3);
    return se;
  };
  ASSERT_TRUE(WriteRecordsAtomic(DataFile("SERIALTIME.dat"),
                                 {runner("02", "05", "1351", "04", "0123", "345"),
                                  runner("02", "01", "1349", "02", "0045", "338"),  // later: stands
                                  runner("03", "02", "1350", "01", "0021", "340"),
                                  runner("00", "03", "9999", "09", "9999", "999"),  // no horse number
                                  runner("07", "03", "9999", "09", "9999", "999"),  // no such record
                                  runner("01", "01", "1400", "01", "0010", "350", "02")},  // no race file
                                 jv::kSELength));
  // O1: popularity and odds of horse 3; horse numbers 00 and blank change nothing.
  std::string o1 = test::Blank(jv::kO1Length, "O1");
  test::PutRace(o1, Race{});
  // O1 entries are 8 bytes: horse number, four-digit odds, two-digit popularity. Horse 03 gets
  // odds 0077 and popularity 05; the entries for 00 and blank are skipped.
  PutAt(o1, 43, "03" "0077" "05");
  PutAt(o1, 51, "00" "0001" "01");
  PutAt(o1, 59, "  " "0002" "02");
  ASSERT_TRUE(WriteFileBytes(dir / "O1RIALTIME.dat", o1));

  UpdateRaceKouzouSlot0();

  // Horse 2 takes every field from its later SE row. Horse 3 takes finish, time and last three
  // furlongs from SE, but popularity 05 and odds 0077 from O1 in place of 01 and 0021. Horse 1 has
  // no SE row and is left untouched.
  std::string expected = original;
  const std::size_t r2 = 24022, r3 = 2 * 24022;
  PutAt(expected, r2 + 2961, "01");
  PutAt(expected, r2 + 3221, "1349");
  PutAt(expected, r2 + 3481, "02");
  PutAt(expected, r2 + 3611, "0045");
  PutAt(expected, r2 + 3871, "338");
  PutAt(expected, r3 + 2961, "02");
  PutAt(expected, r3 + 3221, "1350");
  PutAt(expected, r3 + 3481, "05");
  PutAt(expected, r3 + 3611, "0077");
  PutAt(expected, r3 + 3871, "340");
  EXPECT_EQ(test::FileBytes(raceFile), expected);
  // The race 02 runner has no race file, and none is created for it.
  EXPECT_FALSE(FileExists(dir / "RACE/202612120502.dat"));
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "RACE")) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);
}

TEST(RealtimeResults, FormFetchesWinOddsFromTheRawRaFileAndUpdatesSlot0) {
  test::TempDataDir dir;
  test::RecordingHost host;
  jv::FakeJVLinkScope scope;
  // Raw RA file: 40 records, all requested, newest first.
  WriteRaces("RATHISWEEKN.dat", 40);
  std::filesystem::create_directories(dir / "RACE");
  const Race race = NthRace(40);
  // The race file key here is year, month-day, course and race number, matching the RACE file
  // names.
  const std::string key = race.year + race.monthDay + race.jyo + race.raceNum;
  ASSERT_TRUE(WriteFileBytes(dir / "RACE" / (key + ".dat"), RaceKouzou(1)));
  std::string o1 = test::Blank(jv::kO1Length, "O1");
  test::PutRace(o1, race);
  // Horse 01, odds 0150, popularity 03, which the update writes at offsets 3611 and 3481 of horse
  // 1's record.
  PutAt(o1, 43, "01" "0150" "03");
  const std::string o2 = Odds("O2", jv::kO2Length, race);
  scope.fake().SetRealtime("0B30", IdOf(race), {o2, o1});
  // The old line is replaced: the O1 file afterwards holds only the served O1, and the O2 served
  // beside it goes elsewhere.
  ASSERT_TRUE(WriteFileBytes(dir / "O1RIALTIME.dat", "old line\r\n"));

  auto panel = ShowSokuhoPanel(host);
  panel->RunSokuhoResults(host);
  EXPECT_EQ(panel->Text1(), "速報払戻等取得及び処理完了");
  ASSERT_EQ(host.forms.size(), 2u);
  EXPECT_EQ(host.forms[1]->FormName(), "MZLHRRIALTIME");

  const auto opens = CallsStartingWith(scope.fake(), "JvLinkRealtimeOpen(0B30");
  ASSERT_EQ(opens.size(), 40u);
  EXPECT_EQ(opens.front(), "JvLinkRealtimeOpen(0B30," + IdOf(NthRace(40)) + ")");
  EXPECT_EQ(opens.back(), "JvLinkRealtimeOpen(0B30," + IdOf(NthRace(1)) + ")");
  EXPECT_EQ(test::FileBytes(dir / "O1RIALTIME.dat"), o1);
  const std::string rec = test::FileBytes(dir / "RACE" / (key + ".dat"));
  EXPECT_EQ(rec.substr(3481, 2), "03");
  EXPECT_EQ(rec.substr(3611, 4), "0150");

  // While the results form is open, a press only raises it.
  host.openForms.push_back("MZLHRRIALTIME");
  scope.fake().calls.clear();
  panel->RunSokuhoResults(host);
  EXPECT_TRUE(scope.fake().calls.empty());
  EXPECT_EQ(host.forms.size(), 2u);
}
