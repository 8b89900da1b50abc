#include "common/ui/gridview.h"

#include <QFocusEvent>
#include <QItemSelectionModel>

namespace m8::ui {

namespace {

// An activation of the window changes nothing the grid shows.
bool SameWhenActive(const QWidget* w, const QEvent* event) {
  const auto type = event->type();
  return (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) &&
         w->palette().isEqual(QPalette::Active, QPalette::Inactive);
}

}  // namespace

bool GridView::event(QEvent* event) {
  if (SameWhenActive(this, event)) return QAbstractScrollArea::event(event);
  return QTableView::event(event);
}

bool GridView::viewportEvent(QEvent* event) {
  if (SameWhenActive(this, event)) return QAbstractScrollArea::viewportEvent(event);
  return QTableView::viewportEvent(event);
}

void GridView::focusInEvent(QFocusEvent* event) {
  // As an item view does: a grid entered from the keyboard starts at its
  // first cell; an editable current cell takes input methods.
  if (selectionModel() && !currentIndex().isValid() && event->reason() != Qt::MouseFocusReason) {
    const bool scroll = hasAutoScroll();
    setAutoScroll(false);
    const QModelIndex first = moveCursor(MoveNext, Qt::NoModifier);
    setAutoScroll(scroll);
    if (first.isValid() && (first.flags() & Qt::ItemIsEnabled))
      selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
  }
  const QModelIndex current = currentIndex();
  setAttribute(Qt::WA_InputMethodEnabled, current.isValid() && (current.flags() & Qt::ItemIsEditable));
  if (current.isValid()) update(current);
}

void GridView::focusOutEvent(QFocusEvent*) {
  if (currentIndex().isValid()) update(currentIndex());
}

}  // namespace m8::ui
