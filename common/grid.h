// The store behind every grid the windows draw: cells of text (UTF-8) with
// a back and a text colour from the 16-colour palette (common/palette.h),
// a fixed number of rows and columns, column widths and row heights in
// twips. Each view family keeps its own meaning of the colours and of its
// fixed rows and columns on top of it.
#pragma once

#include <string>
#include <vector>

namespace m8 {

struct GridCell {
  std::string text;
  int back = 0;
  int fore = 0;
  bool operator==(const GridCell&) const = default;
};

// Cells outside the grid read as the blank cell and writes there are
// ignored: the dimensions are limits. Widths and heights outside read 0.
class CellGrid {
 public:
  CellGrid() = default;
  // Every cell starts as `blank`, every column `width` twips wide and every
  // row `height` twips high.
  CellGrid(int rows, int cols, GridCell blank = {}, int width = 0, int height = 0);

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  bool Inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

  const GridCell& At(int r, int c) const;
  void SetText(int r, int c, std::string text);
  void SetBack(int r, int c, int palette);
  void SetFore(int r, int c, int palette);

  int ColWidth(int c) const;
  void SetColWidth(int c, int twips);
  int RowHeight(int r) const;
  void SetRowHeight(int r, int twips);

  // Changes the column count (a negative one counts as 0), keeping the
  // cells that remain; new columns hold blank cells and are `width` wide.
  void SetCols(int cols, int width);
  // Every cell back to the blank cell; widths and heights stay.
  void ClearCells();

 private:
  GridCell* Mutable(int r, int c);

  int rows_ = 0, cols_ = 0;
  GridCell blank_;
  std::vector<GridCell> cells_;  // row by row
  std::vector<int> widths_, heights_;
};

}  // namespace m8
