/*
 * Qt tests that build the history windows from their form models over a temporary data folder
 * holding two stored days. They check widget names, cell texts and colours, and that pages are
 * only created when their tab is picked. They also check that windows fit a small screen, cut no
 * text and raise tooltips only for cut cells. Each view's screenshot is saved under the build
 * directory.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <filesystem>

#include "common/fixed.h"
#include "common/testing/testscreen.h"
#include "common/testing/testsupport.h"
#include "common/ui/formregistry.h"
#include "common/ui/windowsetup.h"
#include "extended/kakudai.h"
#include "history/kakoseiseki.h"
#include "history/kakoso.h"
#include "history/tekichulist.h"
#include "history/tests/fixtures.h"

using namespace m8;
using namespace m8::hist;
using namespace m8::hist::test;

namespace {

QApplication& App() { return m8::test::ScreenApp(); }

// The screen suffix keeps shots taken under different screen settings from overwriting one
// another. A failed save is reported as a test failure without ending the test.
void Shot(QWidget* w, const char* name) {
  const std::filesystem::path shots = std::filesystem::path(M8_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  const auto png = shots / (std::string(name) + m8::test::ScreenSuffix() + ".png");
  EXPECT_TRUE(w->grab().save(QString::fromStdString(png.string()), "PNG"));
}

// A stored day with its summary, rates, second-set files and report.
void StoredDay(const m8::test::TempDataDir& dir, const std::string& key, int races) {
  const std::string y = key.substr(0, 4), m = key.substr(4, 2), d = key.substr(6, 2);
  std::string t = HeaderLine(y, m, d, 2, "新潟", 4);
  t += Line({"R番号", "馬連", "馬単", "3連複", "3連単", "ワイド1", "ワイド2", "ワイド3"});
  std::string lup;
  std::string pc = HeaderLine(y, m, d, 2, "新潟", 4);
  pc += Line({" R番号", "単勝1", "複勝1", "単勝2", "複勝2", "馬連F", "馬連B", "馬単F", "  3連複B", "  3連単12",
              "  3連単23", "  3連単13"});
  for (int r = 1; r <= races; ++r) {
    const std::string two = (r < 10 ? "0" : "") + std::to_string(r);
    t += Line({two + "R 的中", r % 3 ? "本線" : "          ", "準本線11点目裏", "", "伏兵120点目", "", "", ""});
    t += Line({"    当目", " 1- 2", " 2→ 1", "", " 1→ 2→ 3", "", "", ""});
    t += Line({"    配当", "560", "1230", "", "45600", "", "", ""});
    t += Line({"    予人", r % 3 ? "3 2" : "", "15 4", "", std::to_string(80 + r) + " 40", "", "", ""});
    pc += Line({two + "R点数  ", "1", "1", "1", "1", "6", "6", "12", "7", "42", "42", "42"});
    pc += Line({"  的中目", r % 2 ? " 5" : "", " 5", "", "", "", "", "", "", "", "", ""});
    pc += Line({"  配当", r % 2 ? "350" : "", r == 3 ? "1234560" : "140", "", "", "", "", "", "", "", "", ""});
    lup += RcLine(r, "1600", "テスト特別") + RrLine();
    // Because 7 shares no factor with 16, (h * 7) % 16 + 1 visits every horse number once. For
    // example, h = 1 gives horse 8, which the race grid tests later expect in row 1.
    for (int h = 1; h <= 16; ++h) lup += HsLine(h, (h * 7) % 16 + 1, h, "1.34.56", (h + 2) % 16 + 1, h % 16);
    // Every race pays 45600 on its 3連単 AT line, so each race adds one long shot: 22 over both
    // days.
    lup += Q1Line() + AtLine(1, 1, "本線3点目 的中", " 1- 2", "560") +
           AtLine(2, 7, "伏兵" + std::to_string(80 + r) + "点目 第1順的中", " 1→ 2→ 3", "45600");
    // These KK lines follow the 馬連 AT line of the same race, so the long-shot scan writes all
    // three payout lines.
    lup += KkLine(1, " 1", "300") + KkLine(2, " 1", "120") + KkLine(3, "1-2", "800");
  }
  Write(dir / "TEKICHU" / (key + "tekichu.txt"), t);
  Write(dir / "TEKICHU" / (key + "tekichuPC.txt"), pc);
  Write(dir / "TEKICHU" / (key + "lupRCM.txt"), lup);
  std::string k = HeaderLine(y, m, d, 2, "新潟", 4);
  k += Line({"　　", "回収率", "％", "　　", "的中率", "％", "　　"});
  k += Line({"券種", "本線", "準本線", "伏兵", "本線", "準本線", "伏兵"});
  for (const char* kind : {"馬連", "馬単表", "馬単裏", "３連複", "３連単", "ワイド"})
    k += Line({kind, "150.5", "80", "0", "33.3", "8.3", "0"});
  Write(dir / "TEKICHU" / (key + "kaiteki.txt"), k);
  std::string kp = HeaderLine(y, m, d, 2, "新潟", 4);
  kp += Line({"券種", "単勝1", "複勝1", "単勝2", "複勝2", "馬連F", "馬連B", "馬単F", "  3連複B", "  3連単12",
              "  3連単23", "  3連単13"});
  for (const char* label : {"予想R数", "的中R数", "的中率", "購入点数", "回収金額", "回収率"})
    kp += Line({label, "12", "6", "50", "12", "1234560", "1765.3", "0", "0", "0", "0", "0"});
  Write(dir / "TEKICHU" / (key + "kaitekiPC.txt"), kp);
}

// The code table maps venue "04" under table "2001", which the long-shot scan uses for the venue
// label. The two stored days have 12 and 10 races.
void Data(const m8::test::TempDataDir& dir) {
  std::filesystem::create_directories(dir / "SOKUDO");
  Write(dir / "JRACODE/CodeTable.csv", Line({"2001", "04", "N", "N", "新潟", "", "", ""}) +
                                           Line({"2002", "1", "S", "S", "土曜", "", "", ""}));
  StoredDay(dir, "20240804040204", 12);
  StoredDay(dir, "20240803040203", 10);
}

QTableView* GridView(QWidget* w, const char* name) {
  auto* g = w->findChild<QTableView*>(name);
  EXPECT_NE(g, nullptr) << name;
  return g;
}

// The window as the desktop host opens it: keyboard set-up, wide enough for
// its caption, shown.
std::unique_ptr<QWidget> Open(const std::shared_ptr<FormModel>& form, m8::test::RecordingHost& host) {
  std::unique_ptr<QWidget> w(m8::ui::CreateForm(form, host));
  if (!w) return w;
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  m8::ui::PrepareControls(w.get());
  m8::ui::FitToCaption(w.get());
  w->show();
  QApplication::processEvents();
  return w;
}

// Every grid under `page` shows its texts whole.
void ExpectGridsFit(QWidget* page) {
  for (auto* g : page->findChildren<QTableView*>()) EXPECT_TRUE(m8::test::TextsFit(g));
}

}  // namespace

// The window opens on outer tab 3 and race tab 11, so only that page's two grids exist at first.
TEST(HistoryWindow, PastResultsViewShowsAPickedDay) {
  App();
  m8::test::TempDataDir dir;
  Data(dir);
  m8::test::RecordingHost host;
  auto form = std::make_shared<KakoSeisekiForm>();
  form->Load(host);
  std::unique_ptr<QWidget> w(m8::ui::CreateForm(form, host));
  ASSERT_TRUE(w);
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->show();
  auto* tabs = w->findChild<QTabWidget*>("SSTab1");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->currentIndex(), 3);
  EXPECT_EQ(w->findChild<QTabWidget*>("SSTab2")->currentIndex(), 11);
  auto* list = w->findChild<QListWidget*>("List1");
  ASSERT_EQ(list->count(), 2);
  // The window opens with the controls of its current page only; the others
  // are made when their tab is picked.
  EXPECT_EQ(w->findChildren<QTableView*>().size(), 2);
  emit list->itemClicked(list->item(0));
  QApplication::processEvents();
  Shot(w.get(), "history_kakoseiseki_tanfuku");

  // A page made after the day was picked shows that day.
  tabs->setCurrentIndex(0);
  QApplication::processEvents();
  auto* kakoSei = GridView(w.get(), "KakoSeiFG");
  ASSERT_NE(kakoSei, nullptr);
  // Race 1 has point 3 on its 馬連 hit, which is in the yellow tier, so the cell's background is
  // pure yellow.
  const QModelIndex hit = kakoSei->model()->index(2, 1);
  EXPECT_EQ(kakoSei->model()->data(hit).toString().toStdString(), "本線");
  EXPECT_EQ(kakoSei->model()->data(hit, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
  Shot(w.get(), "history_kakoseiseki_summary");
  tabs->setCurrentIndex(1);
  QApplication::processEvents();
  Shot(w.get(), "history_kakoseiseki_rates");
  tabs->setCurrentIndex(2);
  w->findChild<QTabWidget*>("SSTab2")->setCurrentIndex(0);
  QApplication::processEvents();
  Shot(w.get(), "history_kakoseiseki_race");
}

TEST(HistoryWindow, LongShotListAndPastRuns) {
  App();
  m8::test::TempDataDir dir;
  Data(dir);
  m8::test::RecordingHost host;
  auto list = std::make_shared<TekichuListForm>();
  list->Load(host);
  std::unique_ptr<QWidget> w(m8::ui::CreateForm(list, host));
  ASSERT_TRUE(w);
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->show();
  QApplication::processEvents();
  auto* g = GridView(w.get(), "tekichuFG");
  // The model always reports the full 5000 rows. Row 1 starts with the year label followed by the
  // running count 1.
  EXPECT_EQ(g->model()->rowCount(), 5000);
  EXPECT_EQ(g->model()->data(g->model()->index(1, 0)).toString().toStdString(), " 2024年 1");
  Shot(w.get(), "history_tekichulist");

  // A horse of three runs.
  std::string file;
  for (int k = 0; k < 3; ++k) {
    std::string r = ex::NewKakudaiRecord();
    ex::Put(r, ex::kk::Year, "202" + std::to_string(2 + k));
    ex::Put(r, ex::kk::MonthDay, "0804");
    ex::Put(r, ex::kk::JyoCD, "04");
    ex::Put(r, ex::kk::YoubiCD, "1");
    ex::Put(r, ex::kk::Bamei, Sj("テストホース"));
    // A little-endian float written at offset 95 of each record, differing by 1 per run.
    PutFloatLE(r, ex::kk::FloatOffset(95), 60.123456f + k);
    file += r;
  }
  Write(dir / "UMAGOTOEXTHISWEEKN/2019105123EX.dat", file);
  auto runs = std::make_shared<KakosoForm>();
  runs->Load(Sj("テストホース") + "2019105123EX.dat");
  std::unique_ptr<QWidget> k(m8::ui::CreateForm(runs, host));
  ASSERT_TRUE(k);
  k->setAttribute(Qt::WA_DeleteOnClose, false);
  k->show();
  QApplication::processEvents();
  auto* ex1 = GridView(k.get(), "EXFG1");
  // With three records the grid has 4 columns; the test below has 13 columns for 12 records.
  EXPECT_EQ(ex1->model()->columnCount(), 4);
  // Trimmed, because the stored name is padded with blanks.
  EXPECT_EQ(ex1->model()->data(ex1->model()->index(7, 1)).toString().trimmed().toStdString(), "テストホース");
  Shot(k.get(), "history_kakoso");
}

// The past results view on a 1366x768 screen (and at 125 %): the window lies
// within the screen, its day list and every grid of every tab show their
// texts whole under their headings, and the twelve race tabs all show.
TEST(HistoryWindow, PastResultsViewFitsTheScreenAndCutsNoText) {
  App();
  m8::test::TempDataDir dir;
  Data(dir);
  m8::test::RecordingHost host;
  auto form = std::make_shared<KakoSeisekiForm>();
  form->Load(host);
  auto w = Open(form, host);
  ASSERT_TRUE(w);
  EXPECT_TRUE(m8::test::WithinScreen(w.get()));
  auto* list = w->findChild<QListWidget*>("List1");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(m8::test::ItemsFit(list));
  emit list->itemClicked(list->item(0));
  QApplication::processEvents();

  auto* tabs = w->findChild<QTabWidget*>("SSTab1");
  auto* races = w->findChild<QTabWidget*>("SSTab2");
  ASSERT_NE(races, nullptr);
  const struct {
    int outer;
    int race;  // -1: not the race tabs
    const char* shot;
  } pages[] = {
      {0, -1, "history_fit_summary"},  {1, -1, "history_fit_rates"},    {2, 0, "history_fit_race1"},
      {2, 11, "history_fit_race12"},   {3, -1, "history_fit_tanfuku"},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.shot);
    tabs->setCurrentIndex(p.outer);
    if (p.race >= 0) races->setCurrentIndex(p.race);
    QApplication::processEvents();
    Shot(w.get(), p.shot);
    QWidget* page = p.race >= 0 ? races->currentWidget() : tabs->currentWidget();
    ExpectGridsFit(page);
    if (p.race >= 0) {
      EXPECT_TRUE(m8::test::AllTabsShown(races->tabBar()));
    }
    // The small grids show every row without scrolling.
    for (auto* g : page->findChildren<QTableView*>()) {
      // Only these three small grids must avoid a vertical scrollbar; the larger grids may scroll.
      if (g->objectName() == "TKFG" || g->objectName() == "TFTekiKaiFG" || g->objectName() == "TekiKaiFG") {
        EXPECT_FALSE(g->verticalScrollBar()->isVisible()) << g->objectName().toStdString();
      }
    }
  }

  // The race grid's headings stand in its header, whose columns the user
  // can widen; the runners follow under it.
  auto* race = races->widget(0)->findChild<QTableView*>("RACEFG");
  ASSERT_NE(race, nullptr);
  EXPECT_FALSE(race->horizontalHeader()->isHidden());
  EXPECT_EQ(race->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
  // Row 0 holds the headings that the header already shows, so it is hidden and the runners start
  // at row 1.
  EXPECT_TRUE(race->isRowHidden(0));
  EXPECT_FALSE(race->isRowHidden(1));
  const char* headings[] = {"枠・馬番", "予想順位", "単勝人気", "入線順位", "性別",    "馬齢",     "馬名",
                            "ハンデKg", "騎手名",   "調教師名", "推定タイム", "実タイム", "推定上3F", "実上3F"};
  for (int c = 0; c < 14; ++c)
    EXPECT_EQ(race->model()->headerData(c, Qt::Horizontal).toString().toStdString(), headings[c]) << c;
  // Horse 8 runs at predicted position 1, as the StoredDay permutation gives.
  EXPECT_EQ(race->model()->index(1, 0).data().toString().toStdString(), "3  08");
}

// A text that a column still cuts (the user narrowed it) shows whole in the
// cell's tooltip; a text shown whole gets none.
TEST(HistoryWindow, ACutCellShowsItsWholeTextAsTooltip) {
  App();
  m8::test::TempDataDir dir;
  Data(dir);
  m8::test::RecordingHost host;
  auto form = std::make_shared<KakoSeisekiForm>();
  form->Load(host);
  auto w = Open(form, host);
  ASSERT_TRUE(w);
  auto* list = w->findChild<QListWidget*>("List1");
  emit list->itemClicked(list->item(0));
  w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(0);
  QApplication::processEvents();
  auto* g = GridView(w.get(), "KakoSeiFG");
  const QModelIndex hit = g->model()->index(2, 2);
  ASSERT_EQ(hit.data().toString().toStdString(), "準本線11点目裏");
  // Hides any tooltip and waits up to 3 seconds for it to fade, so a stale tip cannot be read. It
  // then sends a tooltip help event at the cell's centre and returns the text shown, or an empty
  // string.
  auto tipAt = [g](const QModelIndex& index) {
    QToolTip::hideText();
    // The tip fades out on a timer.
    QElapsedTimer t;
    t.start();
    while (QToolTip::isVisible() && t.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    const QPoint at = g->visualRect(index).center();
    QHelpEvent e(QEvent::ToolTip, at, g->viewport()->mapToGlobal(at));
    QApplication::sendEvent(g->viewport(), &e);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };
  EXPECT_EQ(tipAt(hit), "");
  // Thirty pixels cannot hold the text, so the cut cell now shows its whole text as a tooltip; the
  // column 0 cell still gets none.
  g->setColumnWidth(2, 30);
  QApplication::processEvents();
  EXPECT_EQ(tipAt(hit), "準本線11点目裏");
  EXPECT_EQ(tipAt(g->model()->index(2, 0)), "");
  QToolTip::hideText();
}

// The long-shot list and the past-runs view on the same screens.
TEST(HistoryWindow, LongShotListAndPastRunsFitTheScreen) {
  App();
  m8::test::TempDataDir dir;
  Data(dir);
  m8::test::RecordingHost host;
  auto list = std::make_shared<TekichuListForm>();
  list->Load(host);
  auto w = Open(list, host);
  ASSERT_TRUE(w);
  EXPECT_TRUE(m8::test::WithinScreen(w.get()));
  auto* g = GridView(w.get(), "tekichuFG");
  EXPECT_TRUE(m8::test::TextsFit(g));
  EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "年  本数");
  auto* label = w->findChild<QLabel*>("Label1");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  Shot(w.get(), "history_fit_tekichulist");

  std::string file;
  // Twelve records with one year each widen the past-runs grid to 13 columns for the fit check.
  for (int k = 0; k < 12; ++k) {
    std::string r = ex::NewKakudaiRecord();
    ex::Put(r, ex::kk::Year, std::to_string(2014 + k));
    ex::Put(r, ex::kk::MonthDay, "0804");
    ex::Put(r, ex::kk::JyoCD, "04");
    ex::Put(r, ex::kk::Bamei, Sj("テストホースノナマエ"));
    file += r;
  }
  Write(dir / "UMAGOTOEXTHISWEEKN/2019105123EX.dat", file);
  auto runs = std::make_shared<KakosoForm>();
  runs->Load(Sj("テストホースノナマエ") + "2019105123EX.dat");
  auto k = Open(runs, host);
  ASSERT_TRUE(k);
  EXPECT_TRUE(m8::test::WithinScreen(k.get()));
  auto* ex1 = GridView(k.get(), "EXFG1");
  EXPECT_EQ(ex1->model()->columnCount(), 13);
  // The stored name is padded with blanks, which a cell would count.
  EXPECT_EQ(ex1->model()->index(7, 1).data().toString().toStdString(), "テストホースノナマエ");
  EXPECT_TRUE(m8::test::TextsFit(ex1));
  Shot(k.get(), "history_fit_kakoso");
}
