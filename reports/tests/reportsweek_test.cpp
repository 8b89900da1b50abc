// The day reports of the sample week, written by the whole weekly road in
// prediction mode and in results mode.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "app/tests/sampleweekroad.h"
#include "common/numtext.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "sample/samplecodes.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"

using namespace m8;

namespace {

struct Week : test::SampleWeekRoad {
  std::set<std::string> days;

  explicit Week(bool results) : SampleWeekRoad(results) {
    for (const auto& id : info.raceIds) days.insert(id.substr(0, 14));
  }
  std::vector<std::vector<std::string>> Lines(const std::filesystem::path& rel) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& l : ReadLines(dir / rel)) out.push_back(ItemReader(l + "\r\n").All());
    return out;
  }
  static std::map<std::string, int> Tags(const std::vector<std::vector<std::string>>& lines) {
    std::map<std::string, int> t;
    for (const auto& l : lines) ++t[l.empty() ? "" : l[0]];
    return t;
  }
};

// One run per mode for every test of this file.
Week& PredictionWeek() {
  static Week w(false);
  return w;
}
Week& ResultsWeek() {
  static Week w(true);
  return w;
}

TEST(ReportsWeek, LineUpReportsOfThePredictionWeek) {
  const Week& w = PredictionWeek();
  ASSERT_FALSE(w.days.empty());
  for (const auto& day : w.days) {
    SCOPED_TRACE(day);
    const auto tags = Week::Tags(w.Lines("TEKICHU/" + day + "lup.txt"));
    EXPECT_EQ(tags.at("DY"), 1);
    EXPECT_GT(tags.at("RC"), 1);
    EXPECT_EQ(tags.at("Q1"), tags.at("RC"));
    EXPECT_EQ(tags.count("AT") + tags.count("ATQ1") + tags.count("KK"), 0u);
    EXPECT_FALSE(std::filesystem::exists(w.dir / "TEKICHU" / (day + "tekichu.txt")));
  }
}

TEST(ReportsWeek, ResultsWeekCountsRealHits) {
  const Week& w = ResultsWeek();
  int hitLines = 0;
  double returns = 0, hitRates = 0;
  for (const auto& day : w.days) {
    SCOPED_TRACE(day);
    const auto lup = w.Lines("TEKICHU/" + day + "lupRCM.txt");
    const auto tags = Week::Tags(lup);
    EXPECT_EQ(tags.at("DY"), 1);
    EXPECT_EQ(tags.at("ATQ1"), tags.at("RC"));
    EXPECT_EQ(tags.at("KK") % 5, 0);
    hitLines += tags.count("AT") ? tags.at("AT") : 0;
    const auto sum = w.Lines("TEKICHU/" + day + "tekichu.txt");
    ASSERT_GE(sum.size(), 2u);
    EXPECT_EQ(sum[0].size(), 6u);
    EXPECT_EQ(sum.size(), 2u + 4 * static_cast<std::size_t>(tags.at("RC")));
    for (std::size_t i = 1; i < sum.size(); ++i) EXPECT_EQ(sum[i].size(), 8u);
    // kaiteki.txt: lines 4-9 hold the return rates, then the hit rates.
    const auto rates = w.Lines("TEKICHU/" + day + "kaiteki.txt");
    ASSERT_EQ(rates.size(), 9u);
    for (std::size_t r = 3; r < 9; ++r)
      for (std::size_t c = 1; c <= 6; ++c) (c <= 3 ? returns : hitRates) += NumericValue(rates[r][c]);
  }
  EXPECT_GT(hitLines, 0);
  EXPECT_GT(returns, 0.0);
  EXPECT_GT(hitRates, 0.0);
}

TEST(ReportsWeek, RaceCardReportsOfBothModes) {
  for (bool results : {false, true}) {
    SCOPED_TRACE(results);
    const Week& w = results ? ResultsWeek() : PredictionWeek();
    std::size_t races = 0, hits = 0, trifecta = 0;
    for (const auto& day : w.days) {
      SCOPED_TRACE(day);
      const auto lines = w.Lines("SHUTSUBAHYO/" + day + (results ? "mmkRCM.txt" : "mmk.txt"));
      const auto tags = Week::Tags(lines);
      EXPECT_EQ(tags.at("DY"), 1);
      EXPECT_EQ(tags.at("PL"), 1);
      const int rc = tags.at("RC");
      races += static_cast<std::size_t>(rc);
      for (const char* t : {"K1", "K2", "K3", "S1", "S2", "S3"}) EXPECT_EQ(tags.at(t), rc) << t;
      for (const auto& l : lines) {
        const std::string& t = l[0];
        const std::size_t want = t == "RC"                               ? (results ? 13u : 12u)
                                 : t == "HS"                             ? (results ? 19u : 16u)
                                 : t[0] == 'K' && t != "KK" && t != "KS" ? 8u
                                 : t[0] == 'S'                           ? 9u
                                 : t == "KK"                             ? 32u
                                 : t == "KS"                             ? 20u
                                 : t == "AT"                             ? 6u
                                 : t == "CM"                             ? 3u
                                 : t == "DY"                             ? 3u
                                                                         : 6u;
        EXPECT_EQ(l.size(), want) << t;
      }
      EXPECT_EQ(tags.count("KK") ? tags.at("KK") : 0, results ? rc : 0);
      hits += tags.count("AT") ? static_cast<std::size_t>(tags.at("AT")) : 0;
      trifecta += tags.count("CM") ? static_cast<std::size_t>(tags.at("CM")) : 0;
    }
    EXPECT_EQ(races, w.info.raceIds.size() - (results ? 1 : 0));
    EXPECT_EQ(hits > 0, results);
    EXPECT_EQ(trifecta > 0, results);
  }
}

}  // namespace
