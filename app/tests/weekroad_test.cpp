// The whole weekly road on the sample week, through the steps the menu's
// buttons run: download, structure, previous-day fix, extended records and
// the prediction run, in prediction mode and in results mode.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/tests/sampleweekroad.h"
#include "common/datapath.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "prediction/codetable.h"
#include "prediction/kaime.h"
#include "prediction/racekouzou.h"
#include "sample/samplecodes.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"

using namespace m8;

namespace {

// Built with the results flag passed on to SampleWeekRoad; Lines counts the lines of a file named
// relative to the road's data folder.
struct Road : test::SampleWeekRoad {
  explicit Road(bool results) : SampleWeekRoad(results) {}

  std::size_t Lines(const std::filesystem::path& rel) const { return ReadLines(dir / rel).size(); }
};

// Unordered pairs and trios of n runners: for n = 5, Pairs gives 10 and Trios 10; for n = 16, 120
// and 560.
std::size_t Pairs(std::size_t n) { return n * (n - 1) / 2; }
std::size_t Trios(std::size_t n) { return n < 3 ? 0 : n * (n - 1) * (n - 2) / 6; }

// Checks every listed race's structure, sort, bet and purchase files and
// returns the race keys.
std::vector<std::string> CheckEveryRace(const Road& road) {
  CodeTable codes;
  codes.Load();
  std::vector<std::string> keys;
  for (const auto& id : ReadLines(road.dir / "SOKUDO/RACEID.txt")) {
    // Lines shorter than 16 characters carry no race and are skipped; the key joins characters
    // 0–7, 8–9 and 14–15, so each key has 12 characters.
    if (id.size() < 16) continue;
    keys.push_back(id.substr(0, 8) + id.substr(8, 2) + id.substr(14, 2));
  }
  std::set<std::string> distinctPaces;
  for (const auto& key : keys) {
    SCOPED_TRACE(key);
    const auto raceFile = road.dir / "RACE" / (key + ".dat");
    // The runner count is the number of fixed-length structure records in the race file.
    const std::size_t n = RecordFile(raceFile, rk::kRaceKouzouLength).Count();
    EXPECT_GE(n, 2u);
    // With fewer than two runners, the failure above is recorded and the remaining expectations
    // for that race are skipped.
    if (n < 2) continue;
    // The two per-runner sorts hold one line per runner, up to 18 lines.
    EXPECT_EQ(road.Lines("KAIME/" + key + "SORT.dat"), std::min<std::size_t>(n, 18));
    EXPECT_EQ(road.Lines("KAIME/" + key + "LUPSORT.dat"), std::min<std::size_t>(n, 18));
    EXPECT_EQ(road.Lines("KAIME/" + key + "UMARENSORT.dat"), Pairs(n));
    EXPECT_EQ(road.Lines("KAIME/" + key + "UMATANSORT.dat"), Pairs(n));
    EXPECT_EQ(road.Lines("KAIME/" + key + "SANRENSORT.dat"), Trios(n));
    EXPECT_EQ(road.Lines("KAIME/" + key + "SANRENTANSORT.dat"), Trios(n));
    // The bet file holds every single, pair and trio: with 16 runners that is 16 + 120 + 560 = 696
    // lines.
    EXPECT_EQ(road.Lines("KAIME/" + key + ".dat"), n + Pairs(n) + Trios(n));
    const std::string csv = KaimeCsvName(key, codes.Lookup("2001", key.substr(8, 2), 4));
    // The purchase files are capped per kind, and the ordered kinds list each pick in every order,
    // two per pair and six per trio. So 3 runners give 3 UMAREN, 3 WIDE, 6 UMATAN, 1 SANRENPUKU
    // and 6 SANRENTAN lines.
    EXPECT_EQ(road.Lines("UMAREN/" + csv), std::min<std::size_t>(7, Pairs(n)));
    EXPECT_EQ(road.Lines("WIDE/" + csv), std::min<std::size_t>(3, Pairs(n)));
    EXPECT_EQ(road.Lines("UMATAN/" + csv), 2 * std::min<std::size_t>(7, Pairs(n)));
    EXPECT_EQ(road.Lines("SANRENPUKU/" + csv), std::min<std::size_t>(10, Trios(n)));
    EXPECT_EQ(road.Lines("SANRENTAN/" + csv), 6 * std::min<std::size_t>(10, Trios(n)));
    // Every runner has an estimated speed; the speeds differ between runners.
    auto items = ItemReader::FromFile(road.dir / "KAIME" / (key + "SORT.dat")).All();
    std::set<std::string> paces;
    // The sort file reads as records of 15 items, and the fifteenth item of each is the speed; "
    // 0" would mean a runner was left without one.
    for (std::size_t i = 14; i < items.size(); i += 15) {
      EXPECT_NE(items[i], "   0");
      paces.insert(items[i]);
      distinctPaces.insert(items[i]);
    }
    EXPECT_GT(paces.size(), 1u);
  }
  // Across the whole week, more than 20 different speeds must appear.
  EXPECT_GT(distinctPaces.size(), 20u);
  return keys;
}

}  // namespace

TEST(WeekRoad, PredictionModeListsEveryRaceAndWritesItsBets) {
  Road road(false);
  // The run must have shown no message and must have reached the closing text of the
  // prediction-and-result step.
  EXPECT_EQ(road.out.find("MESSAGE: "), std::string::npos) << road.out;
  EXPECT_NE(road.out.find("予想･結果終了"), std::string::npos);
  auto keys = CheckEveryRace(road);
  // Each listed race id gives one key, and this week's race list holds one line per race.
  EXPECT_EQ(keys.size(), road.info.raceIds.size());
  EXPECT_EQ(road.Lines("RACETHISWEEKN.dat"), keys.size());
  // Prediction mode writes no rates.
  for (const auto& e : std::filesystem::directory_iterator(road.dir / "TEKICHU"))
    EXPECT_EQ(e.path().filename().string().find("kaiteki"), std::string::npos);
}

TEST(WeekRoad, ResultsModeWritesTheRatesOfEveryMeetingDay) {
  Road road(true);
  auto keys = CheckEveryRace(road);
  // The races with a payout record: every race but the cancelled one.
  ASSERT_FALSE(road.info.cancelledRaceId.empty());
  // In results mode the race list leaves out the cancelled race, so there is one key fewer than
  // there are race ids.
  EXPECT_EQ(keys.size(), road.info.raceIds.size() - 1);
  std::set<std::string> days;
  // The first 14 characters of a race id name its meeting day, and each day gets its own pair of
  // rate files.
  for (const auto& id : road.info.raceIds) days.insert(id.substr(0, 14));
  for (const auto& day : days) {
    SCOPED_TRACE(day);
    auto items = ItemReader::FromFile(road.dir / "TEKICHU" / (day + "kaiteki.txt")).All();
    EXPECT_EQ(items.size(), 62u);
    auto pc = ItemReader::FromFile(road.dir / "TEKICHU" / (day + "kaitekiPC.txt")).All();
    // The PC file is 6 items followed by 12 groups of 7.
    ASSERT_EQ(pc.size(), 6u + 12 * 7);
    EXPECT_EQ(pc[6 + 13], "12");  // 予想R数 after race 12
  }
}
