// A grid of the race view as plain data: cells of text with a back colour
// from the 16-colour palette, one fixed heading row (row 0) and one fixed
// heading column (column 0), a fixed number of rows and columns, column
// widths and row heights in twips. The windows draw it; the race view's
// steps write it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "common/grid.h"
#include "common/uihost.h"

namespace m8::rv {

// Palette indexes the race view uses.
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kLightYellow = 14;
inline constexpr int kWhite = 15;
// A cell whose colour was never set: the grid's own colour (white for data
// cells, the heading colour for fixed cells).
inline constexpr int kDefaultColour = -1;

// The 16-colour palette (0 black .. 15 bright white).
Rgb PaletteRgb(int index);

// Back colours of the ranks "01" to "05"; kWhite for any other text.
int JuniColor(const std::string& rank);

using Cell = GridCell;

class Grid {
 public:
  // Widths and heights in twips; column 0 may have its own design width.
  Grid(std::string name, int rows, int cols, int defaultWidth = 960, int defaultHeight = 240, int firstWidth = 960);

  const std::string& Name() const { return name_; }
  int Rows() const { return cells_.Rows(); }
  int Cols() const { return cells_.Cols(); }

  // Cells outside the grid read as an empty default cell; writes outside it
  // are ignored (the dimensions are limits).
  const Cell& At(int r, int c) const { return cells_.At(r, c); }
  const std::string& Text(int r, int c) const { return At(r, c).text; }
  int Back(int r, int c) const { return At(r, c).back; }
  void SetText(int r, int c, std::string text) { cells_.SetText(r, c, std::move(text)); }
  void SetBack(int r, int c, int palette) { cells_.SetBack(r, c, palette); }
  // Text and colour together.
  void Set(int r, int c, std::string text, int palette);
  // Empty text and palette colour 15 for rows r0..r1, columns c0..c1.
  void Clear(int r0, int r1, int c0, int c1);

  int ColWidth(int c) const { return cells_.ColWidth(c); }
  void SetColWidth(int c, int twips) { cells_.SetColWidth(c, twips); }
  int RowHeight(int r) const { return cells_.RowHeight(r); }
  void SetRowHeight(int r, int twips) { cells_.SetRowHeight(r, twips); }

  // Every cell back to its state before the first selection.
  void Reset();

 private:
  void DesignSizes();

  std::string name_;
  int defaultWidth_, defaultHeight_, firstWidth_;
  CellGrid cells_;
};

}  // namespace m8::rv
