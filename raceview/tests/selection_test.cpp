// The race selection's spine: summary line and its colour, the race-list
// file, the payout source, the predicted ranks, and items whose key is not
// a race key.
#include <gtest/gtest.h>

#include "common/datapath.h"
#include "common/sjis.h"
#include "raceview/tests/raceview_fixture.h"

using namespace m8;
using namespace m8::rv;
using namespace m8::rv::test;

namespace {

std::string Tansyo(int umaban, long long pay) {
  std::string hr = Hr(kRace1, 5);
  SetPay(hr, kTansyo, 0, (umaban < 10 ? "0" : "") + std::to_string(umaban), pay, 1);
  SetPay(hr, kUmaren, 0, "0102", 500, 1);
  return hr;
}

void RaceCardWeek() {
  // Races 1 and 3 are race cards; race 2 already has its results.
  WriteRecords("RATHISWEEKNNEW.dat", {Ra(kRace1, '2', 5), Ra(kRace2, '7', 12), Ra(kRace3, '2', 16)});
  WriteBets(kRace1, "UMARENSORT.dat", AllPairs(5));
}

}  // namespace

TEST(RaceViewSelection, SummaryLineAndRaceListFile) {
  m8::test::TempDataDir dir;
  RaceCardWeek();
  auto view = MakeView({kRace1, kRace2});
  view->ShowSelectedRace(1);
  EXPECT_EQ(view->Text1, "2026/12/19 中山 2R         202612190602テスト特別３歳未勝利芝1600m SD= 5 晴良");
  EXPECT_EQ(view->Text1Back, kLightGreen);
  EXPECT_EQ(m8::test::FileBytes(dir / "RACETHISWEEKN.dat"), "\"202612190601\"\r\n\"202612190603\"\r\n");
}

TEST(RaceViewSelection, RaceCardsTakeTheRealTimePayoutsWhileTheyHoldTheRace) {
  m8::test::TempDataDir dir;
  RaceCardWeek();
  // The race twice in the real-time file, the newer last, and a partial
  // record of it at the end that is not read.
  std::string partial = Tansyo(4, 777).substr(0, 600);
  WriteRecords("HRRIALTIME.dat", {Tansyo(3, 410), Hr(kRace3, 16), Tansyo(2, 520)}, partial);
  WriteRecords("HRTHISWEEKN.dat", {Tansyo(5, 999)});
  auto view = MakeView({kRace1, kRace2, kRace3});
  view->ShowSelectedRace(0);
  EXPECT_EQ(view->Text1Back, kLightYellow);
  EXPECT_EQ(view->HaitouFills, 2);
  EXPECT_EQ(view->KaimeFills, 3);  // once from the race card, once per payout
  EXPECT_EQ(view->HAITOGrid1.Text(1, 1), "02");
  EXPECT_EQ(view->HAITOGrid1.Text(1, 2), "520");
  EXPECT_EQ(view->UMARENGrid1.Back(1, 1), kLightGreen);
  EXPECT_EQ(view->SelectedTorokuTosu, 5);

  // Race 3: a race card, no real-time payout of its own.
  std::remove((dir / "HRRIALTIME.dat").c_str());
  view->ShowSelectedRace(2);
  EXPECT_EQ(view->Text1Back, kLightGreen);
  EXPECT_EQ(view->HaitouFills, 0);
  EXPECT_EQ(view->KaimeFills, 1);
  EXPECT_EQ(view->SelectedTorokuTosu, 16);
  EXPECT_EQ(view->HAITOGrid1.Text(1, 1), "");
  EXPECT_EQ(view->HAITOGrid1.Text(1, 0), "単勝");
}

TEST(RaceViewSelection, WithoutRaceCardsTheWeeksPayoutsAreShown) {
  m8::test::TempDataDir dir;
  WriteRecords("RATHISWEEKNNEW.dat", {Ra(kRace1, '7', 5), Ra(kRace2, '7', 12)});
  WriteBets(kRace1, "UMARENSORT.dat", AllPairs(5));
  WriteRecords("HRRIALTIME.dat", {Tansyo(3, 410)});
  WriteRecords("HRTHISWEEKN.dat", {Tansyo(5, 999)});
  auto view = MakeView({kRace1});
  view->ShowSelectedRace(0);
  EXPECT_EQ(view->Text1Back, kLightGreen);
  EXPECT_EQ(view->HAITOGrid1.Text(1, 1), "05");
  EXPECT_EQ(view->KaimeFills, 1);
  EXPECT_EQ(view->UMARENGrid1.Back(1, 1), kLightGreen);
  EXPECT_EQ(m8::test::FileBytes(dir / "RACETHISWEEKN.dat"), "");
  EXPECT_TRUE(std::filesystem::exists(dir / "RACETHISWEEKN.dat"));
}

TEST(RaceViewSelection, RanksBelongToThePickedRaceOnly) {
  m8::test::TempDataDir dir;
  WriteRace(kRace1, std::vector<Runner>(6));
  WriteRunnerSort(kRace1, {" 6", " 5", " 4", " 3", " 2", " 1"});
  WriteRace(kRace2, std::vector<Runner>(8));  // no sort file
  auto view = MakeView({kRace1, kRace2});
  view->ShowSelectedRace(0);
  EXPECT_EQ(view->YosoJuni[1], " 6");
  EXPECT_EQ(view->RACEDETAILGrid1.Text(6, 2), "01");
  view->ShowSelectedRace(1);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(view->RACEDETAILGrid1.Text(k, 2), "00") << k;
  for (int k = 0; k <= 18; ++k) EXPECT_EQ(view->YosoJuni[static_cast<std::size_t>(k)], "") << k;
  EXPECT_EQ(view->ShinraidoTable.size(), 9u);
}

TEST(RaceViewSelection, AnItemWithoutARaceKeyReadsNoRaceFiles) {
  m8::test::TempDataDir dir;
  WriteRecords("RATHISWEEKNNEW.dat", {Ra(kRace1, '7', 5)});
  WriteRace(kRace1, std::vector<Runner>(6));
  WriteRunnerSort(kRace1, {" 1", " 2", " 3", " 4", " 5", " 6"});
  WriteBets(kRace1, "UMARENSORT.dat", AllPairs(6));
  std::vector<std::string> items = ListItems({kRace1});
  items.push_back(Sj("2026/12/19 中山 3R") + "         ../../x0603");
  items.push_back("short");
  RaceView view(items, {RaceSyosaiRow{}}, {});
  view.ShowSelectedRace(0);
  EXPECT_EQ(view.RunnerCount, 6);
  for (int p : {1, 2}) {
    view.ShowSelectedRace(p);
    EXPECT_EQ(view.PickedKey, "");
    EXPECT_EQ(view.RunnerCount, 0);
    EXPECT_EQ(view.RACEDETAILGrid1.Text(1, 6), "");
    EXPECT_EQ(view.RACEDETAILGrid1.Text(0, 0), "");
    EXPECT_EQ(view.UMARENGrid1.Text(1, 1), "");
    EXPECT_TRUE(view.Chart.rows.empty());
  }
  EXPECT_EQ(view.Text1, "shortm SD= ");
  // Items outside the list are not a selection.
  view.ShowSelectedRace(3);
  view.ShowSelectedRace(-1);
  EXPECT_EQ(view.Selected(), 2);
}
