// Where the desktop program opens its windows: over the menu, within the
// screen's free area with the window manager's frame, wherever the menu
// stands (a 1366x768 screen, and the same at 125 %).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ui/mainmenuwindow.h"
#include "common/globals.h"
#include "common/testing/testscreen.h"
#include "common/testing/testsupport.h"
#include "common/ui/windowsetup.h"
#include "sample/samplecodes.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"

using namespace m8;

namespace {

QApplication& App() { return m8::test::ScreenApp(); }

// The window's frame as the window manager draws it around the window's
// client area (a window's position is that of its frame).
QRect FrameOf(const QWidget* w) { return QRect(w->pos(), w->size().grownBy(ui::FrameMargins(w))); }

TEST(Placement, WindowsOpenedOverTheMenuLieWithinTheScreenWhereverTheMenuStands) {
  App();
  ResetGlobals();
  test::TempDataDir dir;
  ASSERT_TRUE(jv::WriteSampleWeek(dir.Path(), jv::SampleOptions{}));
  ASSERT_TRUE(WriteSampleCodeTable(dir.Path()));
  ASSERT_TRUE(ex::WriteSampleModel(dir.Path()));
  ui::MainMenuWindow menu;
  std::vector<std::string> messages;
  menu.Host().messageHook = [&messages](const std::string& m) { messages.push_back(m); };
  menu.RunStartUp();
  menu.show();
  QApplication::processEvents();

  const QRect area = menu.screen()->availableGeometry();
  const QRect menuFrame = FrameOf(&menu);
  ASSERT_TRUE(area.contains(QRect(QPoint(0, 0), menuFrame.size()).translated(area.topLeft())));
  QRect centred = menuFrame;
  centred.moveCenter(area.center());
  const struct {
    const char* where;
    QPoint at;  // the menu's frame
  } places[] = {
      {"centred", centred.topLeft()},
      {"moved 55 pixels down", centred.topLeft() + QPoint(0, 55)},
      {"top left", area.topLeft()},
      {"bottom right", area.bottomRight() - QPoint(menuFrame.width() - 1, menuFrame.height() - 1)},
      {"half beyond the right edge", QPoint(area.right() - menuFrame.width() / 2, area.top() + 40)},
  };
  // The menu's buttons and the windows they open (③, 今週オッズ取得, Ⅰ,
  // 万馬券リスト, 過去予想成績).
  const std::pair<const char*, const char*> forms[] = {
      {"Command6", "MIZOLA8EXPDTHISWEEKNQX"}, {"Command3", "MZLFOTHISWEEKNQX"}, {"Command12", "MZLP2RIALTIME"},
      {"Command15", "TekichuListQX"},         {"Command11", "KakoSeisekiQX"},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.where);
    menu.move(place.at);
    QApplication::processEvents();
    const QRect over = menu.frameGeometry();
    for (const auto& [button, name] : forms) {
      SCOPED_TRACE(name);
      auto* b = menu.findChild<QAbstractButton*>(button);
      ASSERT_NE(b, nullptr);
      b->click();
      QApplication::processEvents();
      QWidget* w = nullptr;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QLatin1String(name)) w = top;
      ASSERT_NE(w, nullptr);
      const QRect frame = FrameOf(w);
      EXPECT_TRUE(area.contains(frame)) << test::Text(frame) << " leaves " << test::Text(area);
      // Over the menu: as near its middle as the screen allows.
      if (frame.width() < area.width() && frame.height() < area.height()) {
        EXPECT_TRUE(frame.intersects(over)) << test::Text(frame) << " not over " << test::Text(over);
      }
      w->close();
      QApplication::processEvents();
    }
  }
  EXPECT_TRUE(messages.empty()) << messages.front();
  ResetGlobals();
}

// The position of a window of a given size and frame over a rectangle:
// centred over it where the area allows, else moved the least to lie
// within it, frame included; a window larger than the area keeps its title
// bar on the screen.
TEST(Placement, FramePositionOverKeepsTheFrameWithinTheArea) {
  const QRect area(0, 0, 1366, 768);
  const QMargins frame(1, 20, 1, 4);  // a frame of the window manager under test
  const struct {
    const char* what;
    QSize size;
    QRect over;
    QPoint want;
  } cases[] = {
      {"centred", {400, 300}, {383, 64, 600, 640}, {482, 222}},
      {"pushed up from the bottom by its frame", {794, 728}, {233, 119, 900, 640}, {285, 16}},
      {"pushed left from the right edge", {600, 300}, {1000, 100, 600, 400}, {764, 138}},
      {"pushed right from the left edge", {600, 300}, {-300, 100, 400, 400}, {0, 138}},
      {"exactly the area", {1364, 744}, {0, 0, 100, 100}, {0, 0}},
      {"larger than the area", {2000, 1000}, {200, 200, 300, 300}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QPoint at = ui::FramePositionOver(c.size, frame, c.over, area);
    EXPECT_EQ(at, c.want);
    const QRect r(at, c.size.grownBy(frame));
    if (r.width() <= area.width() && r.height() <= area.height()) {
      EXPECT_TRUE(area.contains(r)) << test::Text(r);
    }
  }
}

}  // namespace
