// mizola8-steps DATAFOLDER STEP...
//
// The main menu without a window: runs StartUp on DATAFOLDER, then each named
// step through the handlers the menu's buttons call. Prints every text put
// into the menu's status boxes and Label1, and every message box text
// (prefixed "MESSAGE: "), one per line; answers OK to every message box.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/mainmenu.h"
#include "app/steps.h"
#include "common/datapath.h"

namespace {

class PrintingHost : public m8::UiHost {
 public:
  void SetStatus(m8::StatusBox, const std::string& text) override { Print(text); }
  void SetLabel1(const std::string& text, m8::Rgb) override { Print(text); }
  void Message(const std::string& text) override { Print("MESSAGE: " + text); }
  void Quit() override { quit = true; }
  bool quit = false;

 private:
  static void Print(const std::string& s) {
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
};

int Usage() {
  std::string names;
  for (const auto& s : m8::StepTable()) names += " " + s.name;
  std::fprintf(stderr, "usage: mizola8-steps DATAFOLDER STEP...\nsteps:%s\n", names.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::filesystem::path folder = argv[1];
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::fprintf(stderr, "mizola8-steps: no such folder: %s\n", argv[1]);
    return Usage();
  }
  for (int i = 2; i < argc; ++i) {
    if (!m8::FindStep(argv[i])) {
      std::fprintf(stderr, "mizola8-steps: unknown step: %s\n", argv[i]);
      return Usage();
    }
  }
  m8::SetDataPath(folder);
  PrintingHost host;
  m8::MainMenu menu(host);
  menu.StartUp();
  for (int i = 2; i < argc && !host.quit; ++i) m8::FindStep(argv[i])->run(menu);
  return 0;
}
