#include "common/stepmarks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <system_error>
#include <thread>

#include "common/datapath.h"
#include "common/eventloop.h"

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

// fsync of a folder; 0 or the errno. It may wait for much of what the
// step before wrote, so it runs off the program's thread (see below).
int SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int e = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return e;
}

// The same while the windows are served.
int SyncFolderServing(const fs::path& folder) {
  int e = 0;
  EventLoop::WhileServing([&folder, &e] { e = SyncFolder(folder); });
  return e;
}

FileStatus MarkError(const fs::path& p, int e) {
  return FileStatus::Fail(p, std::string("書き込めません（") + std::strerror(e) + "）");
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

// The time of the flush recorded in the marks' folder for this boot (-1:
// none), with system calls only.
long long FlushedTime(int marks, const char* boot) {
  char bytes[128];
  const int fd = ::openat(marks, kFlushedName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  const ssize_t n = ::read(fd, bytes, sizeof bytes - 1);
  ::close(fd);
  if (n <= 0) return -1;
  std::size_t i = 0;
  for (; boot[i] != '\0'; ++i)
    if (static_cast<ssize_t>(i) >= n || bytes[i] != boot[i]) return -1;
  if (static_cast<ssize_t>(i) >= n || bytes[i++] != ' ') return -1;
  // At most 18 digits, as ReadFlushed takes them: a longer number is no
  // record of a flush.
  long long t = 0;
  int digits = 0;
  for (; static_cast<ssize_t>(i) < n && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
    if (++digits > 18) return -1;
    t = t * 10 + (bytes[i] - '0');
  }
  return digits > 0 ? t : -1;
}

// True while an unfinished mark is there (a step at work, or one stopped),
// with system calls only.
bool AnyUnfinishedMark(int marks) {
  alignas(8) char buffer[4096];
  ::lseek(marks, 0, SEEK_SET);
  for (;;) {
    const long n = ::syscall(SYS_getdents64, marks, buffer, sizeof buffer);
    if (n <= 0) return false;
    for (long at = 0; at < n;) {
      // struct linux_dirent64: inode (8), offset (8), length (2), type (1), name.
      unsigned short length = 0;
      std::memcpy(&length, buffer + at + 16, sizeof length);
      const char* name = buffer + at + 19;
      bool dot = false;
      for (const char* c = name; *c; ++c) dot = dot || *c == '.';
      // A name without a dot is an unfinished mark ("flushed" is not).
      if (!dot && std::strcmp(name, kFlushedName) != 0) return true;
      if (length == 0) return false;
      at += length;
    }
  }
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

void FlushDataFolder(bool wait, long long finished) {
  const std::string data = DataPath().string();
  const std::string marks = MarkFolder().string();
  const std::string boot = BootId().empty() ? std::string("-") : BootId();
  if (wait) {
    FlushAndRecord(data.c_str(), kStepMarkFolder, boot.c_str());
    return;
  }
  // A child process does it, so that nobody waits for it. It keeps no file
  // of this program open: the data folder's lock goes with this program;
  // the program goes on once the child has closed its copies (a byte
  // through a pipe says so). A thread of its own waits for the child's end
  // and reaps it then, so that no ended flusher stays behind as a zombie;
  // where no thread can be started, the next flush reaps it.
  static std::vector<pid_t> unreaped;
  unreaped.erase(std::remove_if(unreaped.begin(), unreaped.end(),
                                [](pid_t c) { return ::waitpid(c, nullptr, WNOHANG) != 0; }),
                 unreaped.end());
  int closed[2];
  if (::pipe2(closed, O_CLOEXEC) != 0) return;
  const pid_t child = ::fork();
  if (child == 0) {
    const int tell = closed[1];
    if (::close_range(3, static_cast<unsigned>(tell) - 1, 0) != 0 || ::close_range(tell + 1, ~0U, 0) != 0) {
      for (int fd = 3; fd < 1024; ++fd)
        if (fd != tell) ::close(fd);
    }
    const char byte = 1;
    while (::write(tell, &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(tell);
    // The flush gives way to the program's own work.
    ::setpriority(PRIO_PROCESS, 0, 19);
    constexpr int kIoprioWhoProcess = 1, kIoprioClassIdle = 3, kIoprioClassShift = 13;
    ::syscall(SYS_ioprio_set, kIoprioWhoProcess, 0, kIoprioClassIdle << kIoprioClassShift);
    // The flush waits until no step is at work on the folder (for half a
    // minute at the most), so that it does not hold up the next step's own
    // writing; a flush that another step's flusher made after this step's
    // end does for this one too.
    const int folder = ::open(marks.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const timespec pause{0, 250000000};
    for (int waited = 0; folder >= 0 && waited < 120; ++waited) {
      ::nanosleep(&pause, nullptr);
      if (FlushedTime(folder, boot.c_str()) >= finished) ::_exit(0);
      if (!AnyUnfinishedMark(folder)) break;
    }
    ::_exit(FlushAndRecord(data.c_str(), kStepMarkFolder, boot.c_str()) ? 0 : 1);
  }
  ::close(closed[1]);
  if (child > 0) {
    try {
      std::thread([child] {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
      }).detach();
    } catch (const std::system_error&) {
      unreaped.push_back(child);
    }
    char byte = 0;
    while (::read(closed[0], &byte, 1) < 0 && errno == EINTR) {
    }
  }
  ::close(closed[0]);
}

void SetBackgroundFlush(bool on) { backgroundFlush = on; }

StepMarkScope::StepMarkScope(StepId id, UiHost& host)
    : id_(id), host_(host), uncaught_(std::uncaught_exceptions()) {
  TidyStepMarks();
  // The unfinished mark is made now and put on the disk while the step
  // reads and computes; its first change waits for it. (A flush may wait
  // for much of what the step before wrote.)
  const fs::path folder = MarkFolder();
  bool newFolder = false;
  if (::mkdir(folder.c_str(), 0777) == 0) {
    newFolder = true;
  } else if (errno != EEXIST) {
    prepareFailure_ = MarkError(folder, errno);
  }
  const fs::path mark = folder / InfoOf(id_).name;
  if (!prepareFailure_) {
    struct stat st {};
    if (::lstat(mark.c_str(), &st) != 0) {
      const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
      if (fd < 0) {
        prepareFailure_ = MarkError(mark, errno);
      } else {
        ::close(fd);
        made_ = true;
      }
    }
  }
  if (!prepareFailure_) {
    synced_ = std::async(std::launch::async, [data = DataPath(), folder, newFolder] {
      if (newFolder) {
        if (const int e = SyncFolder(data)) return e;
      }
      return SyncFolder(folder);
    });
  }
  armed = this;
  SetChangeHook([](const fs::path&) { return armed ? armed->BeforeChange() : 0; });
}

int StepMarkScope::WaitForMark() {
  if (!synced_.valid()) return 0;
  while (synced_.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) EventLoop::Pace();
  return synced_.get();
}

int StepMarkScope::BeforeChange() {
  if (changed_) return 0;
  if (markFailure_) return EIO;  // told once, at the end
  // A window's own write while the mark waits for the disk (the event loop
  // is served meanwhile) is none of the step's.
  if (marking_) return 0;
  marking_ = true;
  const fs::path mark = MarkFolder() / InfoOf(id_).name;
  FileStatus marked = prepareFailure_ ? *prepareFailure_ : FileStatus::Ok();
  if (const int e = WaitForMark(); marked && e != 0) marked = MarkError(mark, e);
  marking_ = false;
  if (!marked) {
    markFailure_ = marked;
    return EIO;
  }
  // With the unfinished mark on the disk, an earlier finished one may go.
  for (const Mark& m : ReadMarks())
    if (m.name == InfoOf(id_).name && m.finished) ::unlink((MarkFolder() / m.file).c_str());
  changed_ = true;
  return 0;
}

StepMarkScope::~StepMarkScope() {
  armed = nullptr;
  SetChangeHook({});
  WaitForMark();
  if (markFailure_) {
    host_.Failure("途中で中断された処理を見分ける印を付けられないため、ファイルを変更しませんでした。\n" +
                  markFailure_->Text());
  }
  const std::string name = InfoOf(id_).name;
  const fs::path mark = MarkFolder() / name;
  if (!changed_) {
    // Nothing changed: the marks are as they were before the step.
    if (made_) ::unlink(mark.c_str());
    return;
  }
  if (std::uncaught_exceptions() > uncaught_) return;
  FileStatus done;
  if (BootId().empty()) {
    // Without the system's boot nothing tells a restart: the step waits
    // until its files are on the disk, then its mark goes.
    EventLoop::WhileServing([&done, data = DataPath()] { done = SyncFileSystemOf(data); });
    if (done && ::unlink(mark.c_str()) != 0) done = MarkError(mark, errno);
    if (done) {
      if (const int e = SyncFolderServing(MarkFolder())) done = MarkError(mark, e);
    }
  } else {
    const long long now = BootTime();
    const fs::path finished = MarkFolder() / (name + "." + BootId() + "." + std::to_string(now));
    if (::rename(mark.c_str(), finished.c_str()) != 0) done = MarkError(mark, errno);
    if (done && backgroundFlush) FlushDataFolder(false, now);
  }
  if (!done) {
    host_.Failure(Quoted(id_) + "を終わった処理として記録できませんでした。もう一度実行して下さい。\n" + done.Text());
  }
}

}  // namespace m8
