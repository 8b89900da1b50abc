// How long the steps leave the event loop unserved: writes the sample week
// at the given scale into a fresh data folder and runs the steps through
// the handlers the menu's buttons call (as mizola8-steps does), without
// windows. For each step it prints the step's time and the longest stretch
// in which the event loop went unserved (common/eventloop.h): from the
// step's start to its first serve, between two serves, and from the last
// serve to its end. A serve without windows only counts; with windows the
// same calls process the pending events.
//
//   mizola8-eventloop-bench [--scale N] [--results] [--keep] [STEP...]
//
// The steps default to download structure previous-day-fix extended predict
// history longshot-list.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/mainmenu.h"
#include "app/steps.h"
#include "app/stepsrunner.h"
#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fsutil.h"
#include "common/steplock.h"
#include "common/uihost.h"
#include "sample/samplecodes.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"

using namespace m8;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The steps runner's host without its printing; message boxes go to stderr.
// A modal dialog or a message box runs a loop of its own on the desktop,
// which serves the event loop while it is open.
class BenchHost : public UiHost {
 public:
  void SetStatus(StatusBox, const std::string&) override {}
  void SetLabel1(const std::string&, Rgb) override {}
  void Message(const std::string& text) override {
    EventLoop::NestedLoop box;
    std::cerr << MessageLines(text);
  }
  void ShowModal(std::shared_ptr<ModalForm> form) override {
    EventLoop::NestedLoop dialog;
    form->RunWithoutWindow();
  }
};

}  // namespace

int main(int argc, char** argv) {
  jv::SampleOptions opt;
  opt.scale = 20;
  bool keep = false;
  std::vector<std::string> steps;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--scale") && i + 1 < argc) opt.scale = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--results")) opt.results = true;
    else if (!std::strcmp(argv[i], "--keep")) keep = true;
    else if (FindStep(argv[i])) steps.push_back(argv[i]);
    else {
      std::cerr << "usage: mizola8-eventloop-bench [--scale N] [--results] [--keep] [STEP...]\n";
      return 2;
    }
  }
  if (steps.empty())
    steps = {"download", "structure", "previous-day-fix", "extended", "predict", "history", "longshot-list"};

  char tmpl[] = "/tmp/mizola8-eventloop.XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const std::filesystem::path folder = tmpl;
  jv::SampleWeekInfo info;
  if (!jv::WriteSampleWeek(folder, opt, &info) || !WriteSampleCodeTable(folder) || !ex::WriteSampleModel(folder)) {
    std::cerr << "cannot write the sample week\n";
    return 1;
  }
  // The sample is on the disk before the road starts: a step's figures are
  // its own.
  SyncFileSystemOf(folder);
  std::printf("scale %d (%s mode): %zu races\n", opt.scale, opt.results ? "results" : "prediction",
              info.raceIds.size());
  std::printf("%-17s %9s %18s %8s\n", "step", "time", "longest unserved", "serves");

  SetDataPath(folder);
  BenchHost host;
  FolderLockHold folderLock;
  if (!folderLock) {
    std::cerr << folderLock.Refusal() << '\n';
    return 1;
  }
  MainMenu menu(host);
  menu.StartUp();

  // The event loop is served at every serve and all through a nested loop
  // (a modal dialog, a message box), which begins at a call where
  // EventLoop::Serving() is true and ends at the next call.
  Clock::time_point last;
  Clock::duration longest{};
  std::uint64_t serves = 0;
  bool nested = false;
  auto observer = EventLoop::Observe([&] {
    const auto now = Clock::now();
    if (!nested && now - last > longest) longest = now - last;
    nested = EventLoop::Serving();
    last = now;
    ++serves;
  });
  int rc = 0;
  for (const auto& name : steps) {
    longest = {};
    serves = 0;
    const int failures = host.Failures();
    const auto start = Clock::now();
    last = start;
    FindStep(name)->run(menu);
    const auto end = Clock::now();
    if (end - last > longest) longest = end - last;
    std::printf("%-17s %7.2f s %15.1f ms %8llu\n", name.c_str(), Ms(end - start) / 1000.0, Ms(longest),
                static_cast<unsigned long long>(serves));
    std::fflush(stdout);
    if (host.Failures() != failures) rc = 1;
  }
  if (keep) std::printf("data folder: %s\n", folder.string().c_str());
  else std::filesystem::remove_all(folder);
  return rc;
}
