// The sample week in a temporary data folder, run through the steps the
// menu's buttons run: download, structure, previous-day fix, extended
// records and the prediction run, in prediction mode or in results mode.
// Shared by the tests that check what the whole weekly road writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/stepsrunner.h"
#include "common/fsutil.h"
#include "common/stepmarks.h"
#include "common/testing/testsupport.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"
#include "sample/samplecodes.h"

namespace m8::test {

// Writes the sample week (JV-Data, code table, model) into dir and runs the
// given steps on it; returns what the steps printed.
inline std::string RunSampleWeek(const std::filesystem::path& dir, bool results, const std::vector<std::string>& steps,
                                 jv::SampleWeekInfo* info = nullptr) {
  jv::SampleOptions opt;
  opt.results = results;
  EXPECT_TRUE(jv::WriteSampleWeek(dir, opt, info));
  EXPECT_TRUE(WriteSampleCodeTable(dir));
  EXPECT_TRUE(ex::WriteSampleModel(dir));
  std::vector<std::string> args{dir.string()};
  args.insert(args.end(), steps.begin(), steps.end());
  std::ostringstream o, e;
  EXPECT_EQ(RunSteps(args, o, e), 0) << o.str();
  return o.str();
}

// A data folder kept for the whole test program, holding the sample week
// taken once through the given steps (for tests that copy it).
inline const std::filesystem::path& SampleWeekOnce(bool results, const std::vector<std::string>& steps) {
  // Kept while the program runs; the folders are removed when it ends (the
  // objects are left alone then: the data folder's setting may be gone).
  struct Kept {
    std::vector<std::filesystem::path> folders;
    ~Kept() {
      std::error_code ec;
      for (const auto& f : folders) std::filesystem::remove_all(f, ec);
    }
  };
  static Kept kept;
  const TempDataDir* dir = new TempDataDir;
  kept.folders.push_back(dir->Path());
  RunSampleWeek(dir->Path(), results, steps);
  return dir->Path();
}

// Every regular file under root by relative path, with its bytes, but the
// marks of the steps (the times of their ends); the file layer's temporary
// files left by a killed run are left out with withoutTemp.
inline std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& root, bool withoutTemp = false) {
  std::map<std::string, std::string> out;
  for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::recursive_directory_iterator();
       ++it) {
    const auto& f = *it;
    if (it.depth() == 0 && f.path().filename() == kStepMarkFolder) {
      it.disable_recursion_pending();
      continue;
    }
    if (!f.is_regular_file()) continue;
    if (withoutTemp && IsTempFileName(f.path().filename().string())) continue;
    out[std::filesystem::relative(f.path(), root).string()] = FileBytes(f.path());
  }
  return out;
}

// What differs between two snapshots (names only), for a readable failure.
inline std::string SnapshotDifferences(const std::map<std::string, std::string>& a,
                                       const std::map<std::string, std::string>& b) {
  std::string d;
  for (const auto& [k, v] : a) {
    auto it = b.find(k);
    if (it == b.end()) d += " only-first:" + k;
    else if (it->second != v) d += " differs:" + k;
  }
  for (const auto& [k, v] : b)
    if (!a.count(k)) d += " only-second:" + k;
  return d;
}

struct SampleWeekRoad {
  TempDataDir dir;
  jv::SampleWeekInfo info;
  std::string out;  // what the steps printed

  // predict false: the road stops before the prediction run, so that a test
  // can change the week's files first.
  explicit SampleWeekRoad(bool results, bool predict = true) {
    std::vector<std::string> steps{"download", "structure", "previous-day-fix", "extended"};
    if (predict) steps.push_back("predict");
    out = RunSampleWeek(dir.Path(), results, steps, &info);
  }
};

}  // namespace m8::test
