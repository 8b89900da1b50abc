// The table view of the program's grids.
//
// A QTableView repaints every cell whenever its window becomes active or
// inactive (for the colours of the selection) and whenever the keyboard
// focus comes or goes, which it does with the active window: a window opened
// over a grid, or the grid's own window opened, repainted all of it once
// more. This view repaints at an activation only where the active and the
// inactive colours differ, and at a change of focus only the current cell,
// the one that shows the focus; otherwise it is a QTableView.
#pragma once

#include <QTableView>

namespace m8::ui {

class GridView : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace m8::ui
