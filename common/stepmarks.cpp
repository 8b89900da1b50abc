#include "common/stepmarks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/datapath.h"

namespace m8 {

namespace {

using S = StepId;
namespace fs = std::filesystem;

constexpr const char* kFlushedName = "flushed";

// The scope whose step runs now (one at a time: the step lock).
StepMarkScope* armed = nullptr;
bool backgroundFlush = true;

std::string Quoted(StepId id) { return std::string("「") + InfoOf(id).caption + "」"; }

fs::path MarkFolder() { return DataFile(kStepMarkFolder); }

// The system's boot: 36 characters of hex digits and dashes, or "" where
// the system does not tell it.
const std::string& BootId() {
  static const std::string id = [] {
    std::string bytes;
    ReadFileChecked("/proc/sys/kernel/random/boot_id", bytes);
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
    if (bytes.size() != 36) return std::string();
    for (char c : bytes)
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return std::string();
    return bytes;
  }();
  return id;
}

// Nanoseconds since the system's boot (async-signal-safe).
long long BootTime() {
  timespec t{};
  ::clock_gettime(CLOCK_BOOTTIME, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

bool AllDigits(std::string_view s) {
  if (s.empty() || s.size() > 18) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

struct Mark {
  std::string name;
  bool finished = false;
  std::string boot;
  long long time = 0;
  std::string file;
};

// Every mark in the folder (none when the folder is missing).
std::vector<Mark> ReadMarks() {
  std::vector<Mark> marks;
  DIR* dir = ::opendir(MarkFolder().c_str());
  if (!dir) return marks;
  while (const dirent* e = ::readdir(dir)) {
    const std::string file = e->d_name;
    if (file == "." || file == ".." || file == kFlushedName || IsTempFileName(file)) continue;
    Mark m;
    m.file = file;
    const auto first = file.find('.');
    m.name = file.substr(0, first);
    if (first != std::string::npos) {
      // "<name>.<boot>.<time>"; anything else counts as unfinished.
      const auto second = file.find('.', first + 1);
      if (second != std::string::npos && AllDigits(std::string_view(file).substr(second + 1))) {
        m.finished = true;
        m.boot = file.substr(first + 1, second - first - 1);
        m.time = std::stoll(file.substr(second + 1));
      }
    }
    marks.push_back(std::move(m));
  }
  ::closedir(dir);
  return marks;
}

struct Flushed {
  std::string boot;
  long long time = -1;
};

Flushed ReadFlushed() {
  Flushed f;
  std::string bytes;
  if (!ReadFileChecked(MarkFolder() / kFlushedName, bytes)) return f;
  const auto space = bytes.find(' ');
  if (space == std::string::npos) return f;
  std::string time = bytes.substr(space + 1);
  while (!time.empty() && (time.back() == '\n' || time.back() == '\r')) time.pop_back();
  if (!AllDigits(time)) return f;
  f.boot = bytes.substr(0, space);
  f.time = std::stoll(time);
  return f;
}

// A finished mark that a flush after it has put on the disk.
bool Confirmed(const Mark& m, const Flushed& f) {
  return m.finished && !m.boot.empty() && m.boot == f.boot && m.time <= f.time;
}

bool Unfinished(const Mark& m, const Flushed& f) {
  if (!m.finished) return true;
  // In the boot that wrote them the files are what the step wrote.
  if (!BootId().empty() && m.boot == BootId()) return false;
  return !Confirmed(m, f);
}

// fsync of a folder; 0 or the errno.
int SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int e = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return e;
}

FileStatus MarkError(const fs::path& p, int e) {
  return FileStatus::Fail(p, std::string("書き込めません（") + std::strerror(e) + "）");
}

// The step's unfinished mark, on the disk; its finished marks go.
FileStatus MarkUnfinished(const std::string& name) {
  const fs::path folder = MarkFolder();
  if (::mkdir(folder.c_str(), 0777) == 0) {
    if (const int e = SyncFolder(DataPath())) return MarkError(folder, e);
  } else if (errno != EEXIST) {
    return MarkError(folder, errno);
  }
  const fs::path mark = folder / name;
  const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return MarkError(mark, errno);
  ::close(fd);
  if (const int e = SyncFolder(folder)) return MarkError(mark, e);
  // With the unfinished mark on the disk, an earlier finished one may go.
  for (const Mark& m : ReadMarks())
    if (m.name == name && m.finished) ::unlink((folder / m.file).c_str());
  return FileStatus::Ok();
}

// Writes the number's digits at out; returns the end.
char* PutNumber(char* out, long long v) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0 && n < 24);
  while (n > 0) *out++ = digits[--n];
  return out;
}

// The flush and its record, with system calls only (it runs in a forked
// process of a program that may have threads). False on any failure: then
// nothing is recorded.
bool FlushAndRecord(const char* dataFolder, const char* folderName, const char* boot) {
  const long long before = BootTime();
  const int data = ::open(dataFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (data < 0) return false;
  bool ok = ::syncfs(data) == 0;
  const int marks = ok ? ::openat(data, folderName, O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  ::close(data);
  if (marks < 0) return false;
  // "<boot> <time>\n" into flushed.part<pid>-0, then renamed over "flushed".
  char line[96];
  char* p = line;
  for (const char* b = boot; *b && p < line + 60; ++b) *p++ = *b;
  *p++ = ' ';
  p = PutNumber(p, before);
  *p++ = '\n';
  char temp[64] = "flushed.part";
  char* t = PutNumber(temp + std::strlen(temp), ::getpid());
  *t++ = '-';
  *t++ = '0';
  *t = '\0';
  const int fd = ::openat(marks, temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  ok = fd >= 0;
  if (ok) {
    const std::size_t size = static_cast<std::size_t>(p - line);
    ok = ::write(fd, line, size) == static_cast<ssize_t>(size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::renameat(marks, temp, marks, kFlushedName) == 0 && ::fsync(marks) == 0;
    if (!ok) ::unlinkat(marks, temp, 0);
  }
  ::close(marks);
  return ok;
}

}  // namespace

const std::vector<StepInfo>& MarkedSteps() {
  static const std::vector<StepInfo> steps = {
      {S::Download, "download", "①　今週開催取得", {}},
      {S::OddsDownload, "odds-download", "今週オッズ取得（今週のオッズ）", {}},
      {S::TrifectaDownload, "trifecta-download", "今週オッズ取得（今週の3連単）", {}},
      {S::Structure, "structure", "②　構造・中止処理", {S::Download}},
      {S::ZenjitsuKotei, "previous-day-fix", "④　前日固定", {S::Download, S::Structure}},
      {S::Kakudai, "extended", "⑤　計算", {S::Download, S::Structure, S::ZenjitsuKotei}},
      {S::OddsSet, "odds-set", "オッズ処理", {S::OddsDownload, S::TrifectaDownload}},
      // The race view it opens shows the odds matrices too.
      {S::Predict, "predict", "⑥　予想・結果", {S::Download, S::Structure, S::ZenjitsuKotei, S::Kakudai, S::OddsSet}},
      {S::RealtimeOdds, "realtime-odds", "Ⅱ　速報オッズ情報", {S::Structure, S::ZenjitsuKotei}},
      {S::RealtimeResults, "realtime-results", "Ⅲ　速報着順等情報",
       {S::Download, S::Structure, S::ZenjitsuKotei, S::Predict}},
      {S::RealtimeOddsSet, "realtime-odds-set", "Ⅳ　速報処理(一括）", {S::RealtimeOdds}},
      {S::History, "history", "過去予想成績", {S::Predict}},
      {S::LongshotList, "longshot-list", "万馬券リスト", {S::Predict}},
  };
  return steps;
}

const StepInfo& InfoOf(StepId id) {
  for (const auto& s : MarkedSteps())
    if (s.id == id) return s;
  return MarkedSteps().front();  // not reached: every id has its line
}

std::vector<StepId> UnfinishedSteps() {
  const auto marks = ReadMarks();
  if (marks.empty()) return {};
  const Flushed flushed = ReadFlushed();
  std::vector<StepId> out;
  for (const auto& s : MarkedSteps())
    for (const auto& m : marks)
      if (m.name == s.name && Unfinished(m, flushed)) {
        out.push_back(s.id);
        break;
      }
  return out;
}

std::string UnfinishedInputText(const std::vector<StepId>& reads) {
  if (reads.empty()) return {};
  for (StepId u : UnfinishedSteps()) {
    for (StepId r : reads) {
      if (r != u) continue;
      return Quoted(u) + "が途中で中断されたままのため、そのファイルはまだ使えません。この処理は行いませんでした。先に" +
             Quoted(u) + "をもう一度実行して下さい。";
    }
  }
  return {};
}

std::string UnfinishedInputText(std::initializer_list<StepId> reads) {
  return UnfinishedInputText(std::vector<StepId>(reads));
}

std::string RefusalOf(StepId id) { return UnfinishedInputText(InfoOf(id).reads); }

std::string UnfinishedNotice() {
  const auto steps = UnfinishedSteps();
  if (steps.empty()) return {};
  std::string text = "前回、次の処理が途中で中断されました。その処理をもう一度実行して下さい。";
  for (StepId s : steps) text += "\n" + Quoted(s);
  return text;
}

void TidyStepMarks() {
  const auto marks = ReadMarks();
  if (marks.empty()) return;
  const Flushed flushed = ReadFlushed();
  for (const Mark& m : marks)
    if (Confirmed(m, flushed)) ::unlink((MarkFolder() / m.file).c_str());
}

void FlushDataFolder(bool wait) {
  const std::string data = DataPath().string();
  const std::string boot = BootId().empty() ? std::string("-") : BootId();
  if (wait) {
    FlushAndRecord(data.c_str(), kStepMarkFolder, boot.c_str());
    return;
  }
  // A grandchild does it, so that nobody waits for it and no process is
  // left to be reaped. It keeps no file of this program open: the data
  // folder's lock goes with this program.
  const pid_t child = ::fork();
  if (child < 0) return;
  if (child == 0) {
    // Closed before this returns to the program (which waits for this
    // child): the lock is the program's alone again.
    if (::close_range(3, ~0U, 0) != 0)
      for (int fd = 3; fd < 1024; ++fd) ::close(fd);
    if (::fork() == 0) {
      // The flush gives way to the program's own work on the disk.
      ::setpriority(PRIO_PROCESS, 0, 19);
      constexpr int kIoprioWhoProcess = 1, kIoprioClassIdle = 3, kIoprioClassShift = 13;
      ::syscall(SYS_ioprio_set, kIoprioWhoProcess, 0, kIoprioClassIdle << kIoprioClassShift);
      ::_exit(FlushAndRecord(data.c_str(), kStepMarkFolder, boot.c_str()) ? 0 : 1);
    }
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

void SetBackgroundFlush(bool on) { backgroundFlush = on; }

StepMarkScope::StepMarkScope(StepId id, UiHost& host)
    : id_(id), host_(host), uncaught_(std::uncaught_exceptions()) {
  TidyStepMarks();
  armed = this;
  SetChangeHook([](const fs::path&) { return armed ? armed->BeforeChange() : 0; });
}

int StepMarkScope::BeforeChange() {
  if (changed_) return 0;
  if (markFailure_) return EIO;  // told once, at the end
  const FileStatus marked = MarkUnfinished(InfoOf(id_).name);
  if (!marked) {
    markFailure_ = marked;
    return EIO;
  }
  changed_ = true;
  return 0;
}

StepMarkScope::~StepMarkScope() {
  armed = nullptr;
  SetChangeHook({});
  if (markFailure_) {
    host_.Failure("途中で中断された処理を見分ける印を付けられないため、ファイルを変更しませんでした。\n" +
                  markFailure_->Text());
  }
  if (!changed_ || std::uncaught_exceptions() > uncaught_) return;
  const std::string name = InfoOf(id_).name;
  const fs::path mark = MarkFolder() / name;
  FileStatus done;
  if (BootId().empty()) {
    // Without the system's boot nothing tells a restart: the step waits
    // until its files are on the disk, then its mark goes.
    done = SyncFileSystemOf(DataPath());
    if (done && ::unlink(mark.c_str()) != 0) done = MarkError(mark, errno);
    if (done) {
      if (const int e = SyncFolder(MarkFolder())) done = MarkError(mark, e);
    }
  } else {
    const fs::path finished = MarkFolder() / (name + "." + BootId() + "." + std::to_string(BootTime()));
    if (::rename(mark.c_str(), finished.c_str()) != 0) done = MarkError(mark, errno);
    if (done && backgroundFlush) FlushDataFolder(false);
  }
  if (!done) {
    host_.Failure(Quoted(id_) + "を終わった処理として記録できませんでした。もう一度実行して下さい。\n" + done.Text());
  }
}

}  // namespace m8
