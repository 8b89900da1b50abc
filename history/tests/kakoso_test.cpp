/*
 * Checks the past-runs view of one horse: how a clicked runner text is reduced to a horse file
 * name, how numbers are printed, and how the grid lays out every stored record of that file.
 * Record builds one extended record field by field, so each value can be found at a known grid
 * row. The opener tests cover three cases: opening a view, only raising a view that is already
 * open, and refusing to open while the extended calculation's step mark remains.
 */
#include "history/kakoso.h"

#include <gtest/gtest.h>

#include "common/fixed.h"
#include "common/globals.h"
#include "common/stepmarks.h"
#include "common/testing/testsupport.h"
#include "extended/kakudai.h"
#include "history/tests/fixtures.h"

using namespace m8;
using namespace m8::hist;
using namespace m8::hist::test;
namespace kk = m8::ex::kk;

TEST(PastRuns, ClickedTextNamesAFileOnlyWhenItIsAHorseFile) {
  struct Case {
    std::string clicked, name;
  } cases[] = {
      {Sj("テストホース") + "2019105123EX.dat", "2019105123EX.dat"},
      {"2019105123EX.dat", "2019105123EX.dat"},
      {"../../../etc/xEX.dat", ""},
      {"201910512XEX.dat", ""},
      {"2019105123EX.da", ""},
      {"2019105123ex.dat", ""},
      {" 1", ""},
      {"", ""},
  };
  // A name is taken only when the text ends in ten digits followed by an upper-case EX.dat. A
  // prefix before the digits is allowed; anything else, including a path, yields an empty name.
  for (const auto& c : cases) EXPECT_EQ(PastRunsFileName(c.clicked), c.name) << c.clicked;
}

TEST(PastRuns, NumbersCutToFourDecimalsDownward) {
  // 58.123456 keeps 58.1234 instead of rounding to 58.1235, and -0.56789 becomes -0.5679, so the
  // cut goes toward negative infinity, not toward zero.
  EXPECT_EQ(KakosoNumber(58.123456f), "58.1234");
  EXPECT_EQ(KakosoNumber(-0.56789f), "-0.5679");
  EXPECT_EQ(KakosoNumber(0.0f), "0");
  // Trailing zeros are dropped: 60.5 prints with one decimal and 0 with none.
  EXPECT_EQ(KakosoNumber(60.5f), "60.5");
}

namespace {

// Fills month-day 0804, round 02, day 04, race 11, weekday code 1 and lap entries 121 to 126, plus
// four little-endian floats, so each row checked below has a known value.
std::string Record(const char* year, const char* jyo, const char* name, float soha) {
  std::string r = ex::NewKakudaiRecord();
  ex::Put(r, kk::RecordSpec, "SE");
  ex::Put(r, kk::Year, year);
  ex::Put(r, kk::MonthDay, "0804");
  ex::Put(r, kk::JyoCD, jyo);
  ex::Put(r, kk::Kaiji, "02");
  ex::Put(r, kk::Nichiji, "04");
  ex::Put(r, kk::RaceNum, "11");
  ex::Put(r, kk::YoubiCD, "1");
  ex::Put(r, kk::Bamei, Sj(name));
  ex::Put(r, kk::NyusenJyuni, "01");
  ex::Put(r, kk::TimeDiff, "+003");
  for (int k = 1; k <= 6; ++k) ex::Put(r, kk::LapTimeEntry(k), "12" + std::to_string(k));
  ex::Put(r, kk::FactorLabel(1), "2024");
  ex::Put(r, kk::CategoryIndex(30), "17");
  PutFloatLE(r, kk::FloatOffset(kk::fv::MeasuredSoha), soha);
  PutFloatLE(r, kk::FloatOffset(kk::fv::PaceRatio), -0.56789f);
  // Float entry 106 is zero, which shows that a zero prints as 0 under an empty caption.
  PutFloatLE(r, kk::FloatOffset(106), 0.0f);
  PutFloatLE(r, kk::FloatOffset(kk::fv::SohaWeight(30)), 1.25f);
  return r;
}

}  // namespace

TEST(PastRuns, ShowsEveryRunNewestFirst) {
  m8::test::TempDataDir dir;
  // The table has two rows for venue 04, and the later one, 新潟, must win; weekday code 1 maps to
  // 土曜.
  Write(dir / "JRACODE/CodeTable.csv", Line({"2001", "04", "N", "N", "旧名", "", "", ""}) +
                                           Line({"2002", "1", "S", "S", "土曜", "", "", ""}) +
                                           Line({"2001", "04", "N", "N", "新潟", "", "", ""}));
  // Two whole runs and a partial third of more than half a record.
  std::string file = Record("2023", "04", "テストホース", 58.123456f) + Record("2024", "99", "テストホース", 60.0f);
  // The third record is cut to 1400 bytes, so its float area and its later text fields are
  // missing.
  file += Record("2025", "04", "テストホース", 61.0f).substr(0, 1400);
  Write(dir / "UMAGOTOEXTHISWEEKN/2019105123EX.dat", file);

  const Grid g = ShowHorseAllRuns(Sj("テストホース") + "2019105123EX.dat");
  // One caption column plus three run columns; the partial record still counts as a run.
  ASSERT_EQ(g.Cols(), 4);
  EXPECT_EQ(g.Rows(), 312);
  EXPECT_EQ(g.Text(0, 1), "前 0走");
  EXPECT_EQ(g.Text(0, 3), "前 2走");
  // Column 3 is the oldest run, column 1 the partial newest one.
  EXPECT_EQ(g.Text(4, 3), "20230804");
  EXPECT_EQ(g.Text(5, 3), "新潟020411");  // the later code-table row wins
  EXPECT_EQ(g.Text(5, 2), "020411");      // a venue the table lacks
  EXPECT_EQ(g.Text(32, 3), "土曜");
  EXPECT_EQ(g.Text(47, 3), "01 +003");
  // This row holds lap entries 1 to 4 only, each followed by a dash.
  EXPECT_EQ(g.Text(111, 3), "121-122-123-124-");
  // Float entries sit 49 rows below their number: entry 95 is row 144, entry 105 is row 154, and
  // entry 106 is row 155.
  EXPECT_EQ(g.Text(144, 3), "58.1234");   // entry 95
  EXPECT_EQ(g.Text(154, 3), "-0.5679");   // entry 105
  EXPECT_EQ(g.Text(155, 3), "0");         // entry 106, no caption
  EXPECT_EQ(g.Text(162, 3).substr(0, 4), "2024");
  // The category index is padded to four characters.
  EXPECT_EQ(g.Text(221, 3), "17  ");
  EXPECT_EQ(g.Text(311, 3), "1.25");
  // The partial record: its missing text reads as blanks, its numbers as 0.
  EXPECT_EQ(g.Text(4, 1), "20250804");
  EXPECT_EQ(g.Text(144, 1), "0");
  EXPECT_EQ(g.Text(311, 1), "0");
  // Missing text fields read as blanks of the field's width: 7 here and 9 in the next check.
  EXPECT_EQ(g.Text(122, 1), std::string(7, ' '));
  EXPECT_EQ(g.Text(162, 1), std::string(9, ' '));
  // Captions.
  EXPECT_EQ(g.Text(1, 0), "レコードスペック");
  EXPECT_EQ(g.Text(47, 0), "入線順位　1着との秒差");
  EXPECT_EQ(g.Text(155, 0), "");
  EXPECT_EQ(g.Text(162, 0), "F1 年度");
  EXPECT_EQ(g.Text(221, 0), "FC30 馬主アーニング");
  EXPECT_EQ(g.Text(311, 0), "SohaFW30 馬主アーニング");
  // The caption column is 2000 wide and each run column 1500.
  EXPECT_EQ(g.ColWidth(0), 2000);
  EXPECT_EQ(g.ColWidth(3), 1500);
  EXPECT_TRUE(g.AlignLeftTop(1));
}

TEST(PastRuns, AClickOutsideAHorseNameOpensCaptionsOnlyAndCreatesNothing) {
  m8::test::TempDataDir dir;
  // The folder starts empty, so the final check shows that no lookup creates a file in it.
  std::filesystem::create_directories(dir / "UMAGOTOEXTHISWEEKN");
  // None of these names an existing horse file: one lacks the name pattern, one names a missing
  // file, and one is a path. Each gives the caption column alone.
  for (const std::string clicked : {" 1", "9999999999EX.dat", "../TEKICHU/x0000000000EX.dat"}) {
    const Grid g = ShowHorseAllRuns(clicked);
    EXPECT_EQ(g.Cols(), 1) << clicked;
    EXPECT_EQ(g.Text(7, 0), "馬名");
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir / "UMAGOTOEXTHISWEEKN"));
  // An empty cell: the grid as designed, without any text.
  const Grid empty = ShowHorseAllRuns("");
  // Unlike a click that does not match, an empty cell gives two columns and a blank caption.
  EXPECT_EQ(empty.Cols(), 2);
  EXPECT_EQ(empty.Text(7, 0), "");
}

TEST(PastRuns, OpenerKeepsTheOpenViewOnItsHorse) {
  m8::test::TempDataDir dir;
  Write(dir / "UMAGOTOEXTHISWEEKN/2019105123EX.dat", Record("2023", "04", "テストホース", 58.0f));
  PastRunsOpener opener;
  // The installer hands its opener to this callback; capturing it lets the test call the opener
  // directly.
  InstallPastRunsOpener([&](PastRunsOpener o) { opener = std::move(o); });
  ASSERT_TRUE(opener);
  m8::test::RecordingHost host;
  opener(host, "2019105123EX.dat");
  ASSERT_EQ(host.forms.size(), 1u);
  auto view = std::dynamic_pointer_cast<KakosoForm>(host.forms[0]);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->Grid().Cols(), 2);
  // With the form name listed as open, the next call raises the existing view instead of creating
  // a second one.
  host.openForms.push_back(KakosoForm::kFormName);
  opener(host, "2019105124EX.dat");
  EXPECT_EQ(host.forms.size(), 1u);  // only raised
  // Closed, the next click shows the horse last clicked.
  host.openForms.clear();
  // ClickedRunnerText is global state; ResetGlobals at the end keeps this horse from leaking into
  // later tests.
  ClickedRunnerText() = Sj("別の馬") + "2019105124EX.dat";
  OpenPastRunsOfClickedRunner(host);
  ASSERT_EQ(host.forms.size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<KakosoForm>(host.forms[1])->Grid().Cols(), 1);  // no such file
  ResetGlobals();
}

TEST(PastRuns, ExtendedRecordsOfAStoppedCalculationAreNotShown) {
  m8::test::TempDataDir dir;
  Write(dir / "UMAGOTOEXTHISWEEKN/2019105123EX.dat", Record("2023", "04", "テストホース", 58.0f));
  // ⑤ stopped midway: its unfinished mark stays.
  std::filesystem::create_directories(dir / kStepMarkFolder);
  // An empty file named extended in the step-mark folder is enough to block the view.
  Write(dir / kStepMarkFolder / "extended", "");
  m8::test::RecordingHost host;
  OpenPastRuns(host, "2019105123EX.dat");
  // No form is made while the mark remains; instead, one message asks for step ⑤ to be run again.
  EXPECT_TRUE(host.forms.empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("先に「⑤　計算」をもう一度実行して下さい。"), std::string::npos) << host.messages[0];
  // Run to its end, the view opens.
  std::filesystem::remove(dir / kStepMarkFolder / "extended");
  OpenPastRuns(host, "2019105123EX.dat");
  EXPECT_EQ(host.forms.size(), 1u);
}
