// The steps of the weekly road through the desktop program's real windows:
// opens the main menu on a data folder (its load event included) and
// presses, for each step named, the buttons a user presses for it: the
// menu's button, and the button of the form it opens where the step is a
// form's (④ and ⑤ after ③, the odds download form's two buttons, the
// real-time panel's Ⅱ and Ⅲ, the close button of the odds-set form).
// Prints one line per step: its name and the
// seconds from its first press to its end, the windows it opened shown and
// painted (the window system's pending work included).
//
//   mizola8-desktop-bench DATAFOLDER STEP...
//
// With M8_BENCH_DETAIL set it also prints to stderr, for each press, the
// time its handler took and the time until its windows were drawn.
// The steps are those of mizola8-steps (mizola8-steps --list). Message
// boxes are not shown: their texts go to stderr with the MESSAGE: prefix,
// as mizola8-steps prints them, and the program exits 1 after them.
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
  std::vector<Press> presses;
};

// The presses of each step, in the order a user makes them.
const std::vector<DesktopStep>& DesktopSteps() {
  static const std::vector<DesktopStep> steps = {
      {"download", {{kMenu, "Command2"}}},
      {"odds-download", {{kMenu, "Command3"}, {"MZLFOTHISWEEKNQX", "Command2"}}},
      {"trifecta-download", {{kMenu, "Command3"}, {"MZLFOTHISWEEKNQX", "Command3"}}},
      {"structure", {{kMenu, "Command4"}}},
      {"previous-day-fix", {{kMenu, "Command6"}, {"MIZOLA8EXPDTHISWEEKNQX", "Command3"}}},
      {"extended", {{kMenu, "Command6"}, {"MIZOLA8EXPDTHISWEEKNQX", "Command1"}}},
      // The odds-set form is closed again, as Ⅳ only raises it while it is open.
      {"odds-set", {{kMenu, "Command7"}, {"MIZOLA8ODDSN", "Command1"}}},
      {"predict", {{kMenu, "Command8"}}},
      {"realtime-odds", {{kMenu, "Command12"}, {"MZLP2RIALTIME", "Command1"}}},
      {"realtime-results", {{kMenu, "Command12"}, {"MZLP2RIALTIME", "Command2"}}},
      {"realtime-odds-set", {{kMenu, "Command13"}}},
      {"history", {{kMenu, "Command11"}}},
      {"longshot-list", {{kMenu, "Command15"}}},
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

  for (const DesktopStep* step : steps) {
    const auto start = Clock::now();
    for (const Press& p : step->presses) {
      QWidget* window = OpenWindow(p.window);
      auto* button = window ? window->findChild<QAbstractButton*>(p.button) : nullptr;
      if (!button || !button->isEnabled()) {
        std::cerr << "mizola8-desktop-bench: " << step->name << ": no button " << p.window << "/" << p.button << '\n';
        return 1;
      }
      const auto pressed = Clock::now();
      button->click();
      const auto returned = Clock::now();
      Settle();
      if (detail)
        std::fprintf(stderr, "  %s %s: handler %.3f s, drawn %.3f s later\n", p.window, p.button, Seconds(returned - pressed),
                     Seconds(Clock::now() - returned));
    }
    std::printf("%s %.3f\n", step->name, Seconds(Clock::now() - start));
    std::fflush(stdout);
  }
  return messages > 0 ? 1 : 0;
}
