#include "raceview/ui/raceviewform.h"

#include <QChart>
#include <QChartView>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <vector>

#include "common/ui/formregistry.h"
#include "prediction/ui/yosokekkaform.h"
#include "prediction/yosokekka.h"
#include "raceview/raceview.h"
#include "raceview/ui/gridmodel.h"

namespace m8::rv::ui {

namespace {

using m8::ui::Q;

constexpr int kTwipsPerPixel = 15;
// The form's client area and the tab strip's page origin (twips).
constexpr int kFormWidth = 13950, kFormHeight = 8505;
constexpr int kPageTop = 330;  // the tab row above the pages

QRect Twips(int left, int top, int width, int height) {
  return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}
// A control on a page: positions are given from the tab strip's corner.
QRect PageTwips(int left, int top, int width, int height) {
  return Twips(left, std::max(60, top - kPageTop), width, height);
}

// Keeps the form's layout at its designed size and lets it grow: each
// control keeps its place and size, and widens, heightens or moves down by
// what the window has grown. The race list is as wide as its widest item
// (the controls on its right move over by what it needs beyond its designed
// width) and takes a quarter of what the window grows in width.
class Anchors : public QObject {
 public:
  enum Flags { kGrowW = 1, kGrowH = 2, kMoveY = 4, kList = 8, kRightOfList = 16 };
  explicit Anchors(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }
  void Add(QWidget* w, QRect base, int flags) {
    items_.push_back({w, base, flags});
    Place(items_.back(), 0, 0, 0);
  }
  // What the race list needs beyond its designed width.
  void SetListExtra(int extra) { listExtra_ = std::max(0, extra); }
  QSize BaseSize() const { return {kFormWidth / kTwipsPerPixel + listExtra_, kFormHeight / kTwipsPerPixel}; }
  void Apply() {
    const int dx = window_->width() - BaseSize().width();
    const int dy = window_->height() - BaseSize().height();
    const int listGrow = std::max(0, dx) / 4;
    for (auto& it : items_) Place(it, listGrow, dx - listGrow, dy);
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (obj == window_ && ev->type() == QEvent::Resize) Apply();
    return false;
  }

 private:
  struct Item {
    QWidget* w;
    QRect base;
    int flags;
  };
  void Place(const Item& it, int listGrow, int dx, int dy) const {
    QRect r = it.base;
    if (it.flags & kList) r.setWidth(r.width() + listExtra_ + listGrow);
    if (it.flags & kRightOfList) r.moveLeft(r.left() + listExtra_ + listGrow);
    if (it.flags & kGrowW) r.setWidth(std::max(40, r.width() + dx));
    if (it.flags & kGrowH) r.setHeight(std::max(40, r.height() + dy));
    if (it.flags & kMoveY) r.moveTop(std::max(0, r.top() + dy));
    it.w->setGeometry(r);
  }
  QWidget* window_;
  std::vector<Item> items_;
  int listExtra_ = 0;
};

// The width a list needs to show its widest item whole.
int ListWidthForItems(const QListWidget* list) {
  int widest = 0;
  for (int i = 0; i < list->count(); ++i)
    widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
  const int margins = 2 * list->frameWidth() + 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
  return widest + margins + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

QLabel* FixedLabel(QWidget* page, const char* name, const char* caption) {
  auto* l = new QLabel(Q(caption), page);
  l->setObjectName(name);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

// The window's race view: the core model and its widgets.
class Panel : public QObject {
 public:
  Panel(QWidget* window, QListWidget* list, std::shared_ptr<RaceView> view, UiHost& host)
      : QObject(window), view_(std::move(view)), host_(host), list_(list) {
    setObjectName("RaceViewPanel");
    anchors_ = new Anchors(window);
    const QRect listBase = Twips(240, 360, 3255, 7440);
    anchors_->SetListExtra(ListWidthForItems(list) - listBase.width());
    // The whole item where the list is still narrower than it.
    for (int i = 0; i < list->count(); ++i) list->item(i)->setToolTip(list->item(i)->text());
    anchors_->Add(list, listBase, Anchors::kGrowH | Anchors::kList);

    text1_ = new QPlainTextEdit(window);
    text1_->setObjectName("Text1");
    text1_->setReadOnly(true);
    text1_->setAutoFillBackground(true);
    anchors_->Add(text1_, Twips(4200, 360, 9495, 615), Anchors::kGrowW | Anchors::kRightOfList);

    // "買い目" has no action; it lies under the tab strip as on the form.
    // It is never shown, so it takes no keyboard focus.
    auto* command1 = new QPushButton(Q("買い目"), window);
    command1->setObjectName("Command1");
    command1->setFocusPolicy(Qt::NoFocus);
    anchors_->Add(command1, Twips(4920, 2760, 2895, 615), Anchors::kRightOfList);

    tabs_ = new QTabWidget(window);
    tabs_->setObjectName("SSTab1");
    anchors_->Add(tabs_, Twips(4200, 1200, 9495, 6855), Anchors::kGrowW | Anchors::kGrowH | Anchors::kRightOfList);
    command1->lower();
    BuildPages();
    tabs_->setCurrentIndex(6);

    // A new selected item, by mouse or by the arrow keys, runs the selection
    // (a current item without selection, as the list sets on focus, does not).
    QObject::connect(list, &QListWidget::itemSelectionChanged, this, [this]() {
      const auto items = list_->selectedItems();
      if (items.isEmpty()) return;
      changedInPress_ = true;
      Select(list_->row(items.front()));
    });
    // A click on the race already picked runs the selection again.
    list->viewport()->installEventFilter(this);
    QObject::connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
      if (!changedInPress_) Select(list_->row(item));
    });
    // The first arrow key on a list without a pick picks the item the
    // list has made current on focus (the first race), not the one after.
    list->installEventFilter(this);
    // Within the free area of the screen, with room for the title bar and
    // the frame; a smaller window narrows the tab strip.
    QSize size = anchors_->BaseSize();
    if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
      size = size.boundedTo(screen->availableGeometry().adjusted(0, 0, -16, -40).size());
    window->resize(size);
    window->setMinimumSize(640, 420);
    anchors_->Apply();
  }

  const std::shared_ptr<RaceView>& View() const { return view_; }

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (obj == list_->viewport() && ev->type() == QEvent::MouseButtonPress) changedInPress_ = false;
    if (obj == list_ && ev->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(ev)->key();
      if ((key == Qt::Key_Down || key == Qt::Key_Up) && list_->selectedItems().isEmpty() && list_->count() > 0) {
        const int row = list_->currentRow() >= 0 ? list_->currentRow() : 0;
        list_->setCurrentRow(row);
        return true;
      }
    }
    return false;
  }

 private:
  QTableView* AddGrid(QWidget* page, const Grid& grid, QRect base, int flags) {
    QTableView* v = MakeGridView(grid, page);
    anchors_->Add(v, base, flags);
    grids_.push_back(v);
    return v;
  }

  void BuildPages() {
    using A = Anchors;
    const char* kHandOver = "馬名をクリックすればその馬の全過去走の予想因子詳細がご覧になれます。";
    const char* captions[7] = {"因子", "残差", "馬連･馬単", "3連複", "3連単", "配当", "予順・人気"};
    QWidget* pages[7];
    for (int i = 0; i < 7; ++i) {
      pages[i] = new QWidget;
      pages[i]->setObjectName(QString("SSTab1Page%1").arg(i));
      tabs_->addTab(pages[i], Q(captions[i]));
    }
    auto* g1 = AddGrid(pages[0], view_->RACEDETAILGrid1, PageTwips(120, 360, 9135, 4935), A::kGrowW | A::kGrowH);
    anchors_->Add(FixedLabel(pages[0], "Label1_1", kHandOver), PageTwips(360, 5520, 8775, 255), A::kGrowW | A::kMoveY);
    anchors_->Add(FixedLabel(pages[0], "Label2",
                             "信頼度はサンプル数を表しAが一番多くFはゼロ、左端より騎手・調教師・父馬・母父馬・生産牧場の信頼度となります"),
                  PageTwips(360, 6000, 8775, 375), A::kGrowW | A::kMoveY);

    auto* g2 = AddGrid(pages[1], view_->RACEDETAILGrid2, PageTwips(120, 360, 9135, 5055), A::kGrowW | A::kGrowH);
    anchors_->Add(FixedLabel(pages[1], "Label1_0", kHandOver), PageTwips(360, 5640, 8775, 255), A::kGrowW | A::kMoveY);

    // The 馬連 and 馬単 grids side by side, sharing the page's width (see
    // SharePairPage).
    {
      const QRect umaren = PageTwips(120, 480, 3735, 6015), umatan = PageTwips(4080, 480, 5055, 6015);
      pairPage_ = new QHBoxLayout(pages[2]);
      pairPage_->setContentsMargins(umaren.left(), umaren.top(), umaren.left(), umaren.top());
      pairPage_->setSpacing(umatan.left() - umaren.right() - 1);
      for (const Grid* grid : {&view_->UMARENGrid1, &view_->UMATANGrid2}) {
        QTableView* v = MakeGridView(*grid, pages[2]);
        v->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        pairPage_->addWidget(v);
        grids_.push_back(v);
      }
      SharePairPage();
    }
    AddGrid(pages[3], view_->SANRENGrid3, PageTwips(360, 480, 3495, 6015), A::kGrowH);
    // The grid above its long note, which keeps the height its lines need
    // (the grid gives up what the note needs beyond its designed height).
    {
      const QRect grid = PageTwips(240, 600, 8895, 4935), note = PageTwips(360, 5760, 8775, 975);
      auto* layout = new QVBoxLayout(pages[4]);
      layout->setContentsMargins(grid.left(), grid.top(), grid.left(), 4);
      layout->setSpacing(0);
      QTableView* santan = MakeGridView(view_->SANTANGrid4, pages[4]);
      grids_.push_back(santan);
      layout->addWidget(santan, 1);
      layout->addSpacing(std::max(0, note.top() - grid.bottom()));
      QLabel* label3 = FixedLabel(pages[4], "Label3",
                             "買い目及び順目は馬番A,B,Cが予想順位から得られた場合,第1順の買い目はA→B→Cとなり、"
                             "買い目に表示されているものと一致します。第2順はA→C→B,第3順はB→A→C,第4順はB→C→A、"
                             "第5順はC→A→B,第6順はC→B→Aとなります。順序を問わない場合はA,B,Cの3連単ボックスと"
                             "同一になります。なお、準本線3点目第6順目までの買い目60点は上位5頭3連単ボックス買いの"
                             "60点とは等価では有りません。理論的にはより最適化された買い目となります。");
      label3->setContentsMargins(note.left() - grid.left(), 0, 0, 0);
      label3->setMinimumHeight(note.height());
      layout->addWidget(label3);
    }
    AddGrid(pages[5], view_->HAITOGrid1, PageTwips(480, 960, 8535, 3735), A::kGrowW | A::kGrowH);

    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chartView_ = new QChartView(chart_, pages[6]);
    chartView_->setObjectName("YNjunMSChart");
    chartView_->setRenderHint(QPainter::Antialiasing);
    anchors_->Add(chartView_, PageTwips(480, 840, 8295, 5175), A::kGrowW | A::kGrowH);
    anchors_->Add(FixedLabel(pages[6], "Label4",
                             "最上段は予想順位による馬番、中段段は着順  最下段は順位　縦軸は単勝オッズ"),
                  PageTwips(1200, 6120, 6495, 495), A::kGrowW | A::kMoveY);

    for (QTableView* runnerGrid : {g1, g2}) {
      const Grid* grid = &static_cast<GridTableModel*>(runnerGrid->model())->CoreGrid();
      QObject::connect(runnerGrid, &QTableView::clicked, this, [this, grid](const QModelIndex& idx) {
        view_->ShowPastRunsOfCell(*grid, idx.row() + 1, idx.column() + 1, host_);
      });
    }
  }

  void Select(int row) {
    if (row < 0) return;
    view_->ShowSelectedRace(row);
    Redraw();
  }

  void Redraw() {
    text1_->setPlainText(Q(view_->Text1));
    QPalette pal = text1_->palette();
    pal.setColor(QPalette::Base, view_->Text1Back == kDefaultColour ? QColor(Qt::white) : PaletteColor(view_->Text1Back));
    text1_->setPalette(pal);
    for (QTableView* g : grids_) RefreshGridView(g);
    SharePairPage();
    RedrawChart();
  }

  // The 馬連 and 馬単 grids share their page's width in proportion to the
  // widths that show all their columns, so that neither pushes a column
  // under its scroll bar where the page has room for both (a hit label such
  // as "　　正順　　05→10" widens the 馬単 grid's 買い目 column). Shared
  // again with every race, whose texts set the columns' widths.
  void SharePairPage() {
    for (int i = 0; i < pairPage_->count(); ++i)
      if (auto* v = qobject_cast<QTableView*>(pairPage_->itemAt(i)->widget()))
        pairPage_->setStretch(i, WidthForColumns(v));
  }

  void RedrawChart() {
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
      chart_->removeAxis(axis);
      delete axis;
    }
    const auto& rows = view_->Chart.rows;
    auto* yoso = new QBarSet(Q(OddsChart::kSeries1));
    auto* ninki = new QBarSet(Q(OddsChart::kSeries2));
    QStringList categories;
    for (const auto& r : rows) {
      *yoso << r.yoso.value_or(0.0f);
      *ninki << r.ninki.value_or(0.0f);
      categories << Q(r.labels[0] + "<br>" + r.labels[1] + "<br>" + r.labels[2]);
    }
    auto* series = new QBarSeries;
    series->append(yoso);
    series->append(ninki);
    chart_->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    auto* y = new QValueAxis;
    y->setRange(OddsChart::kAxisMin, OddsChart::kAxisMax);
    y->setTickCount(static_cast<int>((OddsChart::kAxisMax - OddsChart::kAxisMin) / OddsChart::kAxisMajor) + 1);
    y->setLabelFormat("%.0f");
    x->setTruncateLabels(false);
    y->setTruncateLabels(false);
    // Sixteen ticks of the odds axis fit the chart's height in a small font.
    QFont small = y->labelsFont();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
    y->setLabelsFont(small);
    chart_->addAxis(x, Qt::AlignBottom);
    chart_->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    chart_->legend()->setVisible(true);
    chart_->legend()->setAlignment(Qt::AlignRight);
  }

  std::shared_ptr<RaceView> view_;
  UiHost& host_;
  QListWidget* list_;
  Anchors* anchors_ = nullptr;
  QPlainTextEdit* text1_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QHBoxLayout* pairPage_ = nullptr;
  QChart* chart_ = nullptr;
  QChartView* chartView_ = nullptr;
  std::vector<QTableView*> grids_;
  bool changedInPress_ = false;
};

const bool registered = [] {
  m8::ui::SetRaceViewInstaller(
      [](QWidget* window, QListWidget* list1, std::shared_ptr<YosoKekkaForm> form, UiHost& host) {
        InstallRaceView(window, list1, RaceView::FromForm(*form), host);
      });
  return true;
}();

}  // namespace

void InstallRaceView(QWidget* window, QListWidget* list1, std::shared_ptr<RaceView> view, UiHost& host) {
  new Panel(window, list1, std::move(view), host);
}

std::shared_ptr<RaceView> RaceViewOf(QWidget* window) {
  if (!window) return nullptr;
  for (QObject* child : window->children())
    if (auto* panel = dynamic_cast<Panel*>(child)) return panel->View();
  return nullptr;
}

}  // namespace m8::rv::ui
