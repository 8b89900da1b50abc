// The runner factor grid, the residual grid and the odds-by-rank chart:
// cell texts and colours per runner, and picks in turn (a race, one with
// fewer runners, the first again).
#include <gtest/gtest.h>

#include "prediction/sokudo.h"
#include "raceview/tests/raceview_fixture.h"

using namespace m8;
using namespace m8::rv;
using namespace m8::rv::test;

namespace {

using C = std::pair<std::string, int>;
C At(const Grid& g, int r, int c) { return {g.Text(r, c), g.Back(r, c)}; }

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Race 1: 14 runners; the first four carry the cases of the table tests.
void FourteenRunners() {
  std::vector<Runner> runners(14);
  Runner& a = runners[0];
  a.nyusen = "01";
  a.ninki = "03";
  a.odds = "0123";
  a.zansaHeikin = 0.5f;
  a.residual0 = -1.2345f;
  a.jockeyAgari = 1.23456f;
  a.past[1] = {"05", "23", 0.25f};   // dirt at a JRA course
  a.past[2] = {"11", "10", 1.0f};    // a course above "10": uncoloured
  a.past[3] = {"10", "52", -2.0f};   // hurdle
  a.past[4] = {"06", "60", 3.0f};    // a track code above "59": uncoloured
  runners[1].ninki = "**";
  runners[1].nyusen = "02";
  runners[2].ninki = "12";
  runners[2].nyusen = "03";
  runners[3].gosei = 0.0f;
  runners[3].agariSuitei = 0.0f;
  runners[3].paceSuitei = 0.0f;
  runners[3].ninki = "--";
  for (std::size_t i = 0; i < runners.size(); ++i) runners[i].kettoNum = "20211000" + Two(static_cast<int>(i + 1));
  WriteRace(kRace1, runners);
  std::vector<std::string> ranks = {" 5", " 9", " 1", "14", " 2", " 3", " 4", " 6", " 7", " 8", "10", "11", "12", "13"};
  WriteRunnerSort(kRace1, ranks);
}

// Race 2: 10 runners, runner k predicted in place 11 - k, popularity k
// (runner 5: "--"), odds k x 10 + 0.5.
void TenRunners() {
  std::vector<Runner> runners(10);
  std::vector<std::string> ranks;
  for (int k = 1; k <= 10; ++k) {
    Runner& r = runners[static_cast<std::size_t>(k - 1)];
    r.ninki = k == 5 ? "--" : Two(k);
    r.odds = "0" + std::to_string(k * 100 + 5).substr(0, 3);
    if (k == 10) r.odds = "1005";
    r.nyusen = Two(k <= 9 ? 10 - k : 10);
    ranks.push_back(" " + std::to_string(11 - k));
  }
  WriteRace(kRace2, runners);
  WriteRunnerSort(kRace2, ranks);
}

}  // namespace

TEST(RaceViewRunnerGrids, FactorGridTextsAndColours) {
  m8::test::TempDataDir dir;
  FourteenRunners();
  auto view = MakeView({kRace1});
  view->ShowSelectedRace(0);
  const Grid& g = view->RACEDETAILGrid1;

  EXPECT_EQ(g.Text(0, 0), kRace1);
  EXPECT_EQ(g.Text(0, 4), "予想人気");
  EXPECT_EQ(g.Text(0, 12), "予ペ-スタイム");
  EXPECT_EQ(g.Text(0, 24), "母父馬ペース時速");
  EXPECT_EQ(g.RowHeight(0), 500);
  EXPECT_EQ(g.ColWidth(6), 2500);
  EXPECT_EQ(g.ColWidth(21), 1700);

  const std::vector<std::pair<int, C>> runner1 = {
      {0, {"1    01", kDefaultColour}},
      {1, {"01", kLightYellow}},
      {2, {"05", kLightMagenta}},
      {3, {"03", kLightGreen}},
      {4, {"-2", kWhite}},
      {5, {"12.3", kWhite}},
      {6, {"テストホース            2021100001EX.dat", kWhite}},
      {7, {"騎A・調C・父父A・母父A・生A", kWhite}},
      {8, {"1.34.50", kWhite}},
      {9, {"34.5", kWhite}},
      {10, {*SokudoToTimeText(60.0f, "1600"), kWhite}},
      {11, {"33.75", kWhite}},
      {12, {*SokudoToTimeText(60.0f, "1000"), kWhite}},
      {13, {"騎手    ", kWhite}},  // fields as stored, blanks included
      {14, {"1.234", kWhite}},
      {16, {"チチウマ" + std::string(28, ' '), kWhite}},
      {22, {"", kWhite}},  // the broodmare sire's name field holds zero bytes
      {24, {"0", kWhite}},
  };
  for (const auto& [c, want] : runner1) EXPECT_EQ(At(g, 1, c), want) << c;
  // Popularity "**": the rank negated, at or below -7 light red.
  EXPECT_EQ(At(g, 2, 3), C("**", kWhite));
  EXPECT_EQ(At(g, 2, 4), C("-9", kLightRed));
  EXPECT_EQ(At(g, 2, 1), C("02", kLightCyan));
  // Popularity 12 for rank 1: 11, at or above 4 light yellow.
  EXPECT_EQ(At(g, 3, 4), C("11", kLightYellow));
  EXPECT_EQ(At(g, 3, 2), C("01", kLightYellow));
  // A speed of 0 leaves the time cells empty.
  EXPECT_EQ(g.Text(4, 10), "");
  EXPECT_EQ(g.Text(4, 11), "");
  EXPECT_EQ(g.Text(4, 12), "");
  EXPECT_EQ(At(g, 4, 2), C("14", kWhite));
  EXPECT_EQ(g.Text(15, 6), "");
}

TEST(RaceViewRunnerGrids, ResidualGridTextsAndSurfaceColours) {
  m8::test::TempDataDir dir;
  FourteenRunners();
  auto view = MakeView({kRace1});
  view->ShowSelectedRace(0);
  const Grid& g = view->RACEDETAILGrid2;

  EXPECT_EQ(g.Text(0, 0), kRace1);
  EXPECT_EQ(g.Text(0, 9), "実-合成(時速）");
  EXPECT_EQ(g.Text(0, 11), "前0残差");
  EXPECT_EQ(g.Text(0, 75), "前64残差");
  EXPECT_EQ(g.Text(0, 76), "");
  EXPECT_EQ(g.ColWidth(5), 1700);
  EXPECT_EQ(g.ColWidth(79), 1000);

  const std::vector<std::pair<int, C>> runner1 = {
      {1, {"01", kLightYellow}},  {2, {"05", kLightMagenta}},       {3, {"03", kLightGreen}},
      {4, {"-2", kWhite}},        {5, {"テストホース            2021100001EX.dat", kWhite}},
      {6, {"60.5", kWhite}},      {7, {*SokudoToTimeText(60.5f, "1600"), kWhite}},
      {8, {*SokudoToTimeText(60.0f, "1600"), kWhite}},
      {9, {"-1.235", kWhite}},    {10, {"0.5", kWhite}},
      {11, {"-1.235", kLightGreen}},  // this race: turf
      {12, {"0.25", kLightYellow}},   // dirt
      {13, {"1", kWhite}},            // course "11"
      {14, {"-2", kLightCyan}},       // hurdle
      {15, {"3", kWhite}},            // track "60"
      {16, {"0", kWhite}},            // no run in the slot
  };
  for (const auto& [c, want] : runner1) EXPECT_EQ(At(g, 1, c), want) << c;
  EXPECT_EQ(g.Text(2, 4), "**");
  EXPECT_EQ(g.Text(4, 4), "--");
  EXPECT_EQ(g.Text(4, 7), "");
  EXPECT_EQ(g.Text(4, 8), "");
  EXPECT_EQ(g.Text(3, 4), "11");
  EXPECT_EQ(g.Back(3, 4), kWhite);  // never coloured here
}

TEST(RaceViewRunnerGrids, FewerRunnersAfterMoreThenTheFirstAgain) {
  m8::test::TempDataDir dir;
  FourteenRunners();
  TenRunners();
  auto view = MakeView({kRace1, kRace2, kRace3});
  view->ShowSelectedRace(0);
  const Grid first1 = view->RACEDETAILGrid1, first2 = view->RACEDETAILGrid2;
  const OddsChart firstChart = view->Chart;
  EXPECT_EQ(view->RunnerCount, 14);

  view->ShowSelectedRace(1);
  EXPECT_EQ(view->RunnerCount, 10);
  EXPECT_EQ(view->RACEDETAILGrid1.Text(0, 0), kRace2);
  EXPECT_EQ(view->RACEDETAILGrid2.Text(0, 0), kRace2);
  for (int r = 11; r <= 18; ++r) {
    EXPECT_EQ(view->RACEDETAILGrid1.Text(r, 0), "") << r;
    EXPECT_EQ(view->RACEDETAILGrid2.Text(r, 0), "") << r;
    for (int c = 1; c < 25; ++c) ASSERT_EQ(At(view->RACEDETAILGrid1, r, c), C("", kWhite)) << r << "," << c;
    for (int c = 1; c < 80; ++c) ASSERT_EQ(At(view->RACEDETAILGrid2, r, c), C("", kWhite)) << r << "," << c;
  }

  // A race without runner records: rows empty, the key in the corner cells.
  view->ShowSelectedRace(2);
  EXPECT_EQ(view->RunnerCount, 0);
  EXPECT_EQ(view->RACEDETAILGrid1.Text(0, 0), kRace3);
  EXPECT_EQ(view->RACEDETAILGrid1.Text(1, 6), "");
  EXPECT_TRUE(view->Chart.rows.empty());

  view->ShowSelectedRace(0);
  for (int r = 0; r < 19; ++r) {
    for (int c = 0; c < 25; ++c) ASSERT_EQ(view->RACEDETAILGrid1.At(r, c), first1.At(r, c)) << r << "," << c;
    for (int c = 0; c < 80; ++c) ASSERT_EQ(view->RACEDETAILGrid2.At(r, c), first2.At(r, c)) << r << "," << c;
  }
  EXPECT_EQ(view->Chart.rows, firstChart.rows);
}

TEST(RaceViewRunnerGrids, OddsChartByPredictedRankAndByPopularity) {
  m8::test::TempDataDir dir;
  FourteenRunners();
  TenRunners();
  auto view = MakeView({kRace1, kRace2});
  view->ShowSelectedRace(0);
  view->ShowSelectedRace(1);
  const auto& rows = view->Chart.rows;
  ASSERT_EQ(rows.size(), 10u);
  // Runner 8 is predicted 3rd and 8th in popularity, odds 80.5.
  EXPECT_EQ(rows[2].yoso, 80.5f);
  EXPECT_EQ(rows[7].ninki, 80.5f);
  EXPECT_EQ(rows[2].labels, (std::array<std::string, 3>{"08", "02", "3"}));
  // Runner 10 is predicted 1st, odds 100.5 (above the axis, not widened).
  EXPECT_EQ(rows[0].yoso, 100.5f);
  EXPECT_EQ(rows[0].labels[0], "10");
  // Runner 5's popularity "--" puts nothing into the second series.
  EXPECT_FALSE(rows[4].ninki.has_value());
  EXPECT_EQ(rows[5].yoso, 50.5f);
  EXPECT_EQ(OddsChart::kAxisMax, 150);

  // Race 1: runner 1, predicted 5th and 3rd in popularity, odds 12.3; the
  // runners with "**" and "--" have no place in the second series.
  view->ShowSelectedRace(0);
  ASSERT_EQ(view->Chart.rows.size(), 14u);
  EXPECT_EQ(view->Chart.rows[4].yoso, 12.3f);
  EXPECT_EQ(view->Chart.rows[2].ninki, 12.3f);
  EXPECT_EQ(view->Chart.rows[4].labels, (std::array<std::string, 3>{"01", "01", "5"}));
  EXPECT_FALSE(view->Chart.rows[0].ninki.has_value());
}
