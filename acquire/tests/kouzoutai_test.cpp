#include "acquire/kouzoutai.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "acquire/tests/structure_records.h"
#include "common/datapath.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/testing/testsupport.h"
#include "jvlink/records.h"

using namespace m8;
using m8::test::Race;

namespace {

void WriteAll(const char* file, const std::vector<std::string>& recs, std::size_t len) {
  ASSERT_TRUE(WriteRecordsAtomic(DataFile(file), recs, len));
}

template <typename S>
std::vector<std::string> Markers(const std::vector<S>& recs, jv::Fld f) {
  std::vector<std::string> out;
  for (const auto& r : recs) out.push_back(test::Trimmed(r, f));
  return out;
}

std::vector<std::string> ReadRA(const char* f) { return ReadRecords(DataFile(f), jv::kRALength); }
std::vector<std::string> ReadSE(const char* f) { return ReadRecords(DataFile(f), jv::kSELength); }

Race R(std::string monthDay, std::string kind, std::string raceNum, std::string jyo = "05") {
  Race r;
  r.monthDay = monthDay;
  r.kind = kind;
  r.raceNum = raceNum;
  r.jyo = jyo;
  return r;
}

}  // namespace

// Of several records with one key, the reduction keeps the one the exact
// quicksort leaves last, which is not simply the last one received.
TEST(KouzouReduction, KeepsTheRecordTheQuicksortLeavesLast) {
  struct Case {
    std::vector<std::string> keysAndMarkers;  // pairs: race number, marker
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      // Two equal keys: the sort exchanges them, the first received remains.
      {{"01", "m1", "01", "m2"}, {"m1"}},
      // B A A: the pivot A exchanges B with the second A; the first A remains.
      {{"02", "b", "01", "m1", "01", "m2"}, {"m1", "b"}},
      // Distinct keys: every record, ascending.
      {{"03", "c", "01", "a", "02", "b"}, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> recs;
    for (std::size_t i = 0; i < c.keysAndMarkers.size(); i += 2)
      recs.push_back(test::RA(R("1212", "2", c.keysAndMarkers[i]), c.keysAndMarkers[i + 1]));
    const std::vector<std::string_view> views(recs.begin(), recs.end());
    EXPECT_EQ(Markers(SortAndReduce(views, &RaKouzouKey, true), jv::ra::Hondai), c.kept);
  }
}

TEST(KouzouStep, SortedFilesWorkingCopiesAndKinds) {
  test::TempDataDir dir;
  test::EmptyWeekFiles();
  test::RecordingHost host;
  WriteAll("RATHISWEEKN.dat",
           {test::RA(R("1213", "7", "01"), "sun7"), test::RA(R("1212", "7", "02"), "r2k7"),
            test::RA(R("1212", "2", "02"), "r2k2"), test::RA(R("1212", "1", "03"), "kind1"),
            test::RA(R("1212", "9", "04"), "kind9"), test::RA(R("1212", "2", "01"), "dupA"),
            test::RA(R("1212", "2", "01"), "dupB")},
           jv::kRALength);
  WriteAll("SETHISWEEKN.dat",
           {test::SE(R("1212", "2", "01"), "02", "2020100002", "h2"),
            test::SE(R("1212", "1", "01"), "03", "2020100003", "k1"),
            test::SE(R("1212", "2", "01"), "01", "2020100001", "h1"),
            test::SE(R("1212", "9", "01"), "04", "2020100004", "k9")},
           jv::kSELength);
  BuildKouzoutai(host);

  // One record per key in key order; the kind "2" record of race 2 before
  // its kind "7" record; kinds "1" and "9" nowhere.
  const auto ra = ReadRA("RATHISWEEKNNEW.dat");
  EXPECT_THAT(Markers(ra, jv::ra::Hondai), testing::ElementsAre("dupA", "r2k2", "r2k7", "sun7"));
  EXPECT_EQ(ReadRA("RATHISWEEKNNEWd.dat"), ra);

  const auto se = ReadSE("SETHISWEEKNNEW.dat");
  EXPECT_THAT(Markers(se, jv::se::Bamei), testing::ElementsAre("h1", "h2"));
  EXPECT_EQ(ReadSE("SETHISWEEKNNEWd.dat"), se);
  // The raw SE file loses its kind "1" records only, keeping their order.
  EXPECT_THAT(Markers(ReadSE("SETHISWEEKN.dat"), jv::se::Bamei), testing::ElementsAre("h2", "h1", "k9"));
  EXPECT_FALSE(FileExists(DataFile("TEMPORARY")));
}

TEST(KouzouStep, HorseAndDamListsAndEndTexts) {
  test::TempDataDir dir;
  test::EmptyWeekFiles();
  test::RecordingHost host;
  // The same horse twice; two horses with one dam; a horse id that is not
  // ten digits is listed but gets no run file.
  WriteAll("UMTHISWEEKN.dat",
           {test::UM("2020100003", "1999000001", "c"), test::UM("2020100001", "1999000002", "a1"),
            test::UM("2020100001", "1999000002", "a2"), test::UM("../../x123", "1999000001", "bad")},
           jv::kUMLength);
  const std::string text1 = BuildKouzoutai(host);

  EXPECT_EQ(test::FileBytes(dir / "KETTONUMTHISWEEKN.dat"),
            "\"../../x123\"\r\n\"2020100001\"\r\n\"2020100003\"\r\n");
  EXPECT_EQ(test::FileBytes(dir / "HAHAHANNUMTHISWEEKN.dat"), "\"1999000001\"\r\n\"1999000002\"\r\n");
  const auto um = ReadRecords(DataFile("UMTHISWEEKNNEW.dat"), jv::kUMLength);
  ASSERT_EQ(um.size(), 3u);
  EXPECT_EQ(test::Trimmed(um[1], jv::um::KettoNum), "2020100001");
  EXPECT_EQ(test::Trimmed(um[2], jv::um::Bamei), "c");

  // Horses with a UM record and no SE record have empty run files.
  EXPECT_EQ(std::filesystem::file_size(dir / "UMAGOTOTHISWEEKN/2020100001.dat"), 0u);
  EXPECT_EQ(std::filesystem::file_size(dir / "UMAGOTOTHISWEEKN/2020100003.dat"), 0u);
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "UMAGOTOTHISWEEKN")) files += e.is_regular_file();
  EXPECT_EQ(files, 2u);

  // The end text counts the UM records before the reduction.
  EXPECT_EQ(host.status[4], "構造体処理終了 4");
  EXPECT_EQ(text1, "中止処理を選択した場合、中止処理終了が出ますので暫くお待ち下さい。");
  EXPECT_THAT(host.log.front(), testing::StartsWith("MESSAGE: "));
  EXPECT_THAT(host.messages[0], testing::EndsWith("に参照場所(展開フォルダ）に合わせてOKをクリックして初回予想因子パラメータをセットして下さい。"));
}

TEST(KouzouStep, EmptyWeekGivesEmptyOutputs) {
  test::TempDataDir dir;
  test::EmptyWeekFiles();
  test::RecordingHost host;
  std::filesystem::create_directories(dir / "OPTION1N");
  ASSERT_TRUE(WriteFileBytes(dir / "OPTION1N/KYOSOBA.dat", "x"));
  ASSERT_TRUE(SetFileModified(dir / "OPTION1N/KYOSOBA.dat", LocalDateTime{2026, 11, 30, 9, 5, 7}));
  // Outputs of an earlier week are replaced, not extended.
  WriteAll("RATHISWEEKNNEW.dat", {test::RA(R("1205", "2", "01"))}, jv::kRALength);
  BuildKouzoutai(host);
  for (const char* f : {"RATHISWEEKNNEW.dat", "RATHISWEEKNNEWd.dat", "SETHISWEEKNNEW.dat", "SETHISWEEKNNEWd.dat",
                        "UMTHISWEEKNNEW.dat", "KETTONUMTHISWEEKN.dat", "HAHAHANNUMTHISWEEKN.dat"}) {
    EXPECT_TRUE(FileExists(dir / f)) << f;
    EXPECT_EQ(test::FileBytes(dir / f), "") << f;
  }
  EXPECT_TRUE(host.messages.empty());
  EXPECT_THAT(host.log, testing::ElementsAre(
                            "Label1: 予想因子ウエイトは展開されています。作成日は 2026/11/30 09:05:07 です。"
                            "これより新しい日付の予想因子ウエイトがあれば展開して上書きして下さい。"
                            "無ければそのまま続行して下さい。",
                            "Text4: 構造体処理を開始しました。しばらくお待ちください。。。。。。。",
                            "Text4: 構造体処理終了 0"));
  EXPECT_EQ(host.label1Back, kLabelInstalled);
}

namespace {
std::string HorseRun(std::string make, std::string kind, std::string raceNum, std::string marker,
                std::string ketto = "2020100001") {
  auto r = test::SE(R("1212", kind, raceNum), "05", ketto, marker);
  test::Put(r, jv::se::MakeDate, make);
  return r;
}
}  // namespace

TEST(KouzouUpsert, MakeDatesDecideBetweenReplaceAndAdd) {
  struct Case {
    std::vector<std::string> runs;  // stored
    std::string incoming;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      // Later make date replaces; an equal one too.
      {{HorseRun("20261210", "2", "01", "old")}, HorseRun("20261212", "7", "01", "new"), {"new"}},
      {{HorseRun("20261210", "2", "01", "old")}, HorseRun("20261210", "7", "01", "new"), {"new"}},
      // An earlier make date does not replace: added at the end.
      {{HorseRun("20261212", "2", "01", "old")}, HorseRun("20261210", "7", "01", "new"), {"old", "new"}},
      // Another run of the horse is added.
      {{HorseRun("20261210", "2", "01", "r1")}, HorseRun("20261210", "2", "02", "r2"), {"r1", "r2"}},
      // The first qualifying stored run is replaced.
      {{HorseRun("20261212", "2", "01", "a"), HorseRun("20261210", "2", "01", "b"), HorseRun("20261209", "2", "01", "c")},
       HorseRun("20261211", "7", "01", "new"),
       {"a", "new", "c"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string_view> runs(c.runs.begin(), c.runs.end());
    UpsertRun(runs, c.incoming);
    EXPECT_EQ(Markers(runs, jv::se::Bamei), c.after);
  }
}

TEST(KouzouUpsert, OnlyTheFirst200StoredRunsAreCompared) {
  std::vector<std::string> stored;
  for (int i = 0; i < 200; ++i) stored.push_back(HorseRun("20261210", "2", "01", "x", "20201" + std::to_string(10000 + i)));
  stored.push_back(HorseRun("20261210", "2", "01", "201st"));
  std::vector<std::string_view> runs(stored.begin(), stored.end());
  const std::string incoming = HorseRun("20261212", "7", "01", "new");
  UpsertRun(runs, incoming);
  ASSERT_EQ(runs.size(), 202u);
  EXPECT_EQ(test::Trimmed(runs[200], jv::se::Bamei), "201st");
  EXPECT_EQ(test::Trimmed(runs[201], jv::se::Bamei), "new");
}

TEST(KouzouStep, PerHorseRunFilesFollowTheSortedSeFile) {
  test::TempDataDir dir;
  test::EmptyWeekFiles();
  test::RecordingHost host;
  WriteAll("UMTHISWEEKN.dat", {test::UM("2020100001", "1999000001"), test::UM("2020100002", "1999000001")},
           jv::kUMLength);
  // Horse 1: race card (kind 2, made on the 12th) and results (kind 7,
  // made on the 10th) of one run: the later make date comes first and
  // both stay. Horse 2: kind 2 made earlier than kind 7: one record.
  // Horse 3 has SE records but no UM record: no file.
  auto h1k2 = HorseRun("20261212", "2", "01", "h1k2");
  auto h1k7 = HorseRun("20261210", "7", "01", "h1k7");
  auto h2k2 = HorseRun("20261210", "2", "02", "h2k2", "2020100002");
  auto h2k7 = HorseRun("20261212", "7", "02", "h2k7", "2020100002");
  auto h1past = test::SE(R("1129", "7", "05"), "03", "2020100001", "h1past");
  auto h3 = HorseRun("20261210", "2", "03", "h3", "2020100003");
  WriteAll("SETHISWEEKN.dat", {h1k7, h2k7, h3, h1k2, h2k2, h1past}, jv::kSELength);
  BuildKouzoutai(host);

  EXPECT_THAT(Markers(ReadSE("UMAGOTOTHISWEEKN/2020100001.dat"), jv::se::Bamei),
              testing::ElementsAre("h1past", "h1k2", "h1k7"));
  EXPECT_THAT(Markers(ReadSE("UMAGOTOTHISWEEKN/2020100002.dat"), jv::se::Bamei), testing::ElementsAre("h2k7"));
  EXPECT_FALSE(FileExists(dir / "UMAGOTOTHISWEEKN/2020100003.dat"));
  // Run files are whole SE records.
  EXPECT_EQ(test::FileBytes(dir / "UMAGOTOTHISWEEKN/2020100002.dat"), h2k7);
  // One yield, after the start text: the fill serves the event loop paced
  // (common/eventloop.h), not once per SE record.
  EXPECT_EQ(host.yields, 1);
}

TEST(KouzouStep, RunFilesOfOtherHorsesStayAndListedOnesAreReset) {
  test::TempDataDir dir;
  test::EmptyWeekFiles();
  test::RecordingHost host;
  std::filesystem::create_directories(dir / "UMAGOTOTHISWEEKN");
  ASSERT_TRUE(WriteFileBytes(dir / "UMAGOTOTHISWEEKN/2010000009.dat", "older week"));
  ASSERT_TRUE(WriteFileBytes(dir / "UMAGOTOTHISWEEKN/2020100001.dat", std::string(555 * 3, 'x')));
  WriteAll("UMTHISWEEKN.dat", {test::UM("2020100001", "1999000001")}, jv::kUMLength);
  WriteAll("SETHISWEEKN.dat", {HorseRun("20261210", "2", "01", "only")}, jv::kSELength);
  BuildKouzoutai(host);
  EXPECT_EQ(test::FileBytes(dir / "UMAGOTOTHISWEEKN/2010000009.dat"), "older week");
  EXPECT_THAT(Markers(ReadSE("UMAGOTOTHISWEEKN/2020100001.dat"), jv::se::Bamei), testing::ElementsAre("only"));
}

TEST(KouzouForm, CloseButtonText) {
  KouzoutaiForm form;
  EXPECT_EQ(form.FormName(), "KOUZOUTAIQX");
  form.CloseKouzou();
  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(form.Text1(),
            "続けて中止処理終了が出ますので暫くお待ち下さい。また、終了コマンドボタンはソフトを完全に終了する時まではクリックしないで下さい。");
}
