/*
 * Serves records registered per dataspec (AddFile), or per dataspec and key (SetRealtime), through
 * the JVLink calls, logging each interface call as a text in calls. JVOpen or JvLinkRealtimeOpen
 * selects a file list and resets the read position. JVRead then walks the files record by record,
 * giving file-end codes between files and endCode after the last, until JvLinkClose. Public fields
 * script the results: forced failures, status progress, and one read error after which the next
 * JVOpen of that dataspec resumes at the failed record. FakeJVLinkScope installs a factory whose
 * Proxy objects all forward to one shared FakeJVLink.
 */
#include "jvlink/fakejvlink.h"

namespace m8::jv {

void FakeJVLink::AddFile(const std::string& dataspec, const std::string& fileName,
                         std::vector<std::string> records) {
  // Files of a dataspec are served in the order they were added; a repeated name adds a second
  // file.
  data_[dataspec].push_back(File{fileName, std::move(records)});
}

void FakeJVLink::SetRealtime(const std::string& dataspec, const std::string& key,
                             std::vector<std::string> records) {
  // A second record set for the same pair replaces the first; its file name is the dataspec and
  // key joined.
  realtime_[{dataspec, key}] = File{dataspec + key, std::move(records)};
}

int FakeJVLink::JVInit(const std::string& sid) {
  calls.push_back("JVInit(" + sid + ")");
  return initResult;
}

int FakeJVLink::JVOpen(const std::string& dataspec, const std::string& fromtime, int option,
                       int& readCount, int& downloadCountOut, std::string& lastFileTimestamp) {
  calls.push_back("JVOpen(" + dataspec + "," + fromtime + "," + std::to_string(option) + ")");
  readCount = 0;
  downloadCountOut = 0;
  lastFileTimestamp.clear();
  // A negative openResult fails before the open check, after the outputs were zeroed, and changes
  // no other state.
  if (openResult < 0) return openResult;
  if (open_) return kJvNotClosed;
  static const std::vector<File> kNone;
  auto it = data_.find(dataspec);
  // noData or an unknown dataspec still opens successfully, with zero files.
  files_ = (noData || it == data_.end()) ? &kNone : &it->second;
  spec_ = dataspec;
  open_ = true;
  file_ = rec_ = 0;
  polls_ = downloaded_ = 0;
  // A pending resume applies once, only to the same dataspec, and continues at the record that
  // failed.
  if (resume_ && resumeSpec_ == dataspec) {
    file_ = resumeFile_;
    rec_ = resumeRec_;
    resume_ = false;
  }
  readCount = static_cast<int>(files_->size());
  // A downloadCount below zero reports the file count instead.
  downloadCountOut = downloadCount >= 0 ? downloadCount : readCount;
  lastFileTimestamp = "20260101000000";
  return kJvOk;
}

int FakeJVLink::JvLinkStatus() {
  int rc;
  if (!open_) {
    rc = kJvNotOpen;
  } else if (statusFailure < 0 && polls_ >= statusFailAfter) {
    rc = statusFailure;
  } else {
    ++polls_;
    int total = downloadCount >= 0 ? downloadCount : static_cast<int>(files_->size());
    // Each poll advances by statusStep up to total; with total 5 and step 2 the polls give 2, 4,
    // 5. After a cancel the value freezes, and statusMax caps it.
    if (!cancelled) downloaded_ = std::min(total, downloaded_ + statusStep);
    if (statusMax >= 0) downloaded_ = std::min(downloaded_, statusMax);
    rc = downloaded_;
  }
  calls.push_back("JvLinkStatus=" + std::to_string(rc));
  return rc;
}

// After a file's last record, the next call returns kJvReadFileEnd with fileName still the
// finished file. After the final file it does so only with fileEndAfterLast, otherwise it goes
// straight to endCode. Two one-record files give: record, file end, record, endCode.
int FakeJVLink::Read(std::string& buff, int& size, std::string& fileName) {
  if (!open_) return kJvNotOpen;
  for (;;) {
    if (file_ >= files_->size()) return endCode;
    const File& f = (*files_)[file_];
    fileName = f.name;
    if (rec_ >= f.records.size()) {
      ++file_;
      rec_ = 0;
      if (file_ < files_->size() || fileEndAfterLast) return kJvReadFileEnd;
      continue;
    }
    // recordsServed counts from 1 across all opens and is never reset. The error takes the place
    // of record number readErrorAt, happens once, and saves the position for the next JVOpen.
    if (readErrorCode != 0 && !errorDone_ && recordsServed + 1 == readErrorAt) {
      errorDone_ = true;
      resume_ = true;
      resumeSpec_ = spec_;
      resumeFile_ = file_;
      resumeRec_ = rec_;
      return readErrorCode;
    }
    buff = f.records[rec_++];
    ++recordsServed;
    size = static_cast<int>(buff.size());
    return static_cast<int>(buff.size());
  }
}

int FakeJVLink::JVRead(std::string& buff, int& size, std::string& fileName) {
  int rc = Read(buff, size, fileName);
  calls.push_back("JVRead=" + std::to_string(rc));
  return rc;
}

int FakeJVLink::JvLinkClose() {
  calls.push_back("JvLinkClose");
  open_ = false;
  // With files_ cleared, status and reads report not open; a pending resume survives the close.
  files_ = nullptr;
  return kJvOk;
}

int FakeJVLink::JvLinkSettings() {
  calls.push_back("JvLinkSettings");
  return settingsResult;
}

int FakeJVLink::JvLinkRealtimeOpen(const std::string& dataspec, const std::string& key) {
  calls.push_back("JvLinkRealtimeOpen(" + dataspec + "," + key + ")");
  if (realtimeOpenResult != kJvOk) return realtimeOpenResult;
  if (open_) return kJvNotClosed;
  realtimeFiles_.clear();
  auto it = realtime_.find({dataspec, key});
  // An unknown pair returns kJvNoData and leaves the link closed.
  if (it == realtime_.end()) return kJvNoData;
  realtimeFiles_.push_back(it->second);
  // Serves a copy of the single registered file; polls_ and the resume state are not touched.
  files_ = &realtimeFiles_;
  spec_ = dataspec + "/" + key;
  open_ = true;
  file_ = rec_ = 0;
  return kJvOk;
}

int FakeJVLink::JvLinkCancel() {
  calls.push_back("JvLinkCancel");
  // Only stops status progress; reads go on.
  cancelled = true;
  return kJvOk;
}

int FakeJVLink::JvLinkFileDelete(const std::string& fileName) {
  calls.push_back("JvLinkFileDelete(" + fileName + ")");
  deletedFiles.push_back(fileName);
  return kJvOk;
}

int FakeJVLink::CountCalls(const std::string& prefix) const {
  int n = 0;
  for (const auto& c : calls)
    if (c.compare(0, prefix.size(), prefix) == 0) ++n;
  return n;
}

namespace {
// Every factory product forwards to the shared fake, so the code under test may make and destroy
// several JVLink objects while the scope sees one state.
class Proxy : public JVLink {
 public:
  explicit Proxy(std::shared_ptr<FakeJVLink> f) : f_(std::move(f)) {}
  int JVInit(const std::string& sid) override { return f_->JVInit(sid); }
  int JVOpen(const std::string& dataspec, const std::string& fromtime, int option,
             int& readCount, int& downloadCount, std::string& ts) override {
    return f_->JVOpen(dataspec, fromtime, option, readCount, downloadCount, ts);
  }
  int JvLinkStatus() override { return f_->JvLinkStatus(); }
  int JVRead(std::string& buff, int& size, std::string& fileName) override {
    return f_->JVRead(buff, size, fileName);
  }
  int JvLinkClose() override { return f_->JvLinkClose(); }
  int JvLinkSettings() override { return f_->JvLinkSettings(); }
  int JvLinkRealtimeOpen(const std::string& dataspec, const std::string& key) override {
    return f_->JvLinkRealtimeOpen(dataspec, key);
  }
  int JvLinkCancel() override { return f_->JvLinkCancel(); }
  int JvLinkFileDelete(const std::string& fileName) override {
    return f_->JvLinkFileDelete(fileName);
  }

 private:
  std::shared_ptr<FakeJVLink> f_;
};
}  // namespace

FakeJVLinkScope::FakeJVLinkScope()
    : fake_(std::make_shared<FakeJVLink>()), made_(std::make_shared<int>(0)) {
  auto fake = fake_;
  auto made = made_;
  SetJVLinkFactory([fake, made]() -> std::unique_ptr<JVLink> {
    ++*made;
    return std::make_unique<Proxy>(fake);
  });
}

// Clears the factory; a Proxy still alive keeps the fake through its shared_ptr.
FakeJVLinkScope::~FakeJVLinkScope() { SetJVLinkFactory(nullptr); }

}  // namespace m8::jv
