#include "sample/sampleweek.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/fsutil.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "common/testing/testsupport.h"
#include "jvlink/records.h"
#include "jvlink/standin.h"

namespace m8::jv {
namespace {

namespace fs = std::filesystem;

// Every record the stand-in serves for a data set or real-time key.
std::vector<std::string> Served(const fs::path& folder, const std::string& spec,
                                const std::string& key = "") {
  StandInJVLink jv(folder / "JVDATA");
  jv.JVInit("test");
  int reads = 0, downloads = 0;
  std::string ts;
  // An empty key opens the data set from kFromTimeAll with option 2; a key opens the real-time
  // spec for that race or date instead.
  int rc = key.empty() ? jv.JVOpen(spec, kFromTimeAll, 2, reads, downloads, ts)
                       : jv.JvLinkRealtimeOpen(spec, key);
  EXPECT_EQ(rc, 0) << spec << " " << key;
  std::vector<std::string> out;
  for (;;) {
    std::string buff, file;
    int size = kReadBufferSize;
    int r = jv.JVRead(buff, size, file);
    // kJvReadFileEnd marks only the end of one file, so reading goes on into the next; zero or any
    // negative code ends the loop.
    if (r == kJvReadFileEnd) continue;
    if (r <= 0) break;
    out.push_back(buff);
  }
  jv.JvLinkClose();
  return out;
}

// F copies a field's text and N reads its numeric value as an int, both through Get.
std::string F(std::string_view rec, Fld f) { return std::string(Get(rec, f)); }
int N(std::string_view rec, Fld f) { return static_cast<int>(NumericInt(Get(rec, f))); }

// All files under JVDATA with their bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (auto& e : fs::recursive_directory_iterator(folder / "JVDATA"))
    if (e.is_regular_file()) out[fs::relative(e.path(), folder).string()] = test::FileBytes(e.path());
  return out;
}

// The sample week of seed 1, before and after the races, written once per
// test program when first needed.
class SampleWeekTest : public ::testing::Test {
 protected:
  // Both folders are freed here when the suite ends, so every test of the suite shares the same
  // written weeks.
  static void TearDownTestSuite() {
    delete results_;
    delete week_;
    results_ = week_ = nullptr;
  }
  static const fs::path& Week() {
    if (!week_) {
      week_ = new test::TempDataDir();
      EXPECT_TRUE(WriteSampleWeek(week_->Path(), SampleOptions{}, &info_));
    }
    return week_->Path();
  }
  static const fs::path& Results() {
    // Calling Week first makes sure info_ is filled before a test compares it with resultsInfo_.
    Week();
    if (!results_) {
      results_ = new test::TempDataDir();
      SampleOptions opt;
      opt.results = true;
      EXPECT_TRUE(WriteSampleWeek(results_->Path(), opt, &resultsInfo_));
    }
    return results_->Path();
  }
  // Checks of the week before the races, run by one test (one week written).
  static void WeeklyRecordsAreWellFormedWithTheEdgeCases();
  static void RunnersHorsesJockeysAndRacesAgree();
  static void OddsAndRealTimeFiles();
  static test::TempDataDir* week_;
  static test::TempDataDir* results_;
  static SampleWeekInfo info_, resultsInfo_;
};
test::TempDataDir* SampleWeekTest::week_ = nullptr;
test::TempDataDir* SampleWeekTest::results_ = nullptr;
SampleWeekInfo SampleWeekTest::info_;
SampleWeekInfo SampleWeekTest::resultsInfo_;

void SampleWeekTest::WeeklyRecordsAreWellFormedWithTheEdgeCases() {
  auto recs = Served(Week(), kSpecWeekly);
  ASSERT_GT(recs.size(), 5000u);
  std::map<std::string, int> kinds;  // tag + kind -> count
  int unknown = 0;
  std::set<std::string> raKeys;
  bool duplicateRa = false;
  for (const auto& r : recs) {
    RecordType t = TypeOf(r);
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r.substr(r.size() - 2), "\r\n");
    // Records of unknown type are only counted; the download must contain at least one of them,
    // for the reader to skip.
    if (t == RecordType::Unknown) {
      ++unknown;
      continue;
    }
    ASSERT_EQ(r.size(), ReceivedLength(t)) << TagOf(t);
    // The key is the tag plus the kind byte at offset 2, e.g. "RA2" for this week's cards and
    // "RA7" for results.
    kinds[std::string(TagOf(t)) + r[2]]++;
    // Stored form: the same bytes (KS: the stored length).
    std::string stored = ToStored(t, r);
    // KS converts to kKSLength, and every other type must store exactly the bytes it was served
    // as.
    if (t == RecordType::KS) EXPECT_EQ(stored.size(), kKSLength);
    else EXPECT_EQ(stored, r);
    if (t == RecordType::RA) {
      // The kind byte is part of the key, so only a race delivered twice with the same kind counts
      // as a duplicate, and at least one such repeat is expected.
      std::string key = F(r, ra::Year) + F(r, ra::MonthDay) + r[2] + F(r, ra::JyoCD) + F(r, ra::RaceNum);
      if (!raKeys.insert(key).second) duplicateRa = true;
      EXPECT_TRUE(IsValidRaceId(RaceId(r)));
    }
  }
  EXPECT_GE(unknown, 1);
  EXPECT_TRUE(duplicateRa);
  EXPECT_GE(kinds["RA1"], 1);
  EXPECT_GE(kinds["SE1"], 1);
  EXPECT_GE(kinds["RA9"], 1);
  EXPECT_GE(kinds["UM9"], 1);
  EXPECT_EQ(kinds["RA2"], 72 + 1);  // the week's cards and one delivered twice
  EXPECT_GT(kinds["RA7"], 500);
  EXPECT_GT(kinds["SE7"], 3000);
  EXPECT_EQ(kinds["HR2"], 0);
  EXPECT_EQ(info_.raceIds.size(), 72u);
  EXPECT_EQ(info_.raceDates, (std::vector<std::string>{"20261219", "20261220"}));
  // The last RA records of the download are this week's races.
  std::string lastRa;
  // Only the last RA read is kept, and it must carry this week's first race date.
  for (const auto& r : recs)
    if (TypeOf(r) == RecordType::RA) lastRa = r;
  EXPECT_EQ(F(lastRa, ra::Year) + F(lastRa, ra::MonthDay), "20261219");
}

void SampleWeekTest::RunnersHorsesJockeysAndRacesAgree() {
  auto recs = Served(Week(), kSpecWeekly);
  std::map<std::string, std::string> um, raByRaceId;
  std::set<std::string> ks;
  std::map<std::string, int> runnersOfRace;
  std::vector<std::string> thisWeekSe, pastSe;
  for (const auto& r : recs) {
    switch (TypeOf(r)) {
      case RecordType::UM:
        // UM records of kind "9" are left out, so each runner must find a live UM record of its
        // horse.
        if (r[2] != '9') um[F(r, um::KettoNum)] = r;
        break;
      case RecordType::KS: ks.insert(F(r, ks::KisyuCode)); break;
      case RecordType::RA:
        // Cards of kind "2" and results of kind "7" are indexed by RaceId, so both this week's
        // runners and past runs resolve through this map.
        if (r[2] == '2' || r[2] == '7') raByRaceId[RaceId(r)] = r;
        break;
      case RecordType::SE:
        if (r[2] == '2') {
          thisWeekSe.push_back(r);
          runnersOfRace[RaceId(r)]++;
        } else if (r[2] == '7') {
          pastSe.push_back(r);
        }
        break;
      default: break;
    }
  }
  ASSERT_EQ(thisWeekSe.size(), info_.kettoNums.size());
  for (const auto& s : thisWeekSe) {
    std::string ketto = F(s, se::KettoNum);
    ASSERT_TRUE(IsValidKettoNum(ketto));
    ASSERT_EQ(um.count(ketto), 1u) << ketto;
    const std::string& u = um[ketto];
    EXPECT_EQ(F(u, um::Bamei), F(s, se::Bamei));
    EXPECT_TRUE(IsDigitKey(Get(u, um::HahaHanNum), 10));
    EXPECT_TRUE(IsDigitKey(Get(u, um::ChichiHanNum), 10));
    EXPECT_EQ(ks.count(F(s, se::KisyuCode)), 1u);
    int age = N(s, se::Barei);
    // The age is the race year 2026 minus the birth year taken from the first four digits of
    // BirthDate.
    EXPECT_EQ(age, 2026 - N(u, Fld{um::BirthDate.off, 4}));
    ASSERT_EQ(raByRaceId.count(RaceId(s)), 1u);
  }
  // Fields of 8 to 18 runners, distances and track codes of their course.
  for (const auto& id : info_.raceIds) {
    const std::string& r = raByRaceId[id];
    int n = runnersOfRace[id];
    EXPECT_GE(n, 8);
    EXPECT_LE(n, 18);
    // TorokuTosu must equal the number of kind "2" SE records seen for the race.
    EXPECT_EQ(N(r, ra::TorokuTosu), n);
  }
  // Past runs: realistic times of their race.
  int checked = 0;
  std::set<std::string> courseTracks;
  for (const auto& s : pastSe) {
    auto it = raByRaceId.find(RaceId(s));
    ASSERT_NE(it, raByRaceId.end());
    const std::string& r = it->second;
    EXPECT_GE(F(r, ra::Year), "2019");
    int kyori = N(r, ra::Kyori);
    EXPECT_GE(kyori, 1000);
    EXPECT_LE(kyori, 3600);
    std::string track = F(r, ra::TrackCD);
    courseTracks.insert(F(r, ra::JyoCD) + track + std::to_string(kyori));
    std::string t = F(s, se::SohaTime);
    // SohaTime is one digit of minutes followed by seconds in tenths: "1345" gives 600 + 345 = 945
    // tenths, that is 94.5 seconds.
    int tenths = 600 * (t[0] - '0') + std::stoi(t.substr(1));
    int a = N(s, se::HaronTimeL3);
    // Metres times 36 over tenths of a second gives km/h: 1600 m in 945 tenths is about 61. Agari
    // is the same speed over the last 600 m (200 m on hurdle tracks 51 to 59) from HaronTimeL3,
    // and pace is the speed over the rest of the race.
    double soha = kyori * 36.0 / tenths;
    bool hurdle = track >= "51" && track <= "59";
    int d = hurdle ? 200 : 600;
    double agari = d * 36.0 / a;
    double pace = (kyori - d) * 36.0 / (tenths - a);
    if (hurdle) {
      EXPECT_GT(soha, 48) << s;
      EXPECT_LT(soha, 58) << s;
    } else {
      EXPECT_GT(soha, 52) << s;
      EXPECT_LT(soha, 66) << s;
      EXPECT_GT(agari, 50) << s;
      EXPECT_LT(agari, 67) << s;
    }
    EXPECT_GT(pace, 45) << s;
    EXPECT_LT(pace, 70) << s;
    int pos = N(s, se::KakuteiJyuni);
    EXPECT_GE(pos, 1);
    EXPECT_LE(pos, N(r, ra::SyussoTosu));
    std::string diff = F(s, se::TimeDiff);
    // The winner's TimeDiff starts with '-', and every other placing's with '+'.
    EXPECT_EQ(diff[0], pos == 1 ? '-' : '+');
    EXPECT_GE(N(s, se::Odds), 10);
    EXPECT_GE(N(s, se::BaTaijyu), 380);
    EXPECT_GE(N(s, se::Futan), 480);
    ++checked;
  }
  EXPECT_GT(checked, 3000);
  // A course runs a distance on one kind of track.
  std::map<std::string, std::string> trackOf;
  for (const auto& k : courseTracks) {
    std::string course = k.substr(0, 2), track = k.substr(2, 2), dist = k.substr(4);
    // Track codes compare as strings: below "23" counts as turf, below "50" as dirt, and anything
    // else as hurdle. Each course, kind and distance must map to a single track code.
    char kind = track < "23" ? 'T' : track < "50" ? 'D' : 'H';
    std::string key = course + kind + dist;
    auto [it, fresh] = trackOf.emplace(key, track);
    EXPECT_EQ(it->second, track) << key;
  }
}

TEST_F(SampleWeekTest, ResultsPayoutsFollowTheFinishingOrder) {
  Results();
  // With results, the writer must report the same runners and races as before the races.
  EXPECT_EQ(resultsInfo_.kettoNums, info_.kettoNums);
  EXPECT_EQ(resultsInfo_.raceIds, info_.raceIds);
  auto recs = Served(Results(), kSpecWeekly);
  std::map<std::string, std::map<int, std::string>> seOf;  // race -> umaban -> SE
  std::map<std::string, std::string> hrOf;
  std::set<std::string> week(info_.raceIds.begin(), info_.raceIds.end());
  for (const auto& r : recs) {
    // Only this week's races are checked; records of past races are skipped.
    if (!week.count(RaceId(r))) continue;
    if (TypeOf(r) == RecordType::SE && r[2] == '7') seOf[RaceId(r)][N(r, se::Umaban)] = r;
    if (TypeOf(r) == RecordType::HR) hrOf[RaceId(r)] = r;
    // Apart from the cancelled race and kind "1" records, each RA of the week must be a result
    // ("7") or a cancellation ("9").
    if (TypeOf(r) == RecordType::RA && RaceId(r) != info_.cancelledRaceId && r[2] != '1') {
      EXPECT_TRUE(r[2] == '7' || r[2] == '9') << RaceId(r);
    }
    // After the races no race card is left, the cancelled race's included:
    // a single card would make the race view wait for real-time payouts.
    if (TypeOf(r) == RecordType::RA || TypeOf(r) == RecordType::SE) {
      EXPECT_NE(r[2], '2') << TagOf(TypeOf(r)) << " " << RaceId(r);
      if (RaceId(r) == info_.cancelledRaceId) EXPECT_TRUE(r[2] == '9' || r[2] == '1') << TagOf(TypeOf(r));
    }
  }
  // The 72 races less the cancelled one give 71 payout records.
  EXPECT_EQ(hrOf.size(), 71u);
  EXPECT_EQ(hrOf.count(info_.cancelledRaceId), 0u);
  for (const auto& [id, hr] : hrOf) {
    std::map<int, int> byPos;  // place -> umaban
    for (const auto& [u, s] : seOf[id])
      if (N(s, se::KakuteiJyuni) > 0) byPos[N(s, se::KakuteiJyuni)] = u;
    ASSERT_GE(byPos.size(), 3u);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", byPos[1]);
    EXPECT_EQ(F(hr, hr::PayTansyoUmaban), buf) << id;
    // Horse numbers are written as two digits, so a finish of 3, 11 and 7 gives the trifecta
    // "031107".
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", byPos[1], byPos[2], byPos[3]);
    EXPECT_EQ(F(hr, hr::PaySanrentanKumi), buf) << id;
    std::snprintf(buf, sizeof buf, "%02d%02d", byPos[1], byPos[2]);
    EXPECT_EQ(F(hr, hr::PayUmatanKumi), buf) << id;
    for (Fld f : {hr::PayTansyoPay, hr::PayFukusyoPay, hr::PayUmarenPay, hr::PayWidePay, hr::PayUmatanPay,
                  hr::PaySanrenpukuPay, hr::PaySanrentanPay})
      EXPECT_GE(N(hr, f), 100) << id;
    // The winner's odds pay its win ticket.
    EXPECT_EQ(N(hr, hr::PayTansyoPay), N(seOf[id][byPos[1]], se::Odds) * 10) << id;
  }
  // The scratched runner: no placing, a refund.
  const auto& s = seOf[info_.scratchedRaceId][info_.scratchedUmaban];
  EXPECT_EQ(F(s, se::IJyoCD), "1");
  EXPECT_EQ(N(s, se::KakuteiJyuni), 0);
  const auto& hr = hrOf[info_.scratchedRaceId];
  // The refund flag sits in the HenkanUma entry at the horse number minus one.
  EXPECT_EQ(F(hr, Nth(hr::HenkanUma, hr::HenkanUmaGroup, info_.scratchedUmaban - 1)), "1");
}

void SampleWeekTest::OddsAndRealTimeFiles() {
  auto odds = Served(Week(), kSpecOdds);
  // There are five odds record types for each of the 72 races.
  ASSERT_EQ(odds.size(), 72u * 5);
  std::map<std::string, int> perType;
  for (const auto& r : odds) {
    RecordType t = TypeOf(r);
    ASSERT_NE(t, RecordType::Unknown);
    EXPECT_EQ(r.size(), ReceivedLength(t));
    perType[TagOf(t)]++;
  }
  EXPECT_EQ(perType, (std::map<std::string, int>{{"O1", 72}, {"O2", 72}, {"O4", 72}, {"O5", 72}, {"O6", 72}}));
  // Real-time odds: five records per race, none for the cancelled race.
  for (const auto& id : info_.raceIds) {
    fs::path f = Week() / "JVDATA" / kSpecRealtimeOdds / (id + ".txt");
    EXPECT_EQ(fs::exists(f), id != info_.cancelledRaceId) << id;
  }
  auto rt = Served(Week(), kSpecRealtimeOdds, info_.scratchedRaceId);
  ASSERT_EQ(rt.size(), 5u);
  const std::string& o1 = rt[0];
  ASSERT_EQ(TypeOf(o1), RecordType::O1);
  // The scratched runner's win odds read "----" instead of a number.
  EXPECT_EQ(F(o1, Nth(o1::OddsTansyoInfoOdds, o1::OddsTansyoInfoGroup, info_.scratchedUmaban - 1)), "----");
  // Real-time results of a date: the cancelled race and the scratched runner
  // with kind "9", results and payouts of the other races.
  std::string cancelDate = info_.cancelledRaceId.substr(0, 8);
  auto day = Served(Week(), kSpecRealtimeResults, cancelDate);
  int ra9 = 0, hrCount = 0;
  for (const auto& r : day) {
    if (TypeOf(r) == RecordType::RA && r[2] == '9') {
      ++ra9;
      EXPECT_EQ(RaceId(r), info_.cancelledRaceId);
    }
    if (TypeOf(r) == RecordType::HR) ++hrCount;
  }
  EXPECT_EQ(ra9, 1);
  // The cancellation date yields 35 HR records, since the cancelled race has none.
  EXPECT_EQ(hrCount, 35);
  auto day2 = Served(Week(), kSpecRealtimeResults, info_.scratchedRaceId.substr(0, 8));
  int se9 = 0;
  for (const auto& r : day2)
    if (TypeOf(r) == RecordType::SE && r[2] == '9') {
      ++se9;
      EXPECT_EQ(RaceId(r), info_.scratchedRaceId);
      EXPECT_EQ(N(r, se::Umaban), info_.scratchedUmaban);
    }
  EXPECT_EQ(se9, 1);
}

TEST_F(SampleWeekTest, WeekBeforeTheRaces) {
  WeeklyRecordsAreWellFormedWithTheEdgeCases();
  RunnersHorsesJockeysAndRacesAgree();
  OddsAndRealTimeFiles();
}

TEST(SampleWeek, SameSeedSameBytesOtherSeedOtherWeek) {
  test::TempDataDir a, c;
  ASSERT_TRUE(WriteSampleWeek(a.Path(), SampleOptions{}));
  SampleOptions other;
  other.seed = 2;
  ASSERT_TRUE(WriteSampleWeek(c.Path(), other));
  auto sa = Snapshot(a.Path());
  EXPECT_GT(sa.size(), 100u);
  auto sc = Snapshot(c.Path());
  // A different seed must give a different UM file.
  EXPECT_NE(sa["JVDATA/TOKURACETCVNRCVN/2UM.txt"], sc["JVDATA/TOKURACETCVNRCVN/2UM.txt"]);
  // The same seed again, over the other week: the same bytes, and nothing
  // of the other week is left.
  ASSERT_TRUE(WriteSampleWeek(c.Path(), SampleOptions{}));
  // Equality with sa holds only because the sub-folders are emptied before writing: any file left
  // from seed 2's week would be an extra entry in the snapshot.
  EXPECT_TRUE(Snapshot(c.Path()) == sa);
}

}  // namespace
}  // namespace m8::jv
