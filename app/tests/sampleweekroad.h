// The sample week in a temporary data folder, run through the steps the
// menu's buttons run: download, structure, previous-day fix, extended
// records and the prediction run, in prediction mode or in results mode.
// Shared by the tests that check what the whole weekly road writes.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

  explicit SampleWeekRoad(bool results) {
    jv::SampleOptions opt;
    opt.results = results;
    EXPECT_TRUE(jv::WriteSampleWeek(dir.Path(), opt, &info));
    EXPECT_TRUE(WriteSampleCodeTable(dir.Path()));
    EXPECT_TRUE(ex::WriteSampleModel(dir.Path()));
    std::ostringstream o, e;
    EXPECT_EQ(RunSteps({dir.Path().string(), "download", "structure", "previous-day-fix", "extended", "predict"}, o, e),
              0);
    out = o.str();
  }
};

}  // namespace m8::test
