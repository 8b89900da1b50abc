#include "history/ui/gridmodel.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QPalette>

#include "common/ui/formregistry.h"
#include "common/ui/qtcolor.h"

namespace m8::hist::ui {
namespace {

QColor ColorOf(int index) { return m8::ui::QtColor(PaletteRgb(index)); }

constexpr int kDefaultColumnTwips = 960;

}  // namespace

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_->Rows(); }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_->Cols(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row(), c = index.column();
  const bool fixed = r < source_->FixedRows() || c < source_->FixedCols();
  switch (role) {
    case Qt::DisplayRole: {
      const std::string& t = source_->Text(r, c);
      if (t.empty()) return {};
      QString q = m8::ui::Q(t);
      q.remove(QChar(0));  // fields no step filled hold zero bytes
      return q;
    }
    case Qt::BackgroundRole: {
      if (fixed) return QApplication::palette().brush(QPalette::Button);
      const int back = source_->Back(r, c);
      if (back != kStandard) return QBrush(ColorOf(back));
      return {};
    }
    case Qt::ForegroundRole: {
      const int fore = source_->Fore(r, c);
      if (!fixed && fore != kStandard) return QBrush(ColorOf(fore));
      if (fixed) return QApplication::palette().brush(QPalette::ButtonText);
      return {};
    }
    case Qt::TextAlignmentRole:
      if (source_->AlignLeftTop(c)) return QVariant(Qt::AlignLeft | Qt::AlignTop);
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

void GridModel::Refresh() {
  beginResetModel();
  endResetModel();
}

void ApplyGridSizes(QTableView* view, const GridSource* source) {
  for (int c = 0; c < source->Cols(); ++c) {
    const int w = source->ColWidth(c);
    view->setColumnWidth(c, Px(w > 0 ? w : kDefaultColumnTwips));
  }
  for (int r = 0; r < source->Rows(); ++r)
    if (const int h = source->RowHeight(r)) view->setRowHeight(r, Px(h));
}

QTableView* NewGridView(QWidget* parent, const GridSource* source, const char* objectName) {
  auto* view = new QTableView(parent);
  view->setObjectName(objectName);
  view->setModel(new GridModel(source, view));
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->verticalHeader()->setDefaultSectionSize(20);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setWordWrap(false);
  ApplyGridSizes(view, source);
  return view;
}

}  // namespace m8::hist::ui
