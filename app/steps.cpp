#include "app/steps.h"

#include "acquire/oddsdownload.h"
#include "acquire/realtime_odds.h"
#include "extended/kakudaiform.h"

namespace m8 {

const std::vector<Step>& StepTable() {
  // Each step runs exactly the handler of the menu button that starts it.
  static const std::vector<Step> steps = {
      {"download", [](MainMenu& m) { m.DownloadThisWeek(); }},
      // Without windows there is no odds download form to press: the step
      // runs the work of its first button, "trifecta-download" its second's.
      {"odds-download",
       [](MainMenu& m) {
         OddsDownloadForm form(m.Host());
         form.InitOddsDownload();
         form.DownloadThisWeekOdds();
       }},
      {"trifecta-download",
       [](MainMenu& m) {
         OddsDownloadForm form(m.Host());
         form.InitOddsDownload();
         form.DownloadThisWeekSanrentan();
       }},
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
      // ③ opens the extended-record form (after its model check); ④ and ⑤
      // are that form's buttons.
      {"previous-day-fix",
       [](MainMenu& m) {
         m.OpenKakudaiKouzou();
         if (auto form = m.LastKakudaiForm()) form->RunZenjitsuKotei(m.Host());
       }},
      {"extended",
       [](MainMenu& m) {
         m.OpenKakudaiKouzou();
         if (auto form = m.LastKakudaiForm()) form->RunKakudaiKeisan(m.Host());
       }},
      {"odds-set", [](MainMenu& m) { m.RunWeekOddsSet(); }},
      {"realtime-odds-set", [](MainMenu& m) { m.RunSokuhoOddsSet(); }},
      {"predict", [](MainMenu& m) { m.OpenYosoKekka(); }},
      // 過去予想成績 and 万馬券リスト: the stored-day scan with the TGF rewrite,
      // and the long-shot list.
      {"history", [](MainMenu& m) { m.OpenKakoSeiseki(); }},
      {"longshot-list", [](MainMenu& m) { m.OpenTekichuList(); }},
      // The real-time panel's buttons "Ⅱ　速報オッズ情報" and "Ⅲ　速報着順等情報".
      {"realtime-odds",
       [](MainMenu& m) {
         if (auto panel = ShowSokuhoPanel(m.Host())) panel->FetchSokuhoOdds(m.Host());
       }},
      {"realtime-results",
       [](MainMenu& m) {
         if (auto panel = ShowSokuhoPanel(m.Host())) panel->RunSokuhoResults(m.Host());
       }},
  };
  return steps;
}

const Step* FindStep(const std::string& name) {
  for (const auto& s : StepTable())
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace m8
