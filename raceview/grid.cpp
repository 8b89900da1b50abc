#include "raceview/grid.h"

#include "common/palette.h"

namespace m8::rv {

Rgb PaletteRgb(int index) { return StandardPaletteRgb(index, kWhite); }

int JuniColor(const std::string& rank) {
  if (rank == "01") return kLightYellow;
  if (rank == "02") return kLightCyan;
  if (rank == "03") return kLightGreen;
  if (rank == "04") return kLightBlue;
  if (rank == "05") return kLightMagenta;
  return kWhite;
}

Grid::Grid(std::string name, int rows, int cols, int defaultWidth, int defaultHeight, int firstWidth)
    : name_(std::move(name)),
      rows_(rows),
      cols_(cols),
      defaultWidth_(defaultWidth),
      defaultHeight_(defaultHeight),
      firstWidth_(firstWidth),
      cells_(static_cast<std::size_t>(rows * cols)),
      widths_(static_cast<std::size_t>(cols), defaultWidth),
      heights_(static_cast<std::size_t>(rows), defaultHeight) {
  if (!widths_.empty()) widths_[0] = firstWidth;
}

const Cell& Grid::At(int r, int c) const {
  static const Cell kNone;
  if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return kNone;
  return cells_[static_cast<std::size_t>(r * cols_ + c)];
}

void Grid::SetText(int r, int c, std::string text) {
  if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return;
  cells_[static_cast<std::size_t>(r * cols_ + c)].text = std::move(text);
}

void Grid::SetBack(int r, int c, int palette) {
  if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return;
  cells_[static_cast<std::size_t>(r * cols_ + c)].back = palette;
}

void Grid::Set(int r, int c, std::string text, int palette) {
  if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return;
  Cell& cell = cells_[static_cast<std::size_t>(r * cols_ + c)];
  cell.text = std::move(text);
  cell.back = palette;
}

void Grid::Clear(int r0, int r1, int c0, int c1) {
  if (r0 < 0) r0 = 0;
  if (c0 < 0) c0 = 0;
  if (r1 >= rows_) r1 = rows_ - 1;
  if (c1 >= cols_) c1 = cols_ - 1;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      Cell& cell = cells_[static_cast<std::size_t>(r * cols_ + c)];
      cell.text.clear();
      cell.back = kWhite;
    }
}

int Grid::ColWidth(int c) const {
  if (c < 0 || c >= cols_) return 0;
  return widths_[static_cast<std::size_t>(c)];
}

void Grid::SetColWidth(int c, int twips) {
  if (c < 0 || c >= cols_) return;
  widths_[static_cast<std::size_t>(c)] = twips;
}

int Grid::RowHeight(int r) const {
  if (r < 0 || r >= rows_) return 0;
  return heights_[static_cast<std::size_t>(r)];
}

void Grid::SetRowHeight(int r, int twips) {
  if (r < 0 || r >= rows_) return;
  heights_[static_cast<std::size_t>(r)] = twips;
}

void Grid::Reset() {
  for (auto& cell : cells_) cell = Cell{};
  widths_.assign(widths_.size(), defaultWidth_);
  if (!widths_.empty()) widths_[0] = firstWidth_;
  heights_.assign(heights_.size(), defaultHeight_);
}

}  // namespace m8::rv
