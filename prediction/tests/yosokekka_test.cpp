/*
 * End-to-end tests of RunYosoKekka. The Week fixture writes a week's RA, SE and HR files and one
 * extended record per runner into a temporary data folder. The tests then check the run's steps,
 * reported through the onStep hook, and its output files in each mode. A further test fixes the
 * order of RaceExporters, which the race loop calls after KaimeBuilder.
 */
#include "prediction/yosokekka.h"

#include <gtest/gtest.h>

#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "jvlink/records.h"
#include "prediction/exporters.h"
#include "extended/kakudai.h"
#include "prediction/racekouzoubuilder.h"

using namespace m8;

namespace {

template <typename Setter>
std::string Record(std::size_t len, const char* spec, const char* kind, const std::string& raceNum, Setter more) {
  // Every record belongs to year 2024, day 0812, venue 05, meeting 03, day 08; more adds the
  // record's own fields through put.
  std::string r = jv::BlankRecord(len, spec);
  auto put = [&](jv::Fld f, std::string_view v) { jv::Put(r, f, v); };
  put(jv::head::DataKubun, kind);
  put(jv::raceid::Year, "2024");
  put(jv::raceid::MonthDay, "0812");
  put(jv::raceid::JyoCD, "05");
  put(jv::raceid::Kaiji, "03");
  put(jv::raceid::Nichiji, "08");
  put(jv::raceid::RaceNum, raceNum);
  more(put);
  return r;
}

struct Week {
  test::TempDataDir dir;
  explicit Week(const char* kind, std::vector<std::string> races, int runners) {
    // The data folder's subfolders are created up front.
    for (const char* f : {"KAIME", "RACE", "TEKICHU", "SOKUDO", "UMAREN", "WIDE", "UMATAN", "SANRENPUKU",
                          "SANRENTAN", "UMAGOTOEXTHISWEEKN"})
      std::filesystem::create_directory(dir / f);
    std::string ra, se, hr;
    for (const auto& r : races) {
      ra += Record(jv::kRALength, "RA", kind, r, [](auto) {});
      // In this fixture the payout records are kind 2 in both modes.
      hr += Record(jv::kHRLength, "HR", "2", r, [](auto) {});
      for (int u = 1; u <= runners; ++u) {
        const std::string umaban = std::string(u < 10 ? "0" : "") + std::to_string(u);
        // The pedigree number joins the race and horse numbers, so each runner of the week has its
        // own extended record file.
        const std::string ketto = "20201" + r + "0" + umaban;
        se += Record(jv::kSELength, "SE", kind, r, [&](auto put) {
          put(jv::se::Umaban, umaban);
          put(jv::se::KettoNum, ketto);
        });
        // The runner's extended record of this race.
        std::string ex = ex::NewKakudaiRecord();
        ex::Put(ex, ex::kk::Year, "2024");
        ex::Put(ex, ex::kk::MonthDay, "0812");
        ex::Put(ex, ex::kk::JyoCD, "05");
        ex::Put(ex, ex::kk::Kaiji, "03");
        ex::Put(ex, ex::kk::Nichiji, "08");
        ex::Put(ex, ex::kk::RaceNum, r);
        ex::Put(ex, ex::kk::Umaban, umaban);
        ex::Put(ex, ex::kk::KettoNum, ketto);
        ex::Put(ex, ex::kk::Kyori, "1600");
        ex::Put(ex, ex::kk::TrackCD, "17");
        WriteFileBytes(ExtendedRecordPath(ketto), ex);
      }
    }
    WriteFileBytes(dir / "RATHISWEEKNNEW.dat", ra);
    WriteFileBytes(dir / "SETHISWEEKNNEW.dat", se);
    WriteFileBytes(dir / "HRTHISWEEKN.dat", hr);
  }
};

}  // namespace

TEST(YosoKekka, ExportersAreCalledInTheirFixedOrder) {
  std::vector<std::string> names;
  // The race loop runs the exporters in this order, after KaimeBuilder.
  for (const auto& e : RaceExporters()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"WriteMmkFile", "WriteLupTekichuFiles", "WriteLupPcFiles",
                                             "WriteTwiFile", "WriteTanfukuCsv1", "WriteTanfukuCsv2",
                                             "WriteTanshoKaimeCsv", "WriteYosoRacePage", "WriteWpRaceBlock",
                                             "WriteYosoDayPage", "WriteSokudoHrCsv"}));
}

TEST(YosoKekka, EmptyWeekListsNothingAndWritesNoProgress) {
  test::TempDataDir dir;
  // With empty week files the run lists nothing, stays in prediction mode, logs nothing to the
  // host and still writes the race list file.
  test::EmptyWeekFiles();
  test::RecordingHost host;
  auto form = RunYosoKekka(host);
  EXPECT_TRUE(form->ListItems().empty());
  EXPECT_EQ(form->state.KakuteiFlag, 0);
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(FileExists(dir / "RACETHISWEEKN.dat"));
}

TEST(YosoKekka, ResultsModeRunsTheRaceLoopAndWritesTheDayRates) {
  // Kind 7 records put the run in results mode.
  Week week("7", {"01", "02"}, 3);
  test::RecordingHost host;
  std::vector<std::string> steps;
  YosoKekkaHooks hooks;
  // The hook records each step together with the race index it ran on.
  hooks.onStep = [&](const PredictionState& st, const std::string& s) {
    steps.push_back(std::to_string(st.RaceIndex) + ":" + s);
  };
  auto form = RunYosoKekka(host, hooks);
  const auto& st = form->state;
  EXPECT_EQ(st.KakuteiFlag, 1);
  ASSERT_EQ(st.RaceCount, 2);
  EXPECT_EQ(form->ListItems().size(), 2u);
  // Race 1 takes 18 steps: six before the exporters, the eleven exporters, then WriteKaitekiFiles.
  std::vector<std::string> race1(steps.begin(), steps.begin() + 18);
  std::vector<std::string> want = {"1:ReadPayout", "1:ResetKaitekiCounters", "1:LoadRaceRunners", "1:RankRunners",
                                   "1:WriteSortFiles", "1:KaimeBuilder"};
  for (const auto& e : RaceExporters()) want.push_back(std::string("1:") + e.name);
  want.push_back("1:WriteKaitekiFiles");
  EXPECT_EQ(race1, want);
  // Race 2 continues the day's sums.
  EXPECT_EQ(steps[18], "2:ReadPayout");
  // Race 2 is on the same day, so the counters are not reset and no ResetKaitekiCounters step
  // comes before this one.
  EXPECT_EQ(steps[19], "2:LoadRaceRunners");
  EXPECT_EQ(steps.back(), "2:WriteKaitekiFiles");
  EXPECT_EQ(host.status[5], "2024081202R予想中");
  EXPECT_EQ(st.Kaiteki.raceCount, 2);
  auto items = ItemReader::FromFile(week.dir / "TEKICHU/20240812050308kaiteki.txt").All();
  // The day's rates file, named by its day key, holds 62 items.
  ASSERT_EQ(items.size(), 62u);
  EXPECT_EQ(items[21], "0");  // no hits yet: 馬連 本線 return rate 0 over 2 races
  EXPECT_TRUE(FileExists(week.dir / "TEKICHU/20240812050308kaitekiPC.txt"));
  // Every race got its sort files and purchase lists.
  EXPECT_EQ(ReadLines(week.dir / "KAIME/202408120502SORT.dat").size(), 3u);
  EXPECT_EQ(ReadLines(week.dir / "KAIME/202408120502SANRENTANSORT.dat").size(), 1u);
}

TEST(YosoKekka, PredictionModeWritesNoRates) {
  // Kind 2 records keep prediction mode, in which no rates file is written.
  Week week("2", {"01"}, 2);
  test::RecordingHost host;
  auto form = RunYosoKekka(host);
  EXPECT_EQ(form->state.KakuteiFlag, 0);
  EXPECT_EQ(form->state.RaceCount, 1);
  EXPECT_FALSE(FileExists(week.dir / "TEKICHU/20240812050308kaiteki.txt"));
  EXPECT_EQ(ReadLines(week.dir / "KAIME/202408120501UMARENSORT.dat").size(), 1u);
}
