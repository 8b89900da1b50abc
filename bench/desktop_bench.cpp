// The steps of the weekly road through the desktop program's real windows:
// opens the main menu on a data folder (its load event included) and
// presses, for each step named, the buttons a user presses for it. A step
// that is a form's button has its form opened first by the button that opens
// it (③ for ④ and ⑤, 今週オッズ取得 for the odds downloads, Ⅰ for Ⅱ and Ⅲ);
// the odds-set form is closed after オッズ処理, as Ⅳ only raises it while it
// is open. Prints one line per step: its name and the seconds from the press
// of its button to its end, the windows it opened shown and painted (the
// window system's pending work included). The presses that only open a
// form are not timed; before each step the files of the steps before are
// put on the disk (untimed), so that no step waits for another's writing.
//
//   mizola8-desktop-bench DATAFOLDER STEP...
//
// With M8_BENCH_DETAIL set it also prints to stderr, for each press, the
// time its handler took and the time until its windows were drawn.
//
// The steps are those of mizola8-steps (mizola8-steps --list). Message
// boxes are not shown: their texts go to stderr as mizola8-steps prints
// them, and the program exits 1 after them.
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/steps.h"
#include "app/stepsrunner.h"
#include "app/ui/mainmenuwindow.h"
#include "common/datapath.h"
#include "common/steplock.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kMenu = "MZLF1THISWEEKNQX";

struct Press {
  const char* window;
  const char* button;
};

struct DesktopStep {
  const char* name;
  std::vector<Press> opens;  // the form's opening, not timed
  Press press;               // the step's button
  std::vector<Press> after;  // not timed either
};

const std::vector<DesktopStep>& DesktopSteps() {
  static const std::vector<DesktopStep> steps = {
      {"download", {}, {kMenu, "Command2"}, {}},
      {"odds-download", {{kMenu, "Command3"}}, {"MZLFOTHISWEEKNQX", "Command2"}, {}},
      {"trifecta-download", {{kMenu, "Command3"}}, {"MZLFOTHISWEEKNQX", "Command3"}, {}},
      {"structure", {}, {kMenu, "Command4"}, {}},
      {"previous-day-fix", {{kMenu, "Command6"}}, {"MIZOLA8EXPDTHISWEEKNQX", "Command3"}, {}},
      {"extended", {{kMenu, "Command6"}}, {"MIZOLA8EXPDTHISWEEKNQX", "Command1"}, {}},
      {"odds-set", {}, {kMenu, "Command7"}, {{"MIZOLA8ODDSN", "Command1"}}},
      {"predict", {}, {kMenu, "Command8"}, {}},
      {"realtime-odds", {{kMenu, "Command12"}}, {"MZLP2RIALTIME", "Command1"}, {}},
      {"realtime-results", {{kMenu, "Command12"}}, {"MZLP2RIALTIME", "Command2"}, {}},
      {"realtime-odds-set", {}, {kMenu, "Command13"}, {}},
      {"history", {}, {kMenu, "Command11"}, {}},
      {"longshot-list", {}, {kMenu, "Command15"}, {}},
  };
  return steps;
}

const DesktopStep* Find(const std::string& name) {
  for (const auto& s : DesktopSteps())
    if (name == s.name) return &s;
  return nullptr;
}

QWidget* OpenWindow(const char* name) {
  for (auto* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == QLatin1String(name)) return w;
  return nullptr;
}

// Serves the event loop for the given time.
void Idle(int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Everything the presses left to the event loop and the window system done.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents(QEventLoop::AllEvents);
  QGuiApplication::sync();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 3) {
    std::cerr << "usage: mizola8-desktop-bench DATAFOLDER STEP...\n";
    return 2;
  }
  std::vector<const DesktopStep*> steps;
  for (int i = 2; i < args.size(); ++i) {
    const DesktopStep* s = Find(args[i].toStdString());
    if (!s || !m8::FindStep(s->name)) {
      std::cerr << "mizola8-desktop-bench: unknown step: " << args[i].toStdString() << '\n';
      return 2;
    }
    steps.push_back(s);
  }
  m8::SetDataPath(args[1].toStdString());
  const bool detail = !qEnvironmentVariableIsEmpty("M8_BENCH_DETAIL");

  int messages = 0;
  m8::ui::MainMenuWindow menu;
  menu.Host().messageHook = [&messages](const std::string& text) {
    ++messages;
    std::cerr << m8::MessageLines(text);
  };
  menu.RunStartUp();
  menu.show();
  Settle();

  // Presses a button of an open window and waits until everything it left
  // to the event loop and the window system is done; false when there is
  // no such button to press.
  auto press = [detail](const Press& p) {
    QWidget* window = OpenWindow(p.window);
    auto* button = window ? window->findChild<QAbstractButton*>(p.button) : nullptr;
    if (!button || !button->isEnabled()) {
      std::cerr << "mizola8-desktop-bench: no button " << p.window << "/" << p.button << '\n';
      return false;
    }
    const auto pressed = Clock::now();
    button->click();
    const auto returned = Clock::now();
    Settle();
    if (detail)
      std::fprintf(stderr, "  %s %s: handler %.3f s, drawn %.3f s later\n", p.window, p.button, Seconds(returned - pressed),
                   Seconds(Clock::now() - returned));
    return true;
  };
  for (const DesktopStep* step : steps) {
    for (const Press& p : step->opens)
      if (!press(p)) return 1;
    // The window manager has framed and shown the form, and what the steps
    // before wrote is on the disk, before the timing.
    if (!step->opens.empty()) Idle(100);
    ::sync();
    const auto start = Clock::now();
    if (!press(step->press)) return 1;
    std::printf("%s %.3f\n", step->name, Seconds(Clock::now() - start));
    std::fflush(stdout);
    for (const Press& p : step->after)
      if (!press(p)) return 1;
  }
  return messages > 0 ? 1 : 0;
}
