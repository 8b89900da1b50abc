#include "acquire/oddsdownload.h"

#include "acquire/downloadsession.h"
#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/steplock.h"

namespace m8 {

namespace {

struct OddsTarget {
  const char* tag;
  const char* file;
};

// One fetch: empties its files, opens the odds data set, appends every
// record of its types to its files, closes.
void FetchOdds(DownloadOpener& opener, const std::string& sid, std::initializer_list<OddsTarget> targets) {
  // 1. Each button empties its own files.
  for (const auto& t : targets) WriteFileBytes(DataFile(t.file), "");

  const OpenArgs args{jv::kSpecOdds};
  std::int32_t readCount = 0;
  if (InitOpenAndWait(opener, sid, args, readCount) && readCount >= 1) {
    ReadRecordsLoop(opener, args, readCount, ReopenOn::Code403Only, [&](std::string_view rec) {
      const std::string_view tag = rec.substr(0, 2);
      for (const auto& t : targets) {
        if (tag != t.tag) continue;
        // One record per line: the record's own CR LF ends the line. A
        // record cut short before its CR LF gets one, so that the next
        // record still starts a line of its own.
        if (rec.size() >= 2 && rec.substr(rec.size() - 2) == "\r\n") {
          AppendFileBytes(DataFile(t.file), rec);
        } else {
          std::string line(rec);
          line += "\r\n";
          AppendFileBytes(DataFile(t.file), line);
        }
        break;
      }
    });
  }
  opener.link.JvLinkClose();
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
  StepGuard step(this);
  if (!step || !link_) return;
  DownloadOpener opener{host_, *link_, downloadCount, dialogResult};
  FetchOdds(opener, jv::JvInitSid(),
            {{"O2", "O2THISWEEKN.dat"}, {"O4", "O4THISWEEKN.dat"}, {"O5", "O5THISWEEKN.dat"}});
  SetText1("オッズ取得完了");
}

void OddsDownloadForm::DownloadThisWeekSanrentan() {
  StepGuard step(this);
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
