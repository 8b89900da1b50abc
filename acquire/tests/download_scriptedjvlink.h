// A JV-Link double for the download tests that plays a script: the results
// of JVInit and JVOpen, the download statuses in turn and the JVRead results
// with their records in turn. It records every call.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "jvlink/jvlink.h"

namespace m8::test {

class ScriptedJVLink : public jv::JVLink {
 public:
  struct Read {
    int rc;
    std::string record;  // for rc > 0
    std::string file = "FILE1";
  };

  int initResult = 0;
  int openResult = 0;
  int readCount = 1;
  int downloadCount = 0;
  int settingsResult = 0;
  std::deque<int> statuses;  // the last one repeats
  std::deque<Read> reads;    // when empty: 0 (end of data)

  std::vector<std::string> calls;
  std::vector<std::string> deleted;
  std::string lastSid;
  int opens = 0;

  // A record delivered by JVRead.
  void Deliver(std::string rec, std::string file = "FILE1") { reads.push_back({static_cast<int>(rec.size()), std::move(rec), std::move(file)}); }
  void Result(int rc, std::string file = "FILE1") { reads.push_back({rc, {}, std::move(file)}); }

  std::function<void()> onInit;

  int JVInit(const std::string& sid) override {
    if (onInit) onInit();
    calls.push_back("JVInit");
    lastSid = sid;
    return initResult;
  }
  int JVOpen(const std::string& dataspec, const std::string&, int, int& rc_read, int& rc_download,
             std::string&) override {
    calls.push_back("JVOpen " + dataspec);
    ++opens;
    rc_read = readCount;
    rc_download = downloadCount;
    return openResult;
  }
  int JvLinkStatus() override {
    calls.push_back("JvLinkStatus");
    if (statuses.empty()) return downloadCount;
    int n = statuses.front();
    if (statuses.size() > 1) statuses.pop_front();
    return n;
  }
  int JVRead(std::string& buff, int& size, std::string& fileName) override {
    calls.push_back("JVRead");
    if (reads.empty()) return 0;
    Read r = reads.front();
    reads.pop_front();
    fileName = r.file;
    if (r.rc > 0) {
      buff = r.record;
      size = static_cast<int>(r.record.size());
    }
    return r.rc;
  }
  int JvLinkClose() override {
    calls.push_back("JvLinkClose");
    return 0;
  }
  int JvLinkSettings() override {
    calls.push_back("JvLinkSettings");
    return settingsResult;
  }
  int JvLinkRealtimeOpen(const std::string&, const std::string&) override { return 0; }
  int JvLinkCancel() override {
    calls.push_back("JvLinkCancel");
    return 0;
  }
  int JvLinkFileDelete(const std::string& fileName) override {
    calls.push_back("JvLinkFileDelete " + fileName);
    deleted.push_back(fileName);
    return 0;
  }
};

// A received record of the given type and length: tag, data kind, make
// date, a race identification, filler digits, CR LF last.
inline std::string MakeRecord(const std::string& tag, char kind, std::size_t length, char fill = '5') {
  std::string r = tag + std::string(1, kind) + "20260101" + "2026" + "0103" + "06" + "01" + "01" + "11";
  if (r.size() + 2 < length) r.append(length - 2 - r.size(), fill);
  r.resize(length - 2);
  return r + "\r\n";
}

}  // namespace m8::test
