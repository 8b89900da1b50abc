/*
 * Presents a GridSource to Qt table views without copying cells. GridModel answers each row,
 * column and role by reading the source on demand, and Refresh resets the model after the source
 * changes. NewGridView builds a read-only, single-selection view on that model and sizes it with
 * ApplyGridSizes. Because widths depend on the current texts, ApplyGridSizes is run again after
 * each Refresh. When the source has fixed rows, row 0 supplies the horizontal header text and is
 * hidden as a row; FullHeight sums what stays visible.
 */
#include "history/ui/gridmodel.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QPalette>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/ui/formregistry.h"
#include "common/ui/gridview.h"
#include "common/ui/qtcolor.h"
#include "common/ui/windowsetup.h"

namespace m8::hist::ui {
namespace {

QColor ColorOf(int index) { return m8::ui::QtColor(PaletteRgb(index)); }

// Used when the source sets no width: 960 / 15 = 64 pixels through Px.
constexpr int kDefaultColumnTwips = 960;

}  // namespace

// A flat table has no children, so any valid parent gets zero rows and columns.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_->Rows(); }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_->Cols(); }

namespace {

// Returns a null QVariant for an empty or all-blank cell, so the view draws nothing; "AB  " shows
// as "AB".
QVariant CellText(const GridSource* source, int r, int c) {
  const std::string& t = source->Text(r, c);
  if (t.empty()) return {};
  QString q = m8::ui::Q(t);
  q.remove(QChar(0));  // fields no step filled hold zero bytes
  // Stored fields are padded with blanks; a cell that does not wrap would
  // cut its text for them.
  while (!q.isEmpty() && q.back().isSpace()) q.chop(1);
  // A text of only NUL bytes and blanks also ends up null here.
  if (q.isEmpty()) return {};
  return q;
}

}  // namespace

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row 0's cell is the header text only while the source has fixed rows; otherwise Qt's default
  // numbering is used.
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && source_->FixedRows() > 0 && section >= 0 &&
      section < source_->Cols())
    return CellText(source_, 0, section);
  return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row(), c = index.column();
  // A cell in any fixed row or fixed column is fixed. Fixed cells take the application palette's
  // button colours and ignore the source's colours.
  const bool fixed = r < source_->FixedRows() || c < source_->FixedCols();
  switch (role) {
    case Qt::DisplayRole:
      return CellText(source_, r, c);
    case Qt::BackgroundRole: {
      if (fixed) return QApplication::palette().brush(QPalette::Button);
      const int back = source_->Back(r, c);
      // kStandard means the cell has no colour of its own, so the view's default background shows.
      if (back != kStandard) return QBrush(ColorOf(back));
      return {};
    }
    case Qt::ForegroundRole: {
      const int fore = source_->Fore(r, c);
      // The source's foreground applies only to cells that are not fixed.
      if (!fixed && fore != kStandard) return QBrush(ColorOf(fore));
      if (fixed) return QApplication::palette().brush(QPalette::ButtonText);
      return {};
    }
    case Qt::TextAlignmentRole:
      // Alignment is chosen per column: left-top for columns the source marks, otherwise left and
      // vertically centred.
      if (source_->AlignLeftTop(c)) return QVariant(Qt::AlignLeft | Qt::AlignTop);
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

void GridModel::Refresh() {
  // A full reset rather than dataChanged, so row and column counts may change as well as texts.
  beginResetModel();
  endResetModel();
}

void ApplyGridSizes(QTableView* view, const GridSource* source) {
  const bool header = source->FixedRows() > 0;
  view->horizontalHeader()->setVisible(header);
  // Row 0 stands in the header.
  if (header) view->setRowHidden(0, true);
  std::vector<int> widths(static_cast<std::size_t>(std::max(source->Cols(), 0)));
  for (int c = 0; c < source->Cols(); ++c) {
    const int w = source->ColWidth(c);
    int& want = widths[static_cast<std::size_t>(c)];
    // Integer division by 15, so 1500 twips gives 100 pixels; a width of 0 or below falls back to
    // the default.
    want = Px(w > 0 ? w : kDefaultColumnTwips);
    if (header) want = std::max(want, view->horizontalHeader()->sectionSizeHint(c));
  }
  // The widest text of every column, each distinct cell text converted and
  // measured once (long grids repeat most of their texts).
  std::unordered_map<std::string_view, int> measured;
  // Row 0 is skipped when it is the header, since it is hidden.
  for (int r = header ? 1 : 0; r < source->Rows(); ++r) {
    for (int c = 0; c < source->Cols(); ++c) {
      const std::string& raw = source->Text(r, c);
      if (raw.empty()) continue;
      // Map keys are views into the source's strings, so the source must not change during this
      // pass. Equal raw texts share one measurement, even across columns.
      auto it = measured.find(raw);
      if (it == measured.end()) {
        const QVariant text = CellText(source, r, c);
        // An all-blank text measures 0 and never widens a column.
        it = measured.emplace(raw, text.isNull() ? 0 : m8::ui::CellWidthFor(view, text.toString())).first;
      }
      int& want = widths[static_cast<std::size_t>(c)];
      want = std::max(want, it->second);
    }
  }
  for (int c = 0; c < source->Cols(); ++c) view->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
  for (int r = header ? 1 : 0; r < source->Rows(); ++r)
    if (const int h = source->RowHeight(r))
      view->setRowHeight(r, std::max(Px(h), view->verticalHeader()->defaultSectionSize()));
}

int FullHeight(const QTableView* view) {
  // Adds both frame edges, the header when shown, and each row that is not hidden, so row 0 under
  // the header is not counted twice.
  int h = 2 * view->frameWidth();
  if (!view->horizontalHeader()->isHidden()) h += view->horizontalHeader()->sizeHint().height();
  for (int r = 0; r < view->model()->rowCount(); ++r)
    if (!view->isRowHidden(r)) h += view->rowHeight(r);
  return h;
}

QTableView* NewGridView(QWidget* parent, const GridSource* source, const char* objectName) {
  auto* view = new m8::ui::GridView(parent);
  view->setObjectName(objectName);
  view->setModel(new GridModel(source, view));
  view->verticalHeader()->hide();
  // Room for the text at any font size.
  view->verticalHeader()->setDefaultSectionSize(std::max(20, view->fontMetrics().height() + 6));
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->horizontalHeader()->setHighlightSections(false);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setWordWrap(false);
  m8::ui::ShowCutTextAsTooltip(view);
  // Sizing comes last, because ApplyGridSizes reads the default row height and header hints set
  // above.
  ApplyGridSizes(view, source);
  return view;
}

}  // namespace m8::hist::ui
