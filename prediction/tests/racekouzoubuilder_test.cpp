/*
 * Checks how race structure records are built for a week's races. FillRaceKouzouRecord copies a
 * horse's extended past-run records into one record's slot tables, newest first, taking single
 * fields from the newest run. SeedRaceKouzou writes one record per horse number into each race
 * file from the week's SE records; FillRaceKouzou then fills each seeded record from the horse's
 * extended file and sets the race's weather and going text. BuildRaceKouzou does both in one pass,
 * and PrepareWeekRaces runs the whole preparation from the week files.
 */
#include "prediction/racekouzoubuilder.h"

#include <gtest/gtest.h>

#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "extended/kakudai.h"
#include "jvlink/records.h"
#include "prediction/racekouzou.h"
#include "prediction/racelist.h"
#include "prediction/state.h"
#include "prediction/weekprep.h"
#include "sample/samplecodes.h"

namespace m8 {
namespace {

std::string Se(const std::string& key, const std::string& umaban, const std::string& ketto,
               const std::string& bamei) {
  // Space-filled with CR LF at its end; year, date, course and race come from the 12-digit key,
  // while kaiji, nichiji and wakuban are fixed.
  std::string r(jv::kSELength, ' ');
  r.replace(jv::kSELength - 2, 2, "\r\n");
  auto put = [&](jv::Fld f, std::string_view v) { PutField(r, f.off, f.len, v); };
  put(jv::head::RecordSpec, "SE");
  put(jv::se::DataKubun, "2");
  put(jv::se::Year, key.substr(0, 4));
  put(jv::se::MonthDay, key.substr(4, 4));
  put(jv::se::JyoCD, key.substr(8, 2));
  put(jv::se::Kaiji, "05");
  put(jv::se::Nichiji, "03");
  put(jv::se::RaceNum, key.substr(10, 2));
  put(jv::se::Wakuban, "3");
  put(jv::se::Umaban, umaban);
  put(jv::se::KettoNum, ketto);
  put(jv::se::Bamei, bamei);
  return r;
}

// An extended record of run k of a horse: every text field marks k, the
// floats carry 1000 k + value number.
std::string Ex(int k, const std::string& yyyymm = "202612", const std::string& track = "17") {
  namespace kk = ex::kk;
  std::string r(ex::kKakudaiLength, '\0');
  auto put = [&](ex::Fld f, std::string_view v) { PutField(r, f.off, f.len, v); };
  // k below 10 gets a leading zero, so runs 1 to 9 mark their texts with 01 to 09.
  const std::string kk2 = (k < 10 ? "0" : "") + std::to_string(k % 100);
  put(kk::Year, yyyymm.substr(0, 4));
  put(kk::MonthDay, yyyymm.substr(4, 2) + "01");
  put(kk::JyoCD, "05");
  put(kk::Kaiji, "01");
  put(kk::Nichiji, "02");
  put(kk::RaceNum, kk2);
  put(kk::Wakuban, "4");
  put(kk::Umaban, kk2);
  put(kk::KettoNum, "2022100001");
  put(kk::KisyuRyakusyo, "J" + kk2);
  put(kk::Kyori, "1600");
  put(kk::TrackCD, track);
  put(kk::TorokuTosu, "16");
  put(kk::NyusenJyuni, kk2);
  put(kk::KakuteiJyuni, kk2);
  put(kk::SohaTime, "1345");
  put(kk::Ninki, kk2);
  put(kk::Odds, "0123");
  put(kk::HaronTimeL3, "345");
  put(kk::ChokyosiRyakusyo, "T" + kk2);
  put(kk::TenkoCD, "2");
  put(kk::SibaBabaCD, "1");
  put(kk::DirtBabaCD, "4");
  put(kk::BirthYear, "2022");
  // 72 characters, while the built record is expected to hold only the 70 B.
  put(kk::BreederName, std::string(70, 'B') + "XY");
  put(kk::SireName, "SIRE" + kk2);
  put(kk::SexCD, "2");
  put(kk::HassoTime, "1540");
  put(kk::Futan, "550");
  put(kk::BaTaijyu, "480");
  put(kk::ZogenFugo, "+");
  put(kk::ZogenSa, "004");
  put(kk::IJyoCD, "0");
  for (int n = 1; n <= 5; ++n) put(kk::SampleCount(n), "000000" + std::to_string(n));  // entries 7..11
  // Value v of run k is 1000 k + v, so a read value names both: 3099 is value 99 of run 3.
  for (int v = 0; v < ex::kFloatCount; ++v) PutFloatLE(r, kk::FloatOffset(v), 1000.0f * k + v);
  r.replace(ex::kKakudaiLength - 2, 2, "\r\n");
  return r;
}

void WriteEx(const std::string& ketto, const std::vector<std::string>& recs) {
  // An empty list writes an empty file, which the fill leaves like a horse with no runs.
  std::filesystem::create_directories(ExtendedRecordPath(ketto).parent_path());
  std::string all;
  for (const auto& r : recs) all += r;
  WriteFileBytes(ExtendedRecordPath(ketto), all);
}

TEST(RaceKouzouFill, SlotsNewestFirstWithSinglesFromTheNewest) {
  const std::vector<std::string> ex = {Ex(1), Ex(2), Ex(3)};
  std::string rec = SeedRecord(Se("202612130511", "07", "2022100001", "SEEDNAME"));
  // Three runs fill three slots; the seed record from Se supplies this race's name.
  EXPECT_EQ(FillRaceKouzouRecord(rec, ex), 3u);
  ASSERT_EQ(rec.size(), rk::kRaceKouzouLength);
  for (std::size_t s = 0; s < 3; ++s) {
    const int k = 3 - static_cast<int>(s);  // slot s holds record n - s
    const std::string kk2 = "0" + std::to_string(k);
    EXPECT_EQ(rk::GetSlot(rec, rk::SlotRaceId, s), "20261201050102" + kk2);
    EXPECT_EQ(rk::GetSlot(rec, rk::Umaban, s), kk2);
    // Short texts come back space-padded to the slot width, 8 for jockey and trainer.
    EXPECT_EQ(rk::GetSlot(rec, rk::KisyuRyakusyo, s), "J" + kk2 + "     ");
    EXPECT_EQ(rk::GetSlot(rec, rk::ChokyosiRyakusyo, s), "T" + kk2 + "     ");
    EXPECT_EQ(rk::GetSlot(rec, rk::NyusenJyuni, s), kk2);
    EXPECT_EQ(rk::GetSlot(rec, rk::TenkoCD, s) + rk::GetSlot(rec, rk::SibaBabaCD, s) +
                  rk::GetSlot(rec, rk::DirtBabaCD, s),
              "214");
    // The agari weights take extended values from 0, the 24 pace weights values 31 to 54 and the
    // 20 speeds values 93 to 112.
    EXPECT_EQ(rk::AgariWeight(rec, s, 5), 1000.0f * k + 5);
    EXPECT_EQ(rk::PaceWeight(rec, s, 0), 1000.0f * k + 31);
    EXPECT_EQ(rk::PaceWeight(rec, s, 23), 1000.0f * k + 54);
    EXPECT_EQ(rk::Sokudo(rec, s, 0), 1000.0f * k + 93);
    EXPECT_EQ(rk::Sokudo(rec, s, 19), 1000.0f * k + 112);
  }
  // The ranking speed of slot 0 is the newest record's value 99.
  EXPECT_EQ(rk::Sokudo(rec, 0, rk::sokudo::GoseiSokudo), 3099.0f);
  // Slots past the records stay zero.
  EXPECT_EQ(rk::GetSlot(rec, rk::SlotRaceId, 3), std::string(16, '\0'));
  EXPECT_EQ(rk::Sokudo(rec, 3, 0), 0.0f);
  EXPECT_EQ(rk::GetSlot(rec, rk::KettoNum, 64), std::string(10, '\0'));
  // Single fields of this race; Bamei keeps the seeded name.
  EXPECT_EQ(rk::Get(rec, rk::Bamei), PadRight("SEEDNAME", 36));
  // The XY past 70 characters do not arrive.
  EXPECT_EQ(rk::Get(rec, rk::BreederName), std::string(70, 'B'));
  // The sire name comes from the newest run, 03, padded to 36.
  EXPECT_EQ(rk::Get(rec, rk::SireBamei), PadRight("SIRE03", 36));
  // Nothing fills the dam-sire name, so it stays zero.
  EXPECT_EQ(rk::Get(rec, rk::DamSireBamei), std::string(36, '\0'));
  // Age 04 = 2026 - 2022 from the newest run.
  EXPECT_EQ(rk::Get(rec, rk::Barei), "04");
  EXPECT_EQ(rk::Get(rec, rk::SexCD) + rk::Get(rec, rk::HassoTime) + rk::Get(rec, rk::Futan) +
                rk::Get(rec, rk::BaTaijyu) + rk::Get(rec, rk::ZogenFugo) + rk::Get(rec, rk::ZogenSa) +
                rk::Get(rec, rk::IJyoCD),
            "21540550480+0040");
  // Counts of factors 6, 19, 20, 21, 18: extended entries 7, 9, 10, 11, 8.
  const char* counts[5] = {"0000001", "0000003", "0000004", "0000005", "0000002"};
  for (std::size_t c = 0; c < 5; ++c) EXPECT_EQ(rk::Get(rec, rk::SampleCount(c)), counts[c]) << c;
  // The residual mean is left zero, followed by the record's CR LF.
  EXPECT_EQ(rk::ZansaHeikin(rec), 0.0f);
  EXPECT_EQ(rec.substr(rk::kZansaHeikin), std::string(4, '\0') + "\r\n");
}

TEST(RaceKouzouFill, StopRules) {
  // 100 records: slots 0..64 hold records 100..36.
  std::vector<std::string> ex;
  for (int k = 1; k <= 100; ++k) ex.push_back(Ex(k));
  std::string rec = rk::EmptyRecord();
  // The count returned is the number of slots filled.
  EXPECT_EQ(FillRaceKouzouRecord(rec, ex), 65u);
  EXPECT_EQ(rk::Sokudo(rec, 0, 0), 100093.0f);
  EXPECT_EQ(rk::Sokudo(rec, 64, 0), 36093.0f);
  EXPECT_EQ(rk::Sokudo(rec, 65, 0), 0.0f);  // float slots 65..69 stay zero

  // A run of December 2010 stops the fill; January 2011 is used.
  rec = rk::EmptyRecord();
  EXPECT_EQ(FillRaceKouzouRecord(rec, {Ex(1, "201012")}), 0u);
  // A stop at the newest run leaves the record unchanged.
  EXPECT_EQ(rec, rk::EmptyRecord());
  // The walk starts at the newest run, run 2 of January 2011, and stops at run 1, so slot 1 stays
  // zero.
  EXPECT_EQ(FillRaceKouzouRecord(rec, {Ex(1, "201012"), Ex(2, "201101")}), 1u);
  EXPECT_EQ(rk::GetSlot(rec, rk::Umaban, 0), "02");
  EXPECT_EQ(rk::GetSlot(rec, rk::Umaban, 1), std::string(2, '\0'));
}

// The age is year - birth year + 100 of the newest record, its last two
// characters. A damaged year ("3E72": exponent form) reads as no more than
// four characters spell, so the age is a defined text and the month check
// before it stays defined too.
TEST(RaceKouzouFill, DamagedYearsGiveADefinedAge) {
  struct Case {
    const char* year;
    const char* birthYear;
    std::size_t filled;
    std::string barei;
  } cases[] = {
      {"2026", "2022", 1, "04"},                 // sound
      {"3E72", "2022", 1, "77"},                 // 9999 - 2022 + 100 = 8077
      {"3E72", "-9E9", 1, "98"},                 // 9999 + 9999 + 100 = 20098
      {"2026", "3E72", 1, "73"},                 // 2026 - 9999 + 100 = -7873
      {"2026", "    ", 1, "26"},                 // no birth year: 2126
      {"-9E9", "2022", 0, std::string(2, '\0')}, // its month reads before January 2011
  };
  for (const auto& c : cases) {
    std::string e = Ex(1, std::string(c.year) + "12");
    // Overwrites the birth year after Ex has set 2022.
    PutField(e, ex::kk::BirthYear.off, ex::kk::BirthYear.len, c.birthYear);
    std::string rec = rk::EmptyRecord();
    // Only a year that makes the run month read before January 2011 fills nothing.
    EXPECT_EQ(FillRaceKouzouRecord(rec, {e}), c.filled) << c.year << " " << c.birthYear;
    EXPECT_EQ(rk::Get(rec, rk::Barei), c.barei) << c.year << " " << c.birthYear;
  }

  // Found by fuzzing: a record of 16 bytes whose year reads "3E72" and whose
  // month is cut to "s". Its run month reads as at most 99999, before
  // January 2011: nothing is filled.
  std::string rec = rk::EmptyRecord();
  EXPECT_EQ(FillRaceKouzouRecord(rec, {"SE72s0122113E72s"}), 0u);
  EXPECT_EQ(rec, rk::EmptyRecord());
  // With its month whole the record is used: the fields past its end are
  // blank, its floats 0 and the age that of year 9999 without a birth year.
  EXPECT_EQ(FillRaceKouzouRecord(rec, {"SE72s0122113E721201"}), 1u);
  EXPECT_EQ(rk::Get(rec, rk::Barei), "99");
  EXPECT_EQ(rk::GetSlot(rec, rk::SlotRaceId, 0), "3E721201        ");
  EXPECT_EQ(rk::GetSlot(rec, rk::Umaban, 0), "  ");
  EXPECT_EQ(rk::Sokudo(rec, 0, rk::sokudo::GoseiSokudo), 0.0f);
}

// Each test gets its own data folder with the sample code table loaded, through which weather and
// going text is read, and a RACE folder for race files.
struct RaceKouzouBuild : ::testing::Test {
  test::TempDataDir dir;
  PredictionState st;
  void SetUp() override {
    WriteSampleCodeTable(dir.Path());
    st.Codes.Load();
    std::filesystem::create_directories(dir / "RACE");
  }
  // Keys go into a 1-based list after an unused empty entry; each race file starts empty and
  // RaceSyosai gets one blank row per race plus row 0.
  void List(std::vector<std::string> keys) {
    st.RaceCount = static_cast<int>(keys.size());
    st.RaceKeyList = {""};
    for (auto& k : keys) {
      st.RaceKeyList.push_back(k);
      WriteFileBytes(RaceKouzouPath(k), "");
    }
    st.RaceSyosai.assign(keys.size() + 1, RaceSyosaiRow{});
  }
};

TEST_F(RaceKouzouBuild, SeedWritesRecordNumberUmaban) {
  List({"202612130511", "202612130512"});
  // Race 99 is not listed, so OTHER is ignored; number 18 is the highest, and number 16 appears
  // twice.
  st.Week.se = {Se("202612130511", "01", "2022100001", "ONE"), Se("202612130599", "01", "2022100009", "OTHER"),
                Se("202612130511", "18", "2022100018", "EIGHTEEN"), Se("202612130511", "16", "2022100016", "OLD"),
                Se("202612130511", "00", "2022100000", "ZERO"), Se("202612130511", "1a", "2022100000", "BAD"),
                Se("202612130511", "16", "2022100016", "NEW")};
  SeedRaceKouzou(st);
  const std::string file = test::FileBytes(RaceKouzouPath("202612130511"));
  // The file holds one record per number up to the highest, 18 here.
  ASSERT_EQ(file.size(), 18 * rk::kRaceKouzouLength);
  auto record = [&](int j) { return file.substr((j - 1) * rk::kRaceKouzouLength, rk::kRaceKouzouLength); };
  // The later BAD record with 1a does not replace number 01, so that text is not read as 1.
  EXPECT_EQ(record(1), SeedRecord(st.Week.se[0]));
  EXPECT_EQ(rk::GetSlot(record(18), rk::KettoNum, 0), "2022100018");
  EXPECT_EQ(rk::GetSlot(record(18), rk::Wakuban, 0), "3");
  EXPECT_EQ(rk::Get(record(16), rk::Bamei), PadRight("NEW", 36));  // the later record stands
  EXPECT_EQ(record(17), std::string(rk::kRaceKouzouLength, '\0'));  // a gap: zero bytes
  // A seeded record: identity, name, CR LF, zero bytes elsewhere.
  std::string expect = rk::EmptyRecord();
  rk::PutSlot(expect, rk::Wakuban, 0, "3");
  rk::PutSlot(expect, rk::Umaban, 0, "01");
  rk::PutSlot(expect, rk::KettoNum, 0, "2022100001");
  rk::Put(expect, rk::Bamei, "ONE");
  EXPECT_EQ(record(1), expect);
  EXPECT_EQ(test::FileBytes(RaceKouzouPath("202612130512")), "");  // no runners
}

TEST_F(RaceKouzouBuild, FillRewritesEveryRecordAndSetsWeatherAndGoing) {
  List({"202612130511"});
  st.Week.se = {Se("202612130511", "01", "2022100001", "ONE"), Se("202612130511", "03", "2022100003", "THREE"),
                Se("202612130511", "04", "2022100004", "FOUR"), Se("202612130511", "05", "2022100005", "FIVE")};
  // Horse 1 has two runs, horse 3 an empty file, horse 4 one dirt run, horse 5 none.
  WriteEx("2022100001", {Ex(1), Ex(2)});
  WriteEx("2022100003", {});                   // empty file
  WriteEx("2022100004", {Ex(7, "202612", "24")});  // dirt: the dirt going
  // 2022100005 has no file at all.
  SeedRaceKouzou(st);
  // Moving horse 4's file away after seeding makes it a missing file for the fill.
  std::filesystem::rename(dir / "UMAGOTOEXTHISWEEKN" / "2022100004EX.dat",
                          dir / "UMAGOTOEXTHISWEEKN" / "keep.dat");
  // A marker the fill must overwrite.
  st.RaceSyosai[1][syosai::TenkoBaba] = "x";
  FillRaceKouzou(st);
  auto file = test::FileBytes(RaceKouzouPath("202612130511"));
  ASSERT_EQ(file.size(), 5 * rk::kRaceKouzouLength);
  auto record = [&](int j) { return file.substr((j - 1) * rk::kRaceKouzouLength, rk::kRaceKouzouLength); };
  // Slot 0 holds run 2, the newest, and slot 1 run 1: value 99 of each.
  EXPECT_EQ(rk::Sokudo(record(1), 0, 6), 2099.0f);
  EXPECT_EQ(rk::Sokudo(record(1), 1, 6), 1099.0f);
  // Number 02 has no runner, so its record stays zero bytes.
  EXPECT_EQ(record(2), std::string(rk::kRaceKouzouLength, '\0'));
  EXPECT_EQ(record(3), SeedRecord(st.Week.se[1]));  // empty extended file: kept as seeded
  EXPECT_EQ(record(4), SeedRecord(st.Week.se[2]));  // missing file
  EXPECT_EQ(record(5), SeedRecord(st.Week.se[3]));
  // The buffer keeps the last record handled, number 05.
  EXPECT_EQ(st.RaceKouzouBuffer, record(5));
  // The last runner's weather and going stand (here none).
  EXPECT_EQ(st.RaceSyosai[1][syosai::TenkoBaba], "");

  // Horse 4's dirt run now sits under horse 5's id, so the last runner has weather 2 and dirt
  // going 4 to read.
  std::filesystem::rename(dir / "UMAGOTOEXTHISWEEKN" / "keep.dat",
                          dir / "UMAGOTOEXTHISWEEKN" / "2022100005EX.dat");
  SeedRaceKouzou(st);
  FillRaceKouzou(st);
  EXPECT_EQ(ToUtf8(st.RaceSyosai[1][syosai::TenkoBaba]), "曇不良");
  // A seeded record carries no weather or going codes, so its text is empty.
  EXPECT_EQ(ToUtf8(TenkoBabaOf(st.Codes, SeedRecord(st.Week.se[0]))), "");

  // The one-pass build leaves the same file, buffer and details.
  const std::string stepwise = test::FileBytes(RaceKouzouPath("202612130511"));
  const std::string buffer = st.RaceKouzouBuffer;
  WriteFileBytes(RaceKouzouPath("202612130511"), "");
  st.RaceSyosai[1][syosai::TenkoBaba] = "x";
  st.RaceKouzouBuffer.clear();
  // One pass over an emptied race file, with the marker and buffer reset.
  BuildRaceKouzou(st);
  EXPECT_EQ(test::FileBytes(RaceKouzouPath("202612130511")), stepwise);
  EXPECT_EQ(st.RaceKouzouBuffer, buffer);
  EXPECT_EQ(ToUtf8(st.RaceSyosai[1][syosai::TenkoBaba]), "曇不良");
}

TEST_F(RaceKouzouBuild, BrokenHorseIdNamesNoFile) {
  List({"202612130511"});
  // An id with path parts reads no extended file, although a file exists for 2022100001.
  st.Week.se = {Se("202612130511", "01", "../../x01", "ONE")};
  WriteEx("2022100001", {Ex(1)});
  SeedRaceKouzou(st);
  FillRaceKouzou(st);
  // The record stays exactly as seeded.
  EXPECT_EQ(test::FileBytes(RaceKouzouPath("202612130511")), SeedRecord(st.Week.se[0]));
}

std::string Ra(char kind, const std::string& key, const std::string& track) {
  // Space-filled with CR LF; weather and going codes are all 1, and the track code is given.
  std::string r(jv::kRALength, ' ');
  r.replace(jv::kRALength - 2, 2, "\r\n");
  auto put = [&](jv::Fld f, std::string_view v) { PutField(r, f.off, f.len, v); };
  put(jv::head::RecordSpec, "RA");
  put(jv::ra::DataKubun, std::string(1, kind));
  put(jv::ra::Year, key.substr(0, 4));
  put(jv::ra::MonthDay, key.substr(4, 4));
  put(jv::ra::JyoCD, key.substr(8, 2));
  put(jv::ra::Kaiji, "05");
  put(jv::ra::Nichiji, "03");
  put(jv::ra::RaceNum, key.substr(10, 2));
  put(jv::ra::TrackCD, track);
  put(jv::ra::TenkoCD, "1");
  put(jv::ra::SibaBabaCD, "1");
  put(jv::ra::DirtBabaCD, "1");
  return r;
}

TEST(WeekPrep, PredictionRunPreparesEveryRaceFromTheWeekFiles) {
  test::TempDataDir dir;
  test::EmptyWeekFiles();
  WriteSampleCodeTable(dir.Path());
  std::filesystem::create_directories(dir / "RACE");
  // RA and SE records of two races go into the week files the run reads.
  WriteFileBytes(dir / "RATHISWEEKNNEW.dat", Ra('2', "202612130511", "17") + Ra('2', "202612130512", "24"));
  WriteFileBytes(dir / "SETHISWEEKNNEW.dat", Se("202612130511", "02", "2022100001", "A") +
                                                 Se("202612130512", "01", "2022100005", "B"));
  WriteEx("2022100001", {Ex(1), Ex(2)});
  WriteEx("2022100005", {Ex(3, "202612", "24")});
  PredictionState st;
  PrepareWeekRaces(st);
  EXPECT_EQ(st.KakuteiFlag, 0);
  ASSERT_EQ(st.RaceCount, 2);
  EXPECT_EQ(st.RaceSyosai[1][syosai::RaceKey], "202612130511");
  // Race 1's text matches its runner's extended run, weather 2 with turf going 1; race 2's matches
  // its dirt run with going 4.
  EXPECT_EQ(ToUtf8(st.RaceSyosai[1][syosai::TenkoBaba]), "曇良");
  EXPECT_EQ(ToUtf8(st.RaceSyosai[2][syosai::TenkoBaba]), "曇不良");
  EXPECT_EQ(st.RaceSyosai[2][syosai::SokudoSD], "SD");
  const std::string f1 = test::FileBytes(RaceKouzouPath("202612130511"));
  // The runner is number 02, so the file holds two records and its run data sits in the second.
  ASSERT_EQ(f1.size(), 2 * rk::kRaceKouzouLength);
  EXPECT_EQ(rk::Sokudo(f1.substr(rk::kRaceKouzouLength), 0, 6), 2099.0f);
  EXPECT_EQ(rk::Get(f1.substr(rk::kRaceKouzouLength), rk::Bamei), PadRight("A", 36));
}

}  // namespace
}  // namespace m8
