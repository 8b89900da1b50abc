// The window of a factor-weight viewer: a selector that shows all 30 factor
// pages at once over a stack of pages, one grid per factor with its note,
// the factor-12 charts, and the legend strip along the bottom.
#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QBarCategoryAxis>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "common/palette.h"
#include "common/ui/formregistry.h"
#include "common/ui/gridview.h"
#include "common/ui/qtcolor.h"
#include "common/ui/windowsetup.h"
#include "modelview/factorviewer.h"

namespace m8::mv::ui {

namespace {

using m8::ui::Q;

// The standard 16-colour palette.
QColor PaletteColour(int index) { return m8::ui::QtColor(kStandardPalette[static_cast<std::size_t>(index & 15)]); }

QColor FixedCellColour() { return QApplication::palette().color(QPalette::Button); }

// One factor grid: row 0 of the core rows is the header, column 0 is drawn
// in the fixed-cell colour where the grid has a fixed column.
class FactorGridModel : public QAbstractTableModel {
 public:
  FactorGridModel(FactorGridRows rows, bool fixedColumn, QObject* parent)
      : QAbstractTableModel(parent), rows_(std::move(rows)), fixedColumn_(fixedColumn) {}

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_.RowCount() - 1; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_.ColumnCount(); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return Q(rows_.Cell(index.row() + 1, index.column()));
    if (role == Qt::BackgroundRole && fixedColumn_ && index.column() == 0) return FixedCellColour();
    return {};
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole) return Q(rows_.Cell(0, section));
    return QAbstractTableModel::headerData(section, o, role);
  }

 private:
  FactorGridRows rows_;
  bool fixedColumn_;
};

// The legend strip: texts in row 0, three coloured cells, fixed cells in the
// fixed-cell colour.
class LegendModel : public QAbstractTableModel {
 public:
  LegendModel(const LegendStrip& strip, QObject* parent) : QAbstractTableModel(parent), strip_(strip) {}
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : strip_.rows; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : strip_.columns; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const int r = index.row(), c = index.column();
    if (role == Qt::DisplayRole && r == 0 && c < 4) return Q(strip_.texts[c]);
    if (role == Qt::ToolTipRole && r == 0 && c < 4) return Q(strip_.texts[c]);
    if (role == Qt::ForegroundRole && r == 0 && c < 4 && strip_.backColours[c] != 0) {
      // Dark text stays readable on the light cells, light text on the blue.
      return qGray(PaletteColour(strip_.backColours[c]).rgb()) < 100 ? QColor(Qt::white) : QColor(Qt::black);
    }
    if (role == Qt::BackgroundRole) {
      if (r == 0 && c < 4 && strip_.backColours[c] != 0) return PaletteColour(strip_.backColours[c]);
      if (r < strip_.fixedRows || c < strip_.fixedColumns) return FixedCellColour();
    }
    return {};
  }

 private:
  const LegendStrip& strip_;
};

QTableView* MakeGrid(QWidget* parent, const std::shared_ptr<const ex::FactorWeightSet>& set, Surface s, int factor) {
  const FactorPage page = FactorPageOf(s, factor);
  auto* view = new m8::ui::GridView(parent);
  view->setObjectName(Q(page.gridName));
  view->setModel(new FactorGridModel(FactorGridRows(set, factor, page.columns), page.fixedColumn, view));
  view->verticalHeader()->hide();
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setWordWrap(false);
  if (page.column0Width > 0) view->setColumnWidth(0, TwipsToPixels(page.column0Width));
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  m8::ui::ShowCutTextAsTooltip(view);
  return view;
}

// Widens the columns of a grid to their widest text and heading (a column
// keeps its width where that is wider). A grid is measured once, when its
// page is first shown, so that opening a viewer of a large model reads only
// the rows of the page it opens on.
void FitColumns(QTableView* view) {
  if (view->property("m8ColumnsFitted").toBool()) return;
  view->setProperty("m8ColumnsFitted", true);
  const QAbstractItemModel* m = view->model();
  QHash<QString, int> measured;
  for (int c = 0; c < m->columnCount(); ++c) {
    int want = std::max(view->columnWidth(c), view->horizontalHeader()->sectionSizeHint(c));
    for (int r = 0; r < m->rowCount(); ++r) {
      const QString t = m->index(r, c).data().toString();
      if (t.isEmpty()) continue;
      auto it = measured.find(t);
      if (it == measured.end()) it = measured.insert(t, m8::ui::CellWidthFor(view, t));
      want = std::max(want, *it);
    }
    view->setColumnWidth(c, want);
  }
}

void FitColumnsOfPage(QWidget* page) {
  if (!page) return;
  for (auto* view : page->findChildren<QTableView*>()) FitColumns(view);
}

QPlainTextEdit* MakeNote(QWidget* parent, const QString& name, int note) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  if (note != 0) box->setPlainText(Q(FactorNoteText(note)));
  box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 12);
  return box;
}

QChartView* MakeAgeChart(QWidget* parent, const char* name, const AgeChart& data) {
  auto* chart = new QChart;
  QStringList labels;
  for (const auto& l : data.pointLabels) labels << Q(l);
  auto* xAxis = new QBarCategoryAxis(chart);
  xAxis->append(labels);
  auto* yAxis = new QValueAxis(chart);
  yAxis->setRange(data.axisMin, data.axisMax);
  yAxis->setTickCount(data.majorDivisions + 1);
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  for (std::size_t c = 0; c < data.values.size(); ++c) {
    auto* series = new QLineSeries(chart);
    series->setName(Q(data.seriesNames[c]));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(data.values[c].size()));
    for (std::size_t r = 0; r < data.values[c].size(); ++r) points.append(QPointF(static_cast<double>(r), data.values[c][r]));
    series->replace(points);
    chart->addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
  }
  auto* view = new QChartView(chart, parent);
  view->setObjectName(name);
  view->setRenderHint(QPainter::Antialiasing);
  return view;
}

class FactorViewerWindow : public QWidget {
 public:
  explicit FactorViewerWindow(std::shared_ptr<FactorViewerForm> model) : model_(std::move(model)) {
    const FactorViewerProfile& p = model_->Profile();
    const Surface s = p.surface;
    const auto set = model_->Set();
    setObjectName(p.formName);
    setWindowTitle(Q(p.caption));

    auto* content = new QWidget;
    // Page selector: every page one click away, five per row.
    auto* selector = new QWidget(content);
    selector->setObjectName("SSTab1");
    auto* selectorLayout = new QGridLayout(selector);
    selectorLayout->setContentsMargins(0, 0, 0, 0);
    selectorLayout->setSpacing(2);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    pages_ = new QStackedWidget(content);
    pages_->setObjectName("SSTab1Pages");

    for (int k = 1; k <= kFactorPages; ++k) {
      const FactorPage page = FactorPageOf(s, k);
      auto* button = new QPushButton(Q(page.caption), selector);
      button->setObjectName(QStringLiteral("SSTab1Tab%1").arg(k));
      button->setCheckable(true);
      button->setFocusPolicy(Qt::TabFocus);
      group->addButton(button, k - 1);
      selectorLayout->addWidget(button, (k - 1) / 5, (k - 1) % 5);

      auto* tab = new QWidget(pages_);
      tab->setObjectName(QStringLiteral("FactorTab%1").arg(k));
      auto* layout = new QVBoxLayout(tab);
      layout->setContentsMargins(0, 0, 0, 0);
      if (k == kFactorAgeInMonths) {
        BuildAgePage(tab, layout, p, set, page.note);
      } else {
        layout->addWidget(MakeGrid(tab, set, s, k), 1);
        layout->addWidget(MakeNote(tab, QStringLiteral("Note%1").arg(k), page.note));
      }
      pages_->addWidget(tab);
    }
    connect(group, &QButtonGroup::idClicked, pages_, &QStackedWidget::setCurrentIndex);
    connect(pages_, &QStackedWidget::currentChanged, this, [this](int i) { FitColumnsOfPage(pages_->widget(i)); });
    // The keyboard focus stays on the chosen page's button, so that no other
    // page button keeps a focus frame and looks chosen.
    connect(group, &QButtonGroup::idClicked, this, [group](int id) { group->button(id)->setFocus(); });
    pages_->setCurrentIndex(p.openPage - 1);
    FitColumnsOfPage(pages_->currentWidget());
    group->button(p.openPage - 1)->setChecked(true);

    // Legend strip.
    auto* legend = new m8::ui::GridView(content);
    legend->setObjectName(p.legend.name);
    legend->setModel(new LegendModel(p.legend, legend));
    legend->horizontalHeader()->hide();
    legend->verticalHeader()->hide();
    legend->setEditTriggers(QAbstractItemView::NoEditTriggers);
    legend->setSelectionMode(QAbstractItemView::NoSelection);
    legend->setFocusPolicy(Qt::NoFocus);
    legend->setWordWrap(false);
    legend->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rowHeight = legend->fontMetrics().height() + 6;
    legend->verticalHeader()->setDefaultSectionSize(rowHeight);
    // The widths of the strip, widened where this font needs more for a text.
    for (int c = 0; c < p.legend.columns; ++c) {
      const int textWidth = legend->fontMetrics().horizontalAdvance(Q(p.legend.texts[c])) + 12;
      legend->setColumnWidth(c, std::max(TwipsToPixels(p.legend.widths[c]), textWidth));
    }
    legend->setFixedHeight(rowHeight * p.legend.rows + 2 * legend->frameWidth());
    // The whole strip or a scroll bar of the window, never a cut strip.
    int legendWidth = 2 * legend->frameWidth();
    for (int c = 0; c < p.legend.columns; ++c) legendWidth += legend->columnWidth(c);
    legend->setMinimumWidth(legendWidth);

    auto* main = new QVBoxLayout(content);
    main->setContentsMargins(4, 4, 4, 4);
    main->addWidget(selector);
    main->addWidget(pages_, 1);
    main->addWidget(legend);
    // The designed size, or more where the content needs it, within the
    // screen; the window scrolls where the screen is smaller.
    m8::ui::FitWithinScreen(this, content,
                            QSize(TwipsToPixels(p.clientWidth), TwipsToPixels(p.clientHeight))
                                .expandedTo(content->minimumSizeHint()));
    // Only now that the content sits in the window does the focus stay.
    group->button(p.openPage - 1)->setFocus();
  }

 private:
  void BuildAgePage(QWidget* tab, QVBoxLayout* layout, const FactorViewerProfile& p,
                    const std::shared_ptr<const ex::FactorWeightSet>& set, int note) {
    const AgePageProfile& a = p.age;
    auto* strip = new QTabWidget(tab);
    strip->setObjectName(a.strip);
    strip->addTab(MakeAgeChart(strip, a.chartNames[0], AgeChartOf(p, *set, false)), Q(a.pageCaptions[0]));
    strip->addTab(MakeAgeChart(strip, a.chartNames[1], AgeChartOf(p, *set, true)), Q(a.pageCaptions[1]));
    auto* gridPage = new QWidget(strip);
    auto* gridLayout = new QVBoxLayout(gridPage);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(MakeGrid(gridPage, set, p.surface, kFactorAgeInMonths), 1);
    QPlainTextEdit* noteBox = MakeNote(a.noteUnderGrid ? gridPage : tab, a.noteBox, note);
    if (a.noteUnderGrid) gridLayout->addWidget(noteBox);
    strip->addTab(gridPage, Q(a.pageCaptions[2]));
    strip->setCurrentIndex(a.openPage);
    layout->addWidget(strip, 1);
    if (!a.noteUnderGrid) layout->addWidget(noteBox);
  }

  std::shared_ptr<FactorViewerForm> model_;
  QStackedWidget* pages_ = nullptr;
};

QWidget* Create(std::shared_ptr<FormModel> m, UiHost&) {
  auto model = std::dynamic_pointer_cast<FactorViewerForm>(m);
  if (!model || !model->Set()) return nullptr;
  return new FactorViewerWindow(std::move(model));
}

const bool registered = m8::ui::RegisterForm(ViewerProfile(Surface::Turf).formName, Create) &&
                        m8::ui::RegisterForm(ViewerProfile(Surface::Dirt).formName, Create) &&
                        m8::ui::RegisterForm(ViewerProfile(Surface::Hurdle).formName, Create);

}  // namespace

}  // namespace m8::mv::ui
