// A JV-Link double for tests: serves records from memory and injects the
// faults every caller must handle. Every call is logged with its arguments.
//
//   FakeJVLinkScope scope;                    // CreateJVLink() now hands out
//   scope.fake().AddFile(kSpecWeekly, "A", {rec1, rec2});  // proxies to it
//   scope.fake().readErrorCode = -403; scope.fake().readErrorAt = 2;
//   ... run the step ...
//   EXPECT_THAT(scope.fake().calls, Contains("JvLinkClose"));
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "jvlink/jvlink.h"

namespace m8::jv {

class FakeJVLink : public JVLink {
 public:
  struct File {
    std::string name;
    std::vector<std::string> records;
  };

  // Data of JVOpen(dataspec): files served in the order added.
  void AddFile(const std::string& dataspec, const std::string& fileName,
               std::vector<std::string> records);
  // Data of JvLinkRealtimeOpen(dataspec, key): one file of records.
  void SetRealtime(const std::string& dataspec, const std::string& key,
                   std::vector<std::string> records);

  // --- switches ---
  int initResult = kJvOk;      // JVInit result
  int openResult = kJvOk;      // < 0: JVOpen fails with it
  bool noData = false;         // JVOpen succeeds with read and download count 0
  int downloadCount = -1;      // >= 0: download count JVOpen reports (else files)
  int statusStep = 1;          // files counted per JvLinkStatus poll
  int statusFailure = 0;       // < 0: JvLinkStatus returns it ...
  int statusFailAfter = 0;     // ... after this many successful polls
  int statusMax = -1;          // >= 0: the count never passes it (stalled download)
  int readErrorCode = 0;       // != 0: returned once instead of the record ...
  int readErrorAt = 0;         // ... that would be the n-th record served (1-based)
  int realtimeOpenResult = kJvOk;  // != 0: JvLinkRealtimeOpen returns it, nothing opened
  int settingsResult = kJvOk;
  int endCode = kJvReadEnd;    // JVRead result at the end of the data (e.g. -203)
  bool fileEndAfterLast = true;  // -1 after the last file too, before the end

  // --- observed ---
  std::vector<std::string> calls;  // "JVInit(sid)", "JVOpen(spec,from,2)", "JVRead=<rc>",
                                   // "JvLinkStatus=<rc>", "JvLinkClose", "JvLinkCancel",
                                   // "JvLinkSettings", "JvLinkRealtimeOpen(spec,key)",
                                   // "JvLinkFileDelete(name)"
  std::vector<std::string> deletedFiles;
  int recordsServed = 0;
  bool cancelled = false;
  bool isOpen() const { return open_; }

  int JVInit(const std::string& sid) override;
  int JVOpen(const std::string& dataspec, const std::string& fromtime, int option,
             int& readCount, int& downloadCount, std::string& lastFileTimestamp) override;
  int JvLinkStatus() override;
  int JVRead(std::string& buff, int& size, std::string& fileName) override;
  int JvLinkClose() override;
  int JvLinkSettings() override;
  int JvLinkRealtimeOpen(const std::string& dataspec, const std::string& key) override;
  int JvLinkCancel() override;
  int JvLinkFileDelete(const std::string& fileName) override;

  // Calls whose log entry starts with prefix.
  int CountCalls(const std::string& prefix) const;

 private:
  int Read(std::string& buff, int& size, std::string& fileName);

  std::map<std::string, std::vector<File>> data_;
  std::map<std::pair<std::string, std::string>, File> realtime_;
  const std::vector<File>* files_ = nullptr;
  std::vector<File> realtimeFiles_;
  std::string spec_;
  bool open_ = false;
  std::size_t file_ = 0, rec_ = 0;
  int polls_ = 0, downloaded_ = 0;
  bool errorDone_ = false;
  // After an injected read error, the next JVOpen of the same data set
  // resumes at the record that failed (files before it count as read).
  std::string resumeSpec_;
  std::size_t resumeFile_ = 0, resumeRec_ = 0;
  bool resume_ = false;
};

// While it lives, CreateJVLink() hands out instances that forward to one
// shared FakeJVLink; afterwards the stand-in is restored.
class FakeJVLinkScope {
 public:
  FakeJVLinkScope();
  ~FakeJVLinkScope();
  FakeJVLinkScope(const FakeJVLinkScope&) = delete;
  FakeJVLinkScope& operator=(const FakeJVLinkScope&) = delete;
  FakeJVLink& fake() { return *fake_; }
  int instancesMade() const { return *made_; }

 private:
  std::shared_ptr<FakeJVLink> fake_;
  std::shared_ptr<int> made_;
};

}  // namespace m8::jv
