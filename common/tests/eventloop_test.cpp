// Serving the event loop during long work: paced, only while a step runs,
// never from inside a serve; the host installs what a serve does.
#include "common/eventloop.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "common/fsutil.h"
#include "common/steplock.h"
#include "common/testing/testsupport.h"
#include "common/uihost.h"

namespace m8 {
namespace {

using std::chrono::milliseconds;

class EventLoopTest : public ::testing::Test {
 protected:
  test::TempDataDir dir;  // a step takes the data folder's lock
  int served = 0;         // calls of the installed serve
  EventLoop::Hook serve = EventLoop::Install([this] { ++served; });
};

TEST_F(EventLoopTest, PacedCallsServeOnlyWhileAStepRunsAndWhenTheIntervalHasPassed) {
  {
    test::PacingInterval everyCall(milliseconds(0));
    EventLoop::Pace();
    EXPECT_EQ(served, 0);  // no step runs
    StepGuard step(this);
    ASSERT_TRUE(step);
    for (int i = 0; i < 5; ++i) EventLoop::Pace();
    EXPECT_EQ(served, 5);
  }
  test::PacingInterval hour(std::chrono::hours(1));
  StepGuard step(this);
  ASSERT_TRUE(step);
  for (int i = 0; i < 1000; ++i) EventLoop::Pace();
  EXPECT_EQ(served, 5);
  // A yield serves at once.
  NullHost host;
  host.Yield();
  EXPECT_EQ(served, 6);
}

// The press that starts a step came through the event loop: a step's first
// paced serve is an interval after its start, however long the program
// waited before it.
TEST_F(EventLoopTest, AStepsFirstPacedServeIsAnIntervalAfterItsStart) {
  const test::PacingInterval pacing(milliseconds(200));
  ::usleep(250000);
  StepGuard step(this);
  ASSERT_TRUE(step);
  EventLoop::Pace();
  EXPECT_EQ(served, 0);
  ::usleep(250000);
  EventLoop::Pace();
  EXPECT_EQ(served, 1);
}

TEST_F(EventLoopTest, NeverServesFromInsideAServeOrANestedLoop) {
  test::PacingInterval everyCall(milliseconds(0));
  StepGuard step(this);
  ASSERT_TRUE(step);
  int outer = 0;
  // An event handler that runs a long loop or yields while the loop is
  // served (a press refused by the step lock, a repaint).
  EventLoop::Hook reentrant = EventLoop::Install([&] {
    ++outer;
    EXPECT_TRUE(EventLoop::Serving());
    EventLoop::Pace();
    EXPECT_FALSE(EventLoop::Serve());
    NullHost().Yield();
  });
  EventLoop::Pace();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(served, 0);  // the latest installation serves
  {
    // A message box or a modal dialog runs a loop of its own meanwhile.
    EventLoop::NestedLoop box;
    EventLoop::Pace();
    EXPECT_FALSE(EventLoop::Serve());
  }
  EXPECT_EQ(outer, 1);
  EventLoop::Pace();
  EXPECT_EQ(outer, 2);
  EXPECT_FALSE(EventLoop::Serving());
}

TEST_F(EventLoopTest, InstallationsStackAndEveryServeAndNestedLoopIsObserved) {
  std::vector<std::string> seen;
  const EventLoop::Hook observer =
      EventLoop::Observe([&] { seen.push_back(EventLoop::Serving() ? "loop begins" : "served"); });
  const auto before = EventLoop::Serves();
  int later = 0;
  {
    EventLoop::Hook installed = EventLoop::Install([&] { ++later; });
    EventLoop::Hook moved = std::move(installed);
    NullHost().Yield();
    EXPECT_EQ(later, 1);
    EXPECT_EQ(served, 0);
  }
  // Gone with its handle: the earlier one serves again.
  NullHost().Yield();
  EXPECT_EQ(later, 1);
  EXPECT_EQ(served, 1);
  {
    EventLoop::NestedLoop dialog;
    EventLoop::NestedLoop boxOverIt;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"served", "served", "loop begins", "served"}));
  EXPECT_EQ(EventLoop::Serves() - before, 4u);
}

TEST_F(EventLoopTest, PacedReadGivesTheBytesAndFailuresOfAWholeReadAndServesBetweenPieces) {
  test::PacingInterval everyCall(milliseconds(0));
  StepGuard step(this);
  ASSERT_TRUE(step);
  constexpr std::size_t P = kPacedReadPiece;
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, P - 1, P, P + 1, 3 * P + 5}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    ASSERT_TRUE(WriteFileBytes(dir / "f.dat", bytes));
    served = 0;
    std::string paced = "stale";
    ASSERT_TRUE(ReadFilePaced(dir / "f.dat", paced));
    EXPECT_TRUE(paced == bytes);
    // One serve after each whole piece.
    EXPECT_EQ(served, static_cast<int>(size / P));
  }
  std::filesystem::create_directory(dir / "folder");
  for (const char* name : {"missing.dat", "folder"}) {
    SCOPED_TRACE(name);
    std::string whole = "x", paced = "x";
    const FileStatus w = ReadFileChecked(dir / name, whole);
    const FileStatus p = ReadFilePaced(dir / name, paced);
    EXPECT_FALSE(p);
    EXPECT_EQ(p.missing, w.missing);
    EXPECT_EQ(p.Text(), w.Text());
    EXPECT_EQ(paced, "");
  }
}

TEST_F(EventLoopTest, AWholeFileWrittenFromBlocksHasTheBytesAndServesBetweenPieces) {
  test::PacingInterval everyCall(milliseconds(0));
  StepGuard step(this);
  ASSERT_TRUE(step);
  constexpr std::size_t B = BlockBuffer::kBlock;
  for (std::size_t size : {std::size_t{0}, std::size_t{555}, B - 1, B, B + 1, 2 * B + 7}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13 % 251);
    // Appended a record at a time, as the download gathers a week file.
    BlockBuffer gathered;
    for (std::size_t at = 0; at < size; at += 555) gathered.Append(std::string_view(bytes).substr(at, 555));
    EXPECT_EQ(gathered.Size(), size);
    for (auto piece : gathered.Pieces()) EXPECT_LE(piece.size(), B);
    served = 0;
    ASSERT_TRUE(ReplaceFileChecked(dir / "week.dat", gathered.Pieces()));
    EXPECT_TRUE(test::FileBytes(dir / "week.dat") == bytes);
    // A serve between pieces of the write and around its rename.
    EXPECT_GE(served, static_cast<int>(size / kPacedReadPiece));
  }
}

}  // namespace
}  // namespace m8
