#include "common/ui/serveddrawing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QWidget>
#include <memory>
#include <vector>

#include "common/eventloop.h"
#include "common/steplock.h"
#include "common/testing/testscreen.h"
#include "common/testing/testsupport.h"
#include "common/ui/gridview.h"
#include "common/ui/stepwindow.h"

namespace m8::ui {
namespace {

QApplication& App() { return m8::test::ScreenApp(); }

class ServedDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { App(); }
  test::TempDataDir dir;
  // The desktop's serve: the windows' waiting changes, then the events.
  EventLoop::Hook serve = EventLoop::Install(&ServeWindows);
};

// Outside a step a change is drawn as it comes; during a step the window
// draws once at the next serve, however many changes came in between, and
// once more at the step's end for what changed after the last serve.
TEST_F(ServedDrawingTest, DrawsOncePerServeDuringAStepAndAtOnceOutside) {
  QWidget window;
  int draws = 0;
  std::vector<int> seen;  // the model's value at every draw
  int value = 0;
  auto changed = DrawServed(&window, [&] {
    ++draws;
    seen.push_back(value);
  })->ChangeHook();

  value = 1;
  changed();
  EXPECT_EQ(draws, 1);

  const int owner = 0;
  {
    StepGuard step(&owner);
    ASSERT_TRUE(step);
    for (value = 2; value <= 1000; ++value) changed();
    EXPECT_EQ(draws, 1);
    EXPECT_TRUE(EventLoop::Serve());
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(seen.back(), 1001);
    // A serve with nothing changed draws nothing.
    EventLoop::Serve();
    EXPECT_EQ(draws, 2);
    value = 5000;
    changed();
    changed();
    // A message box during the step: the window behind it is up to date.
    {
      const EventLoop::NestedLoop box;
      EXPECT_EQ(draws, 3);
      EXPECT_EQ(seen.back(), 5000);
    }
    value = 6000;
    changed();
    EXPECT_EQ(draws, 3);
  }
  // The step's end shows its end state.
  EXPECT_EQ(draws, 4);
  EXPECT_EQ(seen.back(), 6000);
}

// Two windows changed during a step draw in the order of their first
// change; a window closed while its change waits draws nothing, and its
// model's hook does nothing once the window is gone.
TEST_F(ServedDrawingTest, WindowsDrawInOrderAndAClosedOneNever) {
  auto first = std::make_unique<QWidget>();
  QWidget second;
  std::vector<std::string> drawn;
  auto firstChanged = DrawServed(first.get(), [&] { drawn.push_back("first"); })->ChangeHook();
  auto secondChanged = DrawServed(&second, [&] { drawn.push_back("second"); })->ChangeHook();
  const int owner = 0;
  {
    StepGuard step(&owner);
    secondChanged();
    firstChanged();
    secondChanged();
    EventLoop::Serve();
    EXPECT_EQ(drawn, (std::vector<std::string>{"second", "first"}));
    firstChanged();
    first.reset();
    firstChanged();
  }
  EXPECT_EQ(drawn.size(), 2u);
}

// A window's step buttons are disabled at the step's first serve of the
// event loop, the first moment a press could reach them, and enabled again
// at its end, the focus back on the button that had it; a step that ends
// before it serves leaves them as they were, never drawn for nothing.
TEST_F(ServedDrawingTest, StepButtonsAreDisabledFromTheStepsFirstServe) {
  QWidget window;
  auto* first = new QPushButton("1", &window);
  auto* second = new QPushButton("2", &window);
  second->move(0, 40);
  FollowStepLock(&window, nullptr, {first, second});
  window.show();
  QApplication::setActiveWindow(&window);
  second->setFocus();
  QApplication::processEvents();
  int changes = 0;
  struct EnabledChanges : QObject {
    int& count;
    explicit EnabledChanges(int& c) : count(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::EnabledChange) ++count;
      return false;
    }
  } watch(changes);
  first->installEventFilter(&watch);
  second->installEventFilter(&watch);

  const int owner = 0;
  {
    StepGuard quick(&owner);
    ASSERT_TRUE(quick);
    EXPECT_TRUE(first->isEnabled());
  }
  EXPECT_EQ(changes, 0);

  {
    StepGuard step(&owner);
    EXPECT_TRUE(first->isEnabled());
    EventLoop::Serve();
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(second->isEnabled());
    EventLoop::Serve();
  }
  EXPECT_TRUE(first->isEnabled());
  EXPECT_TRUE(second->isEnabled());
  EXPECT_EQ(changes, 4);
  EXPECT_TRUE(second->hasFocus());

  // A message box during a step finds them disabled too.
  {
    StepGuard step(&owner);
    const EventLoop::NestedLoop box;
    EXPECT_FALSE(first->isEnabled());
  }
  EXPECT_TRUE(first->isEnabled());
}

// Counts the paint events of a widget and the area they cover.
class Paints : public QObject {
 public:
  explicit Paints(QWidget* w) { w->installEventFilter(this); }
  int count = 0;
  QRegion area;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++count;
      area += static_cast<QPaintEvent*>(e)->region();
    }
    return false;
  }
};

// A grid repaints only its current cell when its window becomes active or
// inactive and when the focus comes or goes (a window opened over it), not
// every cell; the focus still shows on that cell.
TEST_F(ServedDrawingTest, AGridRepaintsOnlyItsCurrentCellWhenTheActiveWindowChanges) {
  QWidget window;
  auto* grid = new GridView(&window);
  QStandardItemModel model(40, 8);
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < 8; ++c) model.setItem(r, c, new QStandardItem(QString("%1-%2").arg(r).arg(c)));
  grid->setModel(&model);
  window.resize(600, 500);
  grid->resize(600, 500);
  window.show();
  QApplication::setActiveWindow(&window);
  grid->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(grid->hasFocus());
  // Entered from the keyboard, the grid starts at its first cell.
  EXPECT_EQ(grid->currentIndex(), model.index(0, 0));

  QWidget other;
  other.resize(200, 100);
  Paints paints(grid->viewport());
  const QRect cell = grid->visualRect(grid->currentIndex());
  for (QWidget* active : {&other, &window, &other}) {
    active->show();
    QApplication::setActiveWindow(active);
    QApplication::processEvents();
  }
  EXPECT_FALSE(grid->hasFocus());
  // Nothing repainted outside the current cell (a paint may cover the cell
  // with its grid line).
  EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(paints.area.boundingRect()))
      << test::Text(paints.area.boundingRect()) << " beyond " << test::Text(cell);
  EXPECT_GT(paints.count, 0);
}

}  // namespace
}  // namespace m8::ui
