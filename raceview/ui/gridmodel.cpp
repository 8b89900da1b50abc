#include "raceview/ui/gridmodel.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableView>

#include "common/ui/formregistry.h"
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
  auto* view = new QTableView(parent);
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
  if (auto* corner = view->findChild<QAbstractButton*>()) corner->installEventFilter(new CornerText(corner, grid));
  RefreshGridView(view);
  return view;
}

void RefreshGridView(QTableView* view) {
  auto* model = static_cast<GridTableModel*>(view->model());
  const Grid& g = model->CoreGrid();
  view->verticalHeader()->setFixedWidth(Px(g.ColWidth(0)));
  // Headings wrap only in a heading row high enough for two lines.
  const int headingHeight = std::max(20, Px(g.RowHeight(0)));
  view->horizontalHeader()->setFixedHeight(headingHeight);
  view->horizontalHeader()->setDefaultAlignment(headingHeight >= 30 ? Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(Qt::TextWordWrap)
                                                                    : Qt::Alignment(Qt::AlignCenter));
  for (int c = 1; c < g.Cols(); ++c) view->setColumnWidth(c - 1, Px(g.ColWidth(c)));
  model->Refresh();
  view->viewport()->update();
  if (auto* corner = view->findChild<QAbstractButton*>()) corner->update();
}

}  // namespace m8::rv::ui
