// The item views of the program: grids (GridView) and lists (ListView).
//
// An item view repaints every cell whenever its window becomes active or
// inactive (for the colours of the selection) and whenever the keyboard
// focus comes or goes, which it does with the active window: a window opened
// over a grid or a list, or the view's own window opened, repainted all of
// it once more. These views repaint at an activation only where the active
// and the inactive colours differ, and at a change of focus only the current
// cell, the one that shows the focus; otherwise they are a QTableView and a
// QListWidget. Their cells are drawn by a TextCellDelegate (a grid may set
// its own, derived from it).
#pragma once

#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <utility>

namespace m8::ui {

// The width of a single line of text in a font, as QFontMetrics gives it,
// measured once per font and text: grids measure their texts to size their
// columns and again to draw them, and most of a grid's texts repeat.
int TextAdvance(const QFontMetrics& metrics, const QString& text);

// The margin the style keeps on each side of an item's text in `view` (the
// application's style where there is no view).
int ItemTextMargin(const QWidget* view);

// The item delegate of the grids: a cell of plain text (no check box, no
// icon, no word wrap) is drawn as the style draws it (background,
// selection, text in its colour and alignment, cut with "…" where the
// column is too narrow, focus frame), in one pass: the style's general item
// drawing lays the text out three times over, which made the first paint
// of a large grid cost more than all else of opening its window. Other
// cells the style draws.
class TextCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

namespace detail {
// An activation of the window changes nothing the view shows.
bool SameWhenActive(const QWidget* view, const QEvent* event);
}  // namespace detail

template <class View>
class CellFocusView : public View {
 public:
  template <class... Args>
  explicit CellFocusView(Args&&... args) : View(std::forward<Args>(args)...) {
    this->setItemDelegate(new TextCellDelegate(this));
  }

 protected:
  bool event(QEvent* event) override {
    if (detail::SameWhenActive(this, event)) return QAbstractScrollArea::event(event);
    return View::event(event);
  }
  bool viewportEvent(QEvent* event) override {
    if (detail::SameWhenActive(this, event)) return QAbstractScrollArea::viewportEvent(event);
    return View::viewportEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    // As an item view does: a view entered from the keyboard starts at its
    // first cell; an editable current cell takes input methods.
    if (this->selectionModel() && !this->currentIndex().isValid() && event->reason() != Qt::MouseFocusReason) {
      const bool scroll = this->hasAutoScroll();
      this->setAutoScroll(false);
      const QModelIndex first = this->moveCursor(QAbstractItemView::MoveNext, Qt::NoModifier);
      this->setAutoScroll(scroll);
      if (first.isValid() && (first.flags() & Qt::ItemIsEnabled))
        this->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    }
    const QModelIndex current = this->currentIndex();
    this->setAttribute(Qt::WA_InputMethodEnabled, current.isValid() && (current.flags() & Qt::ItemIsEditable));
    if (current.isValid()) this->update(current);
  }
  void focusOutEvent(QFocusEvent*) override {
    if (this->currentIndex().isValid()) this->update(this->currentIndex());
  }
};

using GridView = CellFocusView<QTableView>;
using ListView = CellFocusView<QListWidget>;

}  // namespace m8::ui
