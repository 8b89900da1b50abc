#include "jvlink/standin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/fsutil.h"
#include "common/settings.h"
#include "common/testing/testsupport.h"
#include "jvlink/fakejvlink.h"

namespace m8::jv {
namespace {

namespace fs = std::filesystem;

// Reads until 0 (or an error), as "<rc>:<record>" / "<rc>" entries.
std::vector<std::string> ReadAll(JVLink& jv, int limit = 100) {
  std::vector<std::string> out;
  // The limit stops the loop after 100 results, so a link that never reports 0 cannot hang the
  // test.
  for (int i = 0; i < limit; ++i) {
    std::string buff, file;
    int size = kReadBufferSize;
    int rc = jv.JVRead(buff, size, file);
    // A positive code is the record's length, so it must equal the bytes placed in buff.
    if (rc > 0) {
      EXPECT_EQ(static_cast<std::size_t>(rc), buff.size());
      out.push_back(file + ":" + buff);
    } else {
      out.push_back(std::to_string(rc));
      // Only a file end lets reading go on. A 0 or any error code is pushed last, so a failure
      // such as -403 ends the list.
      if (rc != kJvReadFileEnd) break;
    }
  }
  return out;
}

class StandInTest : public ::testing::Test {
 protected:
  void Write(const fs::path& rel, const std::string& bytes) {
    // Paths are relative to JVDATA under the temporary data folder, which the settings tests show
    // is the folder served by default.
    fs::path p = dir_.Path() / "JVDATA" / rel;
    fs::create_directories(p.parent_path());
    ASSERT_TRUE(WriteFileBytes(p, bytes));
  }
  // Holds a temporary data folder; the settings file and the default JVDATA folder are both
  // resolved inside it.
  test::TempDataDir dir_;
};

TEST_F(StandInTest, ServesFilesInNameOrderWithFileEndsAndEnd) {
  // A second file written first; an empty line and a last record without
  // CR LF; double-byte bytes kept as they are.
  std::string name = "\x83\x5f\x83\x43\x83\x84";  // Shift-JIS text
  // B is written before A, but A is served first, so files come in name order rather than write
  // order. The empty line yields no record, the last record has no CR LF, and the Shift-JIS bytes
  // come back unchanged.
  Write("TOKURACETCVNRCVN/B.txt", "SE1\r\n\r\nUM2" + name);
  Write("TOKURACETCVNRCVN/A.txt", "RA1\r\nRA2\r\n");
  StandInJVLink jv;
  ASSERT_EQ(jv.JVInit(JvInitSid()), 0);
  int reads = -9, downloads = -9;
  std::string ts;
  ASSERT_EQ(jv.JVOpen(kSpecWeekly, kFromTimeAll, kOpenOptionThisWeek, reads, downloads, ts), 0);
  // Both counts equal the number of files in the spec's folder.
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(downloads, 2);
  // Each file's records come first, then -1 for that file's end; 0 marks the end of all data.
  EXPECT_THAT(ReadAll(jv), ::testing::ElementsAre("A.txt:RA1\r\n", "A.txt:RA2\r\n", "-1",
                                                  "B.txt:SE1\r\n", "B.txt:UM2" + name, "-1",
                                                  "0"));
  std::string buff, file;
  int size = 0;
  // Once at the end, reading keeps returning 0, even with a zero size.
  EXPECT_EQ(jv.JVRead(buff, size, file), 0);  // stays at the end
  EXPECT_EQ(jv.JvLinkClose(), 0);
  EXPECT_EQ(jv.JVRead(buff, size, file), kJvNotOpen);
  // Reopening serves everything again.
  ASSERT_EQ(jv.JVOpen(kSpecWeekly, kFromTimeAll, 2, reads, downloads, ts), 0);
  // Reopening with option 2 restarts at the first file and again gives the same 7 entries.
  EXPECT_EQ(ReadAll(jv).size(), 7u);
}

TEST_F(StandInTest, StatusCountsUpToTheDownloadCountInSteps) {
  // 25 one-record files, so the download count is 25.
  for (int i = 0; i < 25; ++i) Write("TOKURACETCOVRCOV/F" + std::to_string(100 + i), "O1\r\n");
  StandInJVLink jv;
  jv.JVInit("x");
  int reads, downloads;
  std::string ts;
  ASSERT_EQ(jv.JVOpen(kSpecOdds, kFromTimeAll, 2, reads, downloads, ts), 0);
  ASSERT_EQ(downloads, 25);
  std::vector<int> seen;
  // Polls up to 100 times and stops as soon as the status reaches the download count.
  for (int i = 0; i < 100; ++i) {
    int s = jv.JvLinkStatus();
    seen.push_back(s);
    if (s >= downloads) break;
  }
  // More than 2 polls but at most 20 for 25 downloads: the status climbs in steps, neither all at
  // once nor one file per poll.
  EXPECT_GT(seen.size(), 2u);
  EXPECT_LE(seen.size(), 20u);
  EXPECT_EQ(seen.back(), 25);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(StandInTest, ErrorCodes) {
  Write("TOKURACETCVNRCVN/A", "RA1\r\n");
  StandInJVLink jv;
  int reads = 5, downloads = 5;
  std::string ts;
  // Both kinds of open fail with kJvNotInit until JVInit has been called.
  EXPECT_EQ(jv.JVOpen(kSpecWeekly, kFromTimeAll, 2, reads, downloads, ts), kJvNotInit);
  EXPECT_EQ(jv.JvLinkRealtimeOpen(kSpecRealtimeOdds, "2026121305040612"), kJvNotInit);
  jv.JVInit("x");
  EXPECT_EQ(jv.JVOpen("RACE", kFromTimeAll, 2, reads, downloads, ts), kJvBadDataspec);
  EXPECT_EQ(jv.JVOpen(kSpecWeekly, kFromTimeAll, 9, reads, downloads, ts), kJvBadOption);
  // The odds folder does not exist yet, which is kJvNoData, and reads is reset from 5 to 0.
  EXPECT_EQ(jv.JVOpen(kSpecOdds, kFromTimeAll, 2, reads, downloads, ts), kJvNoData);  // no folder
  EXPECT_EQ(reads, 0);
  // A failed open leaves nothing open, so the status reports kJvNotOpen.
  EXPECT_EQ(jv.JvLinkStatus(), kJvNotOpen);
  ASSERT_EQ(jv.JVOpen(kSpecWeekly, kFromTimeAll, 2, reads, downloads, ts), 0);
  // A second open without JvLinkClose in between is refused.
  EXPECT_EQ(jv.JVOpen(kSpecWeekly, kFromTimeAll, 2, reads, downloads, ts), kJvNotClosed);
  // Deleting a served file never touches the recorded data.
  EXPECT_EQ(jv.JvLinkFileDelete("A"), 0);
  // Neither a plain name nor a name with .. removes anything from the data folder.
  EXPECT_EQ(jv.JvLinkFileDelete("../../A"), 0);
  EXPECT_TRUE(FileExists(dir_.Path() / "JVDATA/TOKURACETCVNRCVN/A"));
  jv.JvLinkClose();
  // An empty folder: no data, read count 0.
  fs::create_directories(dir_.Path() / "JVDATA/TOKURACETCOVRCOV");
  // A folder that exists but is empty opens with 0, unlike a missing folder, and reading ends at
  // once.
  ASSERT_EQ(jv.JVOpen(kSpecOdds, kFromTimeAll, 2, reads, downloads, ts), 0);
  EXPECT_EQ(reads, 0);
  EXPECT_THAT(ReadAll(jv), ::testing::ElementsAre("0"));
  jv.JvLinkClose();
  // Real-time keys must be exactly the expected digits.
  for (std::string key : {"", "202612130504061", "20261213050406123", "../0B12/20261213",
                          "2026121305O40612"})
    EXPECT_EQ(jv.JvLinkRealtimeOpen(kSpecRealtimeOdds, key), kJvBadKey) << key;
  // A results key needs 8 digits, so 7 is rejected. The odds keys above show 16 digits are
  // required there, with no letters or separators.
  EXPECT_EQ(jv.JvLinkRealtimeOpen(kSpecRealtimeResults, "2026121"), kJvBadKey);
  EXPECT_EQ(jv.JvLinkRealtimeOpen("0B99", "20261213"), kJvBadDataspec);
  // A well-formed key with no matching file gives kJvNoData, and the link stays not open.
  EXPECT_EQ(jv.JvLinkRealtimeOpen(kSpecRealtimeResults, "20261213"), kJvNoData);
  std::string buff, file;
  int size;
  EXPECT_EQ(jv.JVRead(buff, size, file), kJvNotOpen);
}

TEST_F(StandInTest, RealtimeFilesAndTheDataFolderSetting) {
  // Real-time data is read from <spec folder>/<key>.txt under the served folder.
  Write("0B30/2026121305040612.txt", "O1a\r\nO2b\r\n");
  Write("0B12/20261213.txt", "RA9\r\n");
  StandInJVLink jv;
  jv.JVInit("x");
  ASSERT_EQ(jv.JvLinkRealtimeOpen(kSpecRealtimeOdds, "2026121305040612"), 0);
  // The file name reported with each record has no folder part.
  EXPECT_THAT(ReadAll(jv), ::testing::ElementsAre("2026121305040612.txt:O1a\r\n",
                                                  "2026121305040612.txt:O2b\r\n", "-1", "0"));
  jv.JvLinkClose();
  ASSERT_EQ(jv.JvLinkRealtimeOpen(kSpecRealtimeResults, "20261213"), 0);
  EXPECT_THAT(ReadAll(jv), ::testing::ElementsAre("20261213.txt:RA9\r\n", "-1", "0"));
  jv.JvLinkClose();

  // The setting JvDataFolder chooses another folder.
  EXPECT_EQ(jv.JvLinkSettings(), 0);
  // A relative JvDataFolder setting is resolved against the data folder, not the working folder.
  fs::create_directories(dir_.Path() / "other/0B12");
  ASSERT_TRUE(WriteFileBytes(dir_.Path() / "other/0B12/20261213.txt", "SE9\r\n"));
  ASSERT_TRUE(WriteFileBytes(dir_.Path() / "mizola8.ini", "JvDataFolder=other\n"));
  EXPECT_EQ(JvDataFolder(), dir_.Path() / "other");
  // Calling the settings again makes the link serve the folder now named in the settings file.
  EXPECT_EQ(jv.JvLinkSettings(), 0);
  ASSERT_EQ(jv.JvLinkRealtimeOpen(kSpecRealtimeResults, "20261213"), 0);
  EXPECT_THAT(ReadAll(jv), ::testing::ElementsAre("20261213.txt:SE9\r\n", "-1", "0"));
  ASSERT_TRUE(WriteFileBytes(dir_.Path() / "mizola8.ini", "JvDataFolder=missing\n"));
  // A setting that names a missing folder makes JvLinkSettings fail with -1.
  EXPECT_EQ(jv.JvLinkSettings(), -1);
}

TEST_F(StandInTest, SettingsDialogChoosesTheServedFolder) {
  fs::create_directories(dir_.Path() / "elsewhere/0B12");
  ASSERT_TRUE(WriteFileBytes(dir_.Path() / "elsewhere/0B12/20261213.txt", "HR1\r\n"));
  ASSERT_TRUE(WriteFileBytes(dir_.Path() / "mizola8.ini", "SupportSiteAddress=https://x.example\r\n"));
  std::optional<fs::path> answer;
  fs::path shown;
  // The chooser receives the folder currently served; returning nullopt stands for a cancelled
  // dialog.
  SetJvDataFolderChooser([&](const fs::path& current) {
    shown = current;
    return answer;
  });
  StandInJVLink jv;
  jv.JVInit("x");
  // Cancelled: nothing changes.
  EXPECT_EQ(jv.JvLinkSettings(), 0);
  // With no JvDataFolder setting, the chooser is shown JVDATA in the data folder.
  EXPECT_EQ(shown, dir_.Path() / "JVDATA");
  EXPECT_EQ(JvDataFolder(), dir_.Path() / "JVDATA");
  // A folder that does not exist is a failure.
  answer = dir_.Path() / "nowhere";
  // A chosen folder that does not exist returns -1 and keeps the served folder as it was.
  EXPECT_EQ(jv.JvLinkSettings(), -1);
  EXPECT_EQ(JvDataFolder(), dir_.Path() / "JVDATA");
  // A chosen folder is saved and served; the other settings stay.
  answer = dir_.Path() / "elsewhere";
  EXPECT_EQ(jv.JvLinkSettings(), 0);
  EXPECT_EQ(JvDataFolder(), dir_.Path() / "elsewhere");
  // Saving the folder keeps the other lines of the settings file.
  EXPECT_EQ(Setting("SupportSiteAddress", ""), "https://x.example");
  ASSERT_EQ(jv.JvLinkRealtimeOpen(kSpecRealtimeResults, "20261213"), 0);
  EXPECT_THAT(ReadAll(jv), ::testing::ElementsAre("20261213.txt:HR1\r\n", "-1", "0"));
  jv.JvLinkClose();
  // Choosing again replaces the setting's line.
  answer = dir_.Path() / "JVDATA";
  fs::create_directories(*answer);
  EXPECT_EQ(jv.JvLinkSettings(), 0);
  // Choosing again leaves a single JvDataFolder line, now holding the absolute path, after the
  // untouched line and ending in CR LF.
  EXPECT_EQ(test::FileBytes(dir_.Path() / "mizola8.ini"),
            "SupportSiteAddress=https://x.example\r\nJvDataFolder=" + answer->string() + "\r\n");
  // A relative answer names a folder of the data folder, whatever the
  // working folder, and is saved as it is.
  answer = fs::path("elsewhere");
  EXPECT_EQ(jv.JvLinkSettings(), 0);
  EXPECT_EQ(JvDataFolder(), dir_.Path() / "elsewhere");
  EXPECT_EQ(Setting("JvDataFolder", ""), "elsewhere");
  // A relative answer that does not exist also fails, and the saved relative setting is kept.
  answer = fs::path("JVDATA") / "nowhere";
  EXPECT_EQ(jv.JvLinkSettings(), -1);
  EXPECT_EQ(Setting("JvDataFolder", ""), "elsewhere");
  // The chooser lambda captures locals of this test, so it must be cleared before they go out of
  // scope.
  SetJvDataFolderChooser(nullptr);
}

TEST(JVLinkFactory, StandInByDefaultFakeWhileScoped) {
  test::TempDataDir dir;
  EXPECT_NE(dynamic_cast<StandInJVLink*>(CreateJVLink().get()), nullptr);
  EXPECT_FALSE(JvInitSid().empty());
  {
    // While the scope lives, every link from CreateJVLink is a fake, and calls on both a and b are
    // logged in one scope.fake().
    FakeJVLinkScope scope;
    auto a = CreateJVLink();
    auto b = CreateJVLink();
    EXPECT_EQ(dynamic_cast<StandInJVLink*>(a.get()), nullptr);
    a->JVInit("SID");
    b->JvLinkCancel();
    EXPECT_EQ(scope.instancesMade(), 2);
    EXPECT_THAT(scope.fake().calls, ::testing::ElementsAre("JVInit(SID)", "JvLinkCancel"));
    EXPECT_TRUE(scope.fake().cancelled);
  }
  EXPECT_NE(dynamic_cast<StandInJVLink*>(CreateJVLink().get()), nullptr);
}

TEST(FakeJVLink, ReadErrorOnceThenReopenResumesAtTheFailedRecord) {
  FakeJVLink f;
  f.AddFile(kSpecWeekly, "A", {"R1", "R2"});
  f.AddFile(kSpecWeekly, "B", {"R3"});
  f.readErrorCode = kJvBadFile;
  // The second record read fails with kJvBadFile, which is -403.
  f.readErrorAt = 2;
  int reads, downloads;
  std::string ts;
  ASSERT_EQ(f.JVOpen(kSpecWeekly, kFromTimeAll, 2, reads, downloads, ts), 0);
  EXPECT_EQ(reads, 2);
  EXPECT_THAT(ReadAll(f), ::testing::ElementsAre("A:R1", "-403"));
  f.JvLinkFileDelete("A");
  f.JvLinkClose();
  // Reopening resumes at the record that failed, even though A was deleted; deletion is only
  // logged in deletedFiles.
  ASSERT_EQ(f.JVOpen(kSpecWeekly, kFromTimeAll, 2, reads, downloads, ts), 0);
  EXPECT_THAT(ReadAll(f), ::testing::ElementsAre("A:R2", "-1", "B:R3", "-1", "0"));
  EXPECT_THAT(f.deletedFiles, ::testing::ElementsAre("A"));
  // The call log records JVOpen with its spec, from-time and option, so both opens match this
  // string.
  EXPECT_EQ(f.CountCalls("JVOpen(TOKURACETCVNRCVN,00000000000000,2)"), 2);
}

TEST(FakeJVLink, OpenAndStatusFaults) {
  FakeJVLink f;
  f.AddFile(kSpecOdds, "A", {"R1"});
  int reads, downloads;
  std::string ts;
  // openResult makes JVOpen return that code.
  f.openResult = -301;
  EXPECT_EQ(f.JVOpen(kSpecOdds, kFromTimeAll, 2, reads, downloads, ts), -301);
  f.openResult = 0;
  // noData opens successfully but reports 0 reads.
  f.noData = true;
  ASSERT_EQ(f.JVOpen(kSpecOdds, kFromTimeAll, 2, reads, downloads, ts), 0);
  EXPECT_EQ(reads, 0);
  f.JvLinkClose();
  f.noData = false;
  f.statusFailure = kJvDownloadFailed;
  // With statusFailAfter at 1, the first poll reports 1 and the next one reports statusFailure.
  f.statusFailAfter = 1;
  f.downloadCount = 3;
  ASSERT_EQ(f.JVOpen(kSpecOdds, kFromTimeAll, 2, reads, downloads, ts), 0);
  EXPECT_EQ(downloads, 3);
  EXPECT_EQ(f.JvLinkStatus(), 1);
  EXPECT_EQ(f.JvLinkStatus(), kJvDownloadFailed);
  f.JvLinkClose();
  f.realtimeOpenResult = kJvNoData;
  EXPECT_EQ(f.JvLinkRealtimeOpen(kSpecRealtimeResults, "20261213"), kJvNoData);
  f.realtimeOpenResult = 0;
  f.SetRealtime(kSpecRealtimeResults, "20261213", {"RA9"});
  // endCode replaces the final 0 with kJvNotOpen (-203). The fake names a real-time file by its
  // spec followed by its key.
  f.endCode = kJvNotOpen;
  ASSERT_EQ(f.JvLinkRealtimeOpen(kSpecRealtimeResults, "20261213"), 0);
  EXPECT_THAT(ReadAll(f), ::testing::ElementsAre("0B1220261213:RA9", "-1", "-203"));
}

}  // namespace
}  // namespace m8::jv
