/*
 * Opens each viewer the way the desktop host does and checks the built Qt window against the form
 * model. The checks cover the 30-page selector, one table per factor with its note, the two
 * factor-12 charts and their value axis, the legend strip, the fit on a small screen, the opening
 * time on a full model, and the single message for a missing model. Every test writes a model into
 * a temporary data directory, mostly the sample model. It then calls OpenFactorViewer on a
 * RecordingHost and builds the window from the recorded form with CreateForm; screenshots go under
 * the build directory.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/testing/testscreen.h"
#include "common/testing/testsupport.h"
#include "common/ui/formregistry.h"
#include "common/ui/windowsetup.h"
#include "modelview/factorviewer.h"
#include "sample/samplemodel.h"

namespace m8::mv {
namespace {

// Each test calls this first so that a QApplication exists before any widget is made.
QApplication& App() { return test::ScreenApp(); }

std::string S(const QString& q) { return q.toStdString(); }

// What the menu's button does, with the window the desktop host would make.
std::unique_ptr<QWidget> OpenViewer(Surface s, test::RecordingHost& host, double& ms) {
  // The time covers reading the model, building the window and the first event pass, which is what
  // a user waits for after pressing the button.
  const auto start = std::chrono::steady_clock::now();
  OpenFactorViewer(host, s);
  // No recorded form means the model could not be read; the host then holds the message and the
  // caller gets null.
  if (host.forms.empty()) return nullptr;
  std::unique_ptr<QWidget> w(m8::ui::CreateForm(host.forms.back(), host));
  if (!w) return nullptr;
  // As the desktop host opens it.
  m8::ui::PrepareControls(w.get());
  m8::ui::FitToCaption(w.get());
  w->show();
  QApplication::processEvents();
  ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return w;
}

QString Name(const std::string& utf8) { return QString::fromStdString(utf8); }

TEST(ModelViewWindow, EachProfileOpensOnTheSampleModel) {
  App();
  test::TempDataDir dir;
  ASSERT_TRUE(ex::WriteSampleModel(dir.Path()));

  const struct {
    Surface s;
    const char* png;
    const char* title;
    const char* openCaption;
    int openAgePage;
  } cases[] = {
      {Surface::Turf, "factor-turf.png", "芝予想因子 Ver.2020.7.21  201901-202503", "F12 馬齢（月齢）", 0},
      {Surface::Dirt, "factor-dirt.png", "ダート予想因子　Ver.2020.7.21 201901-202503", "F2 場所TC距離回次", 2},
      {Surface::Hurdle, "factor-hurdle.png", "障害予想因子　Ver.2020.7.21 201901-202503", "F2 場所距離TC", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.png);
    const FactorViewerProfile& p = ViewerProfile(c.s);
    test::RecordingHost host;
    double ms = 0;
    auto w = OpenViewer(c.s, host, ms);
    ASSERT_TRUE(w) << (host.messages.empty() ? "" : host.messages[0]);
    std::printf("%s opens in %.1f ms\n", p.formName, ms);
    // The aim is half a second on an idle machine; the bound only catches a
    // viewer that builds its grids cell by cell, and leaves room for a
    // machine busy with other tests.
    EXPECT_LT(ms, 5000.0);
    EXPECT_EQ(S(w->windowTitle()), c.title);
    EXPECT_EQ(S(w->objectName()), p.formName);
    auto set = std::dynamic_pointer_cast<FactorViewerForm>(host.forms.back())->Set();

    // The selector shows all 30 pages; the one the viewer opens on is checked.
    auto* pages = w->findChild<QStackedWidget*>("SSTab1Pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->count(), 30);
    // The stack counts from 0, while openPage counts from 1.
    EXPECT_EQ(pages->currentIndex(), p.openPage - 1);
    for (int k = 1; k <= kFactorPages; ++k) {
      auto* b = w->findChild<QAbstractButton*>(QStringLiteral("SSTab1Tab%1").arg(k));
      ASSERT_NE(b, nullptr) << k;
      EXPECT_TRUE(b->isVisible()) << k;
      EXPECT_EQ(S(b->text()), FactorPageOf(c.s, k).caption);
      EXPECT_EQ(b->isChecked(), k == p.openPage) << k;

      // One grid per factor over the model's rows, with its note.
      const FactorPage page = FactorPageOf(c.s, k);
      auto* grid = w->findChild<QTableView*>(Name(page.gridName));
      ASSERT_NE(grid, nullptr) << page.gridName;
      // The Qt model has no heading row, because the headings become header data. So the row count
      // is TotalData itself, and row last is category last + 1.
      EXPECT_EQ(grid->model()->rowCount(), set->TotalData(k)) << k;
      EXPECT_EQ(grid->model()->columnCount(), page.columns) << k;
      EXPECT_EQ(S(grid->model()->headerData(5, Qt::Horizontal).toString()), "参照番地");
      if (set->TotalData(k) > 0) {
        const int last = set->TotalData(k) - 1;
        EXPECT_EQ(S(grid->model()->index(last, 5).data().toString()), std::to_string(set->TotalData(k)));
        EXPECT_EQ(S(grid->model()->index(last, 3).data().toString()), WeightText(set->SohaWeight(k, last + 1)));
      }
      if (k == 2) {
        // 1200 twips at 15 a pixel: (1200 + 7) / 15 = 80.
        EXPECT_EQ(grid->columnWidth(0), 80);
      }
      // Factor 12's page keeps its note in the box the age profile names; every other page uses
      // NoteK.
      const QString noteName = k == kFactorAgeInMonths ? QString(p.age.noteBox) : QStringLiteral("Note%1").arg(k);
      auto* note = w->findChild<QPlainTextEdit*>(noteName);
      ASSERT_NE(note, nullptr) << k;
      EXPECT_EQ(S(note->toPlainText()), FactorNoteText(page.note)) << k;
    }
    auto* open = w->findChild<QAbstractButton*>(QStringLiteral("SSTab1Tab%1").arg(p.openPage));
    EXPECT_EQ(S(open->text()), c.openCaption);

    // The factor-12 page: charts, grid, opening page of the nested strip.
    auto* strip = w->findChild<QTabWidget*>(p.age.strip);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->count(), 3);
    EXPECT_EQ(strip->currentIndex(), c.openAgePage);
    EXPECT_EQ(S(strip->tabText(2)), p.age.pageCaptions[2]);
    for (int female = 0; female < 2; ++female) {
      auto* view = w->findChild<QChartView*>(p.age.chartNames[female]);
      ASSERT_NE(view, nullptr);
      // The expected chart comes from AgeChartOf on the same set, so the window must draw the form
      // model's values as they are; only the last point of each series is compared.
      const AgeChart want = AgeChartOf(p, *set, female != 0);
      const auto series = view->chart()->series();
      ASSERT_EQ(series.size(), 3);
      for (int s = 0; s < 3; ++s) {
        auto* line = qobject_cast<QLineSeries*>(series[s]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(S(line->name()), want.seriesNames[s]);
        ASSERT_EQ(line->count(), p.age.points);
        EXPECT_EQ(line->at(p.age.points - 1).y(), want.values[s].back());
      }
      auto axes = view->chart()->axes(Qt::Vertical);
      ASSERT_EQ(axes.size(), 1);
      auto* y = qobject_cast<QValueAxis*>(axes[0]);
      ASSERT_NE(y, nullptr);
      EXPECT_EQ(y->min(), -2.5);
      EXPECT_EQ(y->max(), 2.5);
      // Ten major divisions from -2.5 to 2.5 give 11 ticks, one every 0.5.
      EXPECT_EQ(y->tickCount(), 11);
    }

    // The legend strip's coloured cells.
    auto* legend = w->findChild<QTableView*>(p.legend.name);
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->model()->rowCount(), p.legend.rows);
    EXPECT_EQ(S(legend->model()->index(0, 3).data().toString()), p.legend.texts[3]);
    // The first three legend cells carry red, green and blue backgrounds taken from their palette
    // indices.
    EXPECT_EQ(legend->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(legend->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    EXPECT_EQ(legend->model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 255));
    // The window may widen a legend column to fit its text, but never below its designed width in
    // twips.
    for (int col = 0; col < 4; ++col) EXPECT_GE(legend->columnWidth(col), TwipsToPixels(p.legend.widths[col]));

    const std::filesystem::path shots = std::filesystem::path(M8_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    std::string png = c.png;
    // The screen suffix goes in before the four-character .png extension, so shots taken on
    // different screen setups keep separate files.
    png.insert(png.size() - 4, test::ScreenSuffix());
    EXPECT_TRUE(w->grab().save(QString::fromStdString((shots / png).string()), "PNG"));

    // Every page is one click away.
    w->findChild<QAbstractButton*>("SSTab1Tab30")->click();
    EXPECT_EQ(pages->currentIndex(), 29);
    w->findChild<QAbstractButton*>("SSTab1Tab1")->click();
    EXPECT_EQ(pages->currentIndex(), 0);
  }
}

// On a 1366x768 screen (and at 125 %) every viewer lies within the screen,
// and every grid of every page and the legend strip show their texts and
// headings whole.
TEST(ModelViewWindow, EveryViewerFitsTheScreenAndCutsNoText) {
  App();
  test::TempDataDir dir;
  ASSERT_TRUE(ex::WriteSampleModel(dir.Path()));
  for (Surface s : {Surface::Turf, Surface::Dirt, Surface::Hurdle}) {
    const FactorViewerProfile& p = ViewerProfile(s);
    SCOPED_TRACE(p.formName);
    test::RecordingHost host;
    double ms = 0;
    auto w = OpenViewer(s, host, ms);
    ASSERT_TRUE(w);
    EXPECT_TRUE(test::WithinScreen(w.get()));
    auto* legend = w->findChild<QTableView*>(p.legend.name);
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_TRUE(test::TextsFit(legend));
    auto* pages = w->findChild<QStackedWidget*>("SSTab1Pages");
    ASSERT_NE(pages, nullptr);
    for (int k = 1; k <= kFactorPages; ++k) {
      // Each page is made current before its check, so its grid is laid out and visible when
      // TextsFit measures it.
      w->findChild<QAbstractButton*>(QStringLiteral("SSTab1Tab%1").arg(k))->click();
      QApplication::processEvents();
      const auto grids = pages->currentWidget()->findChildren<QTableView*>();
      // Exactly one table per page: even the factor-12 page, with its charts in the nested strip,
      // holds only its age grid.
      EXPECT_EQ(grids.size(), 1) << k;
      for (auto* g : grids) {
        EXPECT_FALSE(g->horizontalHeader()->isHidden()) << k;
        // Column 0 must stay user-resizable rather than stretched or fixed.
        EXPECT_EQ(g->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive) << k;
        EXPECT_TRUE(test::TextsFit(g)) << k;
      }
    }
    // The designed width of column 0 of the factor-2 grid stays where the
    // texts need no more.
    auto* f2 = w->findChild<QTableView*>(Name(FactorPageOf(s, 2).gridName));
    ASSERT_NE(f2, nullptr);
    // Fitting the texts may widen column 0 of the factor-2 grid, but must not shrink it below 80
    // pixels.
    EXPECT_GE(f2->columnWidth(0), TwipsToPixels(1200));
    // Returning to the opening page makes the fit screenshot show what the user first sees.
    w->findChild<QAbstractButton*>(QStringLiteral("SSTab1Tab%1").arg(p.openPage))->click();
    QApplication::processEvents();
    const std::filesystem::path shots = std::filesystem::path(M8_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    const std::string png = std::string("factor-fit-") + p.formName + test::ScreenSuffix() + ".png";
    EXPECT_TRUE(w->grab().save(QString::fromStdString((shots / png).string()), "PNG"));
  }
}

// Every factor at 6000 categories: the grids read the rows they draw, so the
// viewer still opens at once.
TEST(ModelViewWindow, AFullModelOpensQuickly) {
  App();
  test::TempDataDir dir;
  const auto f = ex::FactorWeightFileNames(DataFile("OPTION1N"), Surface::Turf);
  std::filesystem::create_directories(DataFile("OPTION1N"));
  std::string total, cats, counts, weights;
  // Thirty factors of 6000 categories each gives 180000 lines in every per-category file; here
  // totalData holds one number per line.
  for (int i = 1; i <= kFactorPages; ++i) {
    total += "6000\r\n";
    for (int j = 1; j <= 6000; ++j) {
      cats += "\"" + std::to_string(j) + "\"\r\n";
      counts += std::to_string(j) + "\r\n";
      // Category j of each factor weighs -0.j, so category 6000 reads -0.6000, that is -0.6.
      weights += "-0." + std::to_string(j) + "\r\n";
    }
  }
  for (const auto& [path, bytes] : {std::pair{f.totalData, total}, {f.itemCategory, cats},
                                    {f.itemCategoryCount, counts}, {f.agariWeight, weights},
                                    {f.paceWeight, weights}, {f.sohaWeight, weights}})
    ASSERT_TRUE(WriteFileBytes(path, bytes));

  test::RecordingHost host;
  double ms = 0;
  auto w = OpenViewer(Surface::Turf, host, ms);
  ASSERT_TRUE(w);
  std::printf("FactorTURFQW with 30 x 6000 categories opens in %.1f ms\n", ms);
  // The bound is loose: it only fails if the grids do work per category instead of per drawn row.
  EXPECT_LT(ms, 10000.0);
  auto* grid = w->findChild<QTableView*>("KijunSpeedFG");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->model()->rowCount(), 6000);
  // Row 5999 is category 6000, the last one of factor 2, whose turf grid is KijunSpeedFG; column 1
  // holds its agari weight.
  EXPECT_EQ(S(grid->model()->index(5999, 1).data().toString()), WeightText(-0.6f));
}

TEST(ModelViewWindow, AMissingModelOpensNoWindow) {
  App();
  test::TempDataDir dir;
  test::RecordingHost host;
  double ms = 0;
  // The data directory is empty, so no form is recorded and OpenViewer returns null before
  // building any window.
  EXPECT_EQ(OpenViewer(Surface::Hurdle, host, ms), nullptr);
  ASSERT_EQ(host.messages.size(), 1u);
  // The single message must name a file of the hurdle model.
  EXPECT_NE(host.messages[0].find("QA1ShogTotalData201901N2025.dat"), std::string::npos) << host.messages[0];
}

}  // namespace
}  // namespace m8::mv
