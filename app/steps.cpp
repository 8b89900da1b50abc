#include "app/steps.h"

namespace m8 {

const std::vector<Step>& StepTable() {
  // Each step runs exactly the handler of the menu button that starts it.
  static const std::vector<Step> steps = {
      {"download", [](MainMenu& m) { m.DownloadThisWeek(); }},
      {"odds-download", [](MainMenu& m) { m.OpenOddsDownload(); }},
      {"structure",
       [](MainMenu& m) {
         m.option1 = false;
         m.RunKouzouChusi();
       }},
      {"structure-cancel",
       [](MainMenu& m) {
         m.option1 = true;
         m.RunKouzouChusi();
       }},
      {"extended", [](MainMenu& m) { m.OpenKakudaiKouzou(); }},
      {"odds-set", [](MainMenu& m) { m.RunWeekOddsSet(); }},
      {"realtime-odds-set", [](MainMenu& m) { m.RunSokuhoOddsSet(); }},
      {"predict", [](MainMenu& m) { m.OpenYosoKekka(); }},
  };
  return steps;
}

const Step* FindStep(const std::string& name) {
  for (const auto& s : StepTable())
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace m8
