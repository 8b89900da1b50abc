// The sample week in a temporary data folder, run through the steps the
// menu's buttons run: download, structure, previous-day fix, extended
// records and the prediction run, in prediction mode or in results mode.
// Shared by the tests that check what the whole weekly road writes.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/stepsrunner.h"
#include "common/testing/testsupport.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"
#include "sample/samplecodes.h"

namespace m8::test {

struct SampleWeekRoad {
  TempDataDir dir;
  jv::SampleWeekInfo info;
  std::string out;  // what the steps printed

  // predict false: the road stops before the prediction run, so that a test
  // can change the week's files first.
  explicit SampleWeekRoad(bool results, bool predict = true) {
    jv::SampleOptions opt;
    opt.results = results;
    EXPECT_TRUE(jv::WriteSampleWeek(dir.Path(), opt, &info));
    EXPECT_TRUE(WriteSampleCodeTable(dir.Path()));
    EXPECT_TRUE(ex::WriteSampleModel(dir.Path()));
    std::vector<std::string> steps{dir.Path().string(), "download", "structure", "previous-day-fix", "extended"};
    if (predict) steps.push_back("predict");
    std::ostringstream o, e;
    EXPECT_EQ(RunSteps(steps, o, e), 0);
    out = o.str();
  }
};

}  // namespace m8::test
