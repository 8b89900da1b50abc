#include "prediction/dayfilestore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/fsutil.h"
#include "common/testing/testsupport.h"

using namespace m8;

namespace {

// Race list of the tests: day B (date 20261219, course 06), day C (course
// 09, same date), then B again, then a race of the next date.
const std::vector<std::string> kRaces = {"", "202612190601", "202612190901", "202612190602", "202612200601"};

bool Written(const test::TempDataDir& dir, const char* rel) { return FileExists(dir / rel); }

}  // namespace

TEST(DayFileStore, AFileIsWrittenWholeOnceTheLastRaceOfItsDayOrDateIsDone) {
  test::TempDataDir dir;
  std::filesystem::create_directories(dir / "T");
  DayFileStore store;
  store.Plan(kRaces, {});
  FileFailures failures;
  // Race by race as the run adds them: (list position, file, scope, text).
  struct Add {
    int race;
    const char *rel, *scope, *text;
  } adds[] = {
      {1, "T/B.txt", "2026121906", "b1 "}, {1, "T/D19.txt", "20261219", "b1 "},
      {2, "T/C.txt", "2026121909", "c1 "}, {2, "T/D19.txt", "20261219", "c1 "},
      {3, "T/B.txt", "2026121906", "b2 "}, {3, "T/D19.txt", "20261219", "b2 "},
      {4, "T/E.txt", "2026122006", "e1 "},
  };
  // What exists after each race: B and the date file only after B's
  // returning race, C after its own.
  const std::vector<std::vector<bool>> exists = {
      {false, false, false, false}, {false, true, false, false}, {true, true, true, false}, {true, true, true, true}};
  for (int race = 1; race <= 4; ++race) {
    for (const auto& a : adds)
      if (a.race == race) store.Append(a.rel, a.scope, a.text);
    store.WriteFinished(race, failures);
    SCOPED_TRACE(race);
    const auto& want = exists[static_cast<std::size_t>(race - 1)];
    EXPECT_EQ(Written(dir, "T/B.txt"), want[0]);
    EXPECT_EQ(Written(dir, "T/C.txt"), want[1]);
    EXPECT_EQ(Written(dir, "T/D19.txt"), want[2]);
    EXPECT_EQ(Written(dir, "T/E.txt"), want[3]);
  }
  EXPECT_TRUE(failures.Empty());
  EXPECT_EQ(test::FileBytes(dir / "T/B.txt"), "b1 b2 ");
  EXPECT_EQ(test::FileBytes(dir / "T/D19.txt"), "b1 c1 b2 ");
  // The rates kind of file: the latest text stands.
  store.Replace("T/R.txt", "2026122006", "first");
  store.Replace("T/R.txt", "2026122006", "latest");
  store.WriteAll(failures);
  EXPECT_EQ(test::FileBytes(dir / "T/R.txt"), "latest");
}

TEST(DayFileStore, ADayWithARaceThatWasNotBuiltKeepsItsEarlierFiles) {
  test::TempDataDir dir;
  std::filesystem::create_directories(dir / "T");
  ASSERT_TRUE(WriteFileBytes(dir / "T/B.txt", "earlier B"));
  DayFileStore store;
  // B's race 02 could not be built.
  store.Plan(kRaces, {"202612190602"});
  store.Append("T/B.txt", "2026121906", "b1 ");
  store.Append("T/Bnew.txt", "2026121906", "b1 ");  // no earlier file
  store.Append("T/D19.txt", "20261219", "b1 ");     // the date holds B
  store.Append("T/C.txt", "2026121909", "c1 ");
  FileFailures failures;
  store.WriteAll(failures);
  EXPECT_EQ(test::FileBytes(dir / "T/B.txt"), "earlier B");
  EXPECT_EQ(test::FileBytes(dir / "T/Bnew.txt"), "b1 ");
  EXPECT_EQ(test::FileBytes(dir / "T/D19.txt"), "b1 ");
  EXPECT_EQ(test::FileBytes(dir / "T/C.txt"), "c1 ");
  // Only the kept file is told, with the race that was not built.
  ASSERT_EQ(failures.Count(), 1u);
  const std::string text = failures.Text("");
  EXPECT_NE(text.find("B.txt"), std::string::npos) << text;
  EXPECT_NE(text.find("202612190602"), std::string::npos) << text;
}

TEST(DayFileStore, AFileNameTwoDaysShareGoesOnFromWhatWasWritten) {
  test::TempDataDir dir;
  std::filesystem::create_directories(dir / "T");
  DayFileStore store;
  store.Plan(kRaces, {});
  FileFailures failures;
  store.Append("T/S.txt", "2026121906", "b1 ");
  store.WriteFinished(3, failures);
  ASSERT_EQ(test::FileBytes(dir / "T/S.txt"), "b1 ");
  EXPECT_TRUE(store.Started("T/S.txt"));
  store.Append("T/S.txt", "2026122006", "e1 ");
  store.WriteFinished(4, failures);
  EXPECT_EQ(test::FileBytes(dir / "T/S.txt"), "b1 e1 ");
  EXPECT_TRUE(failures.Empty());
}
