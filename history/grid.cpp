#include "history/grid.h"

#include <utility>

#include "common/palette.h"

namespace m8::hist {

Rgb PaletteRgb(int index) { return StandardPaletteRgb(index, 0); }

Grid::Grid(int rows, int cols, int fixedRows, int fixedCols)
    : rows_(rows), cols_(cols), fixedRows_(fixedRows), fixedCols_(fixedCols),
      cells_(static_cast<std::size_t>(rows), std::vector<Cell>(static_cast<std::size_t>(cols))),
      widths_(static_cast<std::size_t>(cols), 0), heights_(static_cast<std::size_t>(rows), 0),
      leftTop_(static_cast<std::size_t>(cols), false) {}

const Cell* Grid::At(int r, int c) const { return Inside(r, c) ? &cells_[r][c] : nullptr; }

const std::string& Grid::Text(int r, int c) const {
  static const std::string kEmpty;
  const Cell* cell = At(r, c);
  return cell ? cell->text : kEmpty;
}
int Grid::Back(int r, int c) const {
  const Cell* cell = At(r, c);
  return cell ? cell->back : kStandard;
}
int Grid::Fore(int r, int c) const {
  const Cell* cell = At(r, c);
  return cell ? cell->fore : kStandard;
}
int Grid::ColWidth(int c) const { return c >= 0 && c < cols_ ? widths_[c] : 0; }
int Grid::RowHeight(int r) const { return r >= 0 && r < rows_ ? heights_[r] : 0; }
bool Grid::AlignLeftTop(int c) const { return c >= 0 && c < cols_ && leftTop_[c]; }

void Grid::SetText(int r, int c, std::string text) {
  if (Inside(r, c)) cells_[r][c].text = std::move(text);
}
void Grid::SetBack(int r, int c, int index) {
  if (Inside(r, c)) cells_[r][c].back = index;
}
void Grid::SetFore(int r, int c, int index) {
  if (Inside(r, c)) cells_[r][c].fore = index;
}
void Grid::SetColWidth(int c, int twips) {
  if (c >= 0 && c < cols_) widths_[c] = twips;
}
void Grid::SetRowHeight(int r, int twips) {
  if (r >= 0 && r < rows_) heights_[r] = twips;
}
void Grid::SetAlignLeftTop(int c, bool on) {
  if (c >= 0 && c < cols_) leftTop_[c] = on;
}
void Grid::SetCols(int cols) {
  if (cols < 0) cols = 0;
  cols_ = cols;
  for (auto& row : cells_) row.resize(static_cast<std::size_t>(cols));
  widths_.resize(static_cast<std::size_t>(cols), 0);
  leftTop_.resize(static_cast<std::size_t>(cols), false);
}

}  // namespace m8::hist
