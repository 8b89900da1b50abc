/*
 * Keeps the cells in one row-major vector of rows times columns, beside separate width and height
 * vectors. Every access is checked against the dimensions, so reads outside give the blank cell or
 * 0 and writes outside do nothing.
 */
#include "common/grid.h"

#include <cstddef>
#include <utility>

namespace m8 {

namespace {
// Negative sizes count as 0, so they make empty vectors.
std::size_t Count(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }
}  // namespace

CellGrid::CellGrid(int rows, int cols, GridCell blank, int width, int height)
    : rows_(rows < 0 ? 0 : rows),
      cols_(cols < 0 ? 0 : cols),
      blank_(std::move(blank)),
      cells_(Count(rows_) * Count(cols_), blank_),
      widths_(Count(cols_), width),
      heights_(Count(rows_), height) {}

const GridCell& CellGrid::At(int r, int c) const {
  if (!Inside(r, c)) return blank_;
  // Row-major: with 5 columns, cell (2, 3) is at index 2*5+3 = 13.
  return cells_[Count(r) * Count(cols_) + Count(c)];
}

GridCell* CellGrid::Mutable(int r, int c) {
  if (!Inside(r, c)) return nullptr;
  return &cells_[Count(r) * Count(cols_) + Count(c)];
}

void CellGrid::SetText(int r, int c, std::string text) {
  if (GridCell* cell = Mutable(r, c)) cell->text = std::move(text);
}

void CellGrid::SetBack(int r, int c, int palette) {
  if (GridCell* cell = Mutable(r, c)) cell->back = palette;
}

void CellGrid::SetFore(int r, int c, int palette) {
  if (GridCell* cell = Mutable(r, c)) cell->fore = palette;
}

int CellGrid::ColWidth(int c) const { return c >= 0 && c < cols_ ? widths_[Count(c)] : 0; }

void CellGrid::SetColWidth(int c, int twips) {
  if (c >= 0 && c < cols_) widths_[Count(c)] = twips;
}

int CellGrid::RowHeight(int r) const { return r >= 0 && r < rows_ ? heights_[Count(r)] : 0; }

void CellGrid::SetRowHeight(int r, int twips) {
  if (r >= 0 && r < rows_) heights_[Count(r)] = twips;
}

void CellGrid::SetCols(int cols, int width) {
  if (cols < 0) cols = 0;
  // Rebuilt because the row stride changes: shrinking 2x3 to 2x2 moves cell (1, 0) from index 3 to
  // index 2.
  std::vector<GridCell> cells(Count(rows_) * Count(cols), blank_);
  const int keep = cols < cols_ ? cols : cols_;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < keep; ++c)
      cells[Count(r) * Count(cols) + Count(c)] = std::move(cells_[Count(r) * Count(cols_) + Count(c)]);
  cells_ = std::move(cells);
  cols_ = cols;
  // Existing widths stay; row heights are untouched.
  widths_.resize(Count(cols), width);
}

void CellGrid::ClearCells() {
  for (auto& cell : cells_) cell = blank_;
}

}  // namespace m8
