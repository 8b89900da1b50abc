/*
 * Exercises MainMenu::StartUp against a fresh temporary data folder with a RecordingHost that
 * captures every text the menu shows. The tests check several things: creating the output folders
 * and the folder lock file, reporting whether OPTION1N/KYOSOBA.dat exists and how old its
 * modification time is, deleting leftover real-time files, a repeated start, and a folder name
 * blocked by a plain file. Expected messages are built from GetDataPath(), which the first test
 * expects to be the temporary folder with a trailing slash.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/mainmenu.h"
#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/steplock.h"
#include "common/testing/testsupport.h"

using namespace m8;

namespace {

// The 19 folders StartUp must create; the first test counts them plus the lock file as exactly 20
// top-level entries.
const char* const kFolders[] = {"KAIME",   "RACE",   "SHUTSUBAHYO", "TEKICHU",     "TANFUKU",   "TANFUKU2",
                                "UMAGOTOEXTHISWEEKN", "UMAGOTOTHISWEEKN", "TANSHO", "FUKUSHO", "UMAREN",
                                "UMATAN",  "SANRENPUKU", "SANRENTAN", "WIDE", "SOKUDO", "lumio_wp", "lumio_yosou",
                                "lumio_pdf"};

// The eight real-time files StartUp deletes; the second test writes only indexes 0, 2, 4 and 6, so
// deletion must also cope with files that are absent.
const char* const kRealtime[] = {"SERIALTIME.dat", "HRRIALTIME.dat", "RARIALTIME.dat", "O1RIALTIME.dat",
                                 "O2RIALTIME.dat", "O4RIALTIME.dat", "O5RIALTIME.dat", "O6RIALTIME.dat"};

// Compared as exact strings, so any change to the program's wording breaks these tests.
const std::string kMissingModel = "自己解凍EXEにある展開先の指定をクリックして予想因子パラメータをセットして下さい。";
const std::string kOldModel =
    "予想因子ウエイトが最新ではありません。さらに高精度の予想を望まれる場合、最新予想ウエイトを取得して下さい。";
const std::string kReminder = "今週の結果は必ず前に今週の予想の3つの操作を行って下さい。";

// Today's local date minus days, at noon.
LocalDateTime DaysAgo(int days) {
  using namespace std::chrono;
  const auto now = NowLocal();
  // Going through sys_days lets chrono carry the subtraction across month and year ends, e.g. 5
  // days before 2025-03-03 is 2025-02-26.
  const sys_days today = year{now.year} / month{static_cast<unsigned>(now.month)} / day{static_cast<unsigned>(now.day)};
  const year_month_day d{today - std::chrono::days{days}};
  return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
          static_cast<int>(static_cast<unsigned>(d.day())), 12, 0, 0};
}

// StartUp takes the model's date from this file's modification time, so the content is a single
// byte. An ASSERT failing here returns only from this helper, and the calling test keeps running.
void InstallModel(const test::TempDataDir& dir, const LocalDateTime& stamp) {
  std::filesystem::create_directories(dir / "OPTION1N");
  ASSERT_TRUE(WriteFileBytes(dir / "OPTION1N/KYOSOBA.dat", "x"));
  ASSERT_TRUE(SetFileModified(dir / "OPTION1N/KYOSOBA.dat", stamp));
}

}  // namespace

TEST(StartUp, EmptyFolderCreatesFoldersAndAsksForTheModel) {
  test::TempDataDir dir;
  test::RecordingHost host;
  MainMenu menu(host);
  menu.StartUp();

  for (const char* f : kFolders) EXPECT_TRUE(std::filesystem::is_directory(dir / f)) << f;
  std::size_t entries = 0;
  // Only top-level entries are counted; the (void)e discards the unused loop variable.
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) (void)e, ++entries;
  // The 19 output folders and the folder's lock file; OPTION1N and JRACODE
  // come with the model.
  EXPECT_EQ(entries, 20u);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / kFolderLockFile));
  EXPECT_FALSE(std::filesystem::exists(dir / "OPTION1N"));

  // Exactly three entries, in this order: the missing-model message, Label1, then the reminder in
  // Text2.
  const std::vector<std::string> want = {
      "MESSAGE: " + GetDataPath() + kMissingModel,
      "Label1: まだ、予想因子ウエイトが展開されていません。自己解凍EXEにある展開先の指定をクリックして起動させて下さい。",
      "Text2: " + kReminder};
  EXPECT_EQ(host.log, want);
  EXPECT_EQ(host.label1Back, kLabelNotInstalled);
  EXPECT_EQ(GetDataPath(), dir.Path().string() + "/");
}

TEST(StartUp, PreparedFolderShowsTheModelDateAndDeletesRealtimeFiles) {
  test::TempDataDir dir;
  // This stamp must come back in Label1 formatted as 2025/03/05 09:07:03.
  InstallModel(dir, {2025, 3, 5, 9, 7, 3});
  for (const char* f : kFolders) std::filesystem::create_directory(dir / f);
  // Some real-time files of the previous run are there, some not.
  for (int i = 0; i < 8; i += 2) ASSERT_TRUE(WriteFileBytes(dir / kRealtime[i], "old"));
  // A file outside the real-time list that must survive the cleanup.
  ASSERT_TRUE(WriteFileBytes(dir / "RATHISWEEKN.dat", "keep"));

  test::RecordingHost host;
  MainMenu menu(host);
  menu.StartUp();

  for (const char* f : kRealtime) EXPECT_FALSE(std::filesystem::exists(dir / f)) << f;
  EXPECT_EQ(test::FileBytes(dir / "RATHISWEEKN.dat"), "keep");
  EXPECT_EQ(host.label1,
            "予想因子ウエイトは展開されています。作成日は 2025/03/05 09:07:03 です。"
            "これより新しい日付の予想因子ウエイトがあれば展開して上書きして下さい。無ければそのまま続行して下さい。"
            "新しい日付のバージョンまたは最新因子ウエイトはサポートサイトよりダウンロードして下さい。");
  EXPECT_EQ(host.label1Back, kLabelInstalled);
  EXPECT_EQ(host.status[2], kReminder);
  // Only the age message can come (the date above is long past); no folder error.
  for (const auto& m : host.messages) EXPECT_EQ(m, GetDataPath() + kOldModel);
}

TEST(StartUp, ModelOlderThan1000DaysGivesTheAgeMessage) {
  struct Case {
    int days;
    bool message;
  } cases[] = {{0, false}, {999, false}, {1000, false}, {1001, true}, {4000, true}};
  for (const auto& c : cases) {
    // A fresh folder, host and menu per case keep messages from one case out of the next.
    test::TempDataDir dir;
    InstallModel(dir, DaysAgo(c.days));
    test::RecordingHost host;
    MainMenu menu(host);
    menu.StartUp();
    std::vector<std::string> want;
    if (c.message) want.push_back(GetDataPath() + kOldModel);
    EXPECT_EQ(host.messages, want) << c.days;
    EXPECT_EQ(host.label1Back, kLabelInstalled) << c.days;
  }
}

TEST(StartUp, SecondStartAndFolderThatEndsInSeparator) {
  test::TempDataDir dir;
  // The trailing slash must not be doubled when the path is read back.
  SetDataPath(dir.Path().string() + "/");
  EXPECT_EQ(GetDataPath(), dir.Path().string() + "/");
  test::RecordingHost host;
  MainMenu menu(host);
  menu.StartUp();
  // Only the log is cleared, so messages still holds the first start's message alongside the
  // second one's.
  host.log.clear();
  menu.StartUp();
  // The same three entries as the first time: no error about existing folders.
  EXPECT_EQ(host.log.size(), 3u);
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0], host.messages[1]);
}

TEST(StartUp, FolderThatCannotBeCreatedIsSkipped) {
  test::TempDataDir dir;
  // A file where a folder should be: that folder is skipped, the rest go on.
  ASSERT_TRUE(WriteFileBytes(dir / "KAIME", "not a folder"));
  test::RecordingHost host;
  MainMenu menu(host);
  menu.StartUp();
  EXPECT_FALSE(std::filesystem::is_directory(dir / "KAIME"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "lumio_pdf"));
  EXPECT_EQ(host.status[2], kReminder);
}
