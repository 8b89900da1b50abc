/*
 * Tests the ranking step of one race. The Race fixture writes its runner records into the race's
 * structure file and runs ResetKaimeFiles, LoadRaceRunners, RankRunners and WriteSortFiles in that
 * order, as the race loop does. The cases check the predicted order and its ties, the text columns
 * of each runner, the speed spread, the sort files in the KAIME folder and the texts that damaged
 * or oversized structure files give.
 */
#include <gtest/gtest.h>

#include <limits>

#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "prediction/racekouzou.h"
#include "prediction/ranking.h"
#include "prediction/state.h"

using namespace m8;

namespace {

const std::string kKey = "202408120511";

// One runner record with its score as slot 0's composite speed and 60 as its estimated closing
// speed; soha 1345 is shown as 1.34.5.
std::string Runner(float score, const char* soha = "1345", const char* kakutei = "03") {
  std::string r = rk::EmptyRecord();
  PutFloatLE(r, rk::SokudoOffset(0, rk::sokudo::GoseiSokudo), score);
  PutFloatLE(r, rk::SokudoOffset(0, rk::sokudo::AgariSuitei), 60.0f);
  rk::PutSlot(r, rk::SohaTime, 0, soha);
  rk::PutSlot(r, rk::HaronTimeL3, 0, "345");
  rk::PutSlot(r, rk::Kyori, 0, "1600");
  rk::PutSlot(r, rk::TrackCD, 0, "17");
  rk::PutSlot(r, rk::Wakuban, 0, "1");
  rk::PutSlot(r, rk::KakuteiJyuni, 0, kakutei);
  rk::PutSlot(r, rk::NyusenJyuni, 0, "03");
  rk::PutSlot(r, rk::KisyuRyakusyo, 0, Sj("武豊騎手"));
  rk::Put(r, rk::Bamei, Sj("アイウエオカキクケコサ"));
  rk::Put(r, rk::Futan, "550");
  rk::Put(r, rk::Barei, "04");
  return r;
}

struct Race {
  test::TempDataDir dir;
  PredictionState st;
  explicit Race(const std::vector<std::string>& runners) {
    std::filesystem::create_directory(dir / "RACE");
    std::filesystem::create_directory(dir / "KAIME");
    std::string all;
    // Records are joined in horse-number order: record j is horse j.
    for (const auto& r : runners) all += r;
    WriteFileBytes(dir / "RACE" / (kKey + ".dat"), all);
    st.RaceKeyList = {"", kKey};
    st.RaceCount = 1;
    st.RaceIndex = 1;
    // Two rows, because the race's speed spread is written into row 1.
    st.RaceSyosai.resize(2);
    ResetKaimeFiles(st);
    LoadRaceRunners(st);
    RankRunners(st);
    WriteSortFiles(st);
  }
  std::vector<std::string> Order() const {
    // Slot 0 of YosoJuniUmaban is unused; the result holds horse numbers from first to last place.
    return std::vector<std::string>(st.Runners.YosoJuniUmaban.begin() + 1, st.Runners.YosoJuniUmaban.end());
  }
};

std::vector<std::string> Scores(std::vector<float> s) {
  std::vector<std::string> r;
  for (float v : s) r.push_back(Runner(v));
  return r;
}

}  // namespace

// Higher scores rank first; among equal scores the order depends on the field size, as each case
// fixes it.
TEST(Ranking, PredictedOrderWithTiesFromHorseNumberOrder) {
  struct Case {
    std::vector<float> scores;
    std::vector<std::string> order;
  } cases[] = {
      {{61, 60, 62, 59}, {"03", "01", "02", "04"}},
      {{61, 60, 61, 59}, {"03", "01", "02", "04"}},
      {{60, 60}, {"02", "01"}},
      {{60, 60, 60}, {"03", "02", "01"}},
      {{60, 60, 60, 60}, {"03", "04", "01", "02"}},
      {{60, 60, 60, 60, 60}, {"04", "05", "03", "01", "02"}},
  };
  for (const auto& c : cases) {
    Race race(Scores(c.scores));
    EXPECT_EQ(race.Order(), c.order);
  }
  Race race(Scores({61, 60, 62, 59}));
  // YosoJuni is indexed by horse number: scores 61, 60, 62, 59 put horse 1 second, horse 2 third,
  // horse 3 first and horse 4 fourth, as two-character texts.
  EXPECT_EQ((std::vector<std::string>{race.st.YosoJuni[1], race.st.YosoJuni[2], race.st.YosoJuni[3],
                                      race.st.YosoJuni[4]}),
            (std::vector<std::string>{" 2", " 3", " 1", " 4"}));
}

TEST(Ranking, SpreadRunnerColumnsAndSortFiles) {
  // The second runner has soha 0000 and finishing place 06, which give a blank time and the **
  // place text.
  Race race({Runner(60), Runner(62, "0000", "06")});
  const auto& R = race.st.Runners;
  // Scores 60 and 62 give a spread of 16.
  EXPECT_EQ(race.st.RaceSyosai[1][syosai::SokudoSD], "16");
  EXPECT_EQ(R.RunnerJitsuTime[1], "1.34.5 ");
  EXPECT_EQ(R.RunnerJitsu3F[1], "34.5 ");
  EXPECT_EQ(R.RunnerJitsuTime[2], "    ");
  EXPECT_EQ(R.RunnerJitsu3F[2], "");
  EXPECT_EQ(R.RunnerFutan[1], "55.0");
  EXPECT_EQ(R.RunnerSuiteiTime[1], "1.35.99");
  EXPECT_EQ(R.RunnerSuitei3F[1], "36.00");
  EXPECT_EQ(race.st.KekkaJuni[1], "03");
  EXPECT_EQ(race.st.KekkaJuni[2], "**");
  EXPECT_EQ(race.st.RunnerNyusen[1], " 3");

  auto items = ItemReader::FromFile(race.dir / "KAIME" / (kKey + "SORT.dat")).All();
  // Two rows of 15 items each.
  ASSERT_EQ(items.size(), 30u);
  EXPECT_EQ(items[0], "1");
  EXPECT_EQ(items[2], " 1");
  EXPECT_EQ(items[3], " 2");
  EXPECT_EQ(items[5], " 4");
  EXPECT_EQ(ToUtf8(items[6]), "アイウエオカキクケ");  // nine characters, not bytes
  EXPECT_EQ(ToUtf8(items[12]), "武豊騎手");
  EXPECT_EQ(items[14], " 999");  // 60 x 16.666 = 999.96
  auto lup = ItemReader::FromFile(race.dir / "KAIME" / (kKey + "LUPSORT.dat")).All();
  // Two rows of 12 items each.
  EXPECT_EQ(lup.size(), 24u);
  EXPECT_EQ(lup[11], "36.00");
  // Runner lines of the bet file, which the bet lists write once, whole.
  EXPECT_EQ(race.st.KaimeRunnerLines, "\"202408120511\",1,60,60,0\r\n\"202408120511\",2,62,62,0\r\n");
  // No bet file is written here; its runner lines wait in KaimeRunnerLines.
  EXPECT_FALSE(std::filesystem::exists(race.dir / "KAIME" / (kKey + ".dat")));
}

TEST(Ranking, MissingStructureFileGivesNoRunners) {
  // An empty structure file gives no runners, a spread of 0 and an empty sort file.
  Race race({});
  EXPECT_EQ(race.st.RunnerCount, 0);
  EXPECT_EQ(race.st.RaceSyosai[1][syosai::SokudoSD], " 0");
  EXPECT_TRUE(std::filesystem::exists(race.dir / "KAIME" / (kKey + "SORT.dat")));
  EXPECT_EQ(test::FileBytes(race.dir / "KAIME" / (kKey + "SORT.dat")), "");
}

// Speeds of a damaged structure file can be any bit pattern: a speed past
// every whole number (found by fuzzing: 8.5e19 km/h), infinite or NaN still
// gives a pace cell of at most four characters instead of undefined
// behaviour.
TEST(Ranking, StoredSpeedsOfAnyBitPatternGiveAPaceCell) {
  const float inf = std::numeric_limits<float>::infinity();
  Race race(Scores({8.5e19f, -inf, std::numeric_limits<float>::quiet_NaN(), 60.0f}));
  ASSERT_EQ(race.st.RunnerCount, 4);
  auto items = ItemReader::FromFile(race.dir / "KAIME" / (kKey + "SORT.dat")).All();
  ASSERT_EQ(items.size(), 60u);
  // Item 14 of each 15-item row is the pace cell.
  for (std::size_t row = 0; row < 4; ++row) EXPECT_LE(items[row * 15 + 14].size(), 4u) << row;
  EXPECT_EQ(items[2 * 15 + 14], " 0");
  EXPECT_EQ(items[3 * 15 + 14], " 999");
}

// Record j of a structure file is horse number j: records past the 18th are
// never runners, and the run is told about them.
TEST(Ranking, StructureFileOfMoreThan18RecordsGives18Runners) {
  // Twenty records of equal score: only the first 18 are read, and one failure names the file.
  Race race(Scores(std::vector<float>(20, 60.0f)));
  EXPECT_EQ(race.st.RunnerCount, 18);
  EXPECT_EQ(race.st.Failures.Count(), 1u);
  EXPECT_NE(race.st.Failures.Text("").find(kKey + ".dat"), std::string::npos);
}
