// Steps stopped midway on the sample week: the process is killed (SIGKILL)
// as the step starts one of its writes: the first, one in the middle and the
// last. The week stands as on a Monday: Friday's prediction road has run,
// the results are waiting to be downloaded, so every step replaces outputs
// of an earlier run. Then the next step of the road (or, for the last
// steps, the next start) says which step to run again; the next step writes
// nothing and exits 1; and the stopped step, run again, leaves exactly the
// folder a clean run leaves.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include "app/stepsrunner.h"
#include "app/tests/sampleweekroad.h"
#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/stepmarks.h"

using namespace m8;
namespace fs = std::filesystem;

namespace {

struct RoadStep {
  const char* name;
  StepId id;
  const char* next;  // the step that reads its outputs (nullptr: none)
};

const RoadStep kRoad[] = {
    {"download", StepId::Download, "structure"},
    {"structure", StepId::Structure, "previous-day-fix"},
    {"previous-day-fix", StepId::ZenjitsuKotei, "extended"},
    {"extended", StepId::Kakudai, "predict"},
    {"predict", StepId::Predict, "history"},
    {"history", StepId::History, nullptr},
    {"longshot-list", StepId::LongshotList, nullptr},
};
constexpr std::size_t kRoadLength = sizeof kRoad / sizeof kRoad[0];

// Runs the steps runner on folder; its exit code, what it printed in out.
int Steps(const fs::path& folder, std::vector<std::string> steps, std::string& out) {
  steps.insert(steps.begin(), folder.string());
  std::ostringstream o, e;
  const int rc = RunSteps(steps, o, e);
  out = o.str();
  return rc;
}

// The Monday week taken through the road up to road step i, copied into
// `before`; then the clean run of step i, its number of writes and the
// folder it leaves.
struct Stage {
  int writes = 0;
  std::map<std::string, std::string> clean;
};

Stage PrepareStage(std::size_t i, const fs::path& before) {
  Stage stage;
  test::TempDataDir work;
  const fs::path& w = work.Path();
  test::RunSampleWeek(w, false,
                      {"download", "structure", "previous-day-fix", "extended", "predict", "history", "longshot-list"});
  fs::remove_all(w / "JVDATA");
  jv::SampleOptions results;
  results.results = true;
  EXPECT_TRUE(jv::WriteSampleWeek(w, results));
  std::vector<std::string> road;
  for (std::size_t k = 0; k < i; ++k) road.push_back(kRoad[k].name);
  std::string out;
  if (!road.empty()) {
    EXPECT_EQ(Steps(w, road, out), 0) << out;
  }
  fs::copy(w, before, fs::copy_options::recursive);
  SetWriteFaultForTests([&stage](const fs::path&) {
    ++stage.writes;
    return 0;
  });
  EXPECT_EQ(Steps(w, {kRoad[i].name}, out), 0) << out;
  SetWriteFaultForTests({});
  stage.clean = test::FolderSnapshot(w);
  return stage;
}

class InterruptedStep : public ::testing::TestWithParam<std::size_t> {};

TEST_P(InterruptedStep, TheNextStepRefusesAndARerunGivesACleanRunsFolder) {
  const RoadStep& step = kRoad[GetParam()];
  test::TempDataDir before;
  const Stage stage = PrepareStage(GetParam(), before.Path());
  ASSERT_GT(stage.writes, 0) << step.name;
  const std::string again = std::string("先に「") + InfoOf(step.id).caption + "」をもう一度実行して下さい。";
  const std::string notice = std::string("「") + InfoOf(step.id).caption + "」";

  // Killed as it starts its first, a middle and its last write.
  for (const int killAt : {1, (stage.writes + 1) / 2, stage.writes}) {
    SCOPED_TRACE("killed at write " + std::to_string(killAt) + " of " + std::to_string(stage.writes));
    test::TempDataDir dir;
    fs::copy(before.Path(), dir.Path(), fs::copy_options::recursive);

    // The step, killed there (nothing of it runs on).
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int writes = 0;
      SetWriteFaultForTests([&writes, killAt](const fs::path&) {
        if (++writes == killAt) ::kill(::getpid(), SIGKILL);
        return 0;
      });
      std::string out;
      Steps(dir.Path(), {step.name}, out);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << step.name << " ran to its end";

    std::string out;
    if (step.next) {
      // The next step: one message naming the stopped step, nothing written.
      const auto stopped = test::FolderSnapshot(dir.Path(), true);
      EXPECT_EQ(Steps(dir.Path(), {step.next}, out), 1) << out;
      EXPECT_NE(out.find(again), std::string::npos) << out;
      const auto after = test::FolderSnapshot(dir.Path(), true);
      EXPECT_TRUE(after == stopped) << test::SnapshotDifferences(stopped, after);
    } else {
      // Nothing reads its outputs: the next start tells the user.
      EXPECT_EQ(Steps(dir.Path(), {}, out), 0) << out;
      EXPECT_NE(out.find("MESSAGE: 前回、次の処理が途中で中断されました。"), std::string::npos) << out;
      // Each step named on a line of the message of its own.
      EXPECT_NE(out.find("\nMESSAGE: " + notice + "\n"), std::string::npos) << out;
    }

    // Run again, the step leaves a clean run's folder; the next step runs.
    EXPECT_EQ(Steps(dir.Path(), {step.name}, out), 0) << out;
    const auto got = test::FolderSnapshot(dir.Path());
    EXPECT_TRUE(got == stage.clean) << test::SnapshotDifferences(stage.clean, got);
    if (step.next) {
      EXPECT_EQ(Steps(dir.Path(), {step.next}, out), 0) << out;
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name = kRoad[info.param].name;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Road, InterruptedStep, ::testing::Range<std::size_t>(0, kRoadLength), CaseName);

}  // namespace
