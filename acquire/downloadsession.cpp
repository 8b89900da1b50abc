/*
 * Opens a JV-Link data set and reads its records for the download forms. InitOpenAndWait runs
 * JVInit, JVOpen and, while files must be downloaded, a modal progress dialog, and fills the
 * caller's read count and the opener's download count. Only after it returns true should
 * ReadRecordsLoop run. The loop calls JVRead until end of data or an error, hands each record to
 * the callback, and reopens the data set after the chosen failure codes.
 */
#include "acquire/downloadsession.h"

#include <map>
#include <memory>

#include "acquire/progressdialog.h"
#include "common/eventloop.h"

namespace m8 {

std::string RcText(const char* prefix, long long rc) { return std::string(prefix) + std::to_string(rc); }

bool InitOpenAndWait(DownloadOpener& o, const std::string& sid, const OpenArgs& args, std::int32_t& readCount) {
  const int init = o.link.JVInit(sid);
  // A JVInit failure is only reported; JVOpen still runs.
  if (init != 0) o.host.Message(RcText("JVInitエラー。RC=", init));

  int rc_read = 0;
  int rc_download = 0;
  std::string lastFileTimestamp;
  const int rc = o.link.JVOpen(args.dataspec, args.fromtime, args.option, rc_read, rc_download, lastFileTimestamp);
  // Both counts take JVOpen's values even when rc is negative.
  readCount = rc_read;
  o.downloadCount = rc_download;
  if (rc < 0) {
    o.host.Message(RcText("JVOpenエラー。RC=", rc));
    return false;
  }
  if (readCount == 0) {
    o.host.Message("該当するデータがありません。");
    return false;
  }
  if (o.downloadCount > 0) {
    o.dialogResult = 0;
    auto dialog = std::make_shared<DownloadProgressDialog>(o.host, o.link, o.downloadCount, o.dialogResult);
    o.host.ShowModal(dialog);
    // The dialog sets dialogResult to -1 on a cancel, so it is reset to 0 first.
    if (o.dialogResult == -1) return false;
  }
  return true;
}

ReadEnd ReadRecordsLoop(DownloadOpener& o, const OpenArgs& args, std::int32_t& readCount, ReopenOn reopen,
                        const std::function<void(std::string_view)>& onRecord) {
  // The receive buffer: 128000 characters of code 0, with the size 128000.
  std::string buff(jv::kReadBufferSize, '\0');
  int size = jv::kReadBufferSize;
  std::string fileName;
  std::map<std::string, int> reopens;
  for (;;) {
    EventLoop::Pace();
    const int rc = o.link.JVRead(buff, size, fileName);
    if (rc > 0) {
      // The record is the received text; a result smaller than the buffer
      // gives its length (the rest of the buffer is not part of it).
      std::string_view rec(buff);
      // A result of 555 keeps the first 555 characters; a result not below the view's length keeps
      // all of it.
      if (static_cast<std::size_t>(rc) < rec.size()) rec = rec.substr(0, static_cast<std::size_t>(rc));
      onRecord(rec);
      continue;
    }
    if (rc == -1) continue;
    if (rc == 0) return ReadEnd::EndOfData;
    const bool reopenCode = rc == -403 || (rc == -402 && reopen == ReopenOn::Code402And403);
    // Reopens are counted per file name, so a fourth reopen code for one file reaches a count of
    // 4, which is over the limit, and ends the loop.
    if (reopenCode && ++reopens[fileName] <= kMaxReopensPerFile) {
      o.link.JvLinkFileDelete(fileName);
      o.link.JvLinkClose();
      int rc_read = 0;
      int rc_download = 0;
      std::string lastFileTimestamp;
      // The reopen's result code is not checked; only the counts are taken over.
      o.link.JVOpen(args.dataspec, args.fromtime, args.option, rc_read, rc_download, lastFileTimestamp);
      readCount = rc_read;
      o.downloadCount = rc_download;
      continue;
    }
    o.host.Message(RcText("JVReadエラー。 RC=", rc));
    return ReadEnd::ReadError;
  }
}

}  // namespace m8
