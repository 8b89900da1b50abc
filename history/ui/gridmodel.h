// One table model for every grid of the history views: a view over the
// core's GridSource, never an item per cell.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include "history/grid.h"

namespace m8::hist::ui {

inline constexpr int kTwipsPerPixel = 15;
inline int Px(int twips) { return twips / kTwipsPerPixel; }

// Row 0 of a grid with fixed rows is also the horizontal header's text (the
// view hides it as a row); the other fixed rows and columns are drawn as
// cells in the button colours.
class GridModel : public QAbstractTableModel {
 public:
  GridModel(const GridSource* source, QObject* parent) : QAbstractTableModel(parent), source_(source) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The core changed its cells.
  void Refresh();

 private:
  const GridSource* source_;
};

// A table view over the grid: its first fixed row is the column header, the
// user may widen or narrow every column, and a cell whose text does not fit
// its column shows the whole text as a tooltip.
QTableView* NewGridView(QWidget* parent, const GridSource* source, const char* objectName);
// Sizes the view to the grid: row heights, and column widths of the grid's
// width (its default where it sets none) or the widest text of the column
// and its heading where that is wider. Again after every refresh.
void ApplyGridSizes(QTableView* view, const GridSource* source);
// The height that shows every row of the view, its header and frame.
int FullHeight(const QTableView* view);

}  // namespace m8::hist::ui
