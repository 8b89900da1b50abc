#include "common/ui/windowsetup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>

#include "common/testing/testscreen.h"

namespace {

QApplication& App() { return m8::test::ScreenApp(); }

void HideToolTip() {
  QToolTip::hideText();
  // The tip fades out on a timer.
  QElapsedTimer t;
  t.start();
  while (QToolTip::isVisible() && t.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// A window opens within the screen whatever its content asks for; what
// does not fit scrolls, what fits opens at its natural size.
TEST(WindowSetup, AWindowFitsTheScreenAndScrollsWhatDoesNot) {
  App();
  const QRect area = m8::ui::AvailableClientArea(nullptr);
  ASSERT_FALSE(area.isEmpty());
  const struct {
    const char* what;
    QSize natural;
    QSize minimum;  // of the content
    bool scrollsAcross, scrollsDown;
  } cases[] = {
      {"small", {600, 400}, {300, 200}, false, false},
      {"designed taller than the screen, content shrinks", {800, 2000}, {300, 200}, false, false},
      {"content taller than the screen", {800, 900}, {500, 3000}, false, true},
      {"content wider and taller", {900, 900}, {4000, 3000}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget w;
    auto* content = new QWidget;
    content->setMinimumSize(c.minimum);
    QScrollArea* scroll = m8::ui::FitWithinScreen(&w, content, c.natural);
    ASSERT_NE(scroll, nullptr);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(m8::test::WithinScreen(&w));
    EXPECT_EQ(w.size(), c.natural.boundedTo(area.size()));
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum() > 0, c.scrollsAcross);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, c.scrollsDown);
    // The whole of the content can be scrolled into view.
    EXPECT_GE(scroll->viewport()->width() + scroll->horizontalScrollBar()->maximum(), c.minimum.width());
    EXPECT_GE(scroll->viewport()->height() + scroll->verticalScrollBar()->maximum(), c.minimum.height());
  }
}

// CellWidthFor gives a column that shows the text whole; narrower, the cell
// shows the text as its tooltip.
TEST(WindowSetup, CutCellsShowTheirTextAsTooltip) {
  App();
  QTableView view;
  QStandardItemModel model(1, 2);
  const QString text = QStringLiteral("伏兵120点目 第1順的中");
  model.setItem(0, 0, new QStandardItem(text));
  model.setItem(0, 1, new QStandardItem(QStringLiteral("1")));
  view.setModel(&model);
  m8::ui::ShowCutTextAsTooltip(&view);
  view.resize(800, 200);
  view.show();
  auto tip = [&view](int column) {
    HideToolTip();
    const QPoint at = view.visualRect(view.model()->index(0, column)).center();
    QHelpEvent e(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  const int wide = m8::ui::CellWidthFor(&view, text);
  EXPECT_GT(wide, view.fontMetrics().horizontalAdvance(text));
  view.setColumnWidth(0, wide);
  EXPECT_TRUE(m8::test::TextsFit(&view));
  EXPECT_EQ(tip(0), QString());
  for (int narrow : {wide - 8, wide / 2, 10}) {
    view.setColumnWidth(0, narrow);
    EXPECT_FALSE(m8::test::TextsFit(&view)) << narrow;
    EXPECT_EQ(tip(0), text) << narrow;
  }
  EXPECT_EQ(tip(1), QString());

  QToolTip::hideText();
}

}  // namespace
