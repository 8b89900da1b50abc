#include "acquire/chusi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acquire/kouzoutai.h"
#include "acquire/tests/structure_records.h"
#include "common/datapath.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/testing/testsupport.h"
#include "jvlink/fakejvlink.h"
#include "jvlink/records.h"

using namespace m8;
using m8::test::Race;
using testing::ElementsAre;

namespace {

Race R(std::string raceNum, std::string kind = "2", std::string monthDay = "1212") {
  Race r;
  r.raceNum = raceNum;
  r.kind = kind;
  r.monthDay = monthDay;
  return r;
}

std::vector<std::string> Markers(const char* file, std::size_t len, jv::Fld f) {
  std::vector<std::string> out;
  for (const auto& r : ReadRecords(DataFile(file), len)) out.push_back(test::Trimmed(r, f));
  return out;
}

// A structured week: races 1..3 and the results (kind 7) of race 2, horse 1 runs in
// races 1 and 3, horse 2 in race 2 only.
class ChusiTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteRecordsAtomic(DataFile("RATHISWEEKN.dat"),
                                   {test::RA(R("01"), "r1"), test::RA(R("02"), "r2"), test::RA(R("02", "7"), "r2k7"),
                                    test::RA(R("03"), "r3")},
                                   jv::kRALength));
    ASSERT_TRUE(WriteRecordsAtomic(DataFile("SETHISWEEKN.dat"),
                                   {test::SE(R("01"), "01", "2020100001", "h1r1"),
                                    test::SE(R("02"), "03", "2020100002", "h2r2"),
                                    test::SE(R("03"), "05", "2020100001", "h1r3")},
                                   jv::kSELength));
    ASSERT_TRUE(WriteRecordsAtomic(DataFile("UMTHISWEEKN.dat"),
                                   {test::UM("2020100001", "1999000001"), test::UM("2020100002", "1999000001")},
                                   jv::kUMLength));
    BuildKouzoutai(host);
  }
  void Realtime(const std::vector<std::string>& ra, const std::vector<std::string>& se) {
    ASSERT_TRUE(WriteRecordsAtomic(DataFile("RARIALTIME.dat"), ra, jv::kRALength));
    ASSERT_TRUE(WriteRecordsAtomic(DataFile("SERIALTIME.dat"), se, jv::kSELength));
  }
  test::TempDataDir dir;
  test::RecordingHost host;
};

}  // namespace

TEST_F(ChusiTest, WithoutCancellationsTheSortedFilesEqualTheWorkingCopies) {
  // Real-time records of other kinds change nothing.
  Realtime({test::RA(R("01", "7"), "rt")}, {test::SE(R("01", "7"), "01", "2020100001", "rt")});
  const std::string ra = test::FileBytes(dir / "RATHISWEEKNNEW.dat");
  const std::string se = test::FileBytes(dir / "SETHISWEEKNNEW.dat");
  ApplyChusiRecords(host);
  EXPECT_EQ(test::FileBytes(dir / "RATHISWEEKNNEW.dat"), ra);
  EXPECT_EQ(test::FileBytes(dir / "RATHISWEEKNNEWd.dat"), ra);
  EXPECT_EQ(test::FileBytes(dir / "SETHISWEEKNNEW.dat"), se);
  EXPECT_EQ(test::FileBytes(dir / "SETHISWEEKNNEWd.dat"), se);
  EXPECT_THAT(Markers("UMAGOTOTHISWEEKN/2020100001.dat", jv::kSELength, jv::se::Bamei), ElementsAre("h1r1", "h1r3"));
}

TEST_F(ChusiTest, CancelledRaceAndScratchedRunner) {
  // Race 2 cancelled (the real-time record may carry another date: the key
  // holds course, year, meeting, day and race number only); horse 1
  // scratched from race 3; a cancellation of a race not in the week.
  Realtime({test::RA(R("02", "9", "1213"), "cancel2"), test::RA(R("11", "9"), "other")},
           {test::SE(R("03", "9"), "05", "2020100001", "scratch"), test::SE(R("02", "9"), "03", "2020100002", "s2")});
  ApplyChusiRecords(host);

  // Only the first record of race 2, the lowest kind, is replaced.
  EXPECT_THAT(Markers("RATHISWEEKNNEWd.dat", jv::kRALength, jv::ra::Hondai),
              ElementsAre("r1", "cancel2", "r3", "r2k7"));
  EXPECT_THAT(Markers("RATHISWEEKNNEW.dat", jv::kRALength, jv::ra::Hondai), ElementsAre("r1", "r3", "r2k7"));
  EXPECT_THAT(Markers("SETHISWEEKNNEWd.dat", jv::kSELength, jv::se::Bamei), ElementsAre("h1r1", "s2", "scratch"));
  EXPECT_THAT(Markers("SETHISWEEKNNEW.dat", jv::kSELength, jv::se::Bamei), ElementsAre("h1r1"));
  EXPECT_THAT(Markers("UMAGOTOTHISWEEKN/2020100001.dat", jv::kSELength, jv::se::Bamei), ElementsAre("h1r1"));
  // A horse whose only run was scratched keeps an empty run file.
  EXPECT_TRUE(FileExists(dir / "UMAGOTOTHISWEEKN/2020100002.dat"));
  EXPECT_EQ(test::FileBytes(dir / "UMAGOTOTHISWEEKN/2020100002.dat"), "");

  // The same real-time data applied again changes nothing.
  std::vector<std::string> before;
  for (const char* f : {"RATHISWEEKNNEW.dat", "RATHISWEEKNNEWd.dat", "SETHISWEEKNNEW.dat", "SETHISWEEKNNEWd.dat",
                        "UMAGOTOTHISWEEKN/2020100001.dat", "UMAGOTOTHISWEEKN/2020100002.dat"})
    before.push_back(test::FileBytes(dir / f));
  ApplyChusiRecords(host);
  std::size_t i = 0;
  for (const char* f : {"RATHISWEEKNNEW.dat", "RATHISWEEKNNEWd.dat", "SETHISWEEKNNEW.dat", "SETHISWEEKNNEWd.dat",
                        "UMAGOTOTHISWEEKN/2020100001.dat", "UMAGOTOTHISWEEKN/2020100002.dat"})
    EXPECT_EQ(test::FileBytes(dir / f), before[i++]) << f;
}

TEST_F(ChusiTest, FormFetchesTheRealtimeResultsFirst) {
  jv::FakeJVLinkScope scope;
  scope.fake().SetRealtime("0B12", "20261212", {test::RA(R("03", "9"), "cancel3")});
  ChusiForm form;
  form.Load(host);
  EXPECT_EQ(form.Text1(), "中止処理終了コマンドボタンはソフトを完全に終了する時まではクリックしないで下さい。");
  EXPECT_EQ(scope.fake().CountCalls("JvLinkRealtimeOpen(0B12,20261212)"), 1);
  EXPECT_THAT(Markers("RARIALTIME.dat", jv::kRALength, jv::ra::Hondai), ElementsAre("cancel3"));
  EXPECT_THAT(Markers("RATHISWEEKNNEW.dat", jv::kRALength, jv::ra::Hondai), ElementsAre("r1", "r2", "r2k7"));
  EXPECT_THAT(Markers("SETHISWEEKNNEW.dat", jv::kSELength, jv::se::Bamei), ElementsAre("h1r1", "h2r2", "h1r3"));
  form.CloseChusi();
  EXPECT_TRUE(form.Closed());
}

// A working copy that is missing (the structure step did not run) is told,
// and the sorted files are left as they were instead of being emptied.
TEST(Chusi, MissingWorkingCopiesAreToldAndLeaveTheSortedFiles) {
  test::TempDataDir dir;
  test::RecordingHost host;
  for (const char* f : {"RATHISWEEKNNEW.dat", "SETHISWEEKNNEW.dat"}) ASSERT_TRUE(WriteFileBytes(dir / f, "earlier"));
  ApplyChusiRecords(host);
  for (const char* f : {"RATHISWEEKNNEW.dat", "SETHISWEEKNNEW.dat"}) EXPECT_EQ(test::FileBytes(dir / f), "earlier") << f;
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("RATHISWEEKNNEWd.dat"), std::string::npos) << host.messages[0];
  EXPECT_EQ(host.Failures(), 1);
}
