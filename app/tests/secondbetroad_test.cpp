// The second bet set's day files and the twi day report on the sample week,
// run through the menu's steps in prediction mode and in results mode.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/tests/sampleweekroad.h"
#include "common/fsutil.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "sample/samplecodes.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"

using namespace m8;

namespace {

struct Road : test::SampleWeekRoad {
  // Listed races per meeting day (KaisaiDayKey).
  std::map<std::string, int> races;

  explicit Road(bool results) : SampleWeekRoad(results) {
    for (const auto& id : info.raceIds)
      if (!results || id != info.cancelledRaceId) ++races[id.substr(0, 14)];
  }

  // Lines of a day file by their first item.
  std::map<std::string, int> Tags(const std::string& day, const char* name) const {
    std::map<std::string, int> tags;
    for (const auto& line : ReadLines(dir / "TEKICHU" / (day + name))) {
      auto items = ItemReader(line + "\r\n").All();
      if (!items.empty()) ++tags[ToUtf8(items[0])];
    }
    return tags;
  }
};

}  // namespace

TEST(SecondBetSetRoad, ResultsModeCountsRealHits) {
  Road road(true);
  ASSERT_FALSE(road.races.empty());
  double hitRateSum = 0, returnRateSum = 0;
  for (const auto& [day, n] : road.races) {
    SCOPED_TRACE(day);
    auto lup = road.Tags(day, "lupRCMPC.txt");
    EXPECT_EQ(lup["DY"], 1);
    EXPECT_EQ(lup["RC"], n);
    for (const char* tag : {"TF1", "UF2", "S3A", "SBX"}) EXPECT_EQ(lup[tag], n);
    // Head and column lines, then three lines of twelve items per race.
    const auto items = ItemReader::FromFile(road.dir / "TEKICHU" / (day + "tekichuPC.txt")).All();
    EXPECT_EQ(items.size(), 6u + 12 + 36 * static_cast<std::size_t>(n));

    auto twi = road.Tags(day, "twiRCM.txt");
    EXPECT_EQ(twi["RC"], n);
    EXPECT_EQ(twi["KK"], 5 * n);
    EXPECT_GE(twi["KS"], 2 * n);
    EXPECT_FALSE(FileExists(road.dir / "TEKICHU" / (day + "twi.txt")));

    const auto pc = ItemReader::FromFile(road.dir / "TEKICHU" / (day + "kaitekiPC.txt")).All();
    ASSERT_EQ(pc.size(), 6u + 12 * 7);
    // Rows: 券種, 予想R数, 的中R数, 的中率, 購入点数, 回収金額, 回収率.
    auto row = [&](int r, int c) { return pc[6 + 12 * static_cast<std::size_t>(r) + 1 + static_cast<std::size_t>(c)]; };
    for (int c = 4; c < 11; ++c) EXPECT_GT(NumericInt(row(4, c)), 0) << c;  // the day's points
    for (int c = 0; c < 11; ++c) {
      hitRateSum += NumericValue(row(3, c));
      returnRateSum += NumericValue(row(6, c));
    }
  }
  EXPECT_GT(hitRateSum, 0);
  EXPECT_GT(returnRateSum, 0);
  int atLines = 0;
  for (const auto& d : road.races) atLines += road.Tags(d.first, "twiRCM.txt")["AT"];
  EXPECT_GT(atLines, 0);
}

TEST(SecondBetSetRoad, PredictionModeWritesTheLineUpAndTwiFilesOnly) {
  Road road(false);
  for (const auto& [day, n] : road.races) {
    SCOPED_TRACE(day);
    auto lup = road.Tags(day, "lupPC.txt");
    EXPECT_EQ(lup["RC"], n);
    EXPECT_EQ(lup["SBX"], n);
    auto twi = road.Tags(day, "twi.txt");
    EXPECT_EQ(twi["DY"], 1);
    EXPECT_EQ(twi["RC"], n);
    EXPECT_EQ(twi["AT"] + twi["KK"] + twi["KS"], 0);
    EXPECT_FALSE(FileExists(road.dir / "TEKICHU" / (day + "tekichuPC.txt")));
    EXPECT_FALSE(FileExists(road.dir / "TEKICHU" / (day + "twiRCM.txt")));
  }
}
