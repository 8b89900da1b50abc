// Time of a race selection of the race view: writes the sample week at the
// given scale into a fresh data folder (or uses an existing folder that has
// been through the weekly road), runs the road with the odds steps, the
// prediction run, and then picks every race of the list in turn, filling
// every grid and the chart. Prints the time per pick (mean, median, max).
//
//   mizola8-raceview-bench [--scale N] [--results] [--keep] [FOLDER]
//
// The selection reads the week's race records, payouts, sort files, odds
// matrices and runner records afresh at every pick, as the window does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/stepsrunner.h"
#include "common/datapath.h"
#include "common/uihost.h"
#include "prediction/yosokekka.h"
#include "raceview/raceview.h"
#include "sample/samplecodes.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"

using namespace m8;

int main(int argc, char** argv) {
  jv::SampleOptions opt;
  opt.scale = 3;
  bool keep = false;
  std::filesystem::path folder;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--scale") && i + 1 < argc) opt.scale = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--results")) opt.results = true;
    else if (!std::strcmp(argv[i], "--keep")) keep = true;
    else folder = argv[i];
  }
  const bool fresh = folder.empty();
  if (fresh) {
    char tmpl[] = "/tmp/mizola8-raceview.XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    folder = tmpl;
    if (!jv::WriteSampleWeek(folder, opt) || !WriteSampleCodeTable(folder) || !ex::WriteSampleModel(folder)) {
      std::cerr << "cannot write the sample week\n";
      return 1;
    }
    std::ostringstream out, err;
    // After the races the structure step applies the cancellations, so no
    // race card is left and the week's payouts are shown.
    const int rc = RunSteps({folder.string(), "download", opt.results ? "structure-cancel" : "structure",
                             "previous-day-fix", "extended", "odds-download", "trifecta-download", "odds-set",
                             "predict"},
                            out, err);
    if (rc != 0) {
      std::cerr << err.str();
      return 1;
    }
  }
  SetDataPath(folder);
  NullHost host;
  auto form = RunYosoKekka(host);
  auto view = rv::RaceView::FromForm(*form);
  // The run has just written thousands of files; before a user's first
  // click the system has long written them out. Not timed.
  sync();
  std::vector<double> ms;
  for (int p = 0; p < view->ListCount(); ++p) {
    const auto t0 = std::chrono::steady_clock::now();
    view->ShowSelectedRace(p);
    const auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  if (ms.empty()) {
    std::cerr << "no races listed\n";
    return 1;
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double v : ms) sum += v;
  std::printf("%s%s: %zu races picked; per pick mean %.2f ms, median %.2f ms, 95%% %.2f ms, max %.2f ms\n",
              fresh ? ("scale " + std::to_string(opt.scale)).c_str() : folder.string().c_str(),
              form->state.KakuteiFlag ? " (results mode)" : " (prediction mode)", ms.size(), sum / static_cast<double>(ms.size()),
              sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100], sorted.back());
  const auto slowest = std::max_element(ms.begin(), ms.end()) - ms.begin();
  std::printf("slowest pick: item %td (%s)\n", slowest, view->ListItemText(static_cast<int>(slowest)).c_str());
  if (fresh && !keep) std::filesystem::remove_all(folder);
  else std::printf("data folder: %s\n", folder.string().c_str());
  return 0;
}
