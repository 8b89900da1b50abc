// Hand-over of a clicked runner cell to the past-runs view.
#include <gtest/gtest.h>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "raceview/pastruns.h"
#include "raceview/tests/raceview_fixture.h"

using namespace m8;
using namespace m8::rv;
using namespace m8::rv::test;

namespace {
struct OpenerGuard {
  ~OpenerGuard() {
    SetPastRunsOpener({});
    ResetGlobals();
  }
};
}  // namespace

TEST(RaceViewHandOver, FileNameOfTheHandOverText) {
  const struct {
    const char* text;
    const char* name;  // "" for none
  } cases[] = {
      {"テストホース            2021100001EX.dat", "2021100001EX.dat"},
      {"2021100001EX.dat", "2021100001EX.dat"},
      {"1EX.dat", ""},
      {"ウマ202110000XEX.dat", ""},
      {"ウマ2021100001ex.dat", ""},
      {"ウマ2021100001EX.dat ", ""},
      {"../../../2021100001EX.dat", "2021100001EX.dat"},
      {"/a/b/12345678901EX.dat/..", ""},
      {"", ""},
      {"-2", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PastRunsFileName(c.text).value_or(""), c.name) << c.text;
}

TEST(RaceViewHandOver, ClickHandsOverTheCellAndOpensOnlyAValidName) {
  m8::test::TempDataDir dir;
  OpenerGuard guard;
  std::vector<Runner> runners(3);
  runners[1].kettoNum = "2021100002";
  runners[2].kettoNum = "20211X0003";
  runners[1].ninki = "04";
  WriteRace(kRace1, runners);
  auto view = MakeView({kRace1});
  view->ShowSelectedRace(0);
  m8::test::RecordingHost host;

  // No opener yet: the text is handed over, nothing opens, nothing is said.
  EXPECT_FALSE(view->ShowPastRunsOfCell(view->RACEDETAILGrid1, 2, 6, host));
  EXPECT_EQ(ClickedRunnerText(), "テストホース            2021100002EX.dat");
  EXPECT_TRUE(host.log.empty());

  std::vector<std::string> opened;
  SetPastRunsOpener([&](UiHost& h, const std::string& name) {
    EXPECT_EQ(&h, &host);
    opened.push_back(name);
  });
  // The same horse from either grid hands over the same text.
  EXPECT_TRUE(view->ShowPastRunsOfCell(view->RACEDETAILGrid1, 2, 6, host));
  EXPECT_TRUE(view->ShowPastRunsOfCell(view->RACEDETAILGrid2, 2, 5, host));
  EXPECT_EQ(view->ClickedText, "テストホース            2021100002EX.dat");
  // Another cell: its text is handed over, nothing opens.
  EXPECT_FALSE(view->ShowPastRunsOfCell(view->RACEDETAILGrid1, 2, 3, host));
  EXPECT_EQ(ClickedRunnerText(), "04");
  // An empty cell of a row without runner, a horse id that is not digits,
  // a heading cell and another grid.
  EXPECT_FALSE(view->ShowPastRunsOfCell(view->RACEDETAILGrid2, 9, 5, host));
  EXPECT_EQ(ClickedRunnerText(), "");
  EXPECT_FALSE(view->ShowPastRunsOfCell(view->RACEDETAILGrid1, 3, 6, host));
  EXPECT_FALSE(view->ShowPastRunsOfCell(view->RACEDETAILGrid1, 0, 6, host));
  EXPECT_FALSE(view->ShowPastRunsOfCell(view->HAITOGrid1, 1, 1, host));
  EXPECT_EQ(opened, (std::vector<std::string>{"2021100002EX.dat", "2021100002EX.dat"}));
}

TEST(RaceViewHandOver, PastRunsAreReadNewestFirstWithoutCreatingTheFile) {
  m8::test::TempDataDir dir;
  std::filesystem::create_directories(dir / "UMAGOTOEXTHISWEEKN");
  std::string recs = std::string(2603, 'a') + std::string(2603, 'b') + std::string(100, 'c');
  WriteFileBytes(dir / "UMAGOTOEXTHISWEEKN/2021100001EX.dat", recs);
  const auto runs = ReadPastRuns("2021100001EX.dat");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0][0], 'b');
  EXPECT_EQ(runs[1][0], 'a');
  EXPECT_TRUE(ReadPastRuns("2021100009EX.dat").empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "UMAGOTOEXTHISWEEKN/2021100009EX.dat"));
  EXPECT_TRUE(ReadPastRuns("x/2021100001EX.dat").empty());
  EXPECT_EQ(m8::test::FileBytes(dir / "UMAGOTOEXTHISWEEKN/2021100001EX.dat"), recs);
}
