// The real-time panel MZLP2RIALTIME: race-day odds of every race, the
// real-time results form, and the JV-Link settings.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/uihost.h"

namespace m8 {

namespace jv {
class JVLink;
}

// The real-time odds (O2, O4, O5, O6) of the last 97 races of
// RATHISWEEKNNEW.dat, newest first, into O2RIALTIME.dat .. O6RIALTIME.dat.
void FetchSokuhoOddsFiles(jv::JVLink& link, const std::string& sid, UiHost& host);

// The identification string of the real-time panel.
std::string SokuhoPanelSid();

class SokuhoPanel : public FormModel {
 public:
  static constexpr const char* kFormName = "MZLP2RIALTIME";
  SokuhoPanel();
  ~SokuhoPanel() override;
  std::string FormName() const override { return kFormName; }

  // Command1 "Ⅱ　速報オッズ情報".
  void FetchSokuhoOdds(UiHost& host);
  // Command2 "Ⅲ　速報着順等情報": shows the real-time results form, whose
  // load runs the results fetch and update.
  void RunSokuhoResults(UiHost& host);
  // Command3 "設定ODDS".
  void ShowJVLinkSettings(UiHost& host);

  std::string Caption() const { return "速報 Ver.2024.7.8"; }
  const std::string& Text1() const { return text1_; }
  // Called whenever Text1 changes (the window shows it before a yield).
  std::function<void(const std::string&)> text1Changed;

 private:
  void SetText1(std::string text);
  std::unique_ptr<jv::JVLink> link_;
  std::string text1_;
};

// Command12 of the main menu: shows the panel, or raises it when it is open
// (then nothing is returned).
std::shared_ptr<SokuhoPanel> ShowSokuhoPanel(UiHost& host);

}  // namespace m8
