/*
 * Tests CellGrid, a table of cells holding text and colours, with a width per column and a height
 * per row. Reads outside the grid give the blank cell passed to the constructor, and writes there
 * are dropped.
 */
#include "common/grid.h"

#include <gtest/gtest.h>

namespace m8 {
namespace {

TEST(CellGrid, OutsideReadsTheBlankCellAndIgnoresWrites) {
  // Two rows, three columns, the blank cell, then the width and height each column and row starts
  // with.
  CellGrid g(2, 3, GridCell{"", -1, 0}, 960, 240);
  g.SetText(1, 2, "x");
  g.SetBack(1, 2, 12);
  for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 3}}) {
    g.SetText(r, c, "lost");
    g.SetBack(r, c, 9);
    g.SetColWidth(c, 1);
    g.SetRowHeight(r, 1);
    EXPECT_EQ(g.At(r, c), (GridCell{"", -1, 0}));
  }
  EXPECT_EQ(g.At(1, 2), (GridCell{"x", 12, 0}));
  EXPECT_EQ(g.At(0, 0), (GridCell{"", -1, 0}));
  EXPECT_EQ(g.ColWidth(2), 960);
  // Outside the grid a width or height reads as 0, not the starting value.
  EXPECT_EQ(g.ColWidth(3), 0);
  EXPECT_EQ(g.RowHeight(1), 240);
  EXPECT_EQ(g.RowHeight(-1), 0);
}

TEST(CellGrid, SetColsKeepsTheCellsThatRemain) {
  CellGrid g(2, 3);
  g.SetText(0, 1, "a");
  g.SetText(1, 2, "b");
  g.SetColWidth(1, 500);
  // Shrinking to 2 columns drops "b"; growing back brings that column blank, with the width passed
  // here while old columns keep theirs.
  g.SetCols(2, 0);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.At(0, 1).text, "a");
  EXPECT_EQ(g.At(1, 2).text, "");
  g.SetCols(4, 100);
  EXPECT_EQ(g.At(0, 1).text, "a");
  EXPECT_EQ(g.At(1, 2).text, "");
  EXPECT_EQ(g.ColWidth(1), 500);
  EXPECT_EQ(g.ColWidth(3), 100);
  // A negative count leaves no columns, so every read gives the blank cell.
  g.SetCols(-1, 0);
  EXPECT_EQ(g.Cols(), 0);
  EXPECT_EQ(g.At(0, 0).text, "");
}

TEST(CellGrid, ClearCellsKeepsSizes) {
  CellGrid g(1, 2, GridCell{"", 15, 0});
  g.SetText(0, 0, "a");
  g.SetFore(0, 1, 4);
  g.SetColWidth(1, 700);
  // Each cell returns to the blank cell, fore colour included, while widths stay.
  g.ClearCells();
  EXPECT_EQ(g.At(0, 0), (GridCell{"", 15, 0}));
  EXPECT_EQ(g.At(0, 1), (GridCell{"", 15, 0}));
  EXPECT_EQ(g.ColWidth(1), 700);
}

}  // namespace
}  // namespace m8
