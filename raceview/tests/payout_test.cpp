// The payout grid: headings, entries by position, the fill condition per
// bet type, and nothing of an earlier record or race left.
#include <gtest/gtest.h>

#include "raceview/tests/raceview_fixture.h"

using namespace m8;
using namespace m8::rv;
using namespace m8::rv::test;

namespace {
// The texts of row r, columns 1..21, joined by "|".
std::string Row(const Grid& g, int r) {
  std::string s;
  // Seven entries of three columns each (combination, pay, popularity) fill columns 1..21, so a
  // row with nothing shown reads as twenty bars and no text.
  for (int c = 1; c <= 21; ++c) s += (c > 1 ? "|" : "") + g.Text(r, c);
  return s;
}
}  // namespace

TEST(RaceViewPayout, HeadingsAndEntriesOfEveryBetType) {
  m8::test::TempDataDir dir;
  std::string hr = Hr(kRace1, 16);
  SetPay(hr, kTansyo, 0, "05", 340, 1);
  SetPay(hr, kFukusyo, 0, "05", 120, 1);
  SetPay(hr, kFukusyo, 1, "12", 0, 5);     // a place entry with a horse and no pay is shown
  SetPay(hr, kWakuren, 1, "35", 880, 4);   // entry 0 empty, entry 1 filled
  SetPay(hr, kUmaren, 0, "0512", 0, 3);    // a pair without pay is not shown
  SetPay(hr, kUmaren, 1, "0305", 1450, 6);
  // Seven ワイド entries: e = 0 gives "0110" paid 100 at popularity 1, and so on up to e = 6, which
  // gives "0716" paid 106 at popularity 7. Together they fill all 21 columns of row 5.
  for (int e = 0; e < 7; ++e) SetPay(hr, kWide, e, "0" + std::to_string(e + 1) + "1" + std::to_string(e), 100 + e, e + 1);
  SetPay(hr, kUmatan, 0, "1205", 2960, 9);
  SetPay(hr, kSanrenpuku, 0, "050712", 5010, 12);
  SetPay(hr, kSanrentan, 0, "120507", 31020, 88);
  // Entries 1..4 of 3連単 stay blank. Entry 5 keeps its position, so it lands in columns 16..18 of
  // row 8.
  SetPay(hr, kSanrentan, 5, "070512", 999, 1234);
  // Race 2's record comes first in the file. It is passed over, so HaitouFills counts only race
  // 1's record.
  WriteRecords("HRTHISWEEKN.dat", {Hr(kRace2, 10), hr});
  auto view = MakeView({kRace1});
  view->ShowSelectedRace(0);

  const Grid& g = view->HAITOGrid1;
  EXPECT_EQ(g.Text(0, 0), "券種");
  EXPECT_EQ(g.Text(0, 1), "当り目");
  EXPECT_EQ(g.Text(0, 14), "配当(円)");
  EXPECT_EQ(g.Text(0, 21), "人気");
  const char* names[] = {"単勝", "複勝", "枠連", "馬連", "ワイド", "馬単", "３連複", "３連単"};
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(g.Text(r, 0), names[r - 1]);
  EXPECT_EQ(g.ColWidth(1), 1200);
  // An entry keeps its columns by position: 枠連 entry 1 shows in columns 4..6 with columns 1..3
  // empty. Its two-digit bracket pair "35" shows as 3-5, while horse numbers keep two digits each.
  EXPECT_EQ(Row(g, 1), "05|340|1||||||||||||||||||");
  EXPECT_EQ(Row(g, 2), "05|120|1|12|0|5|||||||||||||||");
  EXPECT_EQ(Row(g, 3), "|||3-5|880|4|||||||||||||||");
  EXPECT_EQ(Row(g, 4), "|||03-05|1450|6|||||||||||||||");
  EXPECT_EQ(Row(g, 5), "01-10|100|1|02-11|101|2|03-12|102|3|04-13|103|4|05-14|104|5|06-15|105|6|07-16|106|7");
  EXPECT_EQ(Row(g, 6), "12→05|2960|9||||||||||||||||||");
  EXPECT_EQ(Row(g, 7), "05-07-12|5010|12||||||||||||||||||");
  EXPECT_EQ(Row(g, 8), "12→05→07|31020|88|||||||||||||07→05→12|999|1234|||");
  // Row 9 lies past the eight bet types and stays empty.
  EXPECT_EQ(Row(g, 9), "||||||||||||||||||||");
  EXPECT_EQ(view->HaitouFills, 1);
}

TEST(RaceViewPayout, DeadHeatThenOneWinnerThenARaceWithoutPayouts) {
  m8::test::TempDataDir dir;
  std::string first = Hr(kRace1, 16);
  SetPay(first, kTansyo, 0, "03", 410, 2);
  SetPay(first, kTansyo, 1, "08", 390, 1);
  SetPay(first, kWakuren, 0, "24", 0, 0);  // bracket pairs without pay stay empty
  std::string second = Hr(kRace2, 12);
  SetPay(second, kTansyo, 0, "11", 1520, 7);
  WriteRecords("HRTHISWEEKN.dat", {first, second});
  auto view = MakeView({kRace1, kRace2, kRace3});

  view->ShowSelectedRace(0);
  EXPECT_EQ(Row(view->HAITOGrid1, 1), "03|410|2|08|390|1|||||||||||||||");
  EXPECT_EQ(Row(view->HAITOGrid1, 3), "||||||||||||||||||||");
  // Picking race 2 replaces race 1's dead-heat row rather than adding to it.
  view->ShowSelectedRace(1);
  EXPECT_EQ(Row(view->HAITOGrid1, 1), "11|1520|7||||||||||||||||||");
  view->ShowSelectedRace(2);  // no payout record: headings and names only
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(Row(view->HAITOGrid1, r), "||||||||||||||||||||") << r;
  EXPECT_EQ(view->HAITOGrid1.Text(8, 0), "３連単");
  EXPECT_EQ(view->HaitouFills, 0);
}

TEST(RaceViewPayout, TheLastOfTwoRecordsOfARaceIsShownAlone) {
  m8::test::TempDataDir dir;
  std::string early = Hr(kRace1, 16);
  SetPay(early, kTansyo, 0, "03", 410, 2);
  SetPay(early, kFukusyo, 2, "09", 150, 3);
  std::string late = Hr(kRace1, 16);
  SetPay(late, kTansyo, 0, "04", 500, 3);
  WriteRecords("HRTHISWEEKN.dat", {early, late});
  auto view = MakeView({kRace1});
  view->ShowSelectedRace(0);
  // Both records match race 1, so HaitouFills is 2. Only the later record's entries remain, and
  // the earlier record's 複勝 entry does not survive.
  EXPECT_EQ(view->HaitouFills, 2);
  EXPECT_EQ(Row(view->HAITOGrid1, 1), "04|500|3||||||||||||||||||");
  EXPECT_EQ(Row(view->HAITOGrid1, 2), "||||||||||||||||||||");
}
