// The four bet grids: bets in list order with their odds, tier labels and
// notes, hit colours from the picked race's payout record only, and nothing
// of an earlier race left behind.
#include <gtest/gtest.h>

#include "raceview/tests/raceview_fixture.h"

using namespace m8;
using namespace m8::rv;
using namespace m8::rv::test;

namespace {

// A results-period week: no race cards, payouts from the week's file.
void ResultsWeek(const std::vector<std::string>& payouts) {
  WriteRecords("RATHISWEEKNNEW.dat", {Ra(kRace1, '7', 5), Ra(kRace2, '7', 18)});
  WriteRecords("HRTHISWEEKN.dat", payouts);
}

std::vector<std::string> UmatanOrder() {
  auto bets = AllPairs(5);
  bets[0] = "0201";  // listed faster horse first
  bets[2] = "0302";
  return bets;
}

void FiveRunnerBets(const std::string& key) {
  WriteBets(key, "UMARENSORT.dat", AllPairs(5));
  WriteBets(key, "UMATANSORT.dat", UmatanOrder());
  WriteBets(key, "SANRENSORT.dat", AllTrios(5));
  WriteBets(key, "SANRENTANSORT.dat", AllTrios(5));
  WriteOdds(key, "UMARENODDS.dat", 361, {{1 * 19 + 2, "12.3"}});
  WriteOdds(key, "UMATANODDS.dat", 361, {{2 * 19 + 1, "8.5"}, {1 * 19 + 2, "0.7"}});
  WriteOdds(key, "SANRENODDS.dat", 6859, {{361 + 2 * 19 + 3, "7"}});
  WriteOdds(key, "SANRENTANODDS.dat", 6859, {{361 + 2 * 19 + 3, "12.3"}, {2 * 361 + 19 + 3, "45.6"}});
}

std::string FiveRunnerPayout() {
  std::string hr = Hr(kRace1, 5);
  SetPay(hr, kWide, 0, "0102", 150, 1);
  SetPay(hr, kWide, 1, "0103", 210, 2);
  SetPay(hr, kWide, 2, "0203", 330, 3);
  SetPay(hr, kUmaren, 0, "0102", 420, 1);
  SetPay(hr, kUmatan, 0, "0201", 800, 2);  // row 1 in its listed order
  SetPay(hr, kUmatan, 1, "0301", 950, 3);  // row 2 (01→03) in reverse
  SetPay(hr, kUmatan, 2, "0302", 990, 4);  // row 3 (03→02) both ways: a dead heat
  SetPay(hr, kUmatan, 3, "0203", 1200, 5);
  SetPay(hr, kSanrenpuku, 0, "010204", 700, 2);  // row 2
  SetPay(hr, kSanrentan, 0, "010203", 2000, 3);  // row 1, 第1順
  SetPay(hr, kSanrentan, 1, "020103", 2400, 4);  // row 1, 第3順: a dead heat
  SetPay(hr, kSanrentan, 2, "040502", 9900, 9);  // row 9 (02→04→05), 第4順
  return hr;
}

// (text, colour) of a cell.
std::pair<std::string, int> At(const Grid& g, int r, int c) { return {g.Text(r, c), g.Back(r, c)}; }
using C = std::pair<std::string, int>;

}  // namespace

TEST(RaceViewBetGrids, PairGridsWithOddsLabelsAndHits) {
  m8::test::TempDataDir dir;
  FiveRunnerBets(kRace1);
  ResultsWeek({FiveRunnerPayout()});
  auto view = MakeView({kRace1});
  view->ShowSelectedRace(0);

  const Grid& u = view->UMARENGrid1;
  EXPECT_EQ(u.Text(0, 0), "馬連");
  EXPECT_EQ(u.Text(0, 2), "実オッズ");
  EXPECT_EQ(u.Text(1, 0), "本線　1 点目");
  EXPECT_EQ(u.Text(12, 0), "準本線 6 点目");
  EXPECT_EQ(u.Text(13, 0), "伏兵　1 点目");
  EXPECT_EQ(u.Text(19, 0), "買い目として");
  EXPECT_EQ(u.Text(21, 0), "るには本線の");
  EXPECT_EQ(u.Text(22, 0), "みです。");
  EXPECT_EQ(u.ColWidth(0), 1200);
  // ワイド hits are light yellow; the 馬連 hit, also a ワイド hit, light green.
  EXPECT_EQ(At(u, 1, 1), C("01-02", kLightGreen));
  EXPECT_EQ(At(u, 1, 2), C("12.3", kLightGreen));
  EXPECT_EQ(At(u, 2, 1), C("01-03", kLightYellow));
  EXPECT_EQ(At(u, 2, 2), C("0", kLightYellow));
  EXPECT_EQ(At(u, 3, 1), C("01-04", kWhite));  // AllPairs: 0102 0103 0104 ...
  EXPECT_EQ(At(u, 5, 1), C("02-03", kLightYellow));
  EXPECT_EQ(At(u, 10, 1), C("04-05", kWhite));
  EXPECT_EQ(At(u, 11, 1), C("", kWhite));
  EXPECT_EQ(u.Text(18, 0), "伏兵　6 点目");  // labels stand whatever the number of bets

  const Grid& t = view->UMATANGrid2;
  EXPECT_EQ(t.Text(0, 2), "正順オッズ");
  EXPECT_EQ(t.Text(0, 3), "逆順オッズ");
  EXPECT_EQ(t.ColWidth(1), 1500);
  // Listed order hit: columns 1 and 2 light green, with the prefix.
  EXPECT_EQ(At(t, 1, 1), C("　　正順　　02→01", kLightGreen));
  EXPECT_EQ(At(t, 1, 2), C("8.5", kLightGreen));
  EXPECT_EQ(At(t, 1, 3), C("0.7", kWhite));
  // Reverse order hit: columns 1 and 3 light magenta, the pair as listed.
  EXPECT_EQ(At(t, 2, 1), C("　　逆順　　01→03", kLightMagenta));
  EXPECT_EQ(At(t, 2, 2), C("0", kWhite));
  EXPECT_EQ(At(t, 2, 3), C("0", kLightMagenta));
  // Dead heat: both odds cells coloured, column 1 from the later entry.
  EXPECT_EQ(At(t, 3, 1), C("　　逆順　　03→02", kLightMagenta));
  EXPECT_EQ(t.Back(3, 2), kLightGreen);
  EXPECT_EQ(t.Back(3, 3), kLightMagenta);
  EXPECT_EQ(At(t, 4, 1), C("01→05", kWhite));
}

TEST(RaceViewBetGrids, TrioGridsWithTheSixOrdersAndDeadHeats) {
  m8::test::TempDataDir dir;
  FiveRunnerBets(kRace1);
  ResultsWeek({FiveRunnerPayout()});
  auto view = MakeView({kRace1});
  view->ShowSelectedRace(0);

  const Grid& s = view->SANRENGrid3;
  EXPECT_EQ(s.Text(0, 0), "３連複");
  EXPECT_EQ(s.Text(7, 0), "本線　7 点目");
  EXPECT_EQ(s.Text(8, 0), "準本線 1 点目");
  EXPECT_EQ(s.Text(21, 0), "伏兵　7 点目");
  EXPECT_EQ(s.Text(24, 0), "るのは本線の");
  EXPECT_EQ(At(s, 1, 1), C("01-02-03", kWhite));
  EXPECT_EQ(At(s, 1, 2), C("7", kWhite));
  EXPECT_EQ(At(s, 2, 1), C("01-02-04", kLightGreen));
  EXPECT_EQ(At(s, 2, 2), C("0", kLightGreen));
  EXPECT_EQ(At(s, 11, 1), C("", kWhite));

  const Grid& t = view->SANTANGrid4;
  EXPECT_EQ(t.Text(0, 2), "第1順Odds");
  EXPECT_EQ(t.Text(0, 7), "第6順Odds");
  // Row 1: 第1順 and 第3順 both paid; column 1 carries the later label.
  EXPECT_EQ(At(t, 1, 1), C(" 第3順01→02→03", kLightMagenta));
  EXPECT_EQ(At(t, 1, 2), C("12.3", kLightGreen));
  EXPECT_EQ(At(t, 1, 3), C("0", kWhite));
  EXPECT_EQ(At(t, 1, 4), C("45.6", kLightMagenta));
  // Row 9: 02→04→05 paid as 第4順 (04→05→02).
  EXPECT_EQ(At(t, 9, 1), C(" 第4順02→04→05", kLightMagenta));
  EXPECT_EQ(t.Back(9, 5), kLightMagenta);
  for (int c : {2, 3, 4, 6, 7}) EXPECT_EQ(t.Back(9, c), kWhite) << c;
  EXPECT_EQ(At(t, 10, 1), C("03→04→05", kWhite));
}

TEST(RaceViewBetGrids, PicksInTurnLeaveNothingOfTheEarlierRace) {
  m8::test::TempDataDir dir;
  FiveRunnerBets(kRace1);
  // Race 2: 18 runners, every bet listed, no odds files; its payout pays
  // the last pair and the last trio.
  WriteBets(kRace2, "UMARENSORT.dat", AllPairs(18));
  WriteBets(kRace2, "UMATANSORT.dat", AllPairs(18));
  WriteBets(kRace2, "SANRENSORT.dat", AllTrios(18));
  WriteBets(kRace2, "SANRENTANSORT.dat", AllTrios(18));
  std::string hr2 = Hr(kRace2, 18);
  SetPay(hr2, kUmaren, 0, "1718", 9000, 153);
  SetPay(hr2, kSanrenpuku, 0, "161718", 90000, 816);
  ResultsWeek({FiveRunnerPayout(), hr2});
  auto view = MakeView({kRace1, kRace2});

  view->ShowSelectedRace(1);
  EXPECT_EQ(At(view->UMARENGrid1, 153, 1), C("17-18", kLightGreen));
  EXPECT_EQ(At(view->UMARENGrid1, 153, 2), C("0", kLightGreen));
  EXPECT_EQ(At(view->SANRENGrid3, 816, 1), C("16-17-18", kLightGreen));
  EXPECT_EQ(view->SANTANGrid4.Text(816, 7), "0");

  view->ShowSelectedRace(0);
  const Grid five = view->UMARENGrid1;
  for (int r = 11; r <= 153; ++r) {
    EXPECT_EQ(At(view->UMARENGrid1, r, 1), C("", kWhite)) << r;
    EXPECT_EQ(At(view->UMATANGrid2, r, 3), C("", kWhite)) << r;
  }
  for (int r = 11; r <= 816; ++r) {
    ASSERT_EQ(At(view->SANRENGrid3, r, 1), C("", kWhite)) << r;
    ASSERT_EQ(At(view->SANTANGrid4, r, 7), C("", kWhite)) << r;
  }
  EXPECT_EQ(view->UMARENGrid1.Text(15, 0), "伏兵　3 点目");

  // The first race again: the same grids as the first time.
  view->ShowSelectedRace(1);
  view->ShowSelectedRace(0);
  for (int r = 0; r < 154; ++r)
    for (int c = 0; c < 3; ++c) ASSERT_EQ(view->UMARENGrid1.At(r, c), five.At(r, c)) << r << "," << c;
}

TEST(RaceViewBetGrids, MissingFilesAndOverlongBetLists) {
  m8::test::TempDataDir dir;
  // Race 1: sort files only, no odds: every odds cell shows 0. Its bet list
  // is longer than the grids and than its runner count allows: read whole,
  // shown up to the grid's last row.
  std::vector<std::string> many;
  for (int i = 0; i < 200; ++i) many.push_back(AllPairs(18)[static_cast<std::size_t>(i % 153)]);
  WriteBets(kRace1, "UMARENSORT.dat", many);
  WriteBets(kRace1, "UMATANSORT.dat", many);
  WriteBets(kRace1, "SANRENTANSORT.dat", AllTrios(4));
  ResultsWeek({Hr(kRace1, 5)});
  auto view = MakeView({kRace1, kRace3});
  view->ShowSelectedRace(0);
  EXPECT_EQ(view->SelectedTorokuTosu, 5);
  EXPECT_EQ(view->UMARENGrid1.Text(153, 1), "17-18");
  EXPECT_EQ(view->UMATANGrid2.Text(200, 1), many[199].substr(0, 2) + "→" + many[199].substr(2));
  EXPECT_EQ(view->UMATANGrid2.Text(200, 2), "0");
  EXPECT_EQ(view->UMATANGrid2.Text(201, 1), "");
  for (int c = 2; c <= 7; ++c) EXPECT_EQ(view->SANTANGrid4.Text(4, c), "0") << c;
  EXPECT_EQ(view->SANRENGrid3.Text(1, 1), "");  // no 3連複 sort file

  // Race 3 has no files at all: headings, labels and notes over empty rows;
  // no payout record matches, and nothing of race 1 stays.
  view->ShowSelectedRace(1);
  EXPECT_EQ(view->UMATANGrid2.Text(0, 0), "馬単");
  EXPECT_EQ(view->SANTANGrid4.Text(25, 0), "みです。");
  EXPECT_EQ(view->UMATANGrid2.Text(200, 1), "");
  EXPECT_EQ(view->UMARENGrid1.Text(1, 1), "");
  EXPECT_EQ(view->SANTANGrid4.Text(1, 1), "");
}

TEST(RaceViewBetGrids, WithoutAMatchingRecordTheRaceShowsItsOwnBetsWithoutHits) {
  m8::test::TempDataDir dir;
  FiveRunnerBets(kRace1);
  FiveRunnerBets(kRace3);
  // Race cards for races 1 and 2 only; no real-time payouts yet. The run
  // left race 1's payout record in hand.
  WriteRecords("RATHISWEEKNNEW.dat", {Ra(kRace1, '2', 5), Ra(kRace2, '2', 18)});
  auto view = MakeView({kRace1, kRace2, kRace3}, FiveRunnerPayout());

  // Race 1 from its race card, coloured by the record in hand (its own).
  view->ShowSelectedRace(0);
  EXPECT_EQ(view->KaimeFills, 1);
  EXPECT_EQ(view->Text1Back, kLightGreen);
  EXPECT_EQ(view->UMARENGrid1.Back(1, 1), kLightGreen);

  // Race 3 has no race card and no payout: its own bets, no colour.
  view->ShowSelectedRace(2);
  EXPECT_EQ(view->KaimeFills, 1);
  EXPECT_EQ(At(view->UMARENGrid1, 1, 1), C("01-02", kWhite));
  EXPECT_EQ(At(view->UMATANGrid2, 1, 1), C("02→01", kWhite));
  EXPECT_EQ(At(view->SANTANGrid4, 1, 1), C("01→02→03", kWhite));
  EXPECT_EQ(view->SANTANGrid4.Back(9, 5), kWhite);

  // Race 2 from its race card: the record in hand is race 1's, so no hits
  // and no bets of race 1 (race 2 has no sort files).
  view->ShowSelectedRace(1);
  EXPECT_EQ(At(view->UMARENGrid1, 1, 1), C("", kWhite));
}
