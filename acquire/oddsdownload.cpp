#include "acquire/oddsdownload.h"

#include <vector>

#include "acquire/downloadsession.h"
#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fsutil.h"
#include "common/steplock.h"

namespace m8 {

namespace {

struct OddsTarget {
  const char* tag;
  const char* file;
};

// One fetch: opens the odds data set, gathers every record of its types,
// closes, and replaces each of its files with what was gathered (an empty
// file when nothing came). Files that cannot be written are told once.
void FetchOdds(DownloadOpener& opener, const std::string& sid, std::initializer_list<OddsTarget> targets) {
  // 1. Each button renews its own files.
  std::vector<std::string> lines(targets.size());

  const OpenArgs args{jv::kSpecOdds};
  std::int32_t readCount = 0;
  if (InitOpenAndWait(opener, sid, args, readCount) && readCount >= 1) {
    ReadRecordsLoop(opener, args, readCount, ReopenOn::Code403Only, [&](std::string_view rec) {
      const std::string_view tag = rec.substr(0, 2);
      std::size_t i = 0;
      for (const auto& t : targets) {
        std::string& out = lines[i++];
        if (tag != t.tag) continue;
        // One record per line: the record's own CR LF ends the line. A
        // record cut short before its CR LF gets one, so that the next
        // record still starts a line of its own.
        out += rec;
        if (!(rec.size() >= 2 && rec.substr(rec.size() - 2) == "\r\n")) out += "\r\n";
        break;
      }
    });
  }
  opener.link.JvLinkClose();
  FileFailures failures;
  std::size_t i = 0;
  for (const auto& t : targets) {
    EventLoop::Pace();
    failures.Add(ReplaceFileChecked(DataFile(t.file), lines[i++]));
  }
  if (!failures.Empty()) opener.host.Failure(failures.Text("オッズを保存できませんでした。"));
}

}  // namespace

OddsDownloadForm::OddsDownloadForm(UiHost& host) : OddsDownloadForm(host, jv::CreateJVLink()) {}

OddsDownloadForm::OddsDownloadForm(UiHost& host, std::unique_ptr<jv::JVLink> link)
    : host_(host), link_(std::move(link)) {}

void OddsDownloadForm::InitOddsDownload() { GetDataPath(); }

void OddsDownloadForm::SetText1(const std::string& t) {
  text1_ = t;
  if (onText1) onText1();
}

void OddsDownloadForm::ShowJVLinkSettings() {
  StepGuard step(this);
  if (!step) return;
  if (link_ && link_->JvLinkSettings() == -1) host_.Message("エラーのためJV-Linkの設定に失敗しました。");
}

void OddsDownloadForm::DownloadThisWeekOdds() {
  StepGuard step(this, host_, StepId::OddsDownload);
  if (!step || !link_) return;
  DownloadOpener opener{host_, *link_, downloadCount, dialogResult};
  FetchOdds(opener, jv::JvInitSid(),
            {{"O2", "O2THISWEEKN.dat"}, {"O4", "O4THISWEEKN.dat"}, {"O5", "O5THISWEEKN.dat"}});
  SetText1("オッズ取得完了");
}

void OddsDownloadForm::DownloadThisWeekSanrentan() {
  StepGuard step(this, host_, StepId::TrifectaDownload);
  if (!step || !link_) return;
  DownloadOpener opener{host_, *link_, downloadCount, dialogResult};
  FetchOdds(opener, jv::kJvInitSidUnknown, {{"O6", "O6THISWEEKN.dat"}});
  SetText1("3連単オッズ取得完了");
}

void OpenOddsDownloadForm(UiHost& host) {
  if (host.RaiseIfOpen(kOddsDownloadFormName)) return;
  auto form = std::make_shared<OddsDownloadForm>(host);
  form->InitOddsDownload();
  host.ShowForm(form);
}

}  // namespace m8
