// One data folder, several programs: the steps of two programs on one folder
// never run at the same time, a refused step says so and touches nothing, and
// a run killed in the middle of its writes leaves nothing behind once the
// next program has started.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app/mainmenu.h"
#include "app/stepsrunner.h"
#include "app/tests/sampleweekroad.h"
#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/steplock.h"
#include "common/testing/testsupport.h"
#include "extended/kakudaiform.h"
#include "sample/samplecodes.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"

extern char** environ;

using namespace m8;
namespace fs = std::filesystem;

namespace {

// The sample week taken through the road up to the prediction run, once.
const fs::path& ReadyWeek() {
  static const fs::path& dir = test::SampleWeekOnce(false, {"download", "odds-download", "structure", "previous-day-fix",
                                                             "extended", "odds-set"});
  return dir;
}

// A fresh copy of the ready week.
struct WeekCopy {
  test::TempDataDir dir;
  WeekCopy() {
    fs::copy(ReadyWeek(), dir.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    SetDataPath(dir.Path());  // the ready week, made on first use, set its own
  }
  std::string Folder() const { return dir.Path().string(); }
};

std::vector<std::string> TempFilesIn(const fs::path& root) {
  std::vector<std::string> found;
  for (const auto& f : fs::recursive_directory_iterator(root))
    if (IsTempFileName(f.path().filename().string())) found.push_back(f.path().string());
  return found;
}

// Another program in the middle of a step on the current data folder.
class OtherProgram {
 public:
  OtherProgram() {
    fd_ = ::open(DataFile(kFolderLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~OtherProgram() { ::close(fd_); }

 private:
  int fd_ = -1;
};

const std::string kStepsExe = std::string(M8_BINARY_DIR) + "/app/mizola8-steps";

// Starts mizola8-steps with stdout into outFile.
pid_t StartSteps(const std::vector<std::string>& args, const fs::path& outFile) {
  std::vector<std::string> all = {kStepsExe};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, kStepsExe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int WaitExit(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// True once some process holds an flock on the file (the system's table
// of locks names the file's inode).
bool LockedBySomeone(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  std::ifstream locks("/proc/locks");
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(SharedFolder, ASecondStepsRunnerIsRefusedAndTheOutputsEqualOneCleanRun) {
  if (!FileExists(kStepsExe)) GTEST_SKIP() << "mizola8-steps not built";
  WeekCopy clean;
  {
    std::ostringstream o, e;
    ASSERT_EQ(RunSteps({clean.Folder(), "predict"}, o, e), 0) << o.str();
  }
  WeekCopy shared;
  const fs::path lockFile = shared.dir / kFolderLockFile;
  ASSERT_TRUE(AppendFileBytes(lockFile, ""));
  const fs::path logs = shared.dir.Path().parent_path();
  const fs::path firstOut = logs / (shared.dir.Path().filename().string() + "-first.txt");
  const fs::path secondOut = logs / (shared.dir.Path().filename().string() + "-second.txt");
  const pid_t first = StartSteps({shared.Folder(), "predict", "predict", "predict"}, firstOut);
  ASSERT_GT(first, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!LockedBySomeone(lockFile) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(LockedBySomeone(lockFile));
  const pid_t second = StartSteps({shared.Folder(), "predict"}, secondOut);
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitExit(second), 1);
  EXPECT_EQ(WaitExit(first), 0) << test::FileBytes(firstOut);
  // The second one said why in one message and ran nothing, not even its
  // start-up.
  EXPECT_EQ(test::FileBytes(secondOut), std::string("MESSAGE: ") + kFolderBusyText + "\n");
  EXPECT_EQ(test::FileBytes(firstOut).find("MESSAGE"), std::string::npos) << test::FileBytes(firstOut);
  fs::remove(firstOut);
  fs::remove(secondOut);

  const auto want = test::FolderSnapshot(clean.dir.Path());
  const auto got = test::FolderSnapshot(shared.dir.Path());
  EXPECT_TRUE(got == want) << test::SnapshotDifferences(want, got);
}

TEST(SharedFolder, ARefusedRunTouchesNothingNotEvenItsStartUp) {
  WeekCopy week;
  // What start-up would tidy: the real-time files and a killed run's
  // leftovers. Another program is in the middle of a step: they are its.
  ASSERT_TRUE(WriteFileBytes(week.dir / "SERIALTIME.dat", "rt"));
  ASSERT_TRUE(WriteFileBytes(week.dir / "RACE/x.dat.part999999999-0", "half"));
  const auto before = test::FolderSnapshot(week.dir.Path());
  OtherProgram other;
  for (const char* step : {"predict", "extended", "download", "history"}) {
    std::ostringstream o, e;
    EXPECT_EQ(RunSteps({week.Folder(), step}, o, e), 1) << step;
    EXPECT_EQ(o.str(), std::string("MESSAGE: ") + kFolderBusyText + "\n") << step;
    EXPECT_EQ(e.str(), "");
  }
  EXPECT_TRUE(test::FolderSnapshot(week.dir.Path()) == before);
}

TEST(SharedFolder, WindowStepsOnABusyFolderSayItOnceAndRunNothing) {
  WeekCopy week;
  ASSERT_TRUE(WriteFileBytes(week.dir / "SERIALTIME.dat", "rt"));
  test::RecordingHost host;
  MainMenu menu(host);
  std::map<std::string, std::string> before;
  {
    OtherProgram other;
    menu.StartUp();
    // Start-up itself is no step: it shows its texts and leaves the folder's
    // files to the program at work.
    for (const auto& m : host.messages) EXPECT_NE(m, kFolderBusyText);
    EXPECT_EQ(host.Failures(), 0);
    EXPECT_EQ(test::FileBytes(week.dir / "SERIALTIME.dat"), "rt");
    before = test::FolderSnapshot(week.dir.Path());
    struct Case {
      const char* what;
      std::function<void()> press;
    } cases[] = {
        {"⑥", [&] { menu.OpenYosoKekka(); }},
        {"odds", [&] { menu.RunWeekOddsSet(); }},
        {"③", [&] { menu.OpenKakudaiKouzou(); }},
        {"⑤", [&] {
           ex::KakudaiForm form;
           form.RunKakudaiKeisan(host);
           EXPECT_EQ(form.text3, "");
         }},
        {"history", [&] { menu.OpenKakoSeiseki(); }},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      host.log.clear();
      host.messages.clear();
      const int failures = host.Failures();
      c.press();
      EXPECT_EQ(host.messages, (std::vector<std::string>{kFolderBusyText}));
      EXPECT_EQ(host.log, (std::vector<std::string>{std::string("MESSAGE: ") + kFolderBusyText}));
      EXPECT_EQ(host.Failures(), failures + 1);
      EXPECT_FALSE(menu.Busy());
    }
    EXPECT_TRUE(test::FolderSnapshot(week.dir.Path()) == before);
  }
  // The other program's step has ended: the same press runs.
  host.messages.clear();
  menu.RunWeekOddsSet();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.status[static_cast<int>(StatusBox::Text2)], "今週のオッズ処理終了");
}

TEST(SharedFolder, APredictKilledMidwayLeavesNothingAfterTheRerun) {
  WeekCopy clean;
  {
    std::ostringstream o, e;
    ASSERT_EQ(RunSteps({clean.Folder(), "predict"}, o, e), 0) << o.str();
  }
  WeekCopy killed;
  // Write the clean run's outputs first, so the killed run replaces files
  // that are there (as in any week after the first).
  {
    std::ostringstream o, e;
    ASSERT_EQ(RunSteps({killed.Folder(), "predict"}, o, e), 0);
  }
  // The run is killed (SIGKILL, nothing of it runs on) while it replaces the
  // sort file of its twentieth race: that file's temporary file is made,
  // its rename never comes.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int races = 0;
    SetWriteFaultForTests([&races](const fs::path& p) {
      const std::string name = p.filename().string();
      if (name.size() > 11 && name.compare(name.size() - 11, 11, "LUPSORT.dat") == 0 && ++races == 20)
        ::kill(::getpid(), SIGKILL);
      return 0;
    });
    std::ostringstream o, e;
    RunSteps({killed.Folder(), "predict"}, o, e);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_FALSE(TempFilesIn(killed.dir.Path()).empty());

  std::ostringstream o, e;
  EXPECT_EQ(RunSteps({killed.Folder(), "predict"}, o, e), 0) << o.str();
  EXPECT_EQ(TempFilesIn(killed.dir.Path()), std::vector<std::string>{});
  const auto want = test::FolderSnapshot(clean.dir.Path());
  const auto got = test::FolderSnapshot(killed.dir.Path());
  EXPECT_TRUE(got == want) << test::SnapshotDifferences(want, got);
}
