/*
 * Tests the past-results day view on fixture files written as CP932 into a temporary data folder.
 * It covers the tier colours at each bet's point thresholds, the two-digit rank text and its
 * colour, and cell number parsing. A full day A is then shown with its summary, rates, second-set
 * and race tabs, and a sparse day B is switched to afterwards to check that nothing of A remains.
 * The last test feeds a runner line holding a 19-digit number.
 */
#include "history/dayview.h"

#include <gtest/gtest.h>

#include "common/testing/testsupport.h"
#include "history/kakoseiseki.h"
#include "history/tgfexport.h"
#include "history/tests/fixtures.h"

using namespace m8;
using namespace m8::hist;
using namespace m8::hist::test;

// Each bet column is checked on both sides of its boundaries: 6/7 and 18/19 for column 1, 12/13
// and 36/37 for column 2, 7/8 and 21/22 for column 3, 42/43 and 126/127 for column 4. Columns 5
// and 7 follow column 1. An empty text, a leading blank or a zero point gives bright white.
TEST(DayView, TierColoursAtTheirThresholds) {
  struct Case {
    int column;
    const char* yojin;
    int colour;
  } cases[] = {
      {1, "6 3", kLightYellow}, {1, "7 1", kLightCyan},   {1, "18 9", kLightRed},  {1, "19 2", kBrightWhite},
      {5, "1 1", kLightYellow}, {7, "13 4", kLightRed},
      {2, "12 1", kLightYellow}, {2, "13 1", kLightCyan}, {2, "36 5", kLightRed},  {2, "37 5", kBrightWhite},
      {3, "7 1", kLightYellow}, {3, "8 1", kLightCyan},   {3, "21 1", kLightRed},  {3, "22 1", kBrightWhite},
      {4, "42 1", kLightYellow}, {4, "43 1", kLightCyan}, {4, "126 12", kLightRed}, {4, "127 12", kBrightWhite},
      {1, "", kBrightWhite},    {1, " 6 3", kBrightWhite}, {1, "0 3", kBrightWhite},
  };
  for (const auto& c : cases) EXPECT_EQ(TierColor(c.column, c.yojin), c.colour) << c.column << " '" << c.yojin << "'";
}

// RaceTwoDigit keeps the last two digits of the number, so "1234567" gives "67" and " 3" gives
// "03". Out-of-range values clamp to 18 nines and give "99". Only ranks 1 to 5 get a colour; "00"
// and "12" stay standard.
TEST(DayView, RankTextsAndColours) {
  struct Case {
    const char* item;
    const char* two;
    int colour;
  } cases[] = {{" 1", "01", kLightYellow}, {" 2", "02", kLightCyan}, {" 3", "03", kLightGreen},
               {" 4", "04", kLightBlue},   {" 5", "05", kLightMagenta}, {"12", "12", kStandard},
               {" 0", "00", kStandard},
               // A number larger than its item can hold reads as the largest
               // one it can (at most 18 nines) and keeps that one's last two
               // digits (they used to overflow).
               {"9999999999999999999", "99", kStandard}, {"-9999999999999999999", "99", kStandard},
               {"123456789012345678901234", "99", kStandard}, {"3E72", "99", kStandard},
               {"1234567", "67", kStandard},
               {"-5", "95", kStandard}};
  for (const auto& c : cases) {
    EXPECT_EQ(RaceTwoDigit(c.item), c.two);
    EXPECT_EQ(JuniColor(c.two), c.colour);
  }
  // The cases show leading blanks and a trailing " %" being skipped, and a text without a number
  // reading as 0.
  EXPECT_EQ(CellNumber("100.1"), 100.1);
  EXPECT_EQ(CellNumber("  30 %"), 30.0);
  EXPECT_EQ(CellNumber("abc"), 0.0);
}

namespace {

// Day A has the larger key, and the form's list shows it first, at index 0.
const std::string kKeyA = "20240804040204";
const std::string kKeyB = "20240803040203";

// Writes all four of day A's files. The summary, rates and second-set files each start with the
// same six-item header, which the grids' row 0 shows.
void WriteDayA(const m8::test::TempDataDir& dir) {
  std::string t = HeaderLine("2024", "08", "04", 2, "新潟", 4);
  t += Line({"R番号", "馬連", "馬単", "3連複", "3連単", "ワイド1", "ワイド2", "ワイド3"});
  t += Line({"01R 的中", "本線", "          ", "準本線", "伏兵", "本線", "", ""});
  t += Line({"    当目", " 1- 2", "", " 1- 2- 3", " 1→ 2→ 3", " 1- 2", "", ""});
  t += Line({"    配当", "560", "", "1200", "98000", "250", "", ""});
  // The 予人 points 6, 8 and 126 fall in the yellow, cyan and red tiers that the summary assertions
  // below expect.
  t += Line({"    予人", "6 2", "", "8 5", "126 40", "1 2", "", ""});
  Write(dir / "TEKICHU" / (kKeyA + "tekichu.txt"), t);

  std::string k = HeaderLine("2024", "08", "04", 2, "新潟", 4);
  k += Line({"　　", "回収率", "％", "　　", "的中率", "％", "　　"});
  k += Line({"券種", "本線", "準本線", "伏兵", "本線", "準本線", "伏兵"});
  const char* kinds[6] = {"馬連", "馬単表", "馬単裏", "３連複", "３連単", "ワイド"};
  // Every kind carries 100 against 100.1 and 30 against 30.1, so the rate colours are tested right
  // at their strict thresholds.
  for (const char* kind : kinds) k += Line({kind, "100", "100.1", "0", "30", "30.1", "0"});
  Write(dir / "TEKICHU" / (kKeyA + "kaiteki.txt"), k);

  std::string pc = HeaderLine("2024", "08", "04", 2, "新潟", 4);
  pc += Line({" R番号", "単勝1", "複勝1", "単勝2", "複勝2", "馬連F", "馬連B", "馬単F", "  3連複B", "  3連単12",
              "  3連単23", "  3連単13"});
  pc += Line({"01R点数  ", "1", "1", "1", "1", "6", "6", "12", "7", "42", "42", "42"});
  pc += Line({"  的中目", " 5", " 5", "", "", "", "", "", "", "", "", ""});
  // 10000 against 10010 checks that red payout text needs strictly more than 10000.
  pc += Line({"  配当", "10000", "10010", "", "", "", "", "", "", "", "", ""});
  Write(dir / "TEKICHU" / (kKeyA + "tekichuPC.txt"), pc);

  // Race 1 has two runners, and the second one arrives 0. AT code 1 (馬連) and code 3 (ワイド2) fill
  // tkFG rows 1 and 3. The KK line follows the 馬連 hit.
  std::string lup = RcLine(1, "1600", "新潟日報賞") + RrLine();
  lup += HsLine(1, 5, 1, "1.34.56", 3, 12);
  lup += HsLine(2, 2, 2, "1.35.00", 4, 0);
  lup += Q1Line();
  lup += AtLine(1, 1, "本線6点目 的中", " 2- 5", "560");
  lup += AtLine(2, 3, "本線1点目 的中", " 2- 5", "250");
  lup += KkLine(1, " 5", "300");
  // Race 2's name equals its condition text, which gives the doubled title checked below.
  lup += RcLine(2, "1200", "３歳以上１勝クラス") + RrLine() + HsLine(1, 8, 1, "1.09.00") + Q1Line();
  Write(dir / "TEKICHU" / (kKeyA + "lupRCM.txt"), lup);
}

}  // namespace

TEST(DayView, ShowsTheDayHitSummaryRatesAndRaceTabs) {
  m8::test::TempDataDir dir;
  WriteDayA(dir);
  // Day B has only a short rates file.
  Write(dir / "TEKICHU" / (kKeyB + "tekichu.txt"), HeaderLine("2024", "08", "03", 2, "新潟", 3));
  Write(dir / "TEKICHU" / (kKeyB + "kaiteki.txt"), HeaderLine("2024", "08", "03", 2, "新潟", 3));
  m8::test::RecordingHost host;
  KakoSeisekiForm form;
  form.Load(host);
  ASSERT_EQ(form.ListItems().size(), 2u);
  form.ShowKaisaiDayResults(0);
  const DayView& v = form.View();
  EXPECT_EQ(v.kaisaiDayKey, kKeyA);

  // Hit summary: header in row 0, hit cells coloured by tier.
  EXPECT_EQ(v.kakoSeiFG.Text(0, 0), "2024年");
  EXPECT_EQ(v.kakoSeiFG.Text(0, 5), "4日目");
  EXPECT_EQ(v.kakoSeiFG.Text(0, 6), "");
  EXPECT_EQ(v.kakoSeiFG.Text(1, 3), "3連複");
  EXPECT_EQ(v.kakoSeiFG.Back(2, 1), kLightYellow);   // 馬連 point 6
  EXPECT_EQ(v.kakoSeiFG.Back(2, 2), kBrightWhite);   // no hit
  EXPECT_EQ(v.kakoSeiFG.Back(2, 3), kLightCyan);     // 3連複 point 8
  EXPECT_EQ(v.kakoSeiFG.Back(2, 4), kLightRed);      // 3連単 point 126
  EXPECT_EQ(v.kakoSeiFG.Back(6, 1), kBrightWhite);   // rows after the day's races
  EXPECT_EQ(v.kakoSeiFG.ColWidth(2), 1100);

  // Rates: strictly greater than 100 and 30.
  EXPECT_EQ(v.tekiKaiFG.Fore(3, 1), kStandard);
  EXPECT_EQ(v.tekiKaiFG.Fore(3, 2), kLightRed);
  EXPECT_EQ(v.tekiKaiFG.Fore(8, 4), kStandard);
  EXPECT_EQ(v.tekiKaiFG.Fore(8, 5), kBlue);
  // Nine bytes are the three UTF-8 characters of the heading.
  EXPECT_EQ(v.text1.substr(0, 9), "回収率");

  // Second set: a paying column is light yellow; red text above 10000.
  EXPECT_EQ(v.tanFukuFG.Back(2, 1), kLightYellow);
  EXPECT_EQ(v.tanFukuFG.Back(4, 1), kLightYellow);
  EXPECT_EQ(v.tanFukuFG.Fore(4, 1), kStandard);
  EXPECT_EQ(v.tanFukuFG.Fore(4, 2), kLightRed);
  EXPECT_EQ(v.tanFukuFG.Back(4, 3), kStandard);

  // Race tab 1: title, runners in predicted order, hits by bet code.
  const RaceTab& t1 = v.tabs[0];
  EXPECT_EQ(t1.title, "2024年08月04日2回新潟4日目  01R 新潟日報賞３歳以上１勝クラスG3芝1600m  SD=SD 晴良");
  EXPECT_EQ(t1.raceFG.Text(0, 6), "馬名");
  // Column 0 joins the runner's third item with its two-digit horse number. Columns 1 to 3 show
  // the predicted rank, the popularity and the arrival, each coloured as JuniColor gives.
  EXPECT_EQ(t1.raceFG.Text(1, 0), "3  05");
  EXPECT_EQ(t1.raceFG.Text(1, 1), "01");
  EXPECT_EQ(t1.raceFG.Back(1, 1), kLightYellow);
  EXPECT_EQ(t1.raceFG.Text(1, 2), "03");
  EXPECT_EQ(t1.raceFG.Back(1, 2), kLightGreen);
  EXPECT_EQ(t1.raceFG.Text(1, 3), "12");
  EXPECT_EQ(t1.raceFG.Back(1, 3), kBrightWhite);
  EXPECT_EQ(t1.raceFG.Text(2, 3), "00");
  EXPECT_EQ(t1.raceFG.Text(1, 10), "1.34.56");
  EXPECT_EQ(t1.raceFG.Text(3, 0), "");
  EXPECT_EQ(t1.tkFG.Text(1, 2), " 2- 5");
  EXPECT_EQ(t1.tkFG.Text(3, 1), "本線1点目 的中");  // ワイド2
  EXPECT_EQ(t1.tkFG.Text(2, 1), "");
  // A race without a name shows type and condition twice.
  EXPECT_NE(v.tabs[1].title.find("02R ３歳以上１勝クラス３歳以上１勝クラスG3"), std::string::npos);
  // Race 12 is absent from the report, so its title keeps only the day part.
  EXPECT_EQ(v.tabs[11].title, "2024年08月04日2回新潟4日目  ");

  // Day B: nothing of day A stays; rates past the file's end are empty.
  form.ShowKaisaiDayResults(1);
  EXPECT_EQ(v.kakoSeiFG.Back(2, 1), kBrightWhite);
  EXPECT_EQ(v.kakoSeiFG.Text(2, 0), "");
  EXPECT_EQ(v.tekiKaiFG.Text(0, 5), "3日目");
  EXPECT_EQ(v.tekiKaiFG.Text(3, 1), "");
  EXPECT_EQ(v.tekiKaiFG.Fore(3, 2), kStandard);
  EXPECT_EQ(v.tanFukuFG.Text(4, 2), "");
  EXPECT_EQ(v.tanFukuFG.Back(4, 1), kStandard);
  EXPECT_EQ(v.tabs[0].raceFG.Text(1, 1), "");
  EXPECT_EQ(v.tabs[0].raceFG.Back(1, 1), kBrightWhite);
  EXPECT_EQ(v.tabs[0].tkFG.Text(1, 2), "");
  EXPECT_EQ(v.tabs[0].title, "2024年08月03日2回新潟3日目  ");
}

// The runner's position item "9" puts it in grid row 9. The empty third item and the clamped horse
// number give "  99", and the missing rank leaves column 1 empty.
TEST(DayView, RunnerLineWithANineteenDigitNumber) {
  // A line-up report of a single runner line whose horse number item holds
  // a 19-digit number (found by fuzzing the day view).
  m8::test::TempDataDir dir;
  Write(dir / "TEKICHU" / (kKeyA + "lupRCM.txt"), "\"RR\",\"HS\",\"9\",,9999999999999999999");
  DayView v;
  ShowKaisaiDayResults(v, KaisaiDayItem("", kKeyA));
  EXPECT_EQ(v.tabs[0].raceFG.Text(9, 0), "  99");
  EXPECT_EQ(v.tabs[0].raceFG.Text(9, 1), "");
}
