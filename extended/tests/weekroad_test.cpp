// The weekly road up to ⑤ on the sample week, through the steps the main
// menu's buttons run: download, structure, previous-day fix, extended.
#include <gtest/gtest.h>

#include <set>

#include "app/mainmenu.h"
#include "app/steps.h"
#include "common/fixed.h"
#include "common/globals.h"
#include "common/testing/testsupport.h"
#include "extended/jisoku.h"
#include "extended/kakudai.h"
#include "extended/kakudaiform.h"
#include "jvlink/records.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"

namespace m8::ex {
namespace {

std::string F(std::string_view rec, Fld f) { return std::string(Get(rec, f)); }

TEST(ExtendedSampleWeek, EveryRunnerGetsItsRecordsAndDifferingEstimates) {
  test::TempDataDir dir;
  ResetGlobals();
  jv::SampleWeekInfo info;
  ASSERT_TRUE(jv::WriteSampleWeek(dir.Path(), jv::SampleOptions{}, &info));
  ASSERT_TRUE(WriteSampleModel(dir.Path()));
  ASSERT_FALSE(info.kettoNums.empty());

  test::RecordingHost host;
  MainMenu menu(host);
  menu.StartUp();
  for (const char* step : {"download", "structure", "previous-day-fix", "extended"}) {
    ASSERT_NE(FindStep(step), nullptr) << step;
    FindStep(step)->run(menu);
  }
  ASSERT_FALSE(host.quit);
  auto form = menu.LastKakudaiForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->text3, "計算終了");
  EXPECT_EQ(form->progressBar3.value, 100);

  const std::set<std::string> dates(info.raceDates.begin(), info.raceDates.end());
  std::set<float> speeds;
  for (const auto& ketto : info.kettoNums) {
    SCOPED_TRACE(ketto);
    // ④ fixed this week's run record.
    auto runs = ReadRecords(dir / "UMAGOTOTHISWEEKN" / (ketto + ".dat"), jv::kSELength);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(jv::Get(runs.back(), jv::se::TimeDiff), "0000");
    // ⑤: one extended record per run, the last this week's entry with an
    // estimate.
    auto ex = ReadRecords(*KakudaiFile(ketto), kKakudaiLength);
    ASSERT_FALSE(ex.empty());
    const std::string& last = ex.back();
    EXPECT_EQ(dates.count(F(last, kk::Year) + F(last, kk::MonthDay)), 1u);
    EXPECT_EQ(F(last, kk::TimeDiff), "0000");
    const float s = GetFloat(last, kk::fv::RankSoha);
    EXPECT_GT(s, 0.0f);
    EXPECT_EQ(F(last, kk::EstimatedSoha), JisokuText7(s));
    EXPECT_NE(F(last, kk::FactorLabel(1)), std::string(9, ' '));
    speeds.insert(s);
  }
  EXPECT_GT(speeds.size(), info.kettoNums.size() * 9 / 10);

  // ⑤ once more: the same files.
  const std::string before = test::FileBytes(*KakudaiFile(info.kettoNums.front())) +
                             test::FileBytes(*KakudaiFile(info.kettoNums.back()));
  FindStep("extended")->run(menu);
  EXPECT_EQ(test::FileBytes(*KakudaiFile(info.kettoNums.front())) +
                test::FileBytes(*KakudaiFile(info.kettoNums.back())),
            before);
}

}  // namespace
}  // namespace m8::ex
