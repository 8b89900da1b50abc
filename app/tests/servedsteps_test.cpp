// The steps of the weekly road serve the event loop from their long loops
// (common/eventloop.h), so that the windows answer while a step works.
#include <gtest/gtest.h>

#include <set>

#include "app/mainmenu.h"
#include "app/steps.h"
#include "common/eventloop.h"
#include "common/globals.h"
#include "common/steplock.h"
#include "common/testing/testsupport.h"
#include "sample/samplecodes.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"

using namespace m8;

namespace {

TEST(ServedSteps, EveryStepOfTheRoadServesTheEventLoopAsItGoesThroughItsRecords) {
  test::TempDataDir dir;
  ResetGlobals();
  jv::SampleWeekInfo info;
  ASSERT_TRUE(jv::WriteSampleWeek(dir.Path(), jv::SampleOptions{}, &info));
  ASSERT_TRUE(WriteSampleCodeTable(dir.Path()));
  ASSERT_TRUE(ex::WriteSampleModel(dir.Path()));
  // Every paced call of a step serves: the serves count the calls the long
  // loops make (no times involved). The recording host's yields are no
  // serves, so only the paced calls count.
  const test::PacingInterval everyCall(std::chrono::milliseconds(0));
  test::RecordingHost host;
  MainMenu menu(host);
  menu.StartUp();
  int serves = 0, outsideAStep = 0, depth = 0, nested = 0;
  std::set<std::size_t> shownAtAServe;  // the status texts on the screen at a serve
  const EventLoop::Hook serve = EventLoop::Install([&] {
    ++serves;
    if (!host.log.empty()) shownAtAServe.insert(host.log.size() - 1);
    if (!StepLock::Running()) ++outsideAStep;
    if (++depth > 1) ++nested;
    EventLoop::Pace();  // an event handler's paced call never serves again
    --depth;
  });

  const std::size_t races = info.raceIds.size();
  const std::size_t horses = info.kettoNums.size();
  const std::size_t pastRuns = static_cast<std::size_t>(info.pastRuns);
  const std::size_t searchedDates = 5 * 12 * 31;  // the day searches, 2028 down to 2024
  const struct {
    const char* step;
    std::size_t atLeast;   // the records, horses, races or dates its loops go through
    std::size_t progress;  // its progress texts of a race or a searched date
  } cases[] = {
      {"download", pastRuns, 0},                // every record read
      {"structure", 2 * pastRuns, 0},           // the SE sort and the run files
      {"previous-day-fix", horses, 0},          // every horse's run file
      {"extended", 2 * horses, 0},              // the builder and the estimation per horse
      {"odds-download", races, 0},              // every odds record
      {"odds-set", races, 0},                   // every race's matrices
      {"predict", races + horses, races},       // the runner structures and the race loop
      {"history", searchedDates, searchedDates},
      {"longshot-list", searchedDates, searchedDates},
  };
  ASSERT_GT(pastRuns, 0u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    serves = 0;
    shownAtAServe.clear();
    const std::size_t logged = host.log.size();
    const int failures = host.Failures();
    FindStep(c.step)->run(menu);
    EXPECT_EQ(host.Failures(), failures) << (host.messages.empty() ? "" : host.messages.back());
    EXPECT_GE(static_cast<std::size_t>(serves), c.atLeast);
    // Every progress text of a race or a searched date was on the screen
    // at a serve: the window showed it (the loop served during every race
    // and every date).
    std::size_t progress = 0, shown = 0;
    for (std::size_t i = logged; i < host.log.size(); ++i) {
      const std::string& t = host.log[i];
      if (t.ends_with("R予想中") || t.ends_with("日検索中")) {
        ++progress;
        shown += shownAtAServe.count(i);
      }
    }
    EXPECT_EQ(progress, c.progress);
    EXPECT_EQ(shown, progress);
  }
  EXPECT_EQ(outsideAStep, 0);
  EXPECT_EQ(nested, 0);
  ResetGlobals();
}

}  // namespace
