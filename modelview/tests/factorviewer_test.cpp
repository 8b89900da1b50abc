/*
 * Checks the non-window side of the factor viewers: the weight text rounding, each surface's page
 * captions, grid names, notes and layouts, the cells of a factor grid, the factor-12 age charts,
 * and opening a viewer from model files. The grid and chart tests build models in memory with
 * FactorWeightSet::FromCategories. The opening tests write the six model files under OPTION1N in a
 * temporary data directory, call OpenFactorViewer on a RecordingHost, and then read back the forms
 * and messages the host recorded.
 */
#include "modelview/factorviewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"

namespace m8::mv {
namespace {

using ex::FactorCategory;
using ex::FactorWeightSet;

// Each case is traced as w x 1000, floored, then divided by 1000. For example, 57.12345 gives
// 57123.45, floor 57123, text 57.123, and -0.1234 gives -123.4, floor -124, so negatives move away
// from zero. The float cases hinge on the stored value rather than the literal: 0.7f is a little
// under 0.7, so 699.99... floors to 699. Both zeros print as 0.
TEST(FactorViewer, WeightTextCutsDownToThreeDecimals) {
  const struct {
    float w;
    const char* text;
  } cases[] = {
      {57.12345f, "57.123"},
      {-0.1234f, "-0.124"},   // down, not towards zero
      {2.5f, "2.5"},
      {0.0009f, "0"},
      {-0.0009f, "-0.001"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {-2.5f, "-2.5"},
      {0.7f, "0.699"},        // the float lies just below 0.7
      {1.1f, "1.1"},          // the float lies just above 1.1
      {-0.3f, "-0.301"},      // the float lies just below -0.3
      {-0.25f, "-0.25"},
      {-1.1f, "-1.101"},      // just below -1.1
      {123.4567f, "123.456"},
      {57.9999f, "57.999"},
      {3.25f, "3.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(WeightText(c.w), c.text) << c.w;
}

// The table pins pages that differ between surfaces. Factor 2 has its own note on turf and a
// 1200-twip column 0 on every surface. The factor-6 grid has a seventh column on dirt and hurdle,
// and a fixed column 0 only on hurdle.
TEST(FactorViewer, PagesCarryTheirCaptionsGridsNotesAndLayouts) {
  const struct {
    Surface s;
    int factor;
    const char* caption;
    const char* grid;
    int note, columns;
    bool fixed;
    int col0;
  } cases[] = {
      {Surface::Turf, 1, "F1 開催年", "YearTurfFG", 1, 6, true, 0},
      {Surface::Hurdle, 1, "F1 開催年度", "YearHurdFG", 1, 6, true, 0},
      {Surface::Turf, 2, "F2 場所TC距離仮柵回次", "KijunSpeedFG", 2, 6, true, 1200},
      {Surface::Dirt, 2, "F2 場所TC距離回次", "KijunSpeedDFG", 3, 6, true, 1200},
      {Surface::Hurdle, 2, "F2 場所距離TC", "KijunSpeedHFG", 3, 6, true, 1200},
      {Surface::Hurdle, 3, "F3 前走距離乖離・格", "ZensoKyoriCornerHurdFG", 0, 6, true, 0},
      {Surface::Hurdle, 4, "F4\u3000負担重量", "FutanjuryouHurdFG", 5, 6, true, 0},
      {Surface::Turf, 6, "F6 馬競走記号", "KyosokigoTurfFG", 7, 6, false, 0},
      {Surface::Dirt, 6, "F6 馬競走記号", "KyosokigoDirtFG", 7, 7, false, 0},
      {Surface::Hurdle, 6, "F6\u3000馬競走記号", "KyosokigoHurdFG", 7, 7, true, 0},
      {Surface::Turf, 10, "F10 負担重量％", "FutanJuuryorituTurfFG", 11, 6, true, 0},
      {Surface::Dirt, 10, "F10 負担重量%", "FutanjuuryorituDirtFG", 11, 6, true, 0},
      {Surface::Dirt, 12, "F12 馬齢(月齢）", "BareiDirtFG", 13, 6, true, 0},
      {Surface::Hurdle, 12, "F12 馬齢（月齢）", "BareiHurdFG", 13, 6, true, 0},
      {Surface::Hurdle, 15, "F15 前前走オッズ", "ZenzenOzzHurdFG", 7, 6, true, 0},
      {Surface::Dirt, 17, "F17\u3000調教師アーニング", "ChoArningDirtFG", 7, 6, true, 0},
      {Surface::Hurdle, 20, "F20\u3000種牡馬アーニング", "FatherArningHurdFG", 7, 6, false, 0},
      {Surface::Turf, 20, "F20 種牡馬アーニング", "FatherTurfFG", 7, 6, true, 0},
      {Surface::Turf, 22, "F22 前前走着差", "ZenzensoChakusaTurfFG", 0, 6, true, 0},
      {Surface::Turf, 23, "F23 父馬(種牡馬・距離）", "FFatherTurfFG", 7, 6, true, 0},
      {Surface::Hurdle, 23, "F23\u3000種牡馬複勝率", "FatherFukushorituHurdFG", 7, 6, true, 0},
      {Surface::Turf, 24, "F24\u3000馬番土日", "UmabanTurfFG", 17, 6, true, 0},
      {Surface::Hurdle, 24, "F24 馬番", "UmabanHurdFG", 0, 6, true, 0},
      {Surface::Dirt, 28, "F28 出走頭数", "ShussoTosuDirtFG", 18, 6, true, 0},
      {Surface::Hurdle, 28, "F28\u3000登録頭数", "ShussoTosuHurdFG", 18, 6, true, 0},
      {Surface::Dirt, 30, "F30 馬主アーニング", "BanusiArningDirtFG", 20, 6, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.grid));
    FactorPage p = FactorPageOf(c.s, c.factor);
    EXPECT_EQ(p.caption, c.caption);
    EXPECT_EQ(p.gridName, c.grid);
    EXPECT_EQ(p.note, c.note);
    EXPECT_EQ(p.columns, c.columns);
    EXPECT_EQ(p.fixedColumn, c.fixed);
    EXPECT_EQ(p.column0Width, c.col0);
  }

  // Across the pages: which boxes stay empty, where turf and dirt differ,
  // and every grid name once per viewer.
  for (Surface s : {Surface::Turf, Surface::Dirt, Surface::Hurdle}) {
    // empty gathers the factors whose note box stays blank; grids is a set, so its size of 30
    // proves the grid names are distinct within one viewer.
    std::set<int> empty;
    std::set<std::string> grids;
    for (int k = 1; k <= kFactorPages; ++k) {
      FactorPage p = FactorPageOf(s, k);
      if (p.note == 0) empty.insert(k);
      // A note number and its text must agree: number 0 gives an empty text, and any other number
      // gives a non-empty one.
      EXPECT_NE(std::string(FactorNoteText(p.note)).empty(), p.note != 0);
      // rfind from position 0 can only match at the start, so every caption must begin with F and
      // its factor number.
      EXPECT_EQ(p.caption.rfind("F" + std::to_string(k), 0), 0u) << p.caption;
      grids.insert(p.gridName);
      if (s == Surface::Dirt) {
        FactorPage turf = FactorPageOf(Surface::Turf, k);
        // Turf and dirt share every note except factor 2's, where turf shows note 2 and dirt note
        // 3.
        EXPECT_EQ(turf.note == p.note, k != 2) << k;
      }
      // Hurdle leaves more boxes empty, but wherever it has a note, that note matches the dirt
      // page's.
      if (s == Surface::Hurdle && p.note != 0) {
        EXPECT_EQ(p.note, FactorPageOf(Surface::Dirt, k).note) << k;
      }
    }
    EXPECT_EQ(grids.size(), 30u);
    EXPECT_EQ(empty, (s == Surface::Hurdle ? std::set<int>{3, 11, 13, 22, 24, 25, 26} : std::set<int>{22}));
  }
  // Numbers outside 1..20, including 0, give the empty text.
  EXPECT_STREQ(FactorNoteText(0), "");
  EXPECT_STREQ(FactorNoteText(21), "");
  EXPECT_STREQ(FactorNoteText(4), "数値の単位は時速(Km/hr)です。");
  EXPECT_STREQ(FactorNoteText(13),
               "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。"
               "なお、単位は月齢です。27は満2歳3ヶ月を意味します。43以上は3ヶ月を単位としています。");

  // The turf viewer opens on the factor-12 age page; dirt and hurdle open on factor 2.
  EXPECT_EQ(ViewerProfile(Surface::Turf).openPage, 12);
  EXPECT_EQ(ViewerProfile(Surface::Dirt).openPage, 2);
  EXPECT_EQ(ViewerProfile(Surface::Hurdle).openPage, 2);
}

// Builds n categories whose values are exactly representable. Category j has text 100 + j and
// count 10j, so with base 57 the first row reads agari 57.25, pace 56.5 and soha 0.125.
std::vector<FactorCategory> Categories(int n, float base) {
  std::vector<FactorCategory> out;
  for (int j = 1; j <= n; ++j) {
    FactorCategory c;
    c.text = std::to_string(100 + j);
    c.count = j * 10;
    c.agari = base + j * 0.25f;
    c.pace = base - j * 0.5f;
    c.soha = j * 0.125f;
    out.push_back(c);
  }
  return out;
}

// Factor 1 gets three categories and factor 2 none. The grid is asked for seven columns so the
// test can check the heading-less extra column and cells past the edge.
TEST(FactorViewer, GridRowsShowHeadingsAndOneRowPerCategory) {
  std::vector<std::vector<FactorCategory>> cats(30);
  cats[0] = Categories(3, 57.0f);
  // Sj gives the CP932 bytes the model files hold; the cell must come back as the same UTF-8 text,
  // with the trailing space kept.
  cats[0][1].text = Sj("牡馬 ");  // CP932 bytes in the model, shown as text
  cats[0][2].agari = -0.1234f;
  // factor 2 stays empty
  auto set = std::make_shared<const FactorWeightSet>(FactorWeightSet::FromCategories(Surface::Turf, true, cats));

  FactorGridRows f1(set, 1, 7);
  ASSERT_EQ(f1.RowCount(), 4);
  const std::vector<std::string> heading = {"コード番号", "上がり速度", "ペース速度", "走破速度", "延出走数", "参照番地", ""};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(f1.Cell(0, c), heading[c]) << c;
  EXPECT_EQ(f1.Cell(1, 0), "101");
  EXPECT_EQ(f1.Cell(2, 0), "牡馬 ");
  EXPECT_EQ(f1.Cell(1, 1), "57.25");
  EXPECT_EQ(f1.Cell(1, 2), "56.5");
  EXPECT_EQ(f1.Cell(1, 3), "0.125");
  // Row 3 is category 3, whose agari of -0.1234 floors to -0.124; its count is 3 x 10.
  EXPECT_EQ(f1.Cell(3, 1), "-0.124");
  EXPECT_EQ(f1.Cell(3, 4), "30");
  EXPECT_EQ(f1.Cell(3, 5), "3");  // the last row shows TotalData
  EXPECT_EQ(f1.Cell(3, 6), "");
  // Row 4 lies past TotalData 3 and row -1 before the headings; both give an empty cell rather
  // than failing.
  EXPECT_EQ(f1.Cell(4, 0), "");
  EXPECT_EQ(f1.Cell(-1, 0), "");

  FactorGridRows f2(set, 2);
  // An empty factor still keeps its heading row, so RowCount is 0 + 1.
  EXPECT_EQ(f2.RowCount(), 1);
  EXPECT_EQ(f2.Cell(0, 5), "参照番地");
}

// Fills only factor 12 (list index 11). Category j sits at list position j - 1 with agari 0.01j,
// pace -0.01j and soha 0.001j, so each chart value shows which position it came from.
std::vector<std::vector<FactorCategory>> AgeModel(int n) {
  std::vector<std::vector<FactorCategory>> cats(30);
  for (int j = 1; j <= n; ++j) {
    FactorCategory c;
    c.text = std::to_string(j);
    c.agari = j * 0.01f;
    c.pace = -j * 0.01f;
    c.soha = j * 0.001f;
    cats[kFactorAgeInMonths - 1].push_back(c);
  }
  return cats;
}

TEST(FactorViewer, AgeChartsTakeTheWeightsByListPosition) {
  // Turf, 40 categories: the male chart takes 1..33; the female chart takes
  // 34..40 at its first seven points and 0 past the list.
  auto cats = AgeModel(40);
  // List position 4 is category 5, the fifth chart point; 3.25 lies above the axis maximum of 2.5
  // and must pass through unclipped.
  cats[kFactorAgeInMonths - 1][4].agari = 3.25f;
  cats[kFactorAgeInMonths - 1][5].pace = -0.1234f;
  const auto turf = FactorWeightSet::FromCategories(Surface::Turf, true, cats);
  const AgeChart male = AgeChartOf(ViewerProfile(Surface::Turf), turf, false);
  const AgeChart female = AgeChartOf(ViewerProfile(Surface::Turf), turf, true);
  for (const AgeChart* c : {&male, &female}) {
    // Turf labels start at month code 27 and run for 33 points, so point 5 is 31 and the last is
    // 27 + 32 = 59.
    ASSERT_EQ(c->pointLabels.size(), 33u);
    EXPECT_EQ(c->pointLabels.front(), "27");
    EXPECT_EQ(c->pointLabels[4], "31");
    EXPECT_EQ(c->pointLabels.back(), "59");
    EXPECT_EQ(c->seriesNames, (std::array<std::string, 3>{"上がり", "ペース", "走破"}));
    EXPECT_EQ(c->axisMin, -2.5);
    EXPECT_EQ(c->axisMax, 2.5);
    EXPECT_EQ(c->majorDivisions, 10);
    for (const auto& v : c->values) EXPECT_EQ(v.size(), 33u);
  }
  EXPECT_EQ(male.values[0][4], 3.25);                      // above the scale, drawn as it is
  // The expected value is the float widened to double, so any rounding to three decimals would
  // fail here.
  EXPECT_EQ(male.values[1][5], static_cast<double>(-0.1234f));  // unrounded
  EXPECT_EQ(male.values[2][32], static_cast<double>(33 * 0.001f));
  // The female chart's point r reads list position r + 33, which is category 34 + r. With 40
  // categories only r = 0..6 exist, so points 7..32 fall past the list and read 0 in all three
  // series.
  for (int r = 0; r < 7; ++r) EXPECT_EQ(female.values[0][r], static_cast<double>((34 + r) * 0.01f)) << r;
  for (int r = 7; r < 33; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(female.values[c][r], 0.0) << r;

  // Hurdle: 20 points "40".."59"; the female chart starts right after the
  // 20 male ages; all three lines are the run-through weights.
  auto hcats = AgeModel(45);
  // The three weights are made equal, so the series can be compared against each other.
  for (auto& c : hcats[kFactorAgeInMonths - 1]) c.agari = c.pace = c.soha;
  const auto hurdle = FactorWeightSet::FromCategories(Surface::Hurdle, true, hcats);
  const AgeChart hm = AgeChartOf(ViewerProfile(Surface::Hurdle), hurdle, false);
  const AgeChart hf = AgeChartOf(ViewerProfile(Surface::Hurdle), hurdle, true);
  // Hurdle has 20 points labelled 40..59. Point 19 of the male chart is category 20; the female
  // chart's point 0 is category 21 and its point 19 is category 40.
  ASSERT_EQ(hm.pointLabels.size(), 20u);
  EXPECT_EQ(hm.pointLabels.front(), "40");
  EXPECT_EQ(hm.pointLabels.back(), "59");
  EXPECT_EQ(hm.values[0], hm.values[2]);
  EXPECT_EQ(hm.values[1], hm.values[2]);
  EXPECT_EQ(hm.values[2][19], static_cast<double>(20 * 0.001f));
  EXPECT_EQ(hf.values[2][0], static_cast<double>(21 * 0.001f));
  EXPECT_EQ(hf.values[2][19], static_cast<double>(40 * 0.001f));

  // An empty factor 12 draws every point at 0.
  const auto none = FactorWeightSet::FromCategories(Surface::Dirt, true, std::vector<std::vector<FactorCategory>>(30));
  // A dirt model with no factor-12 categories still yields 33 points per series, each one 0.
  const AgeChart empty = AgeChartOf(ViewerProfile(Surface::Dirt), none, true);
  for (const auto& v : empty.values) EXPECT_EQ(v, std::vector<double>(33, 0.0));
}

// Writes a small model of a surface: factor i has totals[i - 1] categories.
void WriteModel(Surface s, const std::vector<int>& totals) {
  // Categories are numbered n across the whole model, so each factor continues where the previous
  // one stopped: with totals 3, 0, 2, factor 1 holds C0..C2 and factor 3 starts at C3. totalData
  // is one comma-separated line; the other five files hold one line per category.
  const auto f = ex::FactorWeightFileNames(DataFile("OPTION1N"), s);
  std::filesystem::create_directories(DataFile("OPTION1N"));
  std::string total, cats, counts, weights;
  int n = 0;
  for (int t : totals) {
    total += std::to_string(t) + ",";
    // n advances in the for increment, after the body, so the first category is numbered 0 and its
    // weights are 0.0.
    for (int j = 1; j <= t; ++j, ++n) {
      cats += "\"C" + std::to_string(n) + "\"\r\n";
      counts += std::to_string(n) + "\r\n";
      weights += "0." + std::to_string(n) + "\r\n";
    }
  }
  ASSERT_TRUE(WriteFileBytes(f.totalData, total));
  ASSERT_TRUE(WriteFileBytes(f.itemCategory, cats));
  ASSERT_TRUE(WriteFileBytes(f.itemCategoryCount, counts));
  ASSERT_TRUE(WriteFileBytes(f.sohaWeight, weights));
  ASSERT_TRUE(WriteFileBytes(f.agariWeight, weights));
  ASSERT_TRUE(WriteFileBytes(f.paceWeight, weights));
}

// Factor 1 has three categories, factor 2 none, factor 3 two and the rest one each, 32 in all.
TEST(FactorViewer, OpensOnceAndReportsADamagedModelInOneMessage) {
  std::vector<int> totals(30, 1);
  totals[0] = 3;
  totals[1] = 0;
  totals[2] = 2;

  {  // A whole model opens; an open viewer is only brought forward.
    test::TempDataDir dir;
    WriteModel(Surface::Dirt, totals);
    test::RecordingHost host;
    OpenFactorViewer(host, Surface::Dirt);
    ASSERT_EQ(host.forms.size(), 1u);
    EXPECT_TRUE(host.messages.empty());
    auto form = std::dynamic_pointer_cast<FactorViewerForm>(host.forms[0]);
    ASSERT_TRUE(form && form->Set());
    EXPECT_EQ(form->FormName(), "FactorDIRTQW");
    FactorGridRows f3(form->Set(), 3);
    EXPECT_EQ(f3.Cell(1, 0), "C3");  // factor 1 took C0..C2, factor 2 none
    // Row 2 of factor 3 is C4, whose count line was written as 4.
    EXPECT_EQ(f3.Cell(2, 4), "4");
    // Listing the form name in openForms makes the host report the viewer as already open, so the
    // second call adds no form.
    host.openForms.push_back("FactorDIRTQW");
    OpenFactorViewer(host, Surface::Dirt);
    EXPECT_EQ(host.forms.size(), 1u);

    // Closed and opened again: the model is read anew.
    host.openForms.clear();
    // After the viewer closes, the files are rewritten with two categories per factor. The new
    // form sees 2, while the first form keeps the set it loaded with 3.
    std::vector<int> other(30, 2);
    WriteModel(Surface::Dirt, other);
    OpenFactorViewer(host, Surface::Dirt);
    ASSERT_EQ(host.forms.size(), 2u);
    auto again = std::dynamic_pointer_cast<FactorViewerForm>(host.forms[1]);
    EXPECT_EQ(again->Set()->TotalData(1), 2);
    EXPECT_EQ(form->Set()->TotalData(1), 3);
  }

  // These paths are relative to the data directory; DataFile turns each one into a path inside the
  // case's own temporary directory.
  const auto files = ex::FactorWeightFileNames("OPTION1N", Surface::Turf);
  const struct {
    const char* what;
    std::filesystem::path file;
    std::function<void(const std::filesystem::path&)> damage;
  } cases[] = {
      {"missing", files.itemCategoryCount, [](const auto& p) { std::filesystem::remove(p); }},
      {"short", files.paceWeight, [](const auto& p) { WriteFileBytes(p, "0.1,0.2\r\n"); }},
      {"above 6000", files.totalData, [](const auto& p) { WriteFileBytes(p, "1,6001," + std::string(28 * 2, ',')); }},
      {"below 0", files.totalData, [](const auto& p) { WriteFileBytes(p, "-1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"); }},
      {"not a number", files.agariWeight, [](const auto& p) { WriteFileBytes(p, "0.1,abc,0.3\r\n" + std::string(40, ',')); }},
      {"count not a number", files.itemCategoryCount, [](const auto& p) { WriteFileBytes(p, "\"x\"," + std::string(40, ',')); }},
  };
  // Each case damages one file of an otherwise whole turf model: a missing file, too few pace
  // weights, a factor total of 6001 or -1, or a field that is not a number. It expects no form, no
  // quit, and exactly one message that starts with the data path and names that file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDataDir dir;
    WriteModel(Surface::Turf, totals);
    c.damage(DataFile(c.file));
    test::RecordingHost host;
    OpenFactorViewer(host, Surface::Turf);
    EXPECT_TRUE(host.forms.empty());
    EXPECT_FALSE(host.quit);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(c.file.filename().string()), std::string::npos) << host.messages[0];
    EXPECT_EQ(host.messages[0].rfind(GetDataPath(), 0), 0u) << host.messages[0];
  }
}

}  // namespace
}  // namespace m8::mv
