/*
 * Backs the real-time panel. The odds command gathers O2, O4, O5 and O6 records in memory and then
 * replaces each of the four odds files once, and the results command opens the results form, whose
 * load does the fetching. Each command runs under a StepGuard. Text1 reports success by comparing
 * the host's failure count before and after the work.
 */
#include "acquire/realtime_odds.h"

#include <map>
#include <string>

#include "acquire/realtime_results.h"
#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/steplock.h"
#include "jvlink/jvlink.h"
#include "jvlink/records.h"

namespace m8 {

namespace {
const char* const kOddsFiles[] = {"O6RIALTIME.dat", "O5RIALTIME.dat", "O4RIALTIME.dat", "O2RIALTIME.dat"};
}  // namespace

std::string SokuhoPanelSid() { return jv::JvInitSid(); }

void FetchSokuhoOddsFiles(jv::JVLink& link, const std::string& sid, UiHost& host) {
  // Each file is replaced once with what was fetched, when complete.
  std::map<std::string, std::string> lines;
  // Pre-creating the four entries makes every file be replaced, with empty text when no record of
  // its type arrived.
  for (const char* f : kOddsFiles) lines[f];
  FetchRealtimeOdds(link, sid, host, "RATHISWEEKNNEW.dat", [&](const std::string& rec) {
    // The first two characters name the record type; records of any other type are dropped.
    const std::string tag = rec.substr(0, 2);
    if (tag == "O2" || tag == "O4" || tag == "O5" || tag == "O6") lines[tag + "RIALTIME.dat"] += rec;
  });
  FileFailures failures;
  // Write failures are gathered so that all of them appear in one message.
  for (const char* f : kOddsFiles) {
    EventLoop::Pace();
    failures.Add(ReplaceFileChecked(DataFile(f), lines[f]));
  }
  if (!failures.Empty()) host.Failure(failures.Text("速報オッズを保存できませんでした。"));
}

SokuhoPanel::SokuhoPanel() : link_(jv::CreateJVLink()) {}
SokuhoPanel::~SokuhoPanel() = default;

void SokuhoPanel::SetText1(std::string text) {
  text1_ = std::move(text);
  if (text1Changed) text1Changed(text1_);
}

void SokuhoPanel::FetchSokuhoOdds(UiHost& host) {
  StepGuard step(this, host, StepId::RealtimeOdds);
  if (!step) return;
  SetText1("速報オッズ取得を開始します。。。。。。");
  host.Yield();
  const int before = host.Failures();
  // Without a link nothing is fetched, and the completion text still follows when no failure was
  // added.
  if (link_) FetchSokuhoOddsFiles(*link_, SokuhoPanelSid(), host);
  SetText1(host.Failures() == before ? "速報オッズ取得完了" : "速報オッズの保存に失敗しました");
}

void SokuhoPanel::RunSokuhoResults(UiHost& host) {
  StepGuard step(this, host, StepId::RealtimeResults);
  if (!step) return;
  SetText1("速報払戻等取得を開始します。。。。。");
  host.Yield();
  // One results form at a time: while it is open it is only raised.
  const int before = host.Failures();
  if (!host.RaiseIfOpen(SokuhoResultsForm::kFormName)) {
    auto form = std::make_shared<SokuhoResultsForm>();
    form->Load(host);
    host.ShowForm(form);
  }
  SetText1(host.Failures() == before ? "速報払戻等取得及び処理完了" : "速報払戻等の保存に失敗しました");
}

void SokuhoPanel::ShowJVLinkSettings(UiHost& host) {
  StepGuard step(this);
  if (!step) return;
  if (link_ && link_->JvLinkSettings() == -1) host.Message("エラーのためJV-Linkの設定に失敗しました。");
}

std::shared_ptr<SokuhoPanel> ShowSokuhoPanel(UiHost& host) {
  // When the panel is already open it is only raised, and the caller gets nullptr.
  if (host.RaiseIfOpen(SokuhoPanel::kFormName)) return nullptr;
  auto panel = std::make_shared<SokuhoPanel>();
  host.ShowForm(panel);
  return panel;
}

}  // namespace m8
