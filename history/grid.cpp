/*
 * Builds a Grid over a CellGrid and keeps a per-column left-top flag vector whose size follows the
 * column count.
 */
#include "history/grid.h"

#include <utility>

#include "common/palette.h"

namespace m8::hist {

Rgb PaletteRgb(int index) { return StandardPaletteRgb(index, 0); }

Grid::Grid(int rows, int cols, int fixedRows, int fixedCols)
    : fixedRows_(fixedRows), fixedCols_(fixedCols), cells_(rows, cols), leftTop_(static_cast<std::size_t>(cells_.Cols()), false) {}

bool Grid::AlignLeftTop(int c) const { return c >= 0 && c < Cols() && leftTop_[static_cast<std::size_t>(c)]; }

void Grid::SetAlignLeftTop(int c, bool on) {
  if (c >= 0 && c < Cols()) leftTop_[static_cast<std::size_t>(c)] = on;
}

void Grid::SetCols(int cols) {
  cells_.SetCols(cols, 0);
  // Resized from Cols() after the cells change, so added columns start not aligned and removed
  // ones drop their flags.
  leftTop_.resize(static_cast<std::size_t>(Cols()), false);
}

}  // namespace m8::hist
