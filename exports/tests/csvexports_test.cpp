#include "exports/csvexports.h"

#include <gtest/gtest.h>

#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "exports/tests/exportfixture.h"

using namespace m8;
using test::FileLines;

namespace {

// Three runners: horse 2 ranked 1 (frame 2), horse 3 ranked 2 (aged 10),
// horse 1 ranked 3.
test::FxRace ThreeRunners(const std::string& raceId = "2024081005030201") {
  test::FxRace r;
  r.raceId = raceId;
  r.runners = test::Runners({60.0f, 62.0f, 61.0f});
  r.runners[1].waku = "2";
  r.runners[2].waku = "3";
  r.runners[2].bamei = "ナガイナマエノウマデス";
  r.runners[2].barei = "10";
  r.runners[2].kisyu = "騎手丙丙丙";
  return r;
}

struct ExportRun {
  test::TempDataDir dir;
  PredictionState st;
  ExportRun() {
    test::MakeOutputFolders(dir);
    st.Codes.LoadBytes(test::CodeRow("2001", "05", "東京", "Tokyo") + test::CodeRow("2001", "06", "中山", "Nakayama"));
  }
  std::vector<std::string> Lines(const std::string& rel) {
    test::WriteDayFiles(st);
    return FileLines(dir / rel, true);
  }
};

std::vector<std::string> Items(const std::string& utf8Line) { return ItemReader(utf8Line).All(); }

}  // namespace

TEST(TanfukuCsv, TitleHeaderAndRaceLinesInBothModes) {
  struct Case {
    int flag;
    const char* file1;
    const char* file2;
    const char* header;
    const char* line1;
    const char* line2;
  } cases[] = {
      {0, "TANFUKU/20240810050302tnfk.csv", "TANFUKU2/20240810050302tnfk2.csv",
       "\"発走時刻\",\"R番号\",\"枠番\",\"馬番\",\"馬名\",\"単勝配当\",\"複勝配当\",\"騎手名\",\"調教師名\"",
       "\"1005\",\"第01R\",\"2\",\" 2\",\"テストホース   \",\"\",\"\",\"騎手甲 \",\"調教師\",\"牡\",\" 3歳\",\"\","
       "\"サラ系３歳\",\"未勝利\",\"\",\"芝\",\"1800ｍ\"",
       "\"1005\",\"第01R\",\"3\",\" 3\",\"ナガイナマエノウマ\",\"\",\"\",\"騎手丙丙\",\"調教師\",\"牡\",\"10歳\",\"\","
       "\"サラ系３歳\",\"未勝利\",\"\",\"芝\",\"1800ｍ\""},
      {1, "TANFUKU/20240810050302tnfkRCM.csv", "TANFUKU2/20240810050302tnfkRCM2.csv",
       "\"発走時刻\",\"R番号\",\"枠番\",\"馬番\",\"人気\",\"入線\",\"馬名\",\"単勝配当\",\"複勝配当\",\"騎手名\","
       "\"調教師名\"",
       "\"1005\",\"第01R\",\"2\",\" 2\",\" 3\",\" 1\",\"テストホース   \",\"000000450\",\"000000150\",\"騎手甲 \","
       "\"調教師乙\",\"牡\",\" 3歳\",\"\",\"サラ系３歳\",\"未勝利\",\"\",\"芝\",\"1800ｍ\"",
       "\"1005\",\"第01R\",\"3\",\" 3\",\" 1\",\" 4\",\"ナガイナマエノウマ\",\"\",\"\",\"騎手丙丙\",\"調教師乙\","
       "\"牡\",\"10歳\",\"\",\"サラ系３歳\",\"未勝利\",\"\",\"芝\",\"1800ｍ\""},
  };
  for (const auto& c : cases) {
    ExportRun run;
    run.st.KakuteiFlag = static_cast<std::int16_t>(c.flag);
    auto race = ThreeRunners();
    race.runners[1].nyusen = " 1";
    race.runners[1].ninki = " 3";
    race.runners[2].nyusen = " 4";
    race.runners[2].ninki = " 1";
    run.st.Week.hr = {test::PayoutRecord(race.raceId, {{"02", "000000450"}}, {{"02", "000000150"}, {"01", "000000190"}})};
    test::LoadRace(run.st, race);
    WriteTanfukuCsv1(run.st);
    WriteTanfukuCsv2(run.st);
    const auto one = run.Lines(c.file1);
    const auto two = run.Lines(c.file2);
    ASSERT_EQ(one.size(), 3u) << c.file1;
    ASSERT_EQ(two.size(), 3u) << c.file2;
    EXPECT_EQ(one[0], "\"単勝・複勝 数量化1位 2024年08月10日 第3回 東京 第2日\"");
    EXPECT_EQ(two[0], "\"単勝・複勝 数量化2位 2024年08月10日 第3回 東京 第2日\"");
    EXPECT_EQ(one[1], c.header);
    EXPECT_EQ(two[1], c.header);
    EXPECT_EQ(one[2], c.line1);
    EXPECT_EQ(two[2], c.line2);
    EXPECT_EQ(run.st.Exporters.LastTanfukuDayKey1, "20240810050302");
  }
}

TEST(TanfukuCsv, PayoutsBelongToTheRunnersHorseNumberWhateverItsArrival) {
  using Entries = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* what;
    const char* nyusen;  // of horse 2, the runner ranked 1
    Entries win, place;
    const char* win2;
    const char* place2;
  } cases[] = {
      {"winner", " 1", {{"02", "000000450"}}, {{"02", "000000150"}, {"05", "000000300"}, {"01", "000000220"}},
       "000000450", "000000150"},
      {"first home, demoted to third", " 1", {{"05", "000001230"}},
       {{"05", "000000400"}, {"01", "000000220"}, {"02", "000000180"}}, "", "000000180"},
      {"dead heat for first", " 2", {{"05", "000000310"}, {"02", "000000290"}},
       {{"05", "000000130"}, {"02", "000000140"}, {"01", "000000500"}}, "000000290", "000000140"},
      {"second home and placed second", " 2", {{"05", "000000310"}},
       {{"05", "000000130"}, {"02", "000000170"}, {"01", "000000500"}}, "", "000000170"},
      {"unplaced", " 4", {{"05", "000000310"}}, {{"05", "000000130"}, {"01", "000000500"}}, "", ""},
  };
  for (const auto& c : cases) {
    ExportRun run;
    run.st.KakuteiFlag = 1;
    auto race = ThreeRunners();
    race.runners[1].nyusen = c.nyusen;
    // An earlier record of the race (before a correction) and another race's
    // record that names horse 2: only the race's last record counts.
    run.st.Week.hr = {test::PayoutRecord(race.raceId, {{"02", "000009999"}}, {{"02", "000009999"}}),
                      test::PayoutRecord(race.raceId, c.win, c.place),
                      test::PayoutRecord("2024081005030202", {{"02", "000008888"}}, {{"02", "000008888"}})};
    test::LoadRace(run.st, race);
    WriteTanfukuCsv1(run.st);
    const auto lines = run.Lines("TANFUKU/20240810050302tnfkRCM.csv");
    ASSERT_EQ(lines.size(), 3u) << c.what;
    const auto items = Items(lines[2]);
    ASSERT_EQ(items.size(), 19u) << c.what;
    EXPECT_EQ(items[7], c.win2) << c.what;
    EXPECT_EQ(items[8], c.place2) << c.what;
  }
  // No payout record of the race: both items empty.
  EXPECT_EQ(LookupWinPlacePay({}, "202408100501", 2).win, "");
}

TEST(TanshoCsv, RanksOneAndTwoNamedLikeThePurchaseCsvs) {
  struct Case {
    std::string codeRows;
    const char* file;
  } cases[] = {
      {test::CodeRow("2001", "05", "東京", "Tokyo"), "TANSHO/240810東京01R.csv"},
      {"", "TANSHO/2408100501R.csv"},                                   // no row for the course
      {test::CodeRow("2001", "05", "", "Tokyo"), "TANSHO/2408100501R.csv"},  // a row without a name
      {test::CodeRow("2001", "05", "../x", "Tokyo"), "TANSHO/2408100501R.csv"},
      {test::CodeRow("2001", "05", "東\\京", "Tokyo"), "TANSHO/2408100501R.csv"},
      {test::CodeRow("2001", "05", "東\t京", "Tokyo"), "TANSHO/2408100501R.csv"},
      {test::CodeRow("2001", "05", "..", "Tokyo"), "TANSHO/2408100501R.csv"},
  };
  for (const auto& c : cases) {
    ExportRun run;
    run.st.Codes.Clear();
    run.st.Codes.LoadBytes(c.codeRows);
    auto race = ThreeRunners();
    test::LoadRace(run.st, race);
    WriteTanshoKaimeCsv(run.st);
    // Rank 1 (horse 2) first although horse 3 (rank 2) would sort later
    // anyway; rank 2 second.
    EXPECT_EQ(test::FileBytes(run.dir / c.file), "20240810,05,01,01,02,100\r\n20240810,05,01,01,03,100\r\n")
        << c.file;
  }

  ExportRun run;
  auto race = ThreeRunners();
  race.runners[0].speed = 70.0f;  // horse 1 ranked 1, horse 2 ranked 2
  test::LoadRace(run.st, race);
  WriteFukushoKaimeCsv(run.st);
  EXPECT_EQ(test::FileBytes(run.dir / "FUKUSHO/240810東京01R.csv"),
            "20240810,05,01,02,01,100\r\n20240810,05,01,02,02,100\r\n");
  // The same race key again: the file stays as the first call wrote it.
  test::LoadRace(run.st, ThreeRunners());
  WriteFukushoKaimeCsv(run.st);
  EXPECT_EQ(test::FileBytes(run.dir / "FUKUSHO/240810東京01R.csv"),
            "20240810,05,01,02,01,100\r\n20240810,05,01,02,02,100\r\n");
}

TEST(DayFiles, TwoDatesAndAReturningDayAppend) {
  ExportRun run;
  // An earlier run's file of the first date is replaced, not extended.
  WriteFileBytes(run.dir / "SOKUDO/HR20240810.csv", "old\r\n");
  // Saturday at two courses, Sunday, then Saturday's Tokyo day again.
  const char* ids[] = {"2024081005030201", "2024081006020101", "2024081105030301", "2024081005030202"};
  int index = 0;
  for (const char* id : ids) {
    test::LoadRace(run.st, ThreeRunners(id), ++index);
    WriteTanfukuCsv1(run.st);
    WriteSokudoHrCsv(run.st);
  }
  // The files are written once their day or date is over.
  EXPECT_EQ(test::FileBytes(run.dir / "SOKUDO/HR20240810.csv"), "old\r\n");
  test::WriteDayFiles(run.st);
  EXPECT_EQ(test::FileBytes(run.dir / "SOKUDO/HR20240810.csv"),
            "2024081005030201,60000,03,62000,01,61000,02\r\n"
            "2024081006020101,60000,03,62000,01,61000,02\r\n"
            "2024081005030202,60000,03,62000,01,61000,02\r\n");
  EXPECT_EQ(test::FileBytes(run.dir / "SOKUDO/HR20240811.csv"), "2024081105030301,60000,03,62000,01,61000,02\r\n");
  EXPECT_EQ(run.st.Exporters.LastSokudoDate, "20240810");
  // The returning Tokyo day kept its title and header and got both races.
  const auto tokyo = run.Lines("TANFUKU/20240810050302tnfk.csv");
  ASSERT_EQ(tokyo.size(), 4u);
  EXPECT_EQ(Items(tokyo[2])[1], "第01R");
  EXPECT_EQ(Items(tokyo[3])[1], "第02R");
  EXPECT_EQ(run.Lines("TANFUKU/20240810060201tnfk.csv").size(), 3u);

  // A new run starts every file of its days anew.
  PredictionState next;
  next.Codes = run.st.Codes;
  test::LoadRace(next, ThreeRunners(ids[3]), 1);
  WriteTanfukuCsv1(next);
  WriteSokudoHrCsv(next);
  test::WriteDayFiles(next);
  EXPECT_EQ(run.Lines("TANFUKU/20240810050302tnfk.csv").size(), 3u);
  EXPECT_EQ(test::FileBytes(run.dir / "SOKUDO/HR20240810.csv"), "2024081005030202,60000,03,62000,01,61000,02\r\n");
}

TEST(DayFiles, AFolderThatIsMissingIsToldAndARaceWithoutRunnersWritesWhatIsItsOwn) {
  ExportRun run;
  std::filesystem::remove(run.dir / "TANFUKU");
  test::LoadRace(run.st, ThreeRunners("2024081005030201"), 1);
  WriteTanfukuCsv1(run.st);
  test::WriteDayFiles(run.st);
  EXPECT_NE(run.st.Failures.Text("").find("20240810050302tnfk.csv"), std::string::npos) << run.st.Failures.Text("");

  // A race without runner records (the race before stays in the structure
  // buffer) is named by the race list: its win-ticket list is created empty
  // in place of an earlier run's, its day gets no race line and its date no
  // speed line, and nothing is written under the race before's identity.
  std::filesystem::create_directory(run.dir / "TANFUKU");
  ExportRun next;
  ASSERT_TRUE(WriteFileBytes(next.dir / "TANSHO/240810東京03R.csv", "20240810,05,03,01,05,100\r\n"));
  test::LoadRace(next.st, ThreeRunners("2024081005030202"), 1);
  WriteTanshoKaimeCsv(next.st);
  test::FxRace empty;
  empty.raceId = "2024081005030203";
  test::LoadRace(next.st, empty, 2);
  WriteTanfukuCsv1(next.st);
  WriteSokudoHrCsv(next.st);
  WriteTanshoKaimeCsv(next.st);
  EXPECT_EQ(next.Lines("TANFUKU/20240810050302tnfk.csv").size(), 2u);
  EXPECT_EQ(next.Lines("SOKUDO/HR20240810.csv").size(), 0u);
  EXPECT_EQ(test::FileBytes(next.dir / "TANSHO/240810東京03R.csv"), "");
  EXPECT_EQ(test::FileBytes(next.dir / "TANSHO/240810東京02R.csv"),
            "20240810,05,02,01,02,100\r\n20240810,05,02,01,03,100\r\n");
  EXPECT_TRUE(next.st.Failures.Empty()) << next.st.Failures.Text("");

  // An identity that is not digits never becomes a file name.
  PredictionState bad;
  test::LoadRace(bad, ThreeRunners("2024/../../x0302"), 1);
  WriteTanfukuCsv1(bad);
  WriteSokudoHrCsv(bad);
  WriteTanshoKaimeCsv(bad);
  test::WriteDayFiles(bad);
  std::size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(run.dir.Path()))
    if (e.is_regular_file()) ++files;
  EXPECT_EQ(files, 0u);
}
