/*
 * Tests the factor weight model. Per-surface files under OPTION1N give each of 30 factors a count
 * of categories and, for each category, a label, a count and agari, pace and soha weights.
 * ModelFiles writes a small model, and the tests check that ReadFactorWeightSet lays items out by
 * factor regardless of line breaks. They also cover which files it refuses, how labels are looked
 * up, the factor-1 fallback and the per-surface cache.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fsutil.h"
#include "common/testing/testsupport.h"
#include "extended/kakudai.h"
#include "extended/model.h"

using namespace m8::ex;

namespace {
// A small model: factor 1 has two years, factor 2 three draws (one duplicate),
// factor 21 a blank category; the other factors one category "x" each.
struct ModelFiles {
  // Category counts per factor, index 0 being factor 1; each factor defaults to one category.
  std::vector<int> total = std::vector<int>(30, 1);
  std::vector<std::string> cats;
  std::vector<std::string> agari, pace, soha, counts;

  ModelFiles() {
    total[0] = 2;
    total[1] = 3;
    total[20] = 2;
    // Items run factor by factor and category by category, so item k of every file belongs to the
    // same factor and category. Each value encodes its place: factor 21, category 2 gives agari
    // "21.2", pace "-21.5", soha "121.25" and count 212.
    for (int i = 1; i <= 30; ++i) {
      for (int j = 1; j <= total[i - 1]; ++j) {
        std::string c;
        // Labels take each factor's width: 9 characters for factor 1, 11 for factor 2 and 10 for
        // factor 21. Factor 2's third label repeats its first.
        if (i == 1) c = j == 1 ? "2023     " : "2024     ";
        else if (i == 2) c = j == 1 ? "5311       " : j == 2 ? "6311       " : "5311       ";
        else if (i == 21) c = j == 1 ? "A         " : std::string(10, ' ');
        else c = "x";
        cats.push_back(c);
        agari.push_back(std::to_string(i) + "." + std::to_string(j));
        pace.push_back("-" + std::to_string(i) + ".5");
        soha.push_back(std::to_string(100 + i) + ".25");
        counts.push_back(std::to_string(i * 10 + j));
      }
    }
  }

  // Writes perLine comma-separated items per CRLF-ended line, with CRLF after the last item; 16
  // items at 7 per line give lines of 7, 7 and 2.
  static std::string Join(const std::vector<std::string>& v, bool quoted, std::size_t perLine = 7) {
    std::string s;
    for (std::size_t k = 0; k < v.size(); ++k) {
      s += quoted ? "\"" + v[k] + "\"" : v[k];
      s += (k + 1) % perLine == 0 || k + 1 == v.size() ? "\r\n" : ",";
    }
    return s;
  }

  void Write(const std::filesystem::path& folder, Surface s) const {
    std::filesystem::create_directories(folder);
    FactorWeightFiles f = FactorWeightFileNames(folder, s);
    std::vector<std::string> t;
    for (int v : total) t.push_back(std::to_string(v));
    // Factor 6's count is written as "1" in quotes, and the reader still takes it as 1.
    t[5] = "\"" + t[5] + "\"";  // a quoted number is accepted
    ASSERT_TRUE(m8::WriteFileBytes(f.totalData, Join(t, false, 10)));
    ASSERT_TRUE(m8::WriteFileBytes(f.itemCategory, Join(cats, true)));
    ASSERT_TRUE(m8::WriteFileBytes(f.itemCategoryCount, Join(counts, false, 5)));
    ASSERT_TRUE(m8::WriteFileBytes(f.sohaWeight, Join(soha, false)));
    // A hurdle model has soha weights only; the reader uses them for agari and pace as well.
    if (s != Surface::Hurdle) {
      ASSERT_TRUE(m8::WriteFileBytes(f.agariWeight, Join(agari, false)));
      ASSERT_TRUE(m8::WriteFileBytes(f.paceWeight, Join(pace, false, 3)));
    }
  }
};
}  // namespace

TEST(Surface, ByTrackCodeAsText) {
  struct {
    const char* t;
    Surface s;
  } cases[] = {{"10", Surface::Turf},   {"22", Surface::Turf},   {"23", Surface::Dirt},   {"29", Surface::Dirt},
               {"50", Surface::Hurdle}, {"59", Surface::Hurdle}, {"09", Surface::None},   {"30", Surface::None},
               {"49", Surface::None},   {"60", Surface::None},   {"  ", Surface::None},   {"1", Surface::None}};
  // Tracks 10 to 22 are turf, 23 to 29 dirt and 50 to 59 hurdle. Other codes, blanks and a
  // one-character code give None.
  for (auto& c : cases) EXPECT_EQ(SurfaceOfTrack(c.t), c.s) << c.t;
  // Factor 1 labels are 9 wide, factor 2 11, factor 23 10 and factor 30 4; a factor past 30 has
  // width 0.
  EXPECT_EQ(FactorLabelWidth(1), 9u);
  EXPECT_EQ(FactorLabelWidth(2), 11u);
  EXPECT_EQ(FactorLabelWidth(23), 10u);
  EXPECT_EQ(FactorLabelWidth(30), 4u);
  EXPECT_EQ(FactorLabelWidth(31), 0u);
}

TEST(FactorWeightSet, ReadsFactorMajorItemsRegardlessOfLineBreaks) {
  m8::test::TempDataDir dir;
  ModelFiles m;
  m.Write(dir / "OPTION1N", Surface::Turf);
  FactorWeightRead r = ReadFactorWeightSet(Surface::Turf, true);
  ASSERT_TRUE(r) << r.error;
  const FactorWeightSet& s = *r.set;
  // Pace is written three items per line and counts five per line, yet (2,3) still reads 2.3 and
  // (30,1) reads -30.5, because position alone places an item.
  EXPECT_EQ(s.TotalData(1), 2);
  EXPECT_EQ(s.TotalData(2), 3);
  EXPECT_EQ(s.TotalData(6), 1);
  EXPECT_EQ(s.ItemCategory(2, 2), "6311       ");
  EXPECT_EQ(s.AgariWeight(2, 3), 2.3f);
  EXPECT_EQ(s.PaceWeight(30, 1), -30.5f);
  EXPECT_EQ(s.SohaWeight(21, 2), 121.25f);
  EXPECT_EQ(s.ItemCategoryCount(21, 2), 212);
  // Category 0 is the empty slot.
  EXPECT_EQ(s.ItemCategory(5, 0), "");
  EXPECT_EQ(s.AgariWeight(5, 0), 0.0f);
  EXPECT_EQ(s.ItemCategoryCount(5, 0), 0);
  // Outside the table: the empty slot, never a crash.
  EXPECT_EQ(s.AgariWeight(5, 2), 0.0f);
  EXPECT_EQ(s.AgariWeight(31, 1), 0.0f);

  // The category part only.
  FactorWeightRead part = ReadFactorWeightSet(Surface::Turf, false);
  ASSERT_TRUE(part) << part.error;
  // Without the weight files the set is not whole and every weight reads 0, while the labels are
  // loaded.
  EXPECT_FALSE(part.set->Whole());
  EXPECT_EQ(part.set->ItemCategory(1, 2), "2024     ");
  EXPECT_EQ(part.set->AgariWeight(1, 2), 0.0f);
}

TEST(FactorWeightSet, HurdleReadsItsRunThroughWeightsThreeTimes) {
  m8::test::TempDataDir dir;
  ModelFiles m;
  m.Write(dir / "OPTION1N", Surface::Hurdle);
  FactorWeightRead r = ReadFactorWeightSet(Surface::Hurdle, true);
  ASSERT_TRUE(r) << r.error;
  for (int i = 1; i <= 30; ++i) {
    for (int j = 1; j <= r.set->TotalData(i); ++j) {
      EXPECT_EQ(r.set->AgariWeight(i, j), r.set->SohaWeight(i, j));
      EXPECT_EQ(r.set->PaceWeight(i, j), r.set->SohaWeight(i, j));
    }
  }
  EXPECT_EQ(r.set->SohaWeight(3, 1), 103.25f);
}

TEST(FactorWeightSet, ReadFailuresAreReportedNeverPartial) {
  m8::test::TempDataDir dir;
  auto folder = dir / "OPTION1N";
  // Missing files.
  FactorWeightRead r = ReadFactorWeightSet(Surface::Dirt, false);
  EXPECT_FALSE(r);
  EXPECT_FALSE(r.error.empty());

  ModelFiles m;
  m.Write(folder, Surface::Dirt);
  FactorWeightFiles f = FactorWeightFileNames(folder, Surface::Dirt);
  ASSERT_TRUE(ReadFactorWeightSet(Surface::Dirt, true));

  // A missing weight file fails only the whole read.
  std::string pace;
  m8::ReadFileBytes(f.paceWeight, pace);
  m8::RemoveFileQuiet(f.paceWeight);
  // Only the whole read needs the pace file; the category-only read succeeds without it.
  EXPECT_TRUE(ReadFactorWeightSet(Surface::Dirt, false));
  EXPECT_FALSE(ReadFactorWeightSet(Surface::Dirt, true));
  m8::WriteFileBytes(f.paceWeight, pace);

  // More categories asked for than a category file holds.
  ModelFiles more = m;
  // Factor 30 now asks for two categories while the category file holds one item for it, so the
  // labels run out and the error names ItemCategory.
  more.total[29] = 2;
  std::vector<std::string> t;
  for (int v : more.total) t.push_back(std::to_string(v));
  m8::WriteFileBytes(f.totalData, ModelFiles::Join(t, false, 30));
  r = ReadFactorWeightSet(Surface::Dirt, false);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("ItemCategory"), std::string::npos) << r.error;

  // Too many categories for one factor.
  t[4] = "6001";
  m8::WriteFileBytes(f.totalData, ModelFiles::Join(t, false, 30));
  EXPECT_FALSE(ReadFactorWeightSet(Surface::Dirt, false));

  // Fewer than 30 numbers, or a word where a number belongs.
  m8::WriteFileBytes(f.totalData, "1,1,1\r\n");
  EXPECT_FALSE(ReadFactorWeightSet(Surface::Dirt, false));
  m.Write(folder, Surface::Dirt);
  std::vector<std::string> bad = m.soha;
  // One soha item that is not a number fails the whole read.
  bad[10] = "abc";
  m8::WriteFileBytes(f.sohaWeight, ModelFiles::Join(bad, false));
  r = ReadFactorWeightSet(Surface::Dirt, true);
  EXPECT_FALSE(r);
  EXPECT_FALSE(r.error.empty());

  // Extra items after the last category are ignored.
  m.Write(folder, Surface::Dirt);
  m8::AppendFileBytes(f.itemCategory, "\"extra\",\"more\"\r\n");
  EXPECT_TRUE(ReadFactorWeightSet(Surface::Dirt, true));

  // None has no model to read.
  EXPECT_FALSE(ReadFactorWeightSet(Surface::None, false));
}

TEST(FactorWeightSet, CategoryLookupIsExactWithTheFactorTwoSecondTry) {
  m8::test::TempDataDir dir;
  ModelFiles m;
  m.Write(dir / "OPTION1N", Surface::Turf);
  FactorWeightRead r = ReadFactorWeightSet(Surface::Turf, false);
  ASSERT_TRUE(r) << r.error;
  const FactorWeightSet& s = *r.set;
  struct {
    int factor;
    std::string label;
    int index;
  } cases[] = {
      {1, "2024     ", 2},
      {1, "2024", 0},                   // the four digits alone are not the 9-character category
      {1, "2022     ", 0},
      {2, "5311       ", 1},            // exact match, the first of two equal strings
      {2, "6311       ", 2},
      {2, "8311       ", 2},            // second try: venue digit replaced by 6
      {2, "A311       ", 2},
      {2, "8312       ", 0},            // no category starts with 6312
      {3, "x", 1},
      {3, "y", 0},
      {21, std::string(10, ' '), 2},    // blanks match only the blank category of that width
      {21, std::string(9, ' '), 0},
      {21, "A         ", 1},
      {21, "a         ", 0},            // case counts
      {0, "x", 0},
      {31, "x", 0},
  };
  // 0 means not found; a hit is the 1-based index of the first equal label.
  for (auto& c : cases) EXPECT_EQ(s.FindFactorCategory(c.factor, c.label), c.index) << c.factor << " [" << c.label << "]";

  // Only factor 2 gets a second try.
  auto only = FactorWeightSet::FromCategories(Surface::Turf, false, {{{"6023     "}}, {}, {{"6311 "}}});
  EXPECT_EQ(only.FindFactorCategory(1, "7023     "), 0);
  EXPECT_EQ(only.FindFactorCategory(3, "5311 "), 0);
  EXPECT_EQ(only.FindFactorCategory(2, "5311       "), 0);  // factor 2 has no categories

  // The 30 indices of a record's labels.
  std::string rec = NewKakudaiRecord();
  // Put fills the 9-character field from "2023", and that field matches "2023     " at index 1,
  // where the bare four digits matched nothing.
  Put(rec, kk::FactorLabel(1), "2023");
  Put(rec, kk::FactorLabel(2), "4311");
  Put(rec, kk::FactorLabel(21), "A");
  // The result is indexed by factor number; factor 2's "4311" matches only on the retry, as
  // "6311", giving 2.
  auto idx = s.SetFactorCategoryIndexes(rec);
  EXPECT_EQ(idx[1], 1);
  EXPECT_EQ(idx[2], 2);
  EXPECT_EQ(idx[21], 1);
  EXPECT_EQ(idx[5], 0);  // zero bytes match nothing
}

TEST(FactorWeightSet, FactorOneFallbackTakesTheFirstCategorysWeights) {
  // Each category is given as label, count, agari, pace and soha; the second has count 0.
  auto s = FactorWeightSet::FromCategories(
      Surface::Turf, true, {{{"2022     ", 5, 1.5f, 2.5f, 3.5f}, {"2023     ", 0, 9, 9, 9}, {"2024     ", 7, 4, 4, 4}}});
  // The first category's weights fill slot 0 and the zero-count category 2, whose 9s become 1.5,
  // 2.5 and 3.5, while category 3 keeps its own 4.
  s.ApplyFactor1Fallback();
  EXPECT_EQ(s.AgariWeight(1, 0), 1.5f);
  EXPECT_EQ(s.PaceWeight(1, 0), 2.5f);
  EXPECT_EQ(s.SohaWeight(1, 2), 3.5f);
  EXPECT_EQ(s.AgariWeight(1, 3), 4.0f);
  FactorWeightSet empty;
  empty.ApplyFactor1Fallback();  // no category: nothing to copy
  EXPECT_EQ(empty.AgariWeight(1, 0), 0.0f);
}

TEST(FactorModelCache, ReadsEachSurfaceOnce) {
  m8::test::TempDataDir dir;
  ModelFiles m;
  m.Write(dir / "OPTION1N", Surface::Turf);
  FactorModelCache cache;
  // A reference into the cache; later calls return the same set pointer.
  const FactorWeightRead& whole = cache.Get(Surface::Turf, true);
  ASSERT_TRUE(whole) << whole.error;
  // With the files gone, later Gets can succeed only from what was cached.
  std::filesystem::remove_all(dir / "OPTION1N");
  EXPECT_EQ(cache.Get(Surface::Turf, true).set, whole.set);
  EXPECT_EQ(cache.Get(Surface::Turf, false).set, whole.set);  // the whole set serves the lookup
  // Dirt was never written, so its read fails and carries an error.
  EXPECT_FALSE(cache.Get(Surface::Dirt, false));
  EXPECT_FALSE(cache.Get(Surface::Dirt, false).error.empty());
}
