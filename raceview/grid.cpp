/*
 * Implements the race view's grid on top of a CellGrid. Every cell write goes through cells_. The
 * design sizes given at construction are kept so that Reset can return widths and heights to them
 * after steps have changed them. Palette indexes are turned into colours, and rank texts into back
 * colours.
 */
#include "raceview/grid.h"

#include "common/palette.h"

namespace m8::rv {

Rgb PaletteRgb(int index) { return StandardPaletteRgb(index, kWhite); }

// Only the exact two-character texts "01" to "05" get a colour, so "1" or " 1" falls through to
// kWhite.
int JuniColor(const std::string& rank) {
  if (rank == "01") return kLightYellow;
  if (rank == "02") return kLightCyan;
  if (rank == "03") return kLightGreen;
  if (rank == "04") return kLightBlue;
  if (rank == "05") return kLightMagenta;
  return kWhite;
}

// Every cell starts with empty text and kDefaultColour rather than white. Every column gets
// defaultWidth from the CellGrid, and then column 0 alone is set to firstWidth.
Grid::Grid(std::string name, int rows, int cols, int defaultWidth, int defaultHeight, int firstWidth)
    : name_(std::move(name)),
      defaultWidth_(defaultWidth),
      defaultHeight_(defaultHeight),
      firstWidth_(firstWidth),
      cells_(rows, cols, Cell{{}, kDefaultColour, 0}, defaultWidth, defaultHeight) {
  cells_.SetColWidth(0, firstWidth);
}

void Grid::Set(int r, int c, std::string text, int palette) {
  cells_.SetText(r, c, std::move(text));
  cells_.SetBack(r, c, palette);
}

// The bounds are clamped to the grid, so callers may pass Rows() - 1 or larger. A range that is
// empty or inverted after clamping writes nothing. Cleared cells become kWhite, not
// kDefaultColour.
void Grid::Clear(int r0, int r1, int c0, int c1) {
  if (r0 < 0) r0 = 0;
  if (c0 < 0) c0 = 0;
  if (r1 >= Rows()) r1 = Rows() - 1;
  if (c1 >= Cols()) c1 = Cols() - 1;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) Set(r, c, std::string(), kWhite);
}

void Grid::DesignSizes() {
  for (int c = 0; c < Cols(); ++c) cells_.SetColWidth(c, c == 0 ? firstWidth_ : defaultWidth_);
  for (int r = 0; r < Rows(); ++r) cells_.SetRowHeight(r, defaultHeight_);
}

// Contents go first and sizes second, so any width or height a step set through SetColWidth or
// SetRowHeight is lost.
void Grid::Reset() {
  cells_.ClearCells();
  DesignSizes();
}

}  // namespace m8::rv
