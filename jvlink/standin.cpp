#include "jvlink/standin.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "common/savesetting.h"
#include "common/settings.h"

namespace m8::jv {

namespace fs = std::filesystem;

namespace {
JvDataFolderChooser& Chooser() {
  static JvDataFolderChooser chooser;
  return chooser;
}
}  // namespace

void SetJvDataFolderChooser(JvDataFolderChooser chooser) { Chooser() = std::move(chooser); }

fs::path JvDataFolder() {
  std::string s = Setting("JvDataFolder", "");
  if (s.empty()) return DataPath() / "JVDATA";
  fs::path p(s);
  if (p.is_absolute()) return p;
  return DataPath() / p;
}

std::vector<std::string> SplitRecords(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find("\r\n", pos);
    std::size_t next = end == std::string::npos ? bytes.size() : end + 2;
    if (next - pos > 2 || end == std::string::npos) out.emplace_back(bytes, pos, next - pos);
    pos = next;
  }
  return out;
}

StandInJVLink::StandInJVLink(fs::path folder) : folder_(std::move(folder)) {}

fs::path StandInJVLink::Folder() const { return folder_.empty() ? JvDataFolder() : folder_; }

void StandInJVLink::Reset() {
  open_ = false;
  cancelled_ = false;
  files_.clear();
  fileIndex_ = 0;
  loaded_ = false;
  bytes_.clear();
  pos_ = 0;
  downloaded_ = 0;
}

int StandInJVLink::JVInit(const std::string&) {
  inited_ = true;
  return kJvOk;
}

int StandInJVLink::JVOpen(const std::string& dataspec, const std::string&, int option,
                          int& readCount, int& downloadCount, std::string& lastFileTimestamp) {
  readCount = 0;
  downloadCount = 0;
  if (!inited_) return kJvNotInit;
  if (open_) return kJvNotClosed;
  if (dataspec != kSpecWeekly && dataspec != kSpecOdds) return kJvBadDataspec;
  if (option < 1 || option > 4) return kJvBadOption;
  fs::path dir = Folder() / dataspec;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return kJvNoData;
  Reset();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) files_.push_back(it->path());
  }
  // File-name order, byte by byte.
  std::sort(files_.begin(), files_.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  open_ = true;
  readCount = ClampTo<int>(static_cast<long long>(files_.size()));
  downloadCount = readCount;
  lastFileTimestamp.clear();
  if (!files_.empty()) {
    if (auto t = FileModified(files_.back())) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", t->year, t->month, t->day,
                    t->hour, t->minute, t->second);
      lastFileTimestamp = buf;
    }
  }
  return kJvOk;
}

int StandInJVLink::JvLinkStatus() {
  if (!open_) return kJvNotOpen;
  const long long total = ClampTo<int>(static_cast<long long>(files_.size()));
  if (!cancelled_) {
    // Counts up in about ten steps, so a progress dialog shows movement.
    const long long step = std::max(1LL, (total + 9) / 10);
    downloaded_ = ClampTo<int>(std::min(total, downloaded_ + step));
  }
  return downloaded_;
}

int StandInJVLink::JVRead(std::string& buff, int& size, std::string& fileName) {
  if (!open_) return kJvNotOpen;
  for (;;) {
    if (!loaded_) {
      if (fileIndex_ >= files_.size()) return kJvReadEnd;
      if (!ReadFilePaced(files_[fileIndex_], bytes_)) {
        ++fileIndex_;
        return kJvFileMissing;
      }
      pos_ = 0;
      loaded_ = true;
    }
    fileName = files_[fileIndex_].filename().string();
    // Skip empty lines.
    while (bytes_.compare(pos_, 2, "\r\n") == 0) pos_ += 2;
    if (pos_ >= bytes_.size()) {
      loaded_ = false;
      bytes_.clear();
      ++fileIndex_;
      return kJvReadFileEnd;
    }
    std::size_t end = bytes_.find("\r\n", pos_);
    std::size_t next = end == std::string::npos ? bytes_.size() : end + 2;
    buff.assign(bytes_, pos_, next - pos_);
    pos_ = next;
    // A line longer than a result can tell (a damaged file without line
    // ends) gives the largest length; the reader takes that much of it.
    size = ClampTo<int>(static_cast<long long>(buff.size()));
    return size;
  }
}

int StandInJVLink::JvLinkClose() {
  Reset();
  return kJvOk;
}

int StandInJVLink::JvLinkSettings() {
  // The served folder is the setting "JvDataFolder". With a dialog the user
  // may choose another folder (cancel changes nothing); a chosen path that is
  // no folder, a setting that cannot be saved, or a setting that names no
  // folder is a failure.
  std::error_code ec;
  if (Chooser()) {
    auto chosen = Chooser()(JvDataFolder());
    if (!chosen) return kJvOk;
    // A relative path is a folder of the data folder, as it is served.
    if (!fs::is_directory(chosen->is_absolute() ? *chosen : DataPath() / *chosen, ec)) return -1;
    if (!SaveSetting("JvDataFolder", chosen->string())) return -1;
    return kJvOk;
  }
  std::string s = Setting("JvDataFolder", "");
  if (s.empty()) return kJvOk;
  return fs::is_directory(JvDataFolder(), ec) ? kJvOk : -1;
}

int StandInJVLink::JvLinkRealtimeOpen(const std::string& dataspec, const std::string& key) {
  if (!inited_) return kJvNotInit;
  if (open_) return kJvNotClosed;
  std::size_t keyLen = 0;
  if (dataspec == kSpecRealtimeOdds) keyLen = kRaceIdLength;
  else if (dataspec == kSpecRealtimeResults) keyLen = 8;
  else return kJvBadDataspec;
  // The key becomes part of a path only when it is exactly the expected digits.
  auto checked = CheckedDigitKey(key, keyLen);
  if (!checked) return kJvBadKey;
  fs::path file = Folder() / dataspec / (*checked + ".txt");
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return kJvNoData;
  Reset();
  files_.push_back(file);
  downloaded_ = 1;
  open_ = true;
  return kJvOk;
}

int StandInJVLink::JvLinkCancel() {
  cancelled_ = true;
  return kJvOk;
}

int StandInJVLink::JvLinkFileDelete(const std::string&) {
  // The recorded files are the stand-in's source: they are never deleted.
  return kJvOk;
}

}  // namespace m8::jv
