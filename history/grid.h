// Grids of the history views as plain data: cell texts (UTF-8) with the
// back and text colours of the standard 16-colour palette, fixed rows and
// columns, and column widths in twips. The windows draw them through one
// table model; the tests read them directly.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "common/grid.h"
#include "common/uihost.h"

namespace m8::hist {

// Colour index of the standard palette; 0 is the grid's standard colour
// (not black) wherever a cell colour is meant.
enum PaletteIndex : int {
  kStandard = 0,
  kBlue = 1,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kLightYellow = 14,
  kBrightWhite = 15,
};

// RGB of palette index 0..15 (index 0: black, for completeness).
Rgb PaletteRgb(int index);

// What a window needs of a grid.
class GridSource {
 public:
  virtual ~GridSource() = default;
  virtual int Rows() const = 0;
  virtual int Cols() const = 0;
  virtual int FixedRows() const = 0;
  virtual int FixedCols() const = 0;
  virtual const std::string& Text(int r, int c) const = 0;
  virtual int Back(int r, int c) const = 0;  // 0: standard
  virtual int Fore(int r, int c) const = 0;  // 0: standard
  // Width in twips; 0 keeps the grid's own width.
  virtual int ColWidth(int c) const = 0;
  // Height of row r in twips; 0 keeps the grid's own height.
  virtual int RowHeight(int r) const {
    (void)r;
    return 0;
  }
  // Run columns of the past-runs view are aligned left and top.
  virtual bool AlignLeftTop(int c) const {
    (void)c;
    return false;
  }
};

using Cell = GridCell;

// A dense grid of cells; indices outside the grid are ignored on writes
// and read as an empty standard cell.
class Grid : public GridSource {
 public:
  Grid() = default;
  Grid(int rows, int cols, int fixedRows, int fixedCols);

  int Rows() const override { return cells_.Rows(); }
  int Cols() const override { return cells_.Cols(); }
  int FixedRows() const override { return fixedRows_; }
  int FixedCols() const override { return fixedCols_; }
  const std::string& Text(int r, int c) const override { return cells_.At(r, c).text; }
  int Back(int r, int c) const override { return cells_.At(r, c).back; }
  int Fore(int r, int c) const override { return cells_.At(r, c).fore; }
  int ColWidth(int c) const override { return cells_.ColWidth(c); }
  int RowHeight(int r) const override { return cells_.RowHeight(r); }
  bool AlignLeftTop(int c) const override;

  bool Inside(int r, int c) const { return cells_.Inside(r, c); }
  void SetText(int r, int c, std::string text) { cells_.SetText(r, c, std::move(text)); }
  void SetBack(int r, int c, int index) { cells_.SetBack(r, c, index); }
  void SetFore(int r, int c, int index) { cells_.SetFore(r, c, index); }
  void SetColWidth(int c, int twips) { cells_.SetColWidth(c, twips); }
  void SetRowHeight(int r, int twips) { cells_.SetRowHeight(r, twips); }
  void SetAlignLeftTop(int c, bool on);
  // Changes the column count, keeping the cells that remain.
  void SetCols(int cols);

 private:
  int fixedRows_ = 0, fixedCols_ = 0;
  CellGrid cells_;
  std::vector<bool> leftTop_;
};

}  // namespace m8::hist
