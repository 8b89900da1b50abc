// The race view window on the sample week: the weekly road with the odds
// steps, then the prediction-and-result window with its race view; races
// picked by list selection, keyboard and mouse; several windows at once;
// the hand-over of a clicked horse; screenshots of the form and each page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QScreen>
#include <QToolTip>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/stepsrunner.h"
#include "common/datapath.h"
#include "common/globals.h"
#include "common/testing/testscreen.h"
#include "common/testing/testsupport.h"
#include "common/ui/formregistry.h"
#include "prediction/yosokekka.h"
#include "raceview/pastruns.h"
#include "raceview/raceview.h"
#include "raceview/ui/gridmodel.h"
#include "raceview/ui/raceviewform.h"
#include "sample/samplecodes.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"

using namespace m8;

namespace {

// The windows open on a laptop screen of 1366x768 (at 125 % when the
// tests run with QT_SCALE_FACTOR=1.25: 1093x614 in Qt's pixels).
constexpr int kScreenWidth = 1366;  // common/testing/testscreen.h

QApplication& App() {
  static int argc = 1;
  static char name[] = "m8_raceview_ui_tests";
  static char* argv[] = {name, nullptr};
  // The shared screen file is written whole and renamed: the test processes
  // run side by side.
  static const bool screen = [] {
    test::PrepareTestScreen();
    return true;
  }();
  // Never destroyed: a QApplication must not be torn down by exit handlers.
  static QApplication* app = screen ? new QApplication(argc, argv) : nullptr;
  return *app;
}

// "" at 100 %, "-125" at 125 %: screenshots of both runs side by side.
std::string ScaleSuffix() {
  const QByteArray f = qgetenv("QT_SCALE_FACTOR");
  return f.isEmpty() || f == "1" ? std::string() : "-" + std::to_string(static_cast<int>(f.toDouble() * 100 + 0.5));
}

std::string S(const QString& q) { return q.toStdString(); }

// The sample week through the road, with this week's odds and, before the
// races, the real-time results of race day.
struct Week {
  test::TempDataDir dir;
  std::shared_ptr<YosoKekkaForm> form;
  test::RecordingHost host;

  explicit Week(bool results) {
    jv::SampleOptions opt;
    opt.results = results;
    EXPECT_TRUE(jv::WriteSampleWeek(dir.Path(), opt));
    EXPECT_TRUE(WriteSampleCodeTable(dir.Path()));
    EXPECT_TRUE(ex::WriteSampleModel(dir.Path()));
    std::vector<std::string> steps = {dir.Path().string(), "download", "structure",
                                      "previous-day-fix",  "extended", "odds-download",
                                      "trifecta-download", "odds-set"};
    if (!results) steps.push_back("realtime-results");
    std::ostringstream o, e;
    EXPECT_EQ(RunSteps(steps, o, e), 0) << e.str();
    form = RunYosoKekka(host);
  }
};

struct Window {
  QWidget* w;
  QListWidget* list;
  QTabWidget* tabs;
  std::shared_ptr<rv::RaceView> view;

  Window(Week& week) {
    w = ui::CreateForm(week.form, week.host);
    EXPECT_NE(w, nullptr);
    list = w->findChild<QListWidget*>("List1");
    tabs = w->findChild<QTabWidget*>("SSTab1");
    view = rv::ui::RaceViewOf(w);
    EXPECT_NE(list, nullptr);
    EXPECT_NE(tabs, nullptr);
    EXPECT_NE(view, nullptr);
    w->show();
    QApplication::processEvents();
  }
  ~Window() { delete w; }
  QTableView* Grid(const char* name) const { return w->findChild<QTableView*>(name); }
  std::string Text1() const { return S(w->findChild<QPlainTextEdit*>("Text1")->toPlainText()); }
};

void Click(QWidget* viewport, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  QApplication::sendEvent(viewport, &release);
  QApplication::processEvents();
}

std::filesystem::path Shots() {
  const auto dir = std::filesystem::path(M8_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

void Save(QWidget* w, const std::string& name) {
  QApplication::processEvents();
  const auto png = Shots() / name;
  EXPECT_TRUE(w->grab().save(QString::fromStdString(png.string()), "PNG")) << name;
  EXPECT_GT(std::filesystem::file_size(png), 1000u) << name;
}

// Picks every race by moving down the list with the arrow key and returns
// the item whose race has the most runners.
int PickEveryRaceByKeyboard(Window& win) {
  win.list->setFocus();
  win.list->setCurrentRow(0);
  int best = 0, most = win.view->RunnerCount;
  for (int i = 1; i < win.list->count(); ++i) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(win.list, &down);
    EXPECT_EQ(win.view->Selected(), i);
    if (win.view->RunnerCount > most) most = win.view->RunnerCount, best = i;
  }
  return best;
}

}  // namespace

TEST(RaceViewWindow, FormControlsBeforeTheFirstSelection) {
  App();
  Week week(false);
  Window win(week);
  EXPECT_EQ(S(win.w->windowTitle()), "予想・結果  Ver.2024.8.12A");
  ASSERT_GT(win.list->count(), 0);
  EXPECT_TRUE(win.list->selectedItems().isEmpty());
  const char* captions[] = {"因子", "残差", "馬連･馬単", "3連複", "3連単", "配当", "予順・人気"};
  ASSERT_EQ(win.tabs->count(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(S(win.tabs->tabText(i)), captions[i]);
  EXPECT_EQ(win.tabs->currentIndex(), 6);
  EXPECT_EQ(S(win.w->findChild<QPushButton*>("Command1")->text()), "買い目");
  EXPECT_EQ(S(win.w->findChild<QLabel*>("Label4")->text()),
            "最上段は予想順位による馬番、中段段は着順  最下段は順位　縦軸は単勝オッズ");
  const std::pair<const char*, std::pair<int, int>> grids[] = {
      {"RACEDETAILGrid1", {19, 25}}, {"RACEDETAILGrid2", {19, 80}}, {"UMARENGrid1", {154, 3}},
      {"UMATANGrid2", {517, 4}},     {"SANRENGrid3", {817, 3}},     {"SANTANGrid4", {817, 8}},
      {"HAITOGrid1", {10, 22}}};
  for (const auto& [name, dims] : grids) {
    QTableView* g = win.Grid(name);
    ASSERT_NE(g, nullptr) << name;
    EXPECT_EQ(g->model()->rowCount() + 1, dims.first) << name;
    EXPECT_EQ(g->model()->columnCount() + 1, dims.second) << name;
    EXPECT_EQ(S(g->model()->headerData(0, Qt::Horizontal).toString()), "") << name;
    EXPECT_EQ(S(g->model()->data(g->model()->index(0, 0)).toString()), "") << name;
  }
  // "買い目" and the pages run nothing.
  win.w->findChild<QPushButton*>("Command1")->click();
  for (int i = 0; i < 7; ++i) win.tabs->setCurrentIndex(i);
  EXPECT_EQ(win.view->Selected(), -1);
  EXPECT_EQ(win.Text1(), "");
  // The window grows its grids and its race list with it.
  QTableView* g1 = win.Grid("RACEDETAILGrid1");
  const int before = g1->width(), listBefore = win.list->width();
  win.w->resize(win.w->width() + 200, win.w->height() + 100);
  QApplication::processEvents();
  EXPECT_GT(g1->width(), before);
  EXPECT_GT(win.list->width(), listBefore);
  EXPECT_EQ(g1->width() - before + win.list->width() - listBefore, 200);
}

TEST(RaceViewWindow, PredictionModePicksAndSeveralWindows) {
  App();
  Week week(false);
  Window one(week), two(week);
  const int best = PickEveryRaceByKeyboard(one);
  one.list->setCurrentRow(best);
  const std::string picked = one.Text1();
  EXPECT_EQ(picked.rfind(S(one.list->item(best)->text()), 0), 0u) << picked;
  EXPECT_NE(picked.find("SD="), std::string::npos);

  // The grid views show the core's cells, headers and colours.
  QTableView* g1 = one.Grid("RACEDETAILGrid1");
  EXPECT_EQ(S(g1->model()->headerData(5, Qt::Horizontal).toString()), "馬名");
  EXPECT_EQ(S(g1->model()->data(g1->model()->index(0, 5)).toString()), one.view->RACEDETAILGrid1.Text(1, 6));
  const int rank1 = one.view->RACEDETAILGrid1.Back(1, 2);
  EXPECT_EQ(g1->model()->data(g1->model()->index(0, 1), Qt::BackgroundRole).value<QColor>(),
            rv::ui::PaletteColor(rank1));
  EXPECT_GT(one.view->RunnerCount, 8);
  EXPECT_FALSE(one.view->UMARENGrid1.Text(1, 1).empty());

  // The second window picks another race; the first keeps its own.
  two.list->setCurrentRow(best == 0 ? 1 : 0);
  EXPECT_NE(two.Text1(), picked);
  EXPECT_EQ(one.Text1(), picked);
  EXPECT_EQ(one.view->Selected(), best);

  // A mouse click on the race already picked runs the selection again; the
  // page in front stays.
  one.tabs->setCurrentIndex(2);
  const QRect item = one.list->visualItemRect(one.list->item(best));
  std::filesystem::remove(week.dir / "RACETHISWEEKN.dat");
  Click(one.list->viewport(), item.center());
  EXPECT_EQ(one.view->Selected(), best);
  EXPECT_TRUE(std::filesystem::exists(week.dir / "RACETHISWEEKN.dat"));
  EXPECT_EQ(one.tabs->currentIndex(), 2);

  // A click on a horse's name hands it to the past-runs view.
  std::vector<std::string> opened;
  rv::SetPastRunsOpener([&](UiHost&, const std::string& name) { opened.push_back(name); });
  QTableView* g2 = one.Grid("RACEDETAILGrid2");
  emit g2->clicked(g2->model()->index(1, 4));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(ClickedRunnerText(), one.view->RACEDETAILGrid2.Text(2, 5));
  EXPECT_FALSE(rv::ReadPastRuns(opened[0]).empty());
  rv::SetPastRunsOpener({});
  ResetGlobals();
  Save(one.w, "raceview_prediction.png");
}

TEST(RaceViewWindow, ResultsModeScreenshotsOfEveryPage) {
  App();
  Week week(true);
  Window win(week);
  const int best = PickEveryRaceByKeyboard(win);
  win.list->setCurrentRow(best);
  EXPECT_EQ(win.view->Text1Back, rv::kLightGreen);
  EXPECT_GT(win.view->HaitouFills, 0);
  EXPECT_FALSE(win.view->HAITOGrid1.Text(1, 1).empty());
  // The race's payout colours its winning pair in the 馬連 grid.
  bool hit = false;
  for (int r = 1; r <= 153; ++r) hit = hit || win.view->UMARENGrid1.Back(r, 1) == rv::kLightGreen;
  EXPECT_TRUE(hit);
  ASSERT_FALSE(win.view->Chart.rows.empty());
  Save(win.w, "raceview.png");
  for (int i = 0; i < 7; ++i) {
    win.tabs->setCurrentIndex(i);
    Save(win.w, "raceview_tab" + std::to_string(i) + ".png");
  }
}

namespace {

// Every text of a grid view fits its column (cells and headings) and every
// row heading the row-heading column: nothing shows as "正順 0…".
void ExpectWholeTexts(QTableView* g) {
  SCOPED_TRACE(S(g->objectName()));
  QAbstractItemModel* m = g->model();
  const QFontMetrics cell = g->fontMetrics();
  const QFontMetrics head = g->horizontalHeader()->fontMetrics();
  const QFontMetrics row = g->verticalHeader()->fontMetrics();
  for (int c = 0; c < m->columnCount(); ++c) {
    // A heading on the lines its row has room for (two in the runner grids).
    const QString h = m->headerData(c, Qt::Horizontal).toString();
    const QRect drawn = head.boundingRect(QRect(0, 0, g->columnWidth(c), 10000), Qt::TextWordWrap, h);
    EXPECT_LE(drawn.width(), g->columnWidth(c)) << S(h);
    EXPECT_LE(drawn.height(), g->horizontalHeader()->height()) << S(h);
    int worst = 0;
    QString worstText;
    for (int r = 0; r < m->rowCount(); ++r) {
      const QString t = m->data(m->index(r, c)).toString();
      if (cell.horizontalAdvance(t) > worst) worst = cell.horizontalAdvance(t), worstText = t;
    }
    EXPECT_LE(worst, g->columnWidth(c)) << "column " << c << ": " << S(worstText);
  }
  for (int r = 0; r < m->rowCount(); ++r) {
    const QString h = m->headerData(r, Qt::Vertical).toString();
    EXPECT_LE(row.horizontalAdvance(h), g->verticalHeader()->width()) << S(h);
  }
}

// Every column of a grid view lies whole inside its viewport, so that no
// horizontal scroll bar is needed, and the grid lies whole on its page.
void ExpectColumnsInView(QTableView* g) {
  SCOPED_TRACE(S(g->objectName()));
  ASSERT_TRUE(g->isVisible());
  const QHeaderView* h = g->horizontalHeader();
  const int room = g->viewport()->width();
  for (int c = 0; c < g->model()->columnCount(); ++c) {
    const int left = h->sectionViewportPosition(c);
    EXPECT_GE(left, 0) << S(g->model()->headerData(c, Qt::Horizontal).toString());
    EXPECT_LE(left + h->sectionSize(c), room) << S(g->model()->headerData(c, Qt::Horizontal).toString());
  }
  EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0) << h->length() << " > " << room;
  EXPECT_TRUE(g->parentWidget()->rect().contains(g->geometry()))
      << g->geometry().right() << " beyond " << g->parentWidget()->width();
}

}  // namespace

// On a 1366x768 screen (and at 125 %), in both modes: the window lies within
// the screen, the race list shows every item whole, every grid column shows
// its texts whole (the hit labels of the pair and trio grids included), the
// 馬連 and 馬単 grids show all their columns side by side without scrolling
// sideways, and the note under the trifecta grid shows all its lines.
TEST(RaceViewWindow, WholeItemsTextsAndNotesOnALaptopScreen) {
  App();
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().width(),
            static_cast<int>(kScreenWidth / QGuiApplication::primaryScreen()->devicePixelRatio() + 0.5));
  for (bool results : {false, true}) {
    SCOPED_TRACE(results ? "results" : "prediction");
    Week week(results);
    Window win(week);
    const std::string shot = std::string("raceview-laptop") + (results ? "-results" : "") + ScaleSuffix();
    EXPECT_TRUE(free.contains(win.w->frameGeometry())) << win.w->frameGeometry().width() << "x"
                                                        << win.w->frameGeometry().height();
    // The race number and the race's key stay readable.
    ASSERT_GT(win.list->count(), 0);
    for (int i = 0; i < win.list->count(); ++i) {
      const QString item = win.list->item(i)->text();
      EXPECT_LE(win.list->fontMetrics().horizontalAdvance(item), win.list->viewport()->width()) << S(item);
      EXPECT_EQ(win.list->item(i)->toolTip(), item);
    }

    const int best = PickEveryRaceByKeyboard(win);
    win.list->setCurrentRow(best);
    if (results) {
      // A finished week: payouts and hit colours without the real-time fetch.
      EXPECT_GT(win.view->HaitouFills, 0);
      bool hit = false;
      for (int r = 1; r <= 516; ++r) hit = hit || win.view->UMATANGrid2.Back(r, 1) != rv::kDefaultColour;
      EXPECT_TRUE(hit);
    }
    for (const char* name : {"RACEDETAILGrid1", "RACEDETAILGrid2", "UMARENGrid1", "UMATANGrid2", "SANRENGrid3",
                             "SANTANGrid4", "HAITOGrid1"})
      ExpectWholeTexts(win.Grid(name));

    // The pair page shows both grids side by side with all their columns,
    // the 馬単 grid's odds in both orders beside a hit label such as
    // "　　正順　　05→10" included.
    win.tabs->setCurrentIndex(2);
    QApplication::processEvents();
    if (results) {
      // The screenshots show the hit label.
      QTableView* umatan = win.Grid("UMATANGrid2");
      const QModelIndexList labels = umatan->model()->match(umatan->model()->index(0, 0), Qt::DisplayRole,
                                                            QString::fromUtf8("順"), 1, Qt::MatchContains);
      ASSERT_FALSE(labels.isEmpty());
      umatan->scrollTo(labels.front(), QAbstractItemView::PositionAtCenter);
      QApplication::processEvents();
    }
    ExpectColumnsInView(win.Grid("UMARENGrid1"));
    ExpectColumnsInView(win.Grid("UMATANGrid2"));
    EXPECT_LE(win.Grid("UMARENGrid1")->geometry().right(), win.Grid("UMATANGrid2")->geometry().left());

    win.tabs->setCurrentIndex(4);
    QApplication::processEvents();
    auto* label3 = win.w->findChild<QLabel*>("Label3");
    ASSERT_NE(label3, nullptr);
    EXPECT_GE(label3->height(), label3->heightForWidth(label3->width()));
    EXPECT_LE(label3->geometry().bottom(), label3->parentWidget()->height());
    EXPECT_GT(win.Grid("SANTANGrid4")->height(), 150);
    for (int i = 0; i < 7; ++i) {
      win.tabs->setCurrentIndex(i);
      Save(win.w, shot + "-tab" + std::to_string(i) + ".png");
    }
    if (!results) continue;

    // A column the user narrows shows its whole text as a tooltip.
    QTableView* umatan = win.Grid("UMATANGrid2");
    win.tabs->setCurrentIndex(2);
    umatan->scrollToTop();
    QApplication::processEvents();
    umatan->setColumnWidth(0, 24);
    const QModelIndex first = umatan->model()->index(0, 0);
    const QString text = first.data().toString();
    ASSERT_FALSE(text.isEmpty());
    const QPoint at = umatan->visualRect(first).center();
    QHelpEvent help(QEvent::ToolTip, at, umatan->viewport()->mapToGlobal(at));
    QApplication::sendEvent(umatan->viewport(), &help);
    EXPECT_EQ(S(QToolTip::text()), S(text));
    QToolTip::hideText();
  }
}

// The keyboard on a fresh window: the first arrow key picks the first race,
// and the hidden "買い目" is no stop of the Tab key.
TEST(RaceViewWindow, KeyboardOnAFreshWindow) {
  App();
  Week week(false);
  Window win(week);
  win.w->activateWindow();
  QApplication::setActiveWindow(win.w);
  win.list->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  // The list made its first item current on focus, without picking it.
  ASSERT_EQ(win.list->currentRow(), 0);
  ASSERT_TRUE(win.list->selectedItems().isEmpty());
  for (int expected : {0, 1, 2}) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(win.list, &down);
    EXPECT_EQ(win.view->Selected(), expected);
    EXPECT_EQ(win.list->currentRow(), expected);
  }

  // The widgets the Tab key visits: enabled, visible, taking Tab focus.
  auto* command1 = win.w->findChild<QPushButton*>("Command1");
  ASSERT_NE(command1, nullptr);
  std::vector<std::string> stops;
  QWidget* w = win.w;
  do {
    w = w->nextInFocusChain();
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) stops.push_back(S(w->objectName()));
  } while (w != win.w);
  EXPECT_NE(std::find(stops.begin(), stops.end(), "List1"), stops.end());
  EXPECT_EQ(std::find(stops.begin(), stops.end(), "Command1"), stops.end());
}
