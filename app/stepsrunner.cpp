/*
 * Runs the menu without a window for mizola8-steps. Arguments are checked before anything touches
 * the folder. Then the data path is set, the folder lock is taken, and only then does the menu
 * start up and run each named step in order. PrintingHost writes status and Label1 text as one
 * line each, and message text through MessageLines, all to the same stream.
 */
#include "app/stepsrunner.h"

#include <filesystem>

#include "app/mainmenu.h"
#include "app/steps.h"
#include "common/datapath.h"
#include "common/steplock.h"

namespace m8 {
namespace {

class PrintingHost : public UiHost {
 public:
  explicit PrintingHost(std::ostream& out) : out_(out) {}
  void SetStatus(StatusBox, const std::string& text) override { Print(text); }
  void SetLabel1(const std::string& text, Rgb) override { Print(text); }
  void Message(const std::string& text) override { out_ << MessageLines(text) << std::flush; }
  // Only recorded here; RunSteps checks it before each further step, so a Quit skips the rest.
  void Quit() override { quit = true; }
  bool quit = false;

 private:
  void Print(const std::string& s) { out_ << s << '\n' << std::flush; }
  std::ostream& out_;
};

int Usage(std::ostream& err) {
  err << "usage: mizola8-steps DATAFOLDER STEP...\n"
         "       mizola8-steps --list\n"
         "steps:";
  for (const auto& s : StepTable()) err << ' ' << s.name;
  err << '\n';
  return 2;
}

}  // namespace

std::string MessageLines(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  // For "a\nb\n" this gives "MESSAGE: a" and "MESSAGE: b" and stops, because the second newline is
  // the last byte; an empty text still gives one "MESSAGE: " line.
  for (;;) {
    const std::size_t end = text.find('\n', start);
    out += "MESSAGE: ";
    out.append(text, start, end == std::string::npos ? std::string::npos : end - start);
    out += '\n';
    // A newline at the end ends the last line; it starts no empty one.
    if (end == std::string::npos || end + 1 == text.size()) return out;
    start = end + 1;
  }
}

int RunSteps(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && args[0] == "--list") {
    for (const auto& s : StepTable()) out << s.name << '\n';
    return 0;
  }
  if (args.empty() || args[0].empty()) return Usage(err);
  const std::filesystem::path folder = args[0];
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    err << "mizola8-steps: no such folder: " << args[0] << '\n';
    return Usage(err);
  }
  // Every step name is checked before the lock is taken, so one misspelt name runs nothing at all.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (!FindStep(args[i])) {
      err << "mizola8-steps: unknown step: " << args[i] << '\n';
      return Usage(err);
    }
  }
  SetDataPath(folder);
  PrintingHost host(out);
  // The data folder is this run's from start-up to the last step: no other
  // program's step runs in between. When another program holds it, nothing
  // runs.
  FolderLockHold folderLock;
  if (!folderLock) {
    host.Failure(folderLock.Refusal());
    return 1;
  }
  MainMenu menu(host);
  menu.StartUp();
  for (std::size_t i = 1; i < args.size() && !host.quit; ++i) FindStep(args[i])->run(menu);
  return host.Failures() > 0 ? 1 : 0;
}

}  // namespace m8
