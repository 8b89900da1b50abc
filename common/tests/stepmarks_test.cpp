#include "common/stepmarks.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/steplock.h"
#include "common/testing/testsupport.h"

namespace m8 {
namespace {

namespace fs = std::filesystem;

class StepMarksTest : public ::testing::Test {
 protected:
  test::TempDataDir dir;
  test::RecordingHost host;
  int owner = 0;

  // The marks as the folder holds them: "name" for an unfinished one,
  // "name+" for a finished one.
  std::string Marks() const {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir / kStepMarkFolder, ec)) {
      const std::string f = e.path().filename().string();
      if (f == "flushed") continue;
      const auto dot = f.find('.');
      names.insert(dot == std::string::npos ? f : f.substr(0, dot) + "+");
    }
    std::string out;
    for (const auto& n : names) out += n + " ";
    return out;
  }
  // A step that writes one file (or none) under its guard.
  bool Run(StepId id, const char* file) {
    StepGuard guard(&owner, host, id);
    if (!guard) return false;
    if (file) {
      EXPECT_TRUE(ReplaceFileChecked(dir / file, "new"));
    }
    return true;
  }
  // The same step, stopped after its write (the process ends there).
  void Killed(StepId id, const char* file) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      StepGuard guard(&owner, host, id);
      if (guard && file && ReplaceFileChecked(dir / file, "half")) ::_exit(9);
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
  }
};

TEST(StepMarkTable, EveryStepReadsOnlyEarlierStepsAndHasItsOwnName) {
  std::set<std::string> names;
  std::set<StepId> before;
  for (const auto& s : MarkedSteps()) {
    EXPECT_TRUE(names.insert(s.name).second) << s.name;
    EXPECT_EQ(InfoOf(s.id).name, std::string(s.name));
    for (StepId r : s.reads) EXPECT_TRUE(before.count(r)) << s.name << " reads a later step";
    before.insert(s.id);
  }
}

TEST_F(StepMarksTest, AStepIsMarkedFromItsFirstChangeUntilItsEnd) {
  {
    StepGuard guard(&owner, host, StepId::Structure);
    ASSERT_TRUE(guard);
    // While it runs it is unfinished.
    EXPECT_EQ(Marks(), "structure ");
    ASSERT_TRUE(ReplaceFileChecked(dir / "RATHISWEEKNNEW.dat", "sorted"));
    EXPECT_EQ(Marks(), "structure ");
    // A second step of the program meanwhile is refused by the lock, and
    // tells nothing of the marks.
    EXPECT_FALSE(Run(StepId::ZenjitsuKotei, "x"));
  }
  // Finished: so it stays while this system runs, also for a new program.
  EXPECT_EQ(Marks(), "structure+ ");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(UnfinishedNotice(), "");
  EXPECT_TRUE(UnfinishedSteps().empty());
}

TEST_F(StepMarksTest, AStoppedStepRefusesItsReadersUntilItIsRunAgainToItsEnd) {
  Killed(StepId::Structure, "UMAGOTO.dat");
  EXPECT_EQ(Marks(), "structure ");
  EXPECT_EQ(UnfinishedSteps(), std::vector<StepId>{StepId::Structure});
  EXPECT_NE(UnfinishedNotice().find("「②　構造・中止処理」"), std::string::npos);

  // Every reader of its outputs is refused, in one message naming it, and
  // changes nothing; a step that does not read them runs.
  for (StepId reader : {StepId::ZenjitsuKotei, StepId::Kakudai, StepId::Predict}) {
    host.messages.clear();
    const int failures = host.Failures();
    EXPECT_FALSE(Run(reader, "refused.dat"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.Failures(), failures + 1);
    EXPECT_NE(host.messages[0].find("先に「②　構造・中止処理」をもう一度実行して下さい。"), std::string::npos)
        << host.messages[0];
    EXPECT_FALSE(fs::exists(dir / "refused.dat"));
  }
  EXPECT_FALSE(StepLock::Running());
  host.messages.clear();
  EXPECT_TRUE(Run(StepId::OddsDownload, "O2THISWEEKN.dat"));
  EXPECT_TRUE(host.messages.empty());

  // Run again without changing anything (it stopped before its work): the
  // mark stays. Run to its end: it goes, and the readers run.
  EXPECT_TRUE(Run(StepId::Structure, nullptr));
  EXPECT_EQ(Marks(), "odds-download+ structure ");
  EXPECT_TRUE(Run(StepId::Structure, "UMAGOTO.dat"));
  EXPECT_EQ(Marks(), "odds-download+ structure+ ");
  EXPECT_TRUE(Run(StepId::ZenjitsuKotei, "fixed.dat"));
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(StepMarksTest, TheFirstUnfinishedStepOnTheRoadIsNamedAndOthersStayMarked) {
  Killed(StepId::Kakudai, "EX.dat");
  Killed(StepId::Download, "RATHISWEEKN.dat");
  EXPECT_EQ(UnfinishedSteps(), (std::vector<StepId>{StepId::Download, StepId::Kakudai}));
  EXPECT_FALSE(Run(StepId::Predict, "RACE.dat"));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("先に「①　今週開催取得」を"), std::string::npos);
  // The download finished takes only its own mark out.
  EXPECT_TRUE(Run(StepId::Download, "RATHISWEEKN.dat"));
  EXPECT_EQ(Marks(), "download+ extended ");
  // A window reading the extended records asks for the same.
  EXPECT_NE(UnfinishedInputText({StepId::Kakudai}).find("「⑤　計算」"), std::string::npos);
  EXPECT_EQ(UnfinishedInputText({StepId::Download, StepId::Structure}), "");
}

TEST_F(StepMarksTest, AnExceptionLeavingTheStepKeepsItsMark) {
  EXPECT_THROW(
      {
        StepGuard guard(&owner, host, StepId::History);
        ASSERT_TRUE(guard);
        ASSERT_TRUE(ReplaceFileChecked(dir / "RACEID.txt", "half"));
        throw std::runtime_error("stopped");
      },
      std::runtime_error);
  EXPECT_EQ(Marks(), "history ");
  EXPECT_FALSE(StepLock::Running());
}

TEST_F(StepMarksTest, AMarkThatCannotBeWrittenLetsNothingChangeAndIsTold) {
  ASSERT_TRUE(WriteFileBytes(dir / kStepMarkFolder, "a file where the marks' folder belongs"));
  {
    StepGuard guard(&owner, host, StepId::Download);
    ASSERT_TRUE(guard);
    EXPECT_FALSE(ReplaceFileChecked(dir / "RATHISWEEKN.dat", "new"));
    EXPECT_FALSE(AppendFileChecked(dir / "SETHISWEEKN.dat", "new"));
    EXPECT_FALSE(WriteAtChecked(dir / "UMTHISWEEKN.dat", 0, "new"));
  }
  for (const char* f : {"RATHISWEEKN.dat", "SETHISWEEKN.dat", "UMTHISWEEKN.dat"}) EXPECT_FALSE(fs::exists(dir / f));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find(kStepMarkFolder), std::string::npos);
  EXPECT_EQ(host.Failures(), 1);
}

TEST_F(StepMarksTest, RemovingAFileIsAChangeRemovingNothingIsNot) {
  // A step that changes nothing (reading, removing what is not there)
  // leaves the marks as they were.
  Run(StepId::Download, nullptr);
  EXPECT_EQ(Marks(), "");
  {
    StepGuard guard(&owner, host, StepId::Download);
    std::string bytes;
    ReadFileChecked(dir / "UMTHISWEEKN.dat", bytes);
    RemoveFileQuiet(dir / "RATHISWEEKN.dat");  // not there
  }
  EXPECT_EQ(Marks(), "");
  ASSERT_TRUE(WriteFileBytes(dir / "old.dat", "x"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    StepGuard guard(&owner, host, StepId::Download);
    RemoveFileQuiet(dir / "old.dat");
    ::_exit(fs::exists(dir / "old.dat") ? 1 : 9);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
  EXPECT_EQ(Marks(), "download ");
}

// A finished mark names the boot of the system that wrote the files: after
// a restart (a power cut) it counts as finished only when a flush after the
// step's end put its files on the disk.
TEST_F(StepMarksTest, AfterARestartOnlyAFlushedStepCountsAsFinished) {
  const std::string otherBoot = "00000000-0000-4000-8000-000000000000";
  fs::create_directory(dir / kStepMarkFolder);
  auto mark = [&](const std::string& file) { ASSERT_TRUE(WriteFileBytes(dir / kStepMarkFolder / file, "")); };
  mark("download." + otherBoot + ".500");
  mark("structure." + otherBoot + ".900");
  ASSERT_TRUE(WriteFileBytes(dir / kStepMarkFolder / "flushed", otherBoot + " 700\n"));
  EXPECT_EQ(UnfinishedSteps(), std::vector<StepId>{StepId::Structure});
  // Tidying takes the confirmed mark away and keeps the other.
  TidyStepMarks();
  EXPECT_EQ(Marks(), "structure+ ");
  EXPECT_EQ(UnfinishedSteps(), std::vector<StepId>{StepId::Structure});
  EXPECT_FALSE(Run(StepId::ZenjitsuKotei, "fixed.dat"));
  EXPECT_NE(host.messages.at(0).find("「②　構造・中止処理」"), std::string::npos);

  // Run again in this boot, the step is finished at once; a flush confirms
  // it, and the next step's tidying takes its mark away.
  EXPECT_TRUE(Run(StepId::Structure, "UMAGOTO.dat"));
  EXPECT_TRUE(UnfinishedSteps().empty());
  FlushDataFolder(true);
  const std::string flushed = test::FileBytes(dir / kStepMarkFolder / "flushed");
  EXPECT_NE(flushed.rfind(otherBoot, 0), 0u) << flushed;
  EXPECT_TRUE(Run(StepId::ZenjitsuKotei, "fixed.dat"));
  EXPECT_EQ(Marks(), "previous-day-fix+ ");
}

// The background flusher first reads the time of the last flush of this
// boot: one at or after the step's end does for the step too. A damaged
// record (a time of more digits than the marks' times have) is no record of
// a flush: the flusher flushes and records its own time.
TEST_F(StepMarksTest, ADamagedFlushRecordIsFlushedAgainASoundOneDoesForTheStep) {
  std::string boot = test::FileBytes("/proc/sys/kernel/random/boot_id");
  while (!boot.empty() && (boot.back() == '\n' || boot.back() == '\r')) boot.pop_back();
  if (boot.size() != 36) GTEST_SKIP() << "the system does not tell its boot";
  fs::create_directory(dir / kStepMarkFolder);
  const fs::path flushed = dir / kStepMarkFolder / "flushed";
  struct Case {
    const char* time;
    bool flushedAgain;
  } cases[] = {
      {"999999999999999999", false},  // the longest time a mark has
      {"9999999999999999999", true},  // one digit more
      {"12345678901234567890123", true},
      {"99999999999999999999999999999999999999", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    const std::string record = boot + " " + c.time + "\n";
    ASSERT_TRUE(WriteFileBytes(flushed, record));
    FlushDataFolder(false, 1);
    // The flusher's end (its reaper leaves no child behind).
    bool childLeft = true;
    for (int i = 0; i < 1000 && childLeft; ++i) {
      siginfo_t info{};
      childLeft = ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 || errno != ECHILD;
      if (childLeft) ::usleep(10000);
    }
    ASSERT_FALSE(childLeft);
    const std::string now = test::FileBytes(flushed);
    if (!c.flushedAgain) {
      EXPECT_EQ(now, record);
      continue;
    }
    ASSERT_EQ(now.rfind(boot + " ", 0), 0u) << now;
    const std::string time = now.substr(boot.size() + 1);
    EXPECT_TRUE(time.size() >= 2 && time.size() <= 19 && time.back() == '\n') << now;
    EXPECT_EQ(time.find_first_not_of("0123456789"), time.size() - 1) << now;
  }
  EXPECT_TRUE(UnfinishedSteps().empty());
}

TEST_F(StepMarksTest, TheBackgroundFlushRecordsItselfWithoutKeepingTheLockOrAChild) {
  SetBackgroundFlush(true);
  EXPECT_TRUE(Run(StepId::Download, "RATHISWEEKN.dat"));
  SetBackgroundFlush(false);
  // The lock is free at once for another program.
  FolderLockHold other;
  EXPECT_TRUE(other);
  for (int i = 0; i < 500 && !fs::exists(dir / kStepMarkFolder / "flushed"); ++i) ::usleep(10000);
  EXPECT_TRUE(fs::exists(dir / kStepMarkFolder / "flushed"));
  // Once it has ended, the flusher is reaped: no child is left, not even
  // one that ended and waits to be reaped (looked at without reaping it).
  bool childLeft = true;
  for (int i = 0; i < 500 && childLeft; ++i) {
    siginfo_t info{};
    childLeft = ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 || errno != ECHILD;
    if (childLeft) ::usleep(10000);
  }
  EXPECT_FALSE(childLeft);
  TidyStepMarks();
  EXPECT_EQ(Marks(), "");
}

}  // namespace
}  // namespace m8
