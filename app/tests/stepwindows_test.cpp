// The desktop program's windows on the sample week: one step at a time
// across every window, closing a window while its step runs, the menu on
// small screens, and the keyboard.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCursor>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "acquire/progressdialog.h"
#include "app/ui/mainmenuwindow.h"
#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "common/steplock.h"
#include "common/stepmarks.h"
#include "common/testing/testsupport.h"
#include "common/ui/formregistry.h"
#include "common/ui/stepwindow.h"
#include "common/ui/windowsetup.h"
#include "sample/samplecodes.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"

using namespace m8;
using m8::ui::MainMenuWindow;

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "m8_app_stepwindows_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

std::string S(const QString& q) { return q.toStdString(); }

void Save(QWidget* w, const char* file) {
  const auto shots = std::filesystem::path(M8_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  EXPECT_TRUE(w->grab().save(QString::fromStdString((shots / file).string()), "PNG")) << file;
}

QList<QWidget*> OpenWindows() {
  QList<QWidget*> out;
  for (auto* w : QApplication::topLevelWidgets())
    if (w->isVisible()) out.append(w);
  return out;
}

QWidget* OpenWindow(const char* name) {
  for (auto* w : OpenWindows())
    if (w->objectName() == QLatin1String(name)) return w;
  return nullptr;
}

QAbstractButton* ButtonOf(const char* window, const char* button) {
  QWidget* w = OpenWindow(window);
  return w ? w->findChild<QAbstractButton*>(button) : nullptr;
}

// The step buttons of every window of the program, by window and name.
const std::pair<const char*, const char*> kStepButtons[] = {
    {"MZLF1THISWEEKNQX", "Command1"},       {"MZLF1THISWEEKNQX", "Command2"},
    {"MZLF1THISWEEKNQX", "Command3"},       {"MZLF1THISWEEKNQX", "Command4"},
    {"MZLF1THISWEEKNQX", "Command5"},       {"MZLF1THISWEEKNQX", "Command6"},
    {"MZLF1THISWEEKNQX", "Command7"},       {"MZLF1THISWEEKNQX", "Command8"},
    {"MZLF1THISWEEKNQX", "Command9"},       {"MZLF1THISWEEKNQX", "Command10"},
    {"MZLF1THISWEEKNQX", "Command11"},      {"MZLF1THISWEEKNQX", "Command12"},
    {"MZLF1THISWEEKNQX", "Command13"},      {"MZLF1THISWEEKNQX", "Command14"},
    {"MZLF1THISWEEKNQX", "Command15"},      {"MZLF1THISWEEKNQX", "Command16"},
    {"MZLF1THISWEEKNQX", "Option1"},        {"MIZOLA8EXPDTHISWEEKNQX", "Command1"},
    {"MIZOLA8EXPDTHISWEEKNQX", "Command2"}, {"MIZOLA8EXPDTHISWEEKNQX", "Command3"},
    {"MZLFOTHISWEEKNQX", "Command1"},       {"MZLFOTHISWEEKNQX", "Command2"},
    {"MZLFOTHISWEEKNQX", "Command3"},       {"MZLP2RIALTIME", "Command1"},
    {"MZLP2RIALTIME", "Command2"},          {"MZLP2RIALTIME", "Command3"},
};

// Every text the windows show, by window, control and text.
std::map<std::string, std::string> Texts() {
  std::map<std::string, std::string> out;
  for (auto* w : OpenWindows()) {
    const std::string win = S(w->objectName()) + "/";
    for (auto* e : w->findChildren<QLineEdit*>()) out[win + S(e->objectName())] = S(e->text());
    for (auto* e : w->findChildren<QPlainTextEdit*>()) out[win + S(e->objectName())] = S(e->toPlainText());
  }
  return out;
}

// Every file of the data folder with its bytes (the marks of the steps, the
// times of their ends, left out).
std::map<std::string, std::string> Files(const std::filesystem::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string rel = std::filesystem::relative(e.path(), dir).string();
    if (e.is_regular_file() && e.path().filename() != "TEMPORARY" && rel.rfind(kStepMarkFolder, 0) != 0)
      out[rel] = test::FileBytes(e.path());
  }
  return out;
}

// A modal dialog with the download progress dialog's caption that closes
// itself as soon as it shows, noting its width.
class WideCaptionDialog : public ModalForm {
 public:
  std::string FormName() const override { return "M8WIDECAPTION"; }
  void RunWithoutWindow() override {}
};
int g_dialogWidth = 0;
int g_dialogCaptionWidth = 0;
const bool registeredWide = ui::RegisterForm("M8WIDECAPTION", [](std::shared_ptr<FormModel>, UiHost&) -> QWidget* {
  auto* d = new QDialog;
  d->setWindowTitle(ui::Q(DownloadProgressDialog::Caption()));
  QTimer::singleShot(0, d, [d] {
    g_dialogWidth = d->width();
    g_dialogCaptionWidth = ui::CaptionWidth(d);
    d->accept();
  });
  return d;
});

// A window waiting for a step shows a note with the text over its bottom
// edge, and the program a wait cursor.
void ExpectWaitSign(QWidget* window, const QString& text) {
  auto* note = window->findChild<QLabel*>("StepWaitNote");
  ASSERT_NE(note, nullptr) << S(window->objectName());
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(S(note->text()), S(text));
  EXPECT_EQ(note->geometry().bottom(), window->rect().bottom());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Save(window, ("stepwait-" + S(window->objectName()) + ".png").c_str());
}

void RemoveRealtimeFiles() {
  for (const char* f : {"RARIALTIME.dat", "SERIALTIME.dat", "HRRIALTIME.dat", "O1RIALTIME.dat"})
    RemoveFileQuiet(DataFile(f));
}

class StepWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    ResetGlobals();
    ASSERT_TRUE(jv::WriteSampleWeek(dir.Path(), jv::SampleOptions{}));
    ASSERT_TRUE(WriteSampleCodeTable(dir.Path()));
    ASSERT_TRUE(ex::WriteSampleModel(dir.Path()));
    menu = std::make_unique<MainMenuWindow>();
    menu->Host().messageHook = [this](const std::string& m) { messages.push_back(m); };
    menu->RunStartUp();
    menu->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    menu.reset();
    QApplication::processEvents();
    ResetGlobals();
  }

  void Click(const char* window, const char* button) {
    auto* b = ButtonOf(window, button);
    ASSERT_NE(b, nullptr) << window << " " << button;
    ASSERT_TRUE(b->isEnabled()) << window << " " << button;
    b->click();
    QApplication::processEvents();
  }

  // The weekly road up to ⑥, with the odds form and the real-time panel
  // open beside it.
  void RunRoad() {
    Click("MZLF1THISWEEKNQX", "Command2");
    Click("MZLF1THISWEEKNQX", "Command4");
    Click("MZLF1THISWEEKNQX", "Command6");
    Click("MIZOLA8EXPDTHISWEEKNQX", "Command3");
    Click("MIZOLA8EXPDTHISWEEKNQX", "Command1");
    Click("MZLF1THISWEEKNQX", "Command8");
    Click("MZLF1THISWEEKNQX", "Command3");
    Click("MZLF1THISWEEKNQX", "Command12");
    ASSERT_NE(OpenWindow("MZLFOTHISWEEKNQX"), nullptr);
    ASSERT_NE(OpenWindow("MZLP2RIALTIME"), nullptr);
  }

  test::TempDataDir dir;
  std::unique_ptr<MainMenuWindow> menu;
  std::vector<std::string> messages;
};

TEST_F(StepWindows, WhileAStepRunsNoOtherStartsAndItsWindowClosesOnlyWhenItsFilesAreWhole) {
  RunRoad();
  ASSERT_TRUE(messages.empty()) << messages.front();

  struct Case {
    const char* name;
    const char* window;  // the window whose button starts the step
    const char* button;
    const char* closes;  // the window whose close must wait
  };
  const Case cases[] = {
      {"⑤", "MIZOLA8EXPDTHISWEEKNQX", "Command1", "MIZOLA8EXPDTHISWEEKNQX"},
      {"④", "MIZOLA8EXPDTHISWEEKNQX", "Command3", "MIZOLA8EXPDTHISWEEKNQX"},
      {"⑥", "MZLF1THISWEEKNQX", "Command8", "MZLF1THISWEEKNQX"},
      {"②", "MZLF1THISWEEKNQX", "Command4", "MZLF1THISWEEKNQX"},
      {"Ⅲ", "MZLP2RIALTIME", "Command2", "MZLP2RIALTIME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The menu's closing at the end of the last case took its forms along:
    // every window with step buttons opens again.
    if (!menu->isVisible()) menu->show();
    if (!OpenWindow("MIZOLA8EXPDTHISWEEKNQX")) Click("MZLF1THISWEEKNQX", "Command6");
    if (!OpenWindow("MZLFOTHISWEEKNQX")) Click("MZLF1THISWEEKNQX", "Command3");
    if (!OpenWindow("MZLP2RIALTIME")) Click("MZLF1THISWEEKNQX", "Command12");
    // The files the step writes when nothing disturbs it.
    RemoveRealtimeFiles();
    Click(c.window, c.button);
    const auto undisturbed = Files(dir.Path());
    for (auto* w : OpenWindows())
      if (w != menu.get() && w->objectName() != QLatin1String(c.window) &&
          w->objectName() != QLatin1String("MZLFOTHISWEEKNQX") && w->objectName() != QLatin1String("MZLP2RIALTIME") &&
          w->objectName() != QLatin1String("MIZOLA8EXPDTHISWEEKNQX"))
        w->close();  // the result windows the step opened
    QApplication::processEvents();

    // Again, and from inside the step press every step button of every
    // window, call the menu's handlers directly, and close the window.
    RemoveRealtimeFiles();
    QPointer<QWidget> running = OpenWindow(c.closes);
    ASSERT_TRUE(running);
    bool inside = false;
    QTimer::singleShot(0, [&] {
      inside = true;
      ASSERT_TRUE(StepLock::Running());
      const auto textsBefore = Texts();
      const auto windowsBefore = OpenWindows();
      for (const auto& [window, button] : kStepButtons) {
        auto* b = ButtonOf(window, button);
        EXPECT_NE(b, nullptr) << window << " " << button;
        if (!b) continue;
        EXPECT_FALSE(b->isEnabled()) << window << " " << button;
        b->click();
        b->animateClick();
      }
      auto& core = menu->Core();
      for (auto handler : {&MainMenu::DownloadThisWeek, &MainMenu::RunKouzouChusi, &MainMenu::OpenKakudaiKouzou,
                           &MainMenu::RunWeekOddsSet, &MainMenu::OpenYosoKekka, &MainMenu::RunSokuhoOddsSet,
                           &MainMenu::OpenSokuhoPanel, &MainMenu::OpenOddsDownload})
        (core.*handler)();
      EXPECT_EQ(Texts(), textsBefore);
      EXPECT_EQ(OpenWindows(), windowsBefore);
      // The close button of the step's window waits; the menu closes alone
      // while a form's step runs on.
      EXPECT_FALSE(running->close());
      EXPECT_TRUE(running->isVisible());
      // The waiting window says so, under a wait cursor.
      ExpectWaitSign(running, ui::CloseWaitText());
      if (running != menu.get()) {
        EXPECT_TRUE(menu->close());
      }
      EXPECT_TRUE(running->isVisible());
      EXPECT_TRUE(messages.empty());
    });
    Click(c.window, c.button);
    EXPECT_TRUE(inside);
    EXPECT_FALSE(StepLock::Running());
    // The step has ended whole; then its window closed.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(!running || !running->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(menu->findChild<QLabel*>("StepWaitNote"), nullptr);
    for (auto* w : OpenWindows())
      if (w->objectName() == QLatin1String("YOSOKEKKATHISWEEKNQX") ||
          w->objectName() == QLatin1String("KOUZOUTAIQX") || w->objectName() == QLatin1String("MZLHRRIALTIME"))
        w->close();
    QApplication::processEvents();
    EXPECT_EQ(Files(dir.Path()), undisturbed);
    EXPECT_TRUE(messages.empty());
    messages.clear();
    menu->show();
    QApplication::processEvents();
  }
}

// A close of a window or a click on the menu's picture that arrives in the
// middle of a long step (not at its first yield) is taken at the step's next
// serve of the event loop: the wait sign shows while the step runs on.
TEST_F(StepWindows, ACloseInTheMiddleOfALongStepShowsTheWaitSignAtTheNextServe) {
  // ① and ②; ⑤ of the first case writes the extended records ⑥ reads.
  Click("MZLF1THISWEEKNQX", "Command2");
  Click("MZLF1THISWEEKNQX", "Command4");
  ASSERT_TRUE(messages.empty()) << messages.front();
  const QString quitText = QString::fromUtf8("実行中の処理が終わるのを待っています。終わるとプログラムを終了します。");
  struct Case {
    const char* name;
    const char* window;  // the window whose button starts the step
    const char* button;
    const char* waits;   // the window that shows the wait sign
    bool picture;        // a click on the menu's picture instead of a close
  };
  const Case cases[] = {
      {"⑤, its window closed", "MIZOLA8EXPDTHISWEEKNQX", "Command1", "MIZOLA8EXPDTHISWEEKNQX", false},
      {"⑥, the menu closed", "MZLF1THISWEEKNQX", "Command8", "MZLF1THISWEEKNQX", false},
      {"⑥, the picture clicked", "MZLF1THISWEEKNQX", "Command8", "MZLF1THISWEEKNQX", true},
  };
  // Every paced call serves, so the serves of a step on the small sample
  // week are many without any time involved.
  const test::PacingInterval everyCall(std::chrono::milliseconds(0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!menu->isVisible()) menu->show();
    if (!OpenWindow("MIZOLA8EXPDTHISWEEKNQX")) Click("MZLF1THISWEEKNQX", "Command6");
    QPointer<QWidget> waiting = OpenWindow(c.waits);
    ASSERT_TRUE(waiting);
    int serves = 0, postedAt = 0, shownAt = 0;
    const EventLoop::Hook observer = EventLoop::Observe([&] {
      ++serves;
      if (!waiting) return;
      if (serves == 2) {
        // The first serve is the step's yield after its start text; this
        // one comes from its long work. The close arrives now.
        postedAt = serves;
        if (c.picture) {
          auto* picture = menu->findChild<QWidget*>("Picture1");
          const QPointF at = QRectF(picture->rect()).center();
          QCoreApplication::postEvent(picture, new QMouseEvent(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at),
                                                               Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        } else {
          QMetaObject::invokeMethod(waiting, "close", Qt::QueuedConnection);
        }
      } else if (postedAt && !shownAt && StepLock::Running()) {
        auto* note = waiting->findChild<QLabel*>("StepWaitNote");
        if (note && note->isVisible() && QApplication::overrideCursor()) {
          shownAt = serves;
          EXPECT_EQ(S(note->text()), S(c.picture ? quitText : ui::CloseWaitText()));
          EXPECT_TRUE(waiting->isVisible());
        }
      }
    });
    Click(c.window, c.button);
    EXPECT_FALSE(StepLock::Running());
    EXPECT_EQ(postedAt, 2);
    EXPECT_EQ(shownAt, postedAt + 1);
    EXPECT_GT(serves, shownAt);  // the step ran on after the close
    // Once the step has ended, the window closes (the picture: every window).
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(!waiting || !waiting->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.empty());
    for (auto* w : OpenWindows())
      if (w->objectName() == QLatin1String("YOSOKEKKATHISWEEKNQX")) w->close();
    QApplication::processEvents();
  }
}

// Counts a control's paint events and the values its picture showed.
class PaintCount : public QObject {
 public:
  PaintCount(QWidget* control, std::function<QString()> shown) : shown_(std::move(shown)) {
    control->installEventFilter(this);
  }
  int paints = 0;
  std::set<QString> seen;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      seen.insert(shown_());
    }
    return false;
  }

 private:
  std::function<QString()> shown_;
};

// ⑤ moves its bars for every horse of the week; the form draws them, and
// its texts, once per serve of the event loop. With serves only at the
// step's own yields each control is painted a few times however many horses
// the week has; with a serve at every paced call the bars are seen to move.
TEST_F(StepWindows, TheExtendedFormPaintsItsBarsAndTextsOncePerServe) {
  Click("MZLF1THISWEEKNQX", "Command2");
  Click("MZLF1THISWEEKNQX", "Command4");
  Click("MZLF1THISWEEKNQX", "Command6");
  Click("MIZOLA8EXPDTHISWEEKNQX", "Command3");
  ASSERT_TRUE(messages.empty()) << messages.front();
  QWidget* form = OpenWindow("MIZOLA8EXPDTHISWEEKNQX");
  ASSERT_NE(form, nullptr);
  const auto horses = test::FileBytes(DataFile("KETTONUMTHISWEEKN.dat")).size() / 12;
  ASSERT_GT(horses, 500u);

  for (const bool everyCall : {false, true}) {
    SCOPED_TRACE(everyCall ? "a serve at every paced call" : "serves at the step's yields");
    const test::PacingInterval pacing(everyCall ? std::chrono::milliseconds(0) : std::chrono::hours(1));
    std::map<std::string, std::unique_ptr<PaintCount>> counts;
    for (const char* name : {"ProgressBar1", "ProgressBar3", "ProgressBar4"}) {
      auto* bar = form->findChild<QProgressBar*>(name);
      ASSERT_NE(bar, nullptr) << name;
      counts[name] = std::make_unique<PaintCount>(bar, [bar] { return bar->text(); });
    }
    for (const char* name : {"Text1", "Text3"}) {
      auto* text = form->findChild<QPlainTextEdit*>(name);
      ASSERT_NE(text, nullptr) << name;
      counts[name] = std::make_unique<PaintCount>(text->viewport(), [text] { return text->toPlainText(); });
    }
    std::uint64_t serves = 0;
    const EventLoop::Hook observer = EventLoop::Observe([&] { ++serves; });
    Click("MIZOLA8EXPDTHISWEEKNQX", "Command1");
    ASSERT_TRUE(messages.empty()) << messages.front();
    for (const auto& [name, count] : counts) {
      SCOPED_TRACE(name);
      // Once per serve at the most, and once after the step's end.
      EXPECT_LE(count->paints, static_cast<int>(serves) + 2);
      if (!everyCall) EXPECT_LE(count->paints, 8);
    }
    if (everyCall) {
      EXPECT_GT(serves, horses);
      EXPECT_GT(counts["ProgressBar3"]->seen.size(), 5u);
      EXPECT_GE(counts["ProgressBar4"]->seen.size(), 2u);
    }
    // The end state is shown.
    EXPECT_EQ(S(form->findChild<QProgressBar*>("ProgressBar3")->text()), "100%");
    EXPECT_NE(S(form->findChild<QPlainTextEdit*>("Text3")->toPlainText()), "");
  }
}

TEST_F(StepWindows, QuitDuringAStepWaitsForIt) {
  Click("MZLF1THISWEEKNQX", "Command2");
  Click("MZLF1THISWEEKNQX", "Command4");
  Click("MZLF1THISWEEKNQX", "Command6");
  QPointer<QWidget> kakudai = OpenWindow("MIZOLA8EXPDTHISWEEKNQX");
  ASSERT_TRUE(kakudai);
  bool stillOpen = false;
  QTimer::singleShot(0, [&] {
    // A click on the picture ends the program once the step has ended; the
    // menu says so meanwhile.
    auto* picture = menu->findChild<QWidget*>("Picture1");
    ASSERT_NE(picture, nullptr);
    const QPointF at = QRectF(picture->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QApplication::sendEvent(picture, &release);
    stillOpen = kakudai && kakudai->isVisible() && menu->isVisible();
    EXPECT_TRUE(menu->Host().QuitRequested());
    ExpectWaitSign(menu.get(), QString::fromUtf8("実行中の処理が終わるのを待っています。終わるとプログラムを終了します。"));
  });
  Click("MIZOLA8EXPDTHISWEEKNQX", "Command1");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(menu->Host().QuitRequested());
  QApplication::processEvents();
  EXPECT_TRUE(OpenWindows().isEmpty());
  EXPECT_EQ(S(kakudai ? kakudai->findChild<QPlainTextEdit*>("Text3")->toPlainText() : QString()), "");
}

TEST_F(StepWindows, ClosingTheMenuLeavesItsFormsOpenAndTheLastWindowEndsTheProgram) {
  static int ends = 0;
  static const bool installed = [] {
    ui::CallWhenLastWindowCloses(App(), [] { ++ends; });
    return true;
  }();
  ASSERT_TRUE(installed);
  Click("MZLF1THISWEEKNQX", "Command6");
  QPointer<QWidget> kakudai = OpenWindow("MIZOLA8EXPDTHISWEEKNQX");
  ASSERT_TRUE(kakudai);
  EXPECT_EQ(kakudai->parentWidget(), menu.get());
  const int before = ends;
  EXPECT_TRUE(menu->close());
  QApplication::processEvents();
  EXPECT_TRUE(kakudai && kakudai->isVisible());
  EXPECT_EQ(ends, before);
  kakudai->close();
  QApplication::processEvents();
  EXPECT_EQ(ends, before + 1);
}

// The menu on the two small screens: at 1366x768 with 125 % and 1920x1080
// with 200 % the free area is about 1093x614 and 960x540 logical pixels,
// less a task bar and the title bar.
TEST_F(StepWindows, MenuFitsSmallScreensAndKeepsItsArrangementAtItsNaturalSize) {
  const QSize minimum = menu->minimumSize().expandedTo(menu->minimumSizeHint());
  for (QSize screen : {QSize(1366 * 4 / 5, 768 * 4 / 5), QSize(1920 / 2, 1080 / 2)}) {
    SCOPED_TRACE(screen.width());
    const QSize free(screen.width() - 20, screen.height() - 48 - 40);
    EXPECT_LE(minimum.width(), free.width());
    EXPECT_LE(minimum.height(), free.height());
    menu->resize(free);
    QApplication::processEvents();
    EXPECT_LE(menu->height(), free.height());
  }
  Save(menu.get(), "mainmenu-small.png");

  // At its natural size nothing scrolls and the start-up reminder shows
  // whole.
  auto* content = menu->findChild<QWidget*>("MenuContent");
  ASSERT_NE(content, nullptr);
  menu->resize(content->sizeHint());
  QApplication::processEvents();
  EXPECT_GE(content->width(), content->sizeHint().width());
  EXPECT_GE(content->height(), content->sizeHint().height());
  auto* text2 = menu->StatusBoxWidget(StatusBox::Text2);
  EXPECT_GE(text2->width(), text2->fontMetrics().horizontalAdvance(text2->text()));
  Save(menu.get(), "mainmenu-natural.png");
}

TEST_F(StepWindows, KeyboardReturnPressesTheFocusedButtonAndTheFocusStaysOnIt) {
  for (const char* name : {"Command7", "Command13"}) {
    SCOPED_TRACE(name);
    auto* b = menu->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr);
    QApplication::setActiveWindow(menu.get());
    b->setFocus();
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
      menu->StatusBoxWidget(StatusBox::Text2)->clear();
      menu->StatusBoxWidget(StatusBox::Text3)->clear();
      QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      QApplication::sendEvent(b, &press);
      QApplication::processEvents();
      // The step ran (its end text), the focus is back on the button, and no
      // status box holds the focus or a selection.
      const auto end = std::string(name) == "Command7" ? S(menu->StatusBoxWidget(StatusBox::Text2)->text())
                                                       : S(menu->StatusBoxWidget(StatusBox::Text3)->text());
      EXPECT_TRUE(end == "今週のオッズ処理終了" || end == "速報オッズ処理終了") << end;
      EXPECT_EQ(menu->focusWidget(), b);  // a form the step opened may be active
      for (int i = 1; i <= 6; ++i) {
        auto* e = menu->StatusBoxWidget(static_cast<StatusBox>(i));
        EXPECT_FALSE(e->hasFocus()) << i;
        EXPECT_FALSE(e->hasSelectedText()) << i;
        EXPECT_FALSE(e->focusPolicy() & Qt::TabFocus) << i;
      }
    }
  }
  // The tab order follows the buttons.
  std::vector<std::string> order;
  QWidget* w = menu->findChild<QWidget*>("Command1");
  for (int i = 0; i < 18 && w; ++i, w = w->nextInFocusChain()) {
    while (w && !(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
    if (w) order.push_back(S(w->objectName()));
  }
  const std::vector<std::string> want = {"Command1", "Command14", "Command16", "Command2", "Command4", "Command6",
                                         "Command11", "Command15", "Command5", "Command9", "Command10", "Command3",
                                         "Command7", "Option1", "Command8", "Command12", "Command13", "Command1"};
  EXPECT_EQ(order, want);
}

// Every form is wide enough for its caption, opens over the menu as its
// child, shows idle progress bars as "0%", and Qt's own texts are Japanese.
TEST_F(StepWindows, FormsFitTheirCaptionsAndOpenOverTheMenu) {
  EXPECT_TRUE(ui::InstallJapaneseQtTexts(App()));
  EXPECT_EQ(S(QApplication::translate("QPlatformTheme", "Cancel")), "キャンセル");

  Click("MZLF1THISWEEKNQX", "Command6");
  Click("MZLF1THISWEEKNQX", "Command3");
  Click("MZLF1THISWEEKNQX", "Command12");
  Click("MZLF1THISWEEKNQX", "Command7");
  const QPoint menuCentre = menu->frameGeometry().center();
  int checked = 0;
  for (auto* w : OpenWindows()) {
    if (w == menu.get()) continue;
    SCOPED_TRACE(S(w->objectName()));
    ++checked;
    EXPECT_EQ(w->parentWidget(), menu.get());
    EXPECT_GE(w->width(), ui::CaptionWidth(w));
    EXPECT_TRUE(w->frameGeometry().contains(menuCentre));
    for (auto* bar : w->findChildren<QProgressBar*>()) {
      EXPECT_TRUE(bar->isTextVisible());
      EXPECT_EQ(S(bar->text()), "0%");
    }
    Save(w, (S(w->objectName()) + ".png").c_str());
  }
  EXPECT_EQ(checked, 4);

  // Modal dialogs too (the download progress dialog).
  menu->Host().ShowModal(std::make_shared<WideCaptionDialog>());
  EXPECT_GT(g_dialogCaptionWidth, 300);
  EXPECT_GE(g_dialogWidth, g_dialogCaptionWidth);
  EXPECT_FALSE(MainMenuWindow::ProgramIcon().isNull());
}

}  // namespace
