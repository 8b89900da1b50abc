/*
 * Draws plain-text grid cells in one pass and caches text widths per font. SameWhenActive tells
 * the item views when a window's activation would change nothing they show. That lets them skip
 * the full repaint an activation otherwise causes.
 */
#include "common/ui/gridview.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QStyle>

namespace m8::ui::detail {

bool SameWhenActive(const QWidget* view, const QEvent* event) {
  const auto type = event->type();
  // True only for an activation or deactivation event while the palette's Active and Inactive
  // groups are equal, so the selection colours would not change.
  return (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) &&
         view->palette().isEqual(QPalette::Active, QPalette::Inactive);
}

}  // namespace m8::ui::detail

namespace m8::ui {

int TextAdvance(const QFontMetrics& metrics, const QString& text) {
  // The widths of the texts of the last font asked for (the program draws
  // its grids in one font); a font change or a very long list starts anew.
  // (Kept for the program's life: a font outliving the application at the
  // program's end would be released too late.)
  static auto* font = new QFontMetrics(metrics);
  static auto* widths = new QHash<QString, int>;
  if (!(*font == metrics) || widths->size() > 50000) {
    *font = metrics;
    widths->clear();
  }
  auto it = widths->constFind(text);
  // Either branch leaves the iterator on the entry, so an unseen text is measured once and a
  // repeated text is a lookup.
  if (it == widths->cend()) it = widths->insert(text, metrics.horizontalAdvance(text));
  return *it;
}

int ItemTextMargin(const QWidget* view) {
  const QStyle* style = view ? view->style() : QApplication::style();
  // The same margin is used when drawing, when sizing columns (CellWidthFor) and when deciding
  // whether a cell is cut (CutTextTips), so the three agree on where text ends.
  return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

void TextCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  constexpr auto kOther = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                          QStyleOptionViewItem::WrapText;
  // Check boxes, icons, wrapped text and a cell being edited are left to the base delegate.
  if ((opt.features & kOther) || (opt.state & QStyle::State_Editing)) {
    // The untouched option is passed on because the base delegate initialises its own copy.
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QWidget* widget = opt.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  painter->save();
  // Keeps background and text inside the cell.
  painter->setClipRect(opt.rect);
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
  if (!opt.text.isEmpty()) {
    QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    // An enabled cell in an inactive window uses the Inactive colours, as the style does.
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
    painter->setFont(opt.font);
    const int margin = ItemTextMargin(widget);
    const QRect room = opt.rect.adjusted(margin, 0, -margin, 0);
    QString text = opt.text;
    // A multi-line value is drawn on one line; the line separator is what the style itself
    // substitutes.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // Elides only when needed; for example, text 120 pixels wide in a 100-pixel room is cut with
    // the option's elide mode, while 90 pixels is drawn whole.
    if (TextAdvance(opt.fontMetrics, text) > room.width())
      text = opt.fontMetrics.elidedText(text, opt.textElideMode, room.width());
    painter->drawText(room, static_cast<int>(opt.displayAlignment) | Qt::TextSingleLine, text);
  }
  if (opt.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    // Copies only the QStyleOption part of the item option (state, palette, rect).
    focus.QStyleOption::operator=(opt);
    focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    // The frame's background is the highlight colour on a selected cell, so the style can pick a
    // contrasting frame.
    focus.backgroundColor =
        opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
  // Undoes the clip, pen and font set above.
  painter->restore();
}

}  // namespace m8::ui
