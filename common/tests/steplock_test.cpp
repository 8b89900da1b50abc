#include "common/steplock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/datapath.h"
#include "common/testing/testsupport.h"

namespace m8 {
namespace {

// Every test works on a data folder of its own: the steps take its lock.
class StepLockTest : public ::testing::Test {
 protected:
  test::TempDataDir dir;
};

// Another program holding the data folder's lock: its own open file of the
// lock file with the lock on it (a second open file conflicts with this
// process's own lock just as another process would).
class OtherProgram {
 public:
  OtherProgram() {
    fd_ = ::open(DataFile(kFolderLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    EXPECT_GE(fd_, 0);
    held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~OtherProgram() { ::close(fd_); }
  bool Held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

// The busy notice, recorded while the object lives.
struct Notices {
  Notices() {
    StepLock::SetBusyNotice([this](const std::string& t) { texts.push_back(t); });
  }
  ~Notices() { StepLock::SetBusyNotice({}); }
  std::vector<std::string> texts;
};

TEST_F(StepLockTest, OneStepAtATimeNestedPressesIgnoredReleasedOnException) {
  int a = 0, b = 0;
  std::vector<std::string> ran;
  // A step that, from inside, tries every other step and its own again (as a
  // press during a yield to the event loop would).
  auto step = [&](const void* owner, const std::string& name, auto&& inside) {
    StepGuard g(owner);
    if (!g) return;
    ran.push_back(name);
    EXPECT_TRUE(StepLock::Running());
    EXPECT_TRUE(StepLock::RunningFor(owner));
    inside();
  };
  step(&a, "a", [&] {
    step(&b, "b", [] {});
    step(&a, "a-again", [] {});
    EXPECT_FALSE(StepLock::RunningFor(&b));
    EXPECT_EQ(StepLock::Owner(), &a);
  });
  EXPECT_FALSE(StepLock::Running());
  step(&b, "b", [] {});
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));

  // A step that throws still releases the lock.
  EXPECT_THROW(step(&a, "a-throws", [] { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_FALSE(StepLock::Running());
  EXPECT_FALSE(StepLock::RunningFor(nullptr));
  StepGuard nullOwner(nullptr);
  EXPECT_FALSE(nullOwner.Owner());
}

TEST_F(StepLockTest, SubscribersHearEveryChangeUntilTheirSubscriptionEnds) {
  int owner = 0;
  std::vector<bool> seen;
  std::vector<bool> seen2;
  StepLock::Subscription second;
  {
    auto sub = StepLock::Subscribe([&] {
      seen.push_back(StepLock::Running());
      // Subscribing from inside a notification is allowed; it hears from
      // the next change on.
      if (seen.size() == 1) second = StepLock::Subscribe([&] { seen2.push_back(StepLock::Running()); });
    });
    { StepGuard g(&owner); StepGuard ignored(&owner); }
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(seen2, (std::vector<bool>{false}));
    StepLock::Subscription moved = std::move(sub);
    { StepGuard g(&owner); }
    EXPECT_EQ(seen.size(), 4u);
  }
  second = StepLock::Subscription();
  { StepGuard g(&owner); }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen2.size(), 3u);
}

TEST_F(StepLockTest, AStepOfAnotherProgramOnTheFolderRefusesEveryStepWithOneNotice) {
  int a = 0;
  Notices notices;
  std::vector<bool> changes;
  auto sub = StepLock::Subscribe([&] { changes.push_back(StepLock::Running()); });
  {
    OtherProgram other;
    ASSERT_TRUE(other.Held());
    {
      StepGuard g(&a);
      EXPECT_FALSE(g.Owner());
      EXPECT_FALSE(StepLock::Running());
    }
    FolderLockHold hold;
    EXPECT_FALSE(hold);
    EXPECT_EQ(hold.Refusal(), kFolderBusyText);
    // One notice per refused step; a refused hold leaves the telling to
    // its taker.
    EXPECT_EQ(notices.texts, (std::vector<std::string>{kFolderBusyText}));
    EXPECT_TRUE(changes.empty());
  }
  // The other program's step has ended: the next step runs and, while it
  // runs, the other program cannot take the folder.
  {
    StepGuard g(&a);
    EXPECT_TRUE(g.Owner());
    OtherProgram other;
    EXPECT_FALSE(other.Held());
  }
  OtherProgram after;
  EXPECT_TRUE(after.Held());
  EXPECT_EQ(notices.texts.size(), 1u);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(StepLockTest, HoldsNestAndTheFolderIsFreeOnlyAfterTheOutermost) {
  int a = 0;
  {
    FolderLockHold outer;
    ASSERT_TRUE(outer);
    {
      StepGuard g(&a);
      EXPECT_TRUE(g.Owner());
      FolderLockHold inner;
      EXPECT_TRUE(inner);
    }
    // The step has ended, the run that holds the folder has not.
    EXPECT_FALSE(StepLock::Running());
    OtherProgram other;
    EXPECT_FALSE(other.Held());
  }
  OtherProgram other;
  EXPECT_TRUE(other.Held());
}

TEST_F(StepLockTest, AKilledProgramLeavesTheFolderFree) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A program in the middle of a step when it is killed.
    int owner = 0;
    StepGuard g(&owner);
    const char ok = g.Owner() ? '1' : '0';
    (void)!::write(pipeFds[1], &ok, 1);
    for (;;) ::pause();
  }
  struct Killer {
    pid_t pid;
    ~Killer() {
      if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
      }
    }
  } killer{child};
  ::close(pipeFds[1]);
  char ok = 0;
  ASSERT_EQ(::read(pipeFds[0], &ok, 1), 1);
  ::close(pipeFds[0]);
  EXPECT_EQ(ok, '1');
  int a = 0;
  {
    Notices notices;
    StepGuard refused(&a);
    EXPECT_FALSE(refused.Owner());
    EXPECT_EQ(notices.texts.size(), 1u);
  }
  ::kill(child, SIGKILL);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  killer.pid = 0;
  StepGuard g(&a);
  EXPECT_TRUE(g.Owner());
}

TEST_F(StepLockTest, ALockFileThatCannotBeOpenedRefusesTheStepNamingIt) {
  std::filesystem::create_directory(DataFile(kFolderLockFile));
  Notices notices;
  int a = 0;
  StepGuard g(&a);
  EXPECT_FALSE(g.Owner());
  ASSERT_EQ(notices.texts.size(), 1u);
  EXPECT_NE(notices.texts[0].find(DataFile(kFolderLockFile).string()), std::string::npos) << notices.texts[0];
  EXPECT_EQ(notices.texts[0].find(kFolderBusyText), std::string::npos);
}

}  // namespace
}  // namespace m8
