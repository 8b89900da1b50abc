// One table model for every grid of the race view: a QTableView over a
// core grid, whose row 0 and column 0 are the view's frozen headers and
// whose other cells are the table's cells, with their palette colours.
#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include "raceview/grid.h"

class QTableView;

namespace m8::rv::ui {

QColor PaletteColor(int index);

class GridTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridTableModel(const Grid& grid, QObject* parent = nullptr) : QAbstractTableModel(parent), grid_(grid) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  const Grid& CoreGrid() const { return grid_; }
  // The grid has changed: every cell and heading is drawn again.
  void Refresh();

 private:
  const Grid& grid_;
};

// A table view over the grid: column widths and the heading row's height
// from the grid (twips), the heading cell (0, 0) in the corner.
QTableView* MakeGridView(const Grid& grid, QWidget* parent);
// Applies the grid's widths and heights and redraws the view.
void RefreshGridView(QTableView* view);
// The width at which the view shows its row headings and every column whole
// beside its vertical scroll bar, without scrolling sideways.
int WidthForColumns(const QTableView* view);

}  // namespace m8::rv::ui
