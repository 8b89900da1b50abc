// Window tests on a screen of a known size. PrepareTestScreen, called before
// the QApplication is made, gives the offscreen platform one 1366x768 screen;
// with M8_TEST_SCALE set (say to 1.25, as the second registration of a window
// test does) the screen is scaled as by the desktop's display scaling, which
// leaves 1093x614 for the windows. The checks tell where a window leaves
// its screen or a list or grid cuts a text.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace m8::test {

inline void PrepareTestScreen() {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(M8_BINARY_DIR) / "testscreen-1366x768.json";
  // Written whole and renamed, as tests of several processes share it.
  const fs::path part = file.string() + "." + std::to_string(getpid());
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << R"({"screens":[{"name":"M8Test","x":0,"y":0,"width":1366,"height":768,)"
        << R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})";
  }
  fs::rename(part, file);
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(file.string()));
  if (const char* scale = std::getenv("M8_TEST_SCALE")) qputenv("QT_SCALE_FACTOR", scale);
}

// The test program's one application on the test screen, made at the first
// call.
inline QApplication& ScreenApp() {
  static int argc = 1;
  static char name[] = "m8_window_tests";
  static char* argv[] = {name, nullptr};
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  PrepareTestScreen();
  return *new QApplication(argc, argv);
}

// "" on the plain screen, "_125" on the scaled one: screenshots of both runs
// are kept side by side.
inline std::string ScreenSuffix() {
  const char* scale = std::getenv("M8_TEST_SCALE");
  if (!scale || !*scale) return "";
  return "_" + std::to_string(static_cast<int>(std::atof(scale) * 100 + 0.5));
}

inline std::string Text(const QRect& r) {
  std::ostringstream s;
  s << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
  return s.str();
}

// The window (with its frame) lies within its screen's available geometry.
inline ::testing::AssertionResult WithinScreen(const QWidget* w) {
  const QScreen* screen = w->screen();
  if (!screen) return ::testing::AssertionFailure() << "no screen";
  const QRect free = screen->availableGeometry();
  if (free.contains(w->frameGeometry())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << w->objectName().toStdString() << " at " << Text(w->frameGeometry())
                                       << " leaves the screen's " << Text(free);
}

// The width a cell keeps for its text: the column less the style's margins
// and the grid line.
inline int TextRoom(const QAbstractItemView* v, int columnWidth) {
  const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
  return columnWidth - 2 * margin - 1;
}

// Every text of a shown row of the grid, and every heading, is as wide as
// its column at most.
inline ::testing::AssertionResult TextsFit(const QTableView* v) {
  const QAbstractItemModel* m = v->model();
  const QFontMetrics fm = v->fontMetrics();
  int cut = 0;
  std::ostringstream what;
  for (int c = 0; c < m->columnCount(); ++c) {
    if (v->isColumnHidden(c)) continue;
    const int room = TextRoom(v, v->columnWidth(c));
    if (!v->horizontalHeader()->isHidden()) {
      const QString h = m->headerData(c, Qt::Horizontal).toString();
      const int margin = v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, v->horizontalHeader());
      if (v->horizontalHeader()->fontMetrics().horizontalAdvance(h) + 2 * margin > v->columnWidth(c)) {
        if (cut++ < 5) what << " heading " << c << " \"" << h.toStdString() << "\"";
      }
    }
    for (int r = 0; r < m->rowCount(); ++r) {
      if (v->isRowHidden(r)) continue;
      const QString t = m->index(r, c).data().toString();
      if (!t.isEmpty() && fm.horizontalAdvance(t) > room) {
        if (cut++ < 5)
          what << " (" << r << "," << c << ") \"" << t.toStdString() << "\" " << fm.horizontalAdvance(t) << ">" << room;
      }
    }
  }
  if (cut == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << v->objectName().toStdString() << ": " << cut << " texts cut:" << what.str();
}

// The widest item of the list fits its visible width.
inline ::testing::AssertionResult ItemsFit(const QListWidget* list) {
  const int room = TextRoom(list, list->viewport()->width()) + 1;
  for (int i = 0; i < list->count(); ++i) {
    const QString t = list->item(i)->text();
    if (list->fontMetrics().horizontalAdvance(t) > room)
      return ::testing::AssertionFailure() << list->objectName().toStdString() << " cuts \"" << t.toStdString()
                                           << "\" (" << list->fontMetrics().horizontalAdvance(t) << ">" << room << ")";
  }
  return ::testing::AssertionSuccess();
}

// Every tab of the bar is shown in full, none behind the scroll arrows.
inline ::testing::AssertionResult AllTabsShown(const QTabBar* bar) {
  for (int i = 0; i < bar->count(); ++i)
    if (!bar->rect().contains(bar->tabRect(i)))
      return ::testing::AssertionFailure() << "tab \"" << bar->tabText(i).toStdString() << "\" at "
                                           << Text(bar->tabRect(i)) << " outside the bar " << Text(bar->rect());
  return ::testing::AssertionSuccess();
}

}  // namespace m8::test
