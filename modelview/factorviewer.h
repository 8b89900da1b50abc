// The factor-weight viewers FactorTURFQW, FactorDIRTQW and FactorHURDQW:
// one read-only form type over the installed model of one surface. It shows
// every factor's categories with their three speed weights, sample counts
// and reference numbers on 30 factor pages, a note under each grid, a legend
// strip, and two line charts by age in months on the factor-12 page.
//
// Everything the window draws is here: captions, grid cells, notes, legend
// cells and colours, chart series. The window only lays it out.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/uihost.h"
#include "extended/model.h"

namespace m8::mv {

using ex::Surface;

inline constexpr int kFactorPages = 30;
inline constexpr int kFactorAgeInMonths = 12;

// Twips to pixels at 96 dots per inch (15 twips a pixel).
constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }

// The legend strip along the bottom of the viewer.
struct LegendStrip {
  const char* name;
  int rows;
  int columns;
  int fixedRows;
  int fixedColumns;
  std::array<int, 4> widths;  // twips
  std::array<const char*, 4> texts;
  // Back colours of row 0's cells as palette indices (0: the grid's own).
  std::array<int, 4> backColours;
};

// The factor-12 page: a nested strip of the male chart, the female chart
// and the age grid.
struct AgePageProfile {
  const char* strip;
  std::array<const char*, 3> pageCaptions;
  std::array<const char*, 2> chartNames;  // male, female
  int openPage;                           // 0..2
  const char* noteBox;
  bool noteUnderGrid;  // the note stands on page 3 under the grid (else under the strip)
  int points;          // chart points per series
  int firstMonthCode;  // label of point 1
  int femaleOffset;    // the female chart's point r takes category r + femaleOffset
};

struct FactorViewerProfile {
  Surface surface;
  const char* formName;
  const char* caption;
  LegendStrip legend;
  int clientWidth;  // twips
  int clientHeight;
  int openPage;  // the factor page shown when the viewer opens (1..30)
  AgePageProfile age;
};

// The profile of a surface (None gives the turf profile).
const FactorViewerProfile& ViewerProfile(Surface s);

// One factor page of a viewer.
struct FactorPage {
  std::string caption;   // on the page selector
  std::string gridName;  // the grid's object name
  int note = 0;          // number of the note text, 0: the note box stays empty
  int columns = 6;
  bool fixedColumn = true;  // column 0 drawn as a fixed column
  int column0Width = 0;     // twips; 0: the grid's default width
};
FactorPage FactorPageOf(Surface s, int factor);

// Note texts 1..20 ("" for any other number).
const char* FactorNoteText(int note);

// The headings of row 0 of every factor grid (a seventh column has none).
inline constexpr std::array<const char*, 6> kGridHeadings = {"コード番号", "上がり速度", "ペース速度",
                                                             "走破速度",   "延出走数",   "参照番地"};

// The grid text of a weight: w x 1000 formed exactly, rounded down towards
// minus infinity, divided by 1000, rounded to single precision and written
// as a single-precision number (57.12345 -> "57.123", -0.1234 -> "-0.124").
std::string WeightText(float w);

// The cells of one factor grid: row 0 the headings, row j category j.
class FactorGridRows {
 public:
  FactorGridRows(std::shared_ptr<const ex::FactorWeightSet> set, int factor, int columns = 6);
  int RowCount() const;  // TotalData + 1
  int ColumnCount() const { return columns_; }
  int Factor() const { return factor_; }
  // UTF-8 text of a cell; "" outside the grid.
  std::string Cell(int row, int column) const;

 private:
  std::shared_ptr<const ex::FactorWeightSet> set_;
  int factor_;
  int columns_;
};

// A factor-12 chart: three line series over the points, with a fixed value
// axis.
struct AgeChart {
  std::vector<std::string> pointLabels;
  std::array<std::string, 3> seriesNames;  // "上がり", "ペース", "走破"
  std::array<std::vector<double>, 3> values;
  double axisMin = -2.5;
  double axisMax = 2.5;
  int majorDivisions = 10;
};
// The chart takes factor 12's weights by list position, unrounded; a
// position past the factor's categories reads 0.
AgeChart AgeChartOf(const FactorViewerProfile& profile, const ex::FactorWeightSet& set, bool female);

// The form model of one viewer. Load reads the model of its surface from
// DataPath()/OPTION1N; the window draws what it holds.
class FactorViewerForm : public FormModel {
 public:
  explicit FactorViewerForm(Surface s);
  std::string FormName() const override { return profile_->formName; }
  const FactorViewerProfile& Profile() const { return *profile_; }

  // False when the model cannot be read; Error() then says why, naming the
  // file.
  bool Load();
  const std::string& Error() const { return error_; }
  std::shared_ptr<const ex::FactorWeightSet> Set() const { return set_; }

 private:
  const FactorViewerProfile* profile_;
  std::shared_ptr<const ex::FactorWeightSet> set_;
  std::string error_;
};

// The menu's viewer buttons: an open viewer of the surface is brought
// forward; otherwise the viewer loads and is shown. A model that cannot be
// read gives one message and opens nothing.
void OpenFactorViewer(UiHost& host, Surface s);

}  // namespace m8::mv
