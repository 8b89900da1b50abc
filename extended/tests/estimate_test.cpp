/*
 * Tests the speed estimator and the extended-record file writer against hand-built records.
 * Helpers build one horse's run records with fixed field values, small weight tables per surface,
 * and a check that a record carries no estimate. The first test runs EstimateHorse over six runs
 * with progress and yield hooks, then checks each run's labels, category indexes, sample counts,
 * and estimated and measured speeds. The second calls YosoJisokuKeisan directly on the weight cap
 * and on a zero-denominator ratio. The last test covers RewriteKakudaiRecords on a missing file, a
 * same-size file, a different-size file and a symbolic link.
 */
#include "extended/estimate.h"
#include "extended/exfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/datapath.h"
#include "common/testing/testsupport.h"
#include "extended/jisoku.h"
#include "extended/kakudai.h"

namespace m8::ex {
namespace {

// Copies a field's bytes into an owned string, so expectations compare plain text.
std::string F(std::string_view rec, Fld f) { return std::string(Get(rec, f)); }
std::string Blanks(std::size_t n) { return std::string(n, ' '); }
// NUL bytes are what the tests expect in fields that no pass writes, for example the label block
// of a run outside the latest four.
std::string Zeros(std::size_t n) { return std::string(n, '\0'); }

// Every run of the test horse differs only in date, racecourse code, track code and horse number.
// Year and MonthDay are cut from the eight-digit date, so "20240106" gives "2024" and "0106".
std::string ExRun(std::string date, std::string jyo, std::string track, std::string umaban = "03") {
  std::string r = NewKakudaiRecord();
  Put(r, kk::MakeDate, date);
  Put(r, kk::Year, date.substr(0, 4));
  Put(r, kk::MonthDay, date.substr(4, 4));
  Put(r, kk::JyoCD, jyo);
  Put(r, kk::Kaiji, "03");
  Put(r, kk::Nichiji, "04");
  Put(r, kk::RaceNum, "11");
  Put(r, kk::Umaban, umaban);
  Put(r, kk::KettoNum, "2019100001");
  Put(r, kk::BirthDate, "20190415");
  Put(r, kk::SexCD, "1");
  Put(r, kk::Futan, "560");
  Put(r, kk::BaTaijyu, "480");
  Put(r, kk::IJyoCD, "0");
  Put(r, kk::SohaTime, "1360");
  Put(r, kk::HaronTimeL3, "345");
  Put(r, kk::Odds, "0035");
  Put(r, kk::TimeDiff, "0005");
  Put(r, kk::GradeCD, "E");
  Put(r, kk::KigoCD, "A10");
  Put(r, kk::Kyori, "1600");
  Put(r, kk::TrackCD, track);
  Put(r, kk::TorokuTosu, "16");
  return r;
}

// The three floats are the closing, pace and run-through weights, in that order. Run 2 below shows
// 30, 40 and 50 coming back as the estimated closing, pace and run-through speeds.
FactorCategory Cat(std::string text, std::int32_t count, float a, float p, float s) {
  return FactorCategory{std::move(text), count, a, p, s};
}

// Turf: factor 1 has a sample-less category 2 (takes category 1's weights);
// factor 9 has a closing weight above the cap, factor 11 weights exactly at
// it and just above it.
FactorWeightSet TurfModel() {
  // c[n-1] holds factor n's categories, and a factor left empty has no category to match.
  std::vector<std::vector<FactorCategory>> c(kFactorCount);
  // None of the 99s appear in run 6's sums, whose closing sum starts from 30.
  c[0] = {Cat("2023     ", 10, 30.0f, 40.0f, 50.0f), Cat("2024     ", 0, 99.0f, 99.0f, 99.0f)};
  c[5] = {Cat("A1    ", 1234, 0.5f, -0.25f, 1.0f)};
  // The label "005" matches the second category, so factor 9 gets index 2. Its closing weight of
  // 25 is still stored in the record even though the cap keeps it out of the sum.
  c[8] = {Cat("004", 2, 7.0f, 7.0f, 7.0f), Cat("005", 3, 25.0f, 2.0f, -3.5f)};
  c[10] = {Cat("60  ", 8, 20.0f, -20.0f, 20.5f)};
  c[20] = {Cat("E         ", 77, 1.25f, 1.5f, 1.75f)};
  c[23] = {Cat("031   ", 5, -1.0f, -2.0f, -3.0f)};
  return FactorWeightSet::FromCategories(Surface::Turf, true, std::move(c));
}

FactorWeightSet DirtModel() {
  std::vector<std::vector<FactorCategory>> c(kFactorCount);
  c[0] = {Cat("2022     ", 5, 10.0f, 11.0f, 12.0f), Cat("2023     ", 9, 33.5f, 36.25f, 58.0f)};
  return FactorWeightSet::FromCategories(Surface::Dirt, true, std::move(c));
}

// A run counts as not estimated when every category index is blank, all five sample counts are
// blank, every float slot from 0 to 112 reads 0, and the estimated closing field stays zero bytes.
void ExpectNotEstimated(const std::string& rec) {
  for (int i = 1; i <= kFactorCount; ++i) EXPECT_EQ(F(rec, kk::CategoryIndex(i)), Blanks(4)) << i;
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(F(rec, kk::SampleCount(n)), Blanks(7)) << n;
  for (int k = 0; k <= 112; ++k) EXPECT_EQ(GetFloat(rec, k), 0.0f) << k;
  EXPECT_EQ(F(rec, kk::EstimatedAgari), Zeros(7));
}

TEST(SpeedEstimation, ThreePassesOnASmallHorse) {
  test::TempDataDir dir;
  SpeedEstimator est;
  est.SetModel(Surface::Turf, TurfModel());
  est.SetModel(Surface::Dirt, DirtModel());
  std::vector<std::string> recs = {
      ExRun("20151231", "05", "11"),  // before the cut-off
      ExRun("20160101", "05", "11"),  // estimated, but older than the latest four
      ExRun("20230610", "05", "24"),  // dirt
      ExRun("20230820", "30", "11"),  // not a JRA racecourse
      ExRun("20231105", "05", "35"),  // labelled, no model
      ExRun("20240106", "05", "11"),  // this week, turf
  };
  // This copy of the records as built lets the prefix check below show that the passes change none
  // of the leading input bytes.
  const auto built = recs;
  std::vector<int> bar4;
  int yields = 0;
  // The first hook collects progress values and the second counts yields. The test expects exactly
  // four progress values and two yields.
  SpeedEstimator::Hooks hooks{[&](int v) { bar4.push_back(v); }, [&] { ++yields; }};
  // The test treats the empty-string result as success, and stops at once on any other text.
  ASSERT_EQ(est.EstimateHorse(recs, hooks), "");
  EXPECT_EQ(bar4, (std::vector<int>{50, 66, 83, 100}));
  EXPECT_EQ(yields, 2);
  for (std::size_t k = 0; k < recs.size(); ++k) EXPECT_EQ(recs[k].substr(0, 1709), built[k].substr(0, 1709)) << k;

  // Run 1: nothing labelled (not among the latest four) and nothing estimated.
  EXPECT_EQ(F(recs[0], kk::FactorLabelBlock), Zeros(176));
  EXPECT_EQ(F(recs[0], kk::MeasuredAgari), Zeros(7));
  ExpectNotEstimated(recs[0]);

  // Run 2: zero-byte labels match nothing; factor 1 falls back on category 1.
  const std::string& r2 = recs[1];
  EXPECT_EQ(F(r2, kk::FactorLabelBlock), Zeros(176));
  // No zero-byte label matches a category, so every factor gets index 0 and every sample count is
  // zero.
  for (int i = 1; i <= kFactorCount; ++i) EXPECT_EQ(F(r2, kk::CategoryIndex(i)), "0   ") << i;
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(F(r2, kk::SampleCount(n)), "0000000") << n;
  // Estimated speeds are written as seven digits of the value times 100000. For example, 30 is
  // written "3000000", and run 3's 33.5 is written "3350000".
  EXPECT_EQ(F(r2, kk::EstimatedAgari), "3000000");
  EXPECT_EQ(F(r2, kk::EstimatedPace), "4000000");
  EXPECT_EQ(F(r2, kk::EstimatedSoha), "5000000");
  EXPECT_EQ(GetFloat(r2, kk::fv::AgariWeight(1)), 30.0f);
  EXPECT_EQ(GetFloat(r2, kk::fv::SohaWeight(1)), 50.0f);
  // The measured run-through speed reads 0, so each difference is 0 minus the estimate: -50, -30
  // and -40.
  EXPECT_EQ(GetFloat(r2, kk::fv::MeasuredSoha), 0.0f);
  EXPECT_EQ(GetFloat(r2, kk::fv::RankSoha), 50.0f);
  EXPECT_EQ(GetFloat(r2, kk::fv::MeasuredSohaDiff), -50.0f);
  EXPECT_EQ(GetFloat(r2, kk::fv::EstimatedSohaDiff), 0.0f);
  EXPECT_EQ(GetFloat(r2, kk::fv::AgariDiff), -30.0f);
  EXPECT_EQ(GetFloat(r2, kk::fv::PaceDiff), -40.0f);
  EXPECT_EQ(GetFloat(r2, kk::fv::SohaDiff), -50.0f);
  // The ratio is (measured run-through minus estimated closing) times 100, divided by (estimated
  // pace minus estimated closing). Here that is (0 - 30) × 100 / (40 - 30) = -300.
  EXPECT_EQ(GetFloat(r2, kk::fv::PaceRatio), -300.0f);

  // Run 3: dirt model.
  const std::string& r3 = recs[2];
  // Track 24 selects the dirt model. The label "2023" matches its second category, so the sums are
  // 33.5, 36.25 and 58.
  EXPECT_EQ(F(r3, kk::FactorLabel(1)), "2023     ");
  EXPECT_EQ(F(r3, kk::FactorLabel(9)), "002");
  EXPECT_EQ(F(r3, kk::CategoryIndex(1)), "2   ");
  EXPECT_EQ(F(r3, kk::EstimatedAgari), "3350000");
  EXPECT_EQ(F(r3, kk::EstimatedPace), "3625000");
  EXPECT_EQ(F(r3, kk::EstimatedSoha), "5800000");
  // The measured run-through text must equal what SohaJisoku computes from the same record.
  EXPECT_EQ(F(r3, kk::MeasuredSoha), SohaJisoku(r3));

  // Run 4: outside the JRA racecourses: blanks where the passes blank.
  const std::string& r4 = recs[3];
  EXPECT_EQ(F(r4, kk::FactorLabelBlock), Blanks(176));
  // The three measured fields are seven characters each, so together they are 21 blanks.
  EXPECT_EQ(F(r4, kk::MeasuredAgari) + F(r4, kk::MeasuredPace) + F(r4, kk::MeasuredSoha), Blanks(21));
  ExpectNotEstimated(r4);

  // Run 5: track 35 has labels and measured speeds but no model.
  const std::string& r5 = recs[4];
  // Track 35 still gets labels and measured speeds, but without a model every estimate field stays
  // unset.
  EXPECT_EQ(F(r5, kk::FactorLabel(1)), "2023     ");
  EXPECT_EQ(F(r5, kk::MeasuredAgari), "0000000");
  EXPECT_EQ(F(r5, kk::MeasuredSoha), SohaJisoku(r5));
  ExpectNotEstimated(r5);

  // Run 6: worked sums. Closing: 30 + 0.5 + 20 + 1.25 - 1 (factor 9's 25
  // is above the cap); pace: 40 - 0.25 + 2 - 20 + 1.5 - 2; run-through:
  // 50 + 1 - 3.5 + 1.75 - 3 (factor 11's 20.5 is above the cap).
  const std::string& r6 = recs[5];
  EXPECT_EQ(F(r6, kk::FactorLabel(1)), "2024     ");
  EXPECT_EQ(F(r6, kk::FactorLabel(9)), "005");
  EXPECT_EQ(F(r6, kk::FactorLabel(11)), "60  ");
  EXPECT_EQ(F(r6, kk::FactorLabel(24)), "031   ");
  // Slot 0 is unused, so factor i reads expectIndex[i]. Factors 1 and 9 match a second category
  // and get 2. Factors 6, 11, 21 and 24 match a first category and get 1. Every other factor has
  // no matching category and gets 0.
  const int expectIndex[kFactorCount + 1] = {0, 2, 0, 0, 0, 0, 1, 0, 0, 2, 0, 1, 0, 0, 0, 0,
                                             0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0};
  for (int i = 1; i <= kFactorCount; ++i) {
    EXPECT_EQ(F(r6, kk::CategoryIndex(i)), std::to_string(expectIndex[i]) + "   ") << i;
  }
  EXPECT_EQ(F(r6, kk::SampleCount(1)), "0001234");
  EXPECT_EQ(F(r6, kk::SampleCount(2)), "0000000");
  EXPECT_EQ(F(r6, kk::SampleCount(5)), "0000077");
  EXPECT_EQ(F(r6, kk::EstimatedAgari), "5075000");
  EXPECT_EQ(F(r6, kk::EstimatedPace), "2125000");
  EXPECT_EQ(F(r6, kk::EstimatedSoha), "4625000");
  EXPECT_EQ(GetFloat(r6, kk::fv::AgariWeight(1)), 30.0f);
  // Weights are stored per factor even when the cap leaves them out of the sum, as here with 25
  // and 20.5.
  EXPECT_EQ(GetFloat(r6, kk::fv::AgariWeight(9)), 25.0f);
  EXPECT_EQ(GetFloat(r6, kk::fv::PaceWeight(11)), -20.0f);
  EXPECT_EQ(GetFloat(r6, kk::fv::SohaWeight(11)), 20.5f);
  EXPECT_EQ(GetFloat(r6, kk::fv::EstimatedAgari), 50.75f);
  EXPECT_EQ(GetFloat(r6, kk::fv::EstimatedPace), 21.25f);
  EXPECT_EQ(GetFloat(r6, kk::fv::EstimatedSoha), 46.25f);
  // As in run 2, the rank value equals the estimated run-through speed.
  EXPECT_EQ(GetFloat(r6, kk::fv::RankSoha), 46.25f);
  EXPECT_EQ(F(r6, kk::MeasuredAgari), AgariJisoku(r6));
  EXPECT_EQ(F(r6, kk::MeasuredPace), PaceJisoku(r6));
  EXPECT_EQ(F(r6, kk::MeasuredSoha), SohaJisoku(r6));
  // JisokuTextValue turns the measured text back into a float, and the float slots must hold
  // exactly that value.
  const float v93 = JisokuTextValue(F(r6, kk::MeasuredAgari));
  const float v95 = JisokuTextValue(F(r6, kk::MeasuredSoha));
  EXPECT_GT(v95, 50.0f);
  EXPECT_EQ(GetFloat(r6, kk::fv::MeasuredAgari), v93);
  EXPECT_EQ(GetFloat(r6, kk::fv::MeasuredSoha), v95);
  EXPECT_EQ(GetFloat(r6, kk::fv::MeasuredSohaDiff), v95 - 46.25f);
  EXPECT_EQ(GetFloat(r6, kk::fv::AgariDiff), v93 - 50.75f);
  // The ratio is rebuilt in float with the same steps as the estimator, so the equality can be
  // exact. Here the denominator is 21.25 - 50.75 = -29.5.
  const float d = v95 - 50.75f;
  const float m = d * 100.0f;
  const float q = 21.25f - 50.75f;
  EXPECT_EQ(GetFloat(r6, kk::fv::PaceRatio), m / q);
}

// A weight whose magnitude is exactly 20 enters the sum, while anything above 20 is left out.
// Closing, pace and run-through weights are each checked on their own.
TEST(YosoJisokuKeisan, CapAndRatioEdges) {
  std::vector<std::vector<FactorCategory>> c(kFactorCount);
  c[0] = {Cat("2024     ", 3, 25.0f, 25.0f, 25.0f)};           // factor 1 always enters
  c[4] = {Cat("x    ", 1, 20.0f, 20.5f, -20.0f)};             // at the cap / above it
  c[6] = {Cat("y    ", 1, 21.0f, 1.0f, -20.5f)};              // closing above, pace below
  FactorWeightSet model = FactorWeightSet::FromCategories(Surface::Turf, true, std::move(c));
  model.ApplyFactor1Fallback();
  std::string rec = NewKakudaiRecord();
  // Every factor first gets category index 0, so only factors 1, 5 and 7 contribute.
  for (int i = 1; i <= kFactorCount; ++i) Put(rec, kk::CategoryIndex(i), "0");
  Put(rec, kk::CategoryIndex(1), "1");
  Put(rec, kk::CategoryIndex(5), "1");
  Put(rec, kk::CategoryIndex(7), "1");
  YosoJisokuKeisan(rec, model);
  EXPECT_EQ(GetFloat(rec, kk::fv::EstimatedAgari), 45.0f);  // 25 + 20
  EXPECT_EQ(GetFloat(rec, kk::fv::EstimatedPace), 26.0f);   // 25 + 1
  EXPECT_EQ(GetFloat(rec, kk::fv::EstimatedSoha), 5.0f);    // 25 - 20
  // Weights above the cap are still stored in their per-factor slots.
  EXPECT_EQ(GetFloat(rec, kk::fv::PaceWeight(5)), 20.5f);
  EXPECT_EQ(GetFloat(rec, kk::fv::AgariWeight(7)), 21.0f);

  // Estimated pace equal to the estimated closing speed: ratio 0.
  std::vector<std::vector<FactorCategory>> e(kFactorCount);
  e[0] = {Cat("2024     ", 3, 30.0f, 30.0f, 31.0f)};
  FactorWeightSet flat = FactorWeightSet::FromCategories(Surface::Turf, true, std::move(e));
  std::string r2 = NewKakudaiRecord();
  // "6000000" reads as 60, on the same times-100000 scale as the estimates.
  Put(r2, kk::MeasuredSoha, "6000000");
  Put(r2, kk::CategoryIndex(1), "1");
  YosoJisokuKeisan(r2, flat);
  EXPECT_EQ(GetFloat(r2, kk::fv::PaceRatio), 0.0f);
  EXPECT_EQ(GetFloat(r2, kk::fv::MeasuredSoha), 60.0f);
  // The difference is measured run-through minus estimated run-through: 60 - 31 = 29.
  EXPECT_EQ(GetFloat(r2, kk::fv::MeasuredSohaDiff), 29.0f);
}

}  // namespace
}  // namespace m8::ex

namespace m8::ex {
namespace {

// The file must never end up longer than the records written to it, and writes must not follow a
// link.
TEST(KakudaiFile, RewriteGoesInPlaceOnlyOverAFileOfTheSameSize) {
  test::TempDataDir dir;
  const auto path = dir / "1234567890EX.dat";
  const std::vector<std::string> two{"aaaa", "bbbb"};
  // Missing: created whole.
  ASSERT_TRUE(RewriteKakudaiRecords(path, two).ok);
  EXPECT_EQ(test::FileBytes(path), "aaaabbbb");
  // Same size: the same file is written over (its inode stays).
  struct stat st1 {}, st2 {};
  ::stat(path.c_str(), &st1);
  ASSERT_TRUE(RewriteKakudaiRecords(path, {"cccc", "dddd"}).ok);
  ::stat(path.c_str(), &st2);
  EXPECT_EQ(st1.st_ino, st2.st_ino);
  EXPECT_EQ(test::FileBytes(path), "ccccdddd");
  // Another size: replaced whole, never left longer than its records.
  ASSERT_TRUE(RewriteKakudaiRecords(path, {"eeee"}).ok);
  EXPECT_EQ(test::FileBytes(path), "eeee");
  // A symbolic link in the file's place is not written through.
  const auto target = dir / "target.dat";
  { std::ofstream(target) << "keep"; }
  const auto link = dir / "2234567890EX.dat";
  std::filesystem::create_symlink(target, link);
  // The result is not checked here. The test only requires that the link's target keeps its
  // content.
  RewriteKakudaiRecords(link, {"xxxx"});
  EXPECT_EQ(test::FileBytes(target), "keep");
}

}  // namespace
}  // namespace m8::ex
