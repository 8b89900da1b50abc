// The table view of the program's grids.
//
// A QTableView repaints the whole of itself (QWidget's focus handling) and
// of its viewport (QAbstractItemView's) whenever the keyboard focus comes or
// goes, and the focus comes and goes with the active window: a window
// opened over a grid, or the grid's own window opened, repaints every cell
// of it once more. Only the current cell shows the focus, so this view
// repaints only that cell; otherwise it is a QTableView.
#pragma once

#include <QTableView>

namespace m8::ui {

class GridView : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace m8::ui
