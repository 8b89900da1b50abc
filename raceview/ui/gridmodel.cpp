#include "raceview/ui/gridmodel.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "common/ui/formregistry.h"
#include "common/ui/gridview.h"
#include "common/ui/qtcolor.h"

namespace m8::rv::ui {

namespace {
constexpr int kTwipsPerPixel = 15;
int Px(int twips) { return std::max(1, twips / kTwipsPerPixel); }

// Paints the text of cell (0, 0) on the table's corner button.
class CornerText : public QObject {
 public:
  CornerText(QAbstractButton* button, const Grid& grid) : QObject(button), button_(button), grid_(grid) {}

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (obj != button_ || ev->type() != QEvent::Paint) return false;
    QStyleOptionHeader opt;
    opt.initFrom(button_);
    // Drawn as an ordinary heading, not as the disabled button it is.
    opt.palette.setCurrentColorGroup(QPalette::Active);
    opt.state = QStyle::State_Enabled | QStyle::State_Raised;
    opt.rect = button_->rect();
    opt.position = QStyleOptionHeader::OnlyOneSection;
    opt.text = m8::ui::Q(grid_.Text(0, 0));
    opt.textAlignment = Qt::AlignCenter;
    QStylePainter painter(button_);
    painter.drawControl(QStyle::CE_Header, opt);
    return true;
  }

 private:
  QAbstractButton* button_;
  const Grid& grid_;
};
// Room around a cell's text: the item's text margins and the grid line.
int CellPadding(const QWidget* view) {
  return 2 * m8::ui::ItemTextMargin(view) + 2;
}
// Room around a heading's text.
int HeadingPadding(const QHeaderView* header) {
  return 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
}

// The widest line of a text.
int TextWidth(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, m8::ui::TextAdvance(fm, line));
  return w;
}

// The width a heading needs: on one line, or, in a heading row of two
// lines, the narrowest width at which it wraps into two lines.
int HeadingWidth(const QFontMetrics& fm, const QString& text, int least, int pad, bool twoLines) {
  const int single = TextWidth(fm, text) + pad;
  if (single <= least) return least;
  if (twoLines) {
    for (int w = least; w < single; w += 2) {
      const QRect r = fm.boundingRect(QRect(0, 0, w - pad, 10000), Qt::TextWordWrap, text);
      if (r.width() <= w - pad && r.height() <= 2 * fm.lineSpacing()) return w;
    }
  }
  return single;
}

// Cells whose text is wider than their column (a column the user has
// narrowed) show the whole text as a tooltip.
class CutTextDelegate : public m8::ui::TextCellDelegate {
 public:
  using m8::ui::TextCellDelegate::TextCellDelegate;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (!event || !view || event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty() && TextWidth(view->fontMetrics(), text) + CellPadding(view) > option.rect.width()) {
      QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
};

}  // namespace

QColor PaletteColor(int index) { return m8::ui::QtColor(PaletteRgb(index)); }

int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Rows() - 1; }
int GridTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Cols() - 1; }

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Cell& cell = grid_.At(index.row() + 1, index.column() + 1);
  if (role == Qt::DisplayRole) return m8::ui::Q(cell.text);
  if (role == Qt::BackgroundRole && cell.back != kDefaultColour) return PaletteColor(cell.back);
  if (role == Qt::ForegroundRole && cell.back != kDefaultColour) return QColor(Qt::black);
  return {};
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return m8::ui::Q(grid_.Text(0, section + 1));
  return m8::ui::Q(grid_.Text(section + 1, 0));
}

void GridTableModel::Refresh() {
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

QTableView* MakeGridView(const Grid& grid, QWidget* parent) {
  auto* view = new m8::ui::GridView(parent);
  view->setObjectName(QString::fromStdString(grid.Name()));
  auto* model = new GridTableModel(grid, view);
  view->setModel(model);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setWordWrap(false);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(18);
  view->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  view->horizontalHeader()->setMinimumSectionSize(8);
  view->setCornerButtonEnabled(false);
  view->setItemDelegate(new CutTextDelegate(view));
  // Columns are as wide as their texts; the user may widen or narrow them.
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  if (auto* corner = view->findChild<QAbstractButton*>()) corner->installEventFilter(new CornerText(corner, grid));
  RefreshGridView(view);
  return view;
}

void RefreshGridView(QTableView* view) {
  auto* model = static_cast<GridTableModel*>(view->model());
  const Grid& g = model->CoreGrid();
  // Every column at least as wide as the grid gives it and as its widest
  // text, so that no number or label is cut.
  const QFontMetrics cellFm = view->fontMetrics();
  const QFontMetrics rowFm = view->verticalHeader()->fontMetrics();
  const QFontMetrics headFm = view->horizontalHeader()->fontMetrics();
  const int cellPad = CellPadding(view);
  const int headPad = HeadingPadding(view->horizontalHeader());
  // Headings wrap only in a heading row high enough for two lines; such a
  // row is made as high as two lines need.
  const bool twoLines = Px(g.RowHeight(0)) >= 30;
  const int headingHeight =
      twoLines ? std::max(Px(g.RowHeight(0)), 2 * headFm.lineSpacing() + 6) : std::max(20, Px(g.RowHeight(0)));
  std::vector<int> widths(static_cast<std::size_t>(g.Cols()), 0);
  for (int c = 0; c < g.Cols(); ++c) {
    int w = Px(g.ColWidth(c));
    const QString heading = m8::ui::Q(g.Text(0, c));
    // The corner heading (0, 0) is drawn on one line.
    if (!heading.isEmpty()) w = HeadingWidth(headFm, heading, w, headPad, twoLines && c > 0);
    widths[static_cast<std::size_t>(c)] = w;
  }
  for (int r = 1; r < g.Rows(); ++r) {
    for (int c = 0; c < g.Cols(); ++c) {
      const std::string& t = g.Text(r, c);
      if (t.empty()) continue;
      const int w = c == 0 ? TextWidth(rowFm, m8::ui::Q(t)) + headPad : TextWidth(cellFm, m8::ui::Q(t)) + cellPad;
      int& slot = widths[static_cast<std::size_t>(c)];
      slot = std::max(slot, w);
    }
  }
  view->verticalHeader()->setFixedWidth(widths[0]);
  view->horizontalHeader()->setFixedHeight(headingHeight);
  view->horizontalHeader()->setDefaultAlignment(twoLines ? Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(Qt::TextWordWrap)
                                                                    : Qt::Alignment(Qt::AlignCenter));
  for (int c = 1; c < g.Cols(); ++c) view->setColumnWidth(c - 1, widths[static_cast<std::size_t>(c)]);
  model->Refresh();
  view->viewport()->update();
  if (auto* corner = view->findChild<QAbstractButton*>()) corner->update();
}

int WidthForColumns(const QTableView* view) {
  const int bar =
      view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : view->verticalScrollBar()->sizeHint().width();
  return 2 * view->frameWidth() + view->verticalHeader()->width() + view->horizontalHeader()->length() + bar;
}

}  // namespace m8::rv::ui
