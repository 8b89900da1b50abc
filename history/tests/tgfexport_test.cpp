#include "history/tgfexport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>

#include "common/fsutil.h"
#include "common/testing/testsupport.h"
#include "history/kakoseiseki.h"
#include "history/tests/fixtures.h"

using namespace m8;
using namespace m8::hist;
using namespace m8::hist::test;

TEST(TgfExport, SpeedSlotsFromDistanceAndEstimatedTime) {
  struct Case {
    int distance;
    const char* time;
    long long rank;
    const char* slot;  // "" when the runner gives no value
  } cases[] = {
      {1600, "1.34.56", 3, "60913,03"},   // 1600 x 3600 / 94.56 = 60913.7
      {1200, "1.09.80", 12, "61891,12"},  // 69.8 s
      {2000, " 2.01.5", 1, "59259,01"},   // blanks around, one decimal
      {3000, "3.05.20", 7, "58315,07"},   // minutes are the digits before the first "."
      {1000, "0.59.80", 18, "60200,18"},
      {1600, "", 3, ""},                  // no estimated time
      {1600, "****", 3, ""},
      {1600, "0.00.00", 3, ""},           // zero seconds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    const auto s = EstimatedSeconds(c.time);
    std::string slot;
    if (s && *s > 0.0f) slot = TgfSlotText(TgfSpeed(c.distance, *s), c.rank);
    EXPECT_EQ(slot, c.slot);
  }
  // The seconds are single precision; the division is double.
  EXPECT_EQ(*EstimatedSeconds("1.34.56"), 94.56f);
}

TEST(TgfExport, SlotCountAndLine) {
  TgfSlots slots;
  EXPECT_EQ(TgfSlotCount(slots), 0);
  slots[1] = "60000,01";
  EXPECT_EQ(TgfSpeedLine("2024080404020401", slots, TgfSlotCount(slots)), "2024080404020401,60000,01");
  for (int h = 2; h <= 19; ++h) slots[h] = "1," + std::to_string(h);
  EXPECT_EQ(TgfSlotCount(slots), 19);  // every slot filled
  slots[6].clear();
  EXPECT_EQ(TgfSlotCount(slots), 19);  // an empty slot never ends the line
  // Empty slots keep their places as two empty items; the line ends at the
  // last horse with a value.
  slots.fill("");
  slots[2] = "61000,01";
  slots[4] = "60000,02";
  EXPECT_EQ(TgfSlotCount(slots), 4);
  EXPECT_EQ(TgfSpeedLine("2024080404020401", slots, 4), "2024080404020401,,,61000,01,,,60000,02");
}

namespace {

// One stored day: header file plus results line-up report.
void Day(const m8::test::TempDataDir& dir, const std::string& key, const std::string& lup) {
  Write(dir / "TEKICHU" / (key + "tekichu.txt"),
        HeaderLine(key.substr(0, 4), key.substr(4, 2), key.substr(6, 2), 1, "東京", 1));
  Write(dir / "TEKICHU" / (key + "lupRCM.txt"), lup);
}

}  // namespace

TEST(TgfExport, RewritesRaceIdsAndSpeedFilesOfEveryStoredDay) {
  m8::test::TempDataDir dir;
  std::filesystem::create_directories(dir / "SOKUDO");
  Write(dir / "SOKUDO/HR20240804.csv", "stale\r\n");
  Write(dir / "SOKUDO/HR20240701.csv", "untouched\r\n");
  // Racecourse 05 on 4 August: a race missing horse 6, a race whose block
  // has no "Q1" line (it must not take the next race's runners), a race
  // whose distance is not a number, and a race whose second runner has no
  // time. A horse without a value leaves its slot empty; the horses after
  // it keep theirs.
  std::string a = RcLine(1, "1600") + RrLine();
  for (int h : {1, 2, 3, 4, 5, 7}) a += HsLine(h, h, h, "1.34.56");
  a += Q1Line() + AtLine(1, 1, "本線1点目 的中", " 1- 2", "560");
  a += RcLine(2, "1200") + RrLine() + HsLine(1, 1, 2, "1.09.80");
  a += RcLine(3, "1400") + RrLine() + HsLine(1, 1, 1, "1.22.00") + HsLine(2, 2, 2, "1.22.50") + Q1Line();
  a += RcLine(4, "芝") + RrLine() + HsLine(1, 1, 1, "1.22.00") + Q1Line();
  a += RcLine(5, "1800") + RrLine() + HsLine(1, 1, 1, "1.48.00") + HsLine(2, 2, 2, "") + HsLine(3, 3, 3, "1.48.20") +
       Q1Line();
  Day(dir, "20240804050204", a);
  // Racecourse 01 on the same date comes first; 3 August is a file of its own.
  Day(dir, "20240804010102", RcLine(11, "2000") + RrLine() + HsLine(1, 1, 1, "2.00.00") + Q1Line());
  Day(dir, "20240803050203", RcLine(1, "1000") + RrLine() + HsLine(1, 2, 1, "0.58.00") + Q1Line());

  for (int run = 0; run < 2; ++run) {  // reopening rewrites, never appends
    m8::test::RecordingHost host;
    KakoSeisekiForm form;
    form.Load(host);
    EXPECT_EQ(m8::test::FileBytes(dir / kRaceIdFile),
              "2024080401010211\r\n2024080405020401\r\n2024080405020402\r\n2024080405020403\r\n"
              "2024080405020404\r\n2024080405020405\r\n2024080305020301\r\n");
    EXPECT_EQ(m8::test::FileBytes(dir / "SOKUDO/HR20240804.csv"),
              "2024080401010211,60000,01\r\n"
              "2024080405020401,60913,01,60913,02,60913,03,60913,04,60913,05,,,60913,07\r\n"
              "2024080405020402,61891,02\r\n"
              "2024080405020403,61463,01,61090,02\r\n"
              "2024080405020405,60000,01,,,59889,03\r\n");
    // Horse 1 has no value on 3 August: its slot is empty, horse 2 follows.
    EXPECT_EQ(m8::test::FileBytes(dir / "SOKUDO/HR20240803.csv"), "2024080305020301,,,62068,01\r\n");
    EXPECT_EQ(m8::test::FileBytes(dir / "SOKUDO/HR20240701.csv"), "untouched\r\n");
    EXPECT_NE(std::find(host.log.begin(), host.log.end(), "Text6: 2024080405020402TGFの外部指数作成中"),
              host.log.end());
  }
}

namespace {

struct FaultScope {
  explicit FaultScope(std::function<int(const std::filesystem::path&)> f) { SetWriteFaultForTests(std::move(f)); }
  ~FaultScope() { SetWriteFaultForTests({}); }
};

}  // namespace

TEST(TgfExport, AFailedWriteKeepsTheEarlierFileAndIsTold) {
  // Each output in turn fails as on a full disk: it keeps its earlier
  // contents (never emptied), the other outputs are written, and one
  // message names the file and the reason.
  const std::string oneRace = RcLine(1, "1600") + RrLine() + HsLine(1, 1, 1, "1.34.56") + Q1Line();
  for (const char* failing : {kKaisaiDayIndexFile, kRaceIdFile, "SOKUDO/HR20240804.csv", "SOKUDO/HR20240803.csv"}) {
    SCOPED_TRACE(failing);
    m8::test::TempDataDir dir;
    Day(dir, "20240804050204", oneRace);
    Day(dir, "20240803050203", oneRace);
    const std::map<std::string, std::string> good = {
        {kKaisaiDayIndexFile, "20240804050204\r\n20240803050203\r\n"},
        {kRaceIdFile, "2024080405020401\r\n2024080305020301\r\n"},
        {"SOKUDO/HR20240804.csv", "2024080405020401,60913,01\r\n"},
        {"SOKUDO/HR20240803.csv", "2024080305020301,60913,01\r\n"}};
    for (const auto& [file, bytes] : good) Write(dir / file, "old\r\n");
    const auto target = dir / failing;
    m8::test::RecordingHost host;
    KakoSeisekiForm form;
    {
      FaultScope fault([&](const std::filesystem::path& p) { return p == target ? ENOSPC : 0; });
      form.Load(host);
    }
    for (const auto& [file, bytes] : good)
      EXPECT_EQ(m8::test::FileBytes(dir / file), file == failing ? "old\r\n" : bytes) << file;
    EXPECT_EQ(form.ListItems().size(), 2u);
    EXPECT_EQ(host.Failures(), 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(target.string() + ": 書き込めません（" + std::strerror(ENOSPC) + "）"),
              std::string::npos)
        << host.messages[0];
  }
}

TEST(TgfExport, AnUnreadableReportIsToldAndTheOtherDaysAreWritten) {
  m8::test::TempDataDir dir;
  std::filesystem::create_directories(dir / "SOKUDO");
  Day(dir, "20240804050204", RcLine(1, "1600") + RrLine() + HsLine(1, 1, 1, "1.34.56") + Q1Line());
  Write(dir / "TEKICHU/20240803050203tekichu.txt", HeaderLine("2024", "08", "03", 1, "東京", 1));
  std::filesystem::create_directories(dir / "TEKICHU/20240803050203lupRCM.txt");  // a folder in its place
  // A stored day without a report is no failure.
  Write(dir / "TEKICHU/20240802050202tekichu.txt", HeaderLine("2024", "08", "02", 1, "東京", 1));
  m8::test::RecordingHost host;
  KakoSeisekiForm form;
  form.Load(host);
  EXPECT_EQ(form.ListItems().size(), 3u);
  EXPECT_EQ(m8::test::FileBytes(dir / kRaceIdFile), "2024080405020401\r\n");
  EXPECT_EQ(m8::test::FileBytes(dir / "SOKUDO/HR20240804.csv"), "2024080405020401,60913,01\r\n");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("20240803050203lupRCM.txt"), std::string::npos) << host.messages[0];
  EXPECT_EQ(host.messages[0].find("20240802050202"), std::string::npos) << host.messages[0];
}

TEST(TgfExport, AListedDayGoneBeforeItsReadIsToldAndTheOtherDaysAreKept) {
  // A symbolic link to nothing is listed like a day; a day removed after the
  // listing is asked for by the probe. Either is one failure naming the
  // file; the days that could be read make the index and the speed files.
  for (const bool dangling : {true, false}) {
    SCOPED_TRACE(dangling ? "dangling link" : "removed after the listing");
    m8::test::TempDataDir dir;
    std::filesystem::create_directories(dir / "SOKUDO");
    Day(dir, "20240804050204", RcLine(1, "1600") + RrLine() + HsLine(1, 1, 1, "1.34.56") + Q1Line());
    const auto gone = dir / "TEKICHU/20240803050203tekichu.txt";
    m8::test::RecordingHost host;
    KakoSeisekiForm form;
    if (dangling) {
      std::filesystem::create_symlink(dir / "TEKICHU/nowhere.txt", gone);
      form.Load(host);
    } else {
      form.Load(host, [](std::string_view key) { return key == "20240804050204" || key == "20240803050203"; });
    }
    EXPECT_EQ(form.ListItems().size(), 1u);
    EXPECT_EQ(m8::test::FileBytes(dir / kKaisaiDayIndexFile), "20240804050204\r\n");
    EXPECT_EQ(m8::test::FileBytes(dir / kRaceIdFile), "2024080405020401\r\n");
    EXPECT_EQ(host.Failures(), 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(gone.string() + ": "), std::string::npos) << host.messages[0];
  }
  // A report of a listed day that is a link to nothing is told as well.
  m8::test::TempDataDir dir;
  Day(dir, "20240804050204", RcLine(1, "1600") + RrLine() + HsLine(1, 1, 1, "1.34.56") + Q1Line());
  Write(dir / "TEKICHU/20240803050203tekichu.txt", HeaderLine("2024", "08", "03", 1, "東京", 1));
  std::filesystem::create_symlink(dir / "TEKICHU/nowhere.txt", dir / "TEKICHU/20240803050203lupRCM.txt");
  m8::test::RecordingHost host;
  KakoSeisekiForm form;
  form.Load(host);
  EXPECT_EQ(form.ListItems().size(), 2u);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("20240803050203lupRCM.txt"), std::string::npos) << host.messages[0];
}
