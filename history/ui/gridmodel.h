// One table model for every grid of the history views: a view over the
// core's GridSource, never an item per cell.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include "history/grid.h"

namespace m8::hist::ui {

inline constexpr int kTwipsPerPixel = 15;
inline int Px(int twips) { return twips / kTwipsPerPixel; }

class GridModel : public QAbstractTableModel {
 public:
  GridModel(const GridSource* source, QObject* parent) : QAbstractTableModel(parent), source_(source) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The core changed its cells.
  void Refresh();

 private:
  const GridSource* source_;
};

// A table view over the grid with its column widths and row heights (the
// grid's default width where it sets none) and no headers: fixed rows and
// columns are drawn as cells in the button colours.
QTableView* NewGridView(QWidget* parent, const GridSource* source, const char* objectName);
// Applies the grid's widths and heights again (after a refresh).
void ApplyGridSizes(QTableView* view, const GridSource* source);

}  // namespace m8::hist::ui
