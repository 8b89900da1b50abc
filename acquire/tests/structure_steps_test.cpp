// Button ② of the main menu and the steps runner's structure and real-time
// steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acquire/kouzoutai.h"
#include "app/mainmenu.h"
#include "app/steps.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "jvlink/fakejvlink.h"
#include "jvlink/records.h"
#include "sample/sampleweek.h"

using namespace m8;
using testing::ElementsAre;

namespace {
std::vector<std::string> FormNames(const test::RecordingHost& host) {
  std::vector<std::string> names;
  for (const auto& f : host.forms) names.push_back(f->FormName());
  return names;
}
}  // namespace

TEST(StructureButton, CancellationFollowsOnlyWhenTheOptionIsChosen) {
  test::TempDataDir dir;
  test::EmptyWeekFiles();
  jv::FakeJVLinkScope scope;
  {
    test::RecordingHost host;
    MainMenu menu(host);
    ASSERT_NE(FindStep("structure"), nullptr);
    FindStep("structure")->run(menu);
    EXPECT_EQ(Menu().ZansaFlag, 1);
    EXPECT_THAT(FormNames(host), ElementsAre("KOUZOUTAIQX"));
    EXPECT_EQ(scope.fake().CountCalls("JvLinkRealtimeOpen"), 0);
    EXPECT_EQ(host.status[4], "構造体処理終了 0");
  }
  {
    test::RecordingHost host;
    MainMenu menu(host);
    FindStep("structure-cancel")->run(menu);
    EXPECT_EQ(Menu().ZansaFlag, 0);
    EXPECT_THAT(FormNames(host), ElementsAre("KOUZOUTAIQX", "CHUSIRIALTIME"));
    EXPECT_EQ(scope.fake().CountCalls("JvLinkRealtimeOpen(0B12"), 5);
  }
}

TEST(RealtimeSteps, PanelStepsRunTheirButtons) {
  test::TempDataDir dir;
  jv::FakeJVLinkScope scope;
  test::RecordingHost host;
  MainMenu menu(host);
  ASSERT_NE(FindStep("realtime-odds"), nullptr);
  ASSERT_NE(FindStep("realtime-results"), nullptr);
  FindStep("realtime-odds")->run(menu);
  EXPECT_THAT(FormNames(host), ElementsAre("MZLP2RIALTIME"));
  FindStep("realtime-results")->run(menu);
  EXPECT_THAT(FormNames(host), ElementsAre("MZLP2RIALTIME", "MZLP2RIALTIME", "MZLHRRIALTIME"));
  EXPECT_EQ(scope.fake().CountCalls("JvLinkRealtimeOpen(0B12"), 5);
  // The menu button opens the panel once.
  host.openForms.push_back("MZLP2RIALTIME");
  menu.OpenSokuhoPanel();
  EXPECT_EQ(host.forms.size(), 3u);
}

namespace {
std::string F(const std::string& rec, jv::Fld f) { return std::string(jv::Get(rec, f)); }
}  // namespace

// ① and ② with the cancellation option on the sample week, served by the
// stand-in: the cancelled race and the scratched runner are gone from the
// sorted files and the run files.
TEST(StructureSampleWeek, DownloadThenStructureWithCancellation) {
  test::TempDataDir dir;
  ResetGlobals();
  jv::SampleWeekInfo info;
  ASSERT_TRUE(jv::WriteSampleWeek(dir.Path(), jv::SampleOptions{}, &info));
  ASSERT_FALSE(info.cancelledRaceId.empty());
  ASSERT_FALSE(info.scratchedRaceId.empty());

  test::RecordingHost host;
  MainMenu menu(host);
  menu.StartUp();
  FindStep("download")->run(menu);
  const auto um = ReadRecords(dir / "UMTHISWEEKN.dat", jv::kUMLength);
  ASSERT_FALSE(um.empty());
  FindStep("structure-cancel")->run(menu);
  EXPECT_THAT(FormNames(host), ElementsAre("KOUZOUTAIQX", "CHUSIRIALTIME"));
  EXPECT_EQ(host.status[4], "構造体処理終了 " + std::to_string(um.size()));

  // Sorted RA: strictly ascending keys, no kind "1" or "9", the cancelled
  // race gone; its working copy holds the real-time cancellation instead.
  const auto ra = ReadRecords(dir / "RATHISWEEKNNEW.dat", jv::kRALength);
  ASSERT_FALSE(ra.empty());
  for (std::size_t i = 0; i < ra.size(); ++i) {
    EXPECT_NE(F(ra[i], jv::ra::DataKubun), "1");
    EXPECT_NE(F(ra[i], jv::ra::DataKubun), "9");
    EXPECT_NE(jv::RaceId(ra[i]), info.cancelledRaceId);
    if (i > 0) EXPECT_LT(RaKouzouKey(ra[i - 1]), RaKouzouKey(ra[i]));
  }
  std::size_t cancelledInCopy = 0;
  for (const auto& r : ReadRecords(dir / "RATHISWEEKNNEWd.dat", jv::kRALength))
    cancelledInCopy += jv::RaceId(r) == info.cancelledRaceId && F(r, jv::ra::DataKubun) == "9";
  EXPECT_EQ(cancelledInCopy, 1u);
  EXPECT_GT(ReadRecords(dir / "RARIALTIME.dat", jv::kRALength).size(), 0u);

  // Sorted SE: no runner of the cancelled race, not the scratched runner.
  const auto se = ReadRecords(dir / "SETHISWEEKNNEW.dat", jv::kSELength);
  const std::string scratchedUmaban = (info.scratchedUmaban < 10 ? "0" : "") + std::to_string(info.scratchedUmaban);
  std::string scratchedHorse;
  for (const auto& r : ReadRecords(dir / "SETHISWEEKNNEWd.dat", jv::kSELength))
    if (jv::RaceId(r) == info.scratchedRaceId && F(r, jv::se::Umaban) == scratchedUmaban)
      scratchedHorse = F(r, jv::se::KettoNum);
  ASSERT_FALSE(scratchedHorse.empty());
  for (const auto& r : se) {
    EXPECT_NE(jv::RaceId(r), info.cancelledRaceId);
    EXPECT_FALSE(jv::RaceId(r) == info.scratchedRaceId && F(r, jv::se::Umaban) == scratchedUmaban);
  }

  // One run file per listed horse, every file whole SE records of its horse
  // in the sorted file's order; the scratched run is not in it.
  const auto horses = ItemReader::FromFile(dir / "KETTONUMTHISWEEKN.dat").All();
  ASSERT_FALSE(horses.empty());
  for (std::size_t i = 1; i < horses.size(); ++i) EXPECT_LT(horses[i - 1], horses[i]);
  std::size_t runs = 0;
  for (const auto& h : horses) {
    const auto file = dir / "UMAGOTOTHISWEEKN" / (h + ".dat");
    ASSERT_TRUE(FileExists(file)) << h;
    for (const auto& r : ReadRecords(file, jv::kSELength)) {
      EXPECT_EQ(F(r, jv::se::KettoNum), h);
      EXPECT_FALSE(jv::RaceId(r) == info.scratchedRaceId && F(r, jv::se::Umaban) == scratchedUmaban);
      ++runs;
    }
  }
  EXPECT_GT(runs, horses.size());
  ResetGlobals();
}
