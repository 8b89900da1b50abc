// Button ② of the main menu and the steps runner's structure and real-time
// steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mainmenu.h"
#include "app/steps.h"
#include "common/globals.h"
#include "common/testing/testsupport.h"
#include "jvlink/fakejvlink.h"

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
