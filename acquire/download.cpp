#include "acquire/download.h"

#include "acquire/downloadsession.h"
#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "jvlink/records.h"

namespace m8 {

namespace {

const char* const kWeekFiles[] = {kWeekRaFile, kWeekSeFile, kWeekUmFile, kWeekKsFile, kWeekHrFile};

}  // namespace

void DeleteWeekRecordFiles() {
  for (const char* f : kWeekFiles) RemoveFileQuiet(DataFile(f));
}

void WeekRecordFiles::Open() {
  DeleteWeekRecordFiles();
  for (BlockBuffer* f : {&raF_, &seF_, &umF_, &ksF_, &hrF_}) f->Clear();
  open_ = true;
  ra = se = um = ks = hr = 0;
}

void WeekRecordFiles::Store(BlockBuffer& file, std::int32_t& count, std::string_view stored) {
  ++count;
  // Records are numbered from 1 without gaps in a freshly emptied file, so
  // record `count` lies at the end of what was stored so far.
  if (open_) file.Append(stored);
}

bool WeekRecordFiles::Route(std::string_view rec) {
  const std::string_view tag = rec.substr(0, 2);
  if (tag == "RA") {
    Store(raF_, ra, jv::ToStored(jv::RecordType::RA, rec));
  } else if (tag == "SE") {
    Store(seF_, se, jv::ToStored(jv::RecordType::SE, rec));
  } else if (tag == "UM") {
    if (rec.size() > 2 && rec[2] == '9') return false;
    Store(umF_, um, jv::ToStored(jv::RecordType::UM, rec));
  } else if (tag == "KS") {
    Store(ksF_, ks, jv::ToStored(jv::RecordType::KS, rec));
  } else if (tag == "HR") {
    Store(hrF_, hr, jv::ToStored(jv::RecordType::HR, rec));
  } else {
    return false;
  }
  return true;
}

FileFailures WeekRecordFiles::Close() {
  FileFailures failures;
  if (!open_) return failures;
  open_ = false;
  const BlockBuffer* data[] = {&raF_, &seF_, &umF_, &ksF_, &hrF_};
  for (std::size_t i = 0; i < 5; ++i) {
    EventLoop::Pace();
    failures.Add(ReplaceFileChecked(DataFile(kWeekFiles[i]), data[i]->Pieces()));
  }
  return failures;
}

void DownloadThisWeek(UiHost& host, jv::JVLink& link) {
  // 1. Model check. The self-extracting model archive is downloaded code and
  // is never started by the program: the message tells the user to run it.
  if (!FileExists(DataFile("OPTION1N/STALLION.dat"))) {
    host.Message(GetDataPath() +
                 "に参照場所(展開フォルダ）に合わせてOKをクリックして初回予想因子パラメータをセットして下さい。");
    host.SetLabel1(
        "まだ、予想因子ウエイトが展開されていません。タスクバーにある展開先の指定をクリックして自己解凍EXEを起動させて下さい。",
        kLabelNotInstalled);
  }

  // 2. Start text.
  host.SetStatus(StatusBox::Text1, "今週開催取得開始しました。しばらくお待ち下さい。。。。。");
  host.Yield();

  // 3. Every download replaces the five files.
  DeleteWeekRecordFiles();

  // 4, 5. Initialise, open, wait for the download.
  auto& menu = Menu();
  DownloadOpener opener{host, link, menu.DownloadCount, menu.DialogResult};
  const OpenArgs args{jv::kSpecWeekly};
  std::int32_t readCount = 0;
  if (InitOpenAndWait(opener, jv::JvInitSid(), args, readCount)) {
    // 6, 7. Fresh files, counts from 0.
    WeekRecordFiles files;
    files.Open();
    // 8, 9. Read and route every record.
    if (readCount >= 1) {
      ReadRecordsLoop(opener, args, readCount, ReopenOn::Code402And403,
                      [&](std::string_view rec) { files.Route(rec); });
    }
    const FileFailures failures = files.Close();
    if (!failures.Empty()) {
      host.Failure(failures.Text("今週開催のレコードを保存できませんでした。"));
      link.JvLinkClose();
      host.SetStatus(StatusBox::Text1, "今週開催取得でファイルの書き込みに失敗しました");
      return;
    }
  }

  // 10.
  link.JvLinkClose();
  host.SetStatus(StatusBox::Text1, "今週開催取得終了");
}

}  // namespace m8
