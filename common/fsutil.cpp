/*
 * Wraps POSIX calls into checked file operations that return a FileStatus holding the path and a
 * reason, and FileFailures gathers many such results into one message. Reads stat the path, open
 * it without blocking, then fstat the descriptor before reading. Writes go through WriteAll, which
 * serves the event loop between 1 MiB pieces, and through CloseChecked, so an error that only
 * shows at close still fails the write. Two process-wide hooks are consulted: the change hook
 * before any change, and the test write fault before any bytes are written. The temporary names
 * made by ReplaceFileChecked are recognised by IsTempFileName and removed by
 * RemoveLeftoverTempFiles once their process is gone.
 */
#include "common/fsutil.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "common/eventloop.h"
#include "common/numtext.h"

namespace m8 {

namespace {

// A hook on the files a write touches: an errno for the write, or 0.
using PathHook = std::function<int(const std::filesystem::path&)>;

// A function-local static, so the hook exists on first use whatever the order of static
// initialisation; SetWriteFaultForTests sets it.
PathHook& WriteFault() {  // tests: writes that fail as on a full disk
  static PathHook fault;
  return fault;
}

PathHook& ChangeHook() {  // the marks of unfinished steps
  static PathHook hook;
  return hook;
}

// An empty hook gives 0, so callers can use the result directly as an errno.
int Ask(const PathHook& hook, const std::filesystem::path& path) { return hook ? hook(path) : 0; }

int FaultFor(const std::filesystem::path& path) { return Ask(WriteFault(), path); }

// Before a change: the hook's errno, or 0.
int BeforeChange(const std::filesystem::path& path) { return Ask(ChangeHook(), path); }

std::string ErrnoText(int e) { return std::strerror(e); }

// Checks for a folder, then a link, then any other kind; a zero mode, as left by a failed fstat,
// falls to the last message.
FileStatus KindError(const std::filesystem::path& path, mode_t mode) {
  if (S_ISDIR(mode)) return FileStatus::Fail(path, "ファイルではなくフォルダです");
  if (S_ISLNK(mode)) return FileStatus::Fail(path, "シンボリックリンクには書きません");
  return FileStatus::Fail(path, "通常のファイルではありません");
}

// Only ENOENT sets missing. ELOOP is what O_NOFOLLOW yields for a symbolic link at the last
// component, so it gets the link message.
FileStatus OpenError(const std::filesystem::path& path, int e, const char* what) {
  if (e == ENOENT) return FileStatus::Fail(path, "ファイルまたはフォルダがありません", true);
  if (e == ELOOP) return FileStatus::Fail(path, "シンボリックリンクには書きません");
  if (e == EISDIR) return FileStatus::Fail(path, "ファイルではなくフォルダです");
  return FileStatus::Fail(path, std::string(what) + "（" + ErrnoText(e) + "）");
}

// stat before open: a FIFO or a device is never opened at all.
FileStatus StatRegular(const std::filesystem::path& path, struct stat& st) {
  if (::stat(path.c_str(), &st) != 0) {
    const int e = errno;
    // ENOTDIR also counts as missing: a component of the path is a file, so the target cannot
    // exist.
    if (e == ENOENT || e == ENOTDIR) return FileStatus::Fail(path, "ファイルがありません", true);
    return FileStatus::Fail(path, "読み込めません（" + ErrnoText(e) + "）");
  }
  if (!S_ISREG(st.st_mode)) return KindError(path, st.st_mode);
  return FileStatus::Ok();
}

// Opens a regular file for reading without blocking and checks again what
// was opened.
FileStatus OpenForRead(const std::filesystem::path& path, int& fd, struct stat& st) {
  fd = -1;
  if (auto s = StatRegular(path, st); !s) return s;
  // O_NONBLOCK keeps the open from waiting if a FIFO replaced the file after the stat; the fstat
  // below then refuses it.
  fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return OpenError(path, errno, "読み込めません");
  // The stat above looked at a name. The descriptor is what the read uses, so its kind is checked
  // again here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return FileStatus::Fail(path, "通常のファイルではありません");
  }
  return FileStatus::Ok();
}

// Every byte written or the errno of the failure. A large write goes in
// pieces with a paced serve of the event loop between them: filling the
// memory of a week's largest file takes longer than the pacing interval.
int WriteAll(int fd, std::string_view data, std::int64_t offset) {
  constexpr std::size_t kPiece = kPacedReadPiece;
  std::size_t done = 0;
  while (done < data.size()) {
    if (done > 0 && done % kPiece == 0) EventLoop::Pace();
    // Each write stops at the next piece boundary, so pacing falls exactly on multiples of kPiece
    // even after a short write. For 2.5 MiB the writes are 1 MiB, pace, 1 MiB, pace, then 0.5 MiB.
    // If a write took only 300 KiB, the next asks for the other 724 KiB of that piece.
    const std::size_t want = std::min(data.size() - done, kPiece - done % kPiece);
    // A negative offset writes at the file position, which is the end under O_APPEND. Otherwise
    // pwrite places the piece at offset plus the bytes already done.
    const ssize_t n = offset < 0 ? ::write(fd, data.data() + done, want)
                                 : ::pwrite(fd, data.data() + done, want,
                                            static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that accepts no bytes would loop forever, so it is reported as EIO.
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

FileStatus WriteError(const std::filesystem::path& path, int e) {
  return FileStatus::Fail(path, "書き込めません（" + ErrnoText(e) + "）");
}

// Closes fd and reports a failure of the close itself (delayed write
// errors show there on some file systems).
int CloseChecked(int fd) {
  // EINTR counts as a completed close: the descriptor is not closed again and no error is
  // returned.
  if (::close(fd) != 0 && errno != EINTR) return errno;
  return 0;
}

// Numbers this process's temporary files. Being atomic, two threads never draw the same number,
// and the pid in the name separates processes.
std::atomic<unsigned> tempCounter{0};

}  // namespace

FileStatus FileStatus::Fail(const std::filesystem::path& p, std::string why, bool missing) {
  FileStatus s;
  s.ok = false;
  s.missing = missing;
  s.path = p;
  s.reason = std::move(why);
  return s;
}

std::string FileStatus::Text() const {
  if (ok) return {};
  return path.string() + ": " + reason;
}

bool FileFailures::Add(const FileStatus& s) {
  if (!s) Add(s.Text());
  return s.ok;
}

void FileFailures::Add(std::string text) {
  // Every failure is counted, but only the first kMaxLines texts are kept.
  ++count_;
  if (lines_.size() < kMaxLines) lines_.push_back(std::move(text));
}

std::string FileFailures::Text(const std::string& heading) const {
  std::string t = heading;
  for (const auto& l : lines_) t += "\n" + l;
  // With 25 failures the text is the heading, 20 lines, then one line counting the other 5.
  if (count_ > lines_.size()) t += "\nほか " + std::to_string(count_ - lines_.size()) + " 件";
  return t;
}

namespace {

// The whole file in one open; with paced, the event loop is served after
// every kPacedReadPiece bytes.
FileStatus ReadWhole(const std::filesystem::path& path, std::string& out, bool paced) {
  out.clear();
  int fd = -1;
  struct stat st {};
  if (auto s = OpenForRead(path, fd, st); !s) return s;
  // Reserves room for the size stat reported. A file that grew since then is still read to its
  // end, because the loop stops only at a zero read.
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  std::size_t sinceServe = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      // A failed read leaves out empty, never a partial file.
      out.clear();
      return FileStatus::Fail(path, "読み込めません（" + ErrnoText(e) + "）");
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // sinceServe carries the bytes past each 1 MiB mark. With full 64 KiB reads, the loop is
    // served after every 16 reads.
    if (paced && (sinceServe += static_cast<std::size_t>(n)) >= kPacedReadPiece) {
      sinceServe -= kPacedReadPiece;
      EventLoop::Pace();
    }
  }
  ::close(fd);
  return FileStatus::Ok();
}

}  // namespace

FileStatus ReadFileChecked(const std::filesystem::path& path, std::string& out) { return ReadWhole(path, out, false); }

FileStatus ReadFilePaced(const std::filesystem::path& path, std::string& out) { return ReadWhole(path, out, true); }

FileStatus ReadAtChecked(const std::filesystem::path& path, std::uint64_t offset, std::size_t size,
                         std::string& out) {
  out.clear();
  int fd = -1;
  struct stat st {};
  if (auto s = OpenForRead(path, fd, st); !s) return s;
  const std::uint64_t fileSize = static_cast<std::uint64_t>(st.st_size);
  // An offset at or past the end gives an empty out and success.
  if (offset < fileSize) {
    // Clamped to the bytes after offset: reading 50 bytes at 90 from a 100-byte file gives at most
    // 10.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size, fileSize - offset));
    out.resize(want);
    std::size_t done = 0;
    while (done < want) {
      const ssize_t n = ::pread(fd, out.data() + done, want - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        const int e = errno;
        ::close(fd);
        out.clear();
        return FileStatus::Fail(path, "読み込めません（" + ErrnoText(e) + "）");
      }
      // The file may have shrunk since fstat; out is then cut to what was read.
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    out.resize(done);
  }
  ::close(fd);
  return FileStatus::Ok();
}

FileStatus RegularFileSize(const std::filesystem::path& path, std::uint64_t& size) {
  size = 0;
  struct stat st {};
  if (auto s = StatRegular(path, st); !s) return s;
  size = static_cast<std::uint64_t>(st.st_size);
  return FileStatus::Ok();
}

FileStatus ReplaceFileChecked(const std::filesystem::path& path, std::string_view data) {
  return ReplaceFileChecked(path, std::vector<std::string_view>{data});
}

FileStatus ReplaceFileChecked(const std::filesystem::path& path, const std::vector<std::string_view>& pieces) {
  // A folder in the target's place is reported before anything is written.
  struct stat st {};
  // lstat does not follow a link, so a link to a folder passes here; rename later replaces the
  // link itself.
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return KindError(path, st.st_mode);
  // Asked before the temporary file exists, so a refused change leaves nothing behind.
  if (const int e = BeforeChange(path)) return WriteError(path, e);
  std::filesystem::path tmp = path;
  // For example, data.bin becomes data.bin.part4211-0, the shape IsTempFileName parses back.
  tmp += ".part" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
  // O_EXCL refuses any existing file of that name, including a link, so the bytes only ever go
  // into a newly created file.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return OpenError(path, errno, "書き込めません");
  // The fault is asked for the target, not the temporary name.
  int e = FaultFor(path);
  for (std::size_t i = 0; e == 0 && i < pieces.size(); ++i) e = WriteAll(fd, pieces[i], -1);
  const int ce = CloseChecked(fd);
  // A write error takes precedence over a close error, but a close error alone still fails the
  // replace.
  if (e == 0) e = ce;
  if (e != 0) {
    ::unlink(tmp.c_str());
    return WriteError(path, e);
  }
  // The close and the rename of a large file take their time (the file
  // system starts writing it out): the event loop is served around them.
  EventLoop::Pace();
  // rename swaps the new file in one step within one file system; this is why the temporary file
  // sits beside the target.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    e = errno;
    ::unlink(tmp.c_str());
    return OpenError(path, e, "置き換えられません");
  }
  EventLoop::Pace();
  return FileStatus::Ok();
}

void BlockBuffer::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    if (blocks_.empty() || blocks_.back().size() == kBlock) {
      blocks_.emplace_back();
      // Reserves for the expected remainder, capped at kBlock, or just this chunk once the
      // estimate is reached. An expected 10 MiB gives blocks reserved at 4, 4 and 2 MiB.
      blocks_.back().reserve(std::min(kBlock, expected_ > size_ ? expected_ - size_ : bytes.size()));
    }
    const std::size_t n = std::min(bytes.size(), kBlock - blocks_.back().size());
    blocks_.back().append(bytes.substr(0, n));
    bytes.remove_prefix(n);
    size_ += n;
  }
}

void BlockBuffer::Clear() {
  blocks_.clear();
  size_ = 0;
}

// The views point into the blocks' storage, so a later Append or Clear may invalidate them.
std::vector<std::string_view> BlockBuffer::Pieces() const { return {blocks_.begin(), blocks_.end()}; }

FileStatus AppendFileChecked(const std::filesystem::path& path, std::string_view data) {
  if (const int e = BeforeChange(path)) return WriteError(path, e);
  // O_NONBLOCK keeps a FIFO at path from blocking the open, and the fstat check then refuses it.
  // O_APPEND puts each write at the current end even if another writer appended in between.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return OpenError(path, errno, "書き込めません");
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return KindError(path, st.st_mode);
  }
  int e = FaultFor(path);
  if (e == 0) e = WriteAll(fd, data, -1);
  const int ce = CloseChecked(fd);
  if (e == 0) e = ce;
  return e == 0 ? FileStatus::Ok() : WriteError(path, e);
}

FileStatus WriteAtChecked(const std::filesystem::path& path, std::uint64_t offset, std::string_view data) {
  if (const int e = BeforeChange(path)) return WriteError(path, e);
  // No O_TRUNC: the bytes around the written range stay.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return OpenError(path, errno, "書き込めません");
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return KindError(path, st.st_mode);
  }
  int e = FaultFor(path);
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  // A 100-byte file written at 150 gets 50 zero bytes at 100, then data at 150. An offset inside
  // the file overwrites from there and may extend the file.
  if (e == 0 && size < offset) {
    // The gap is written out, so a full disk shows here and not later.
    const std::string gap(static_cast<std::size_t>(offset - size), '\0');
    e = WriteAll(fd, gap, static_cast<std::int64_t>(size));
  }
  if (e == 0) e = WriteAll(fd, data, static_cast<std::int64_t>(offset));
  const int ce = CloseChecked(fd);
  if (e == 0) e = ce;
  return e == 0 ? FileStatus::Ok() : WriteError(path, e);
}

bool ReadFileBytes(const std::filesystem::path& path, std::string& out) {
  return static_cast<bool>(ReadFileChecked(path, out));
}

bool WriteFileBytes(const std::filesystem::path& path, std::string_view data) {
  return static_cast<bool>(ReplaceFileChecked(path, data));
}

bool AppendFileBytes(const std::filesystem::path& path, std::string_view data) {
  return static_cast<bool>(AppendFileChecked(path, data));
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data) {
  return static_cast<bool>(ReplaceFileChecked(path, data));
}

void SetChangeHook(std::function<int(const std::filesystem::path&)> hook) { ChangeHook() = std::move(hook); }

FileStatus SyncFileSystemOf(const std::filesystem::path& folder) {
  // The folder only names a file system: syncfs flushes that whole file system.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return OpenError(folder, errno, "ディスクに書き出せません");
  int e = 0;
  // errno is saved before close can change it.
  if (::syncfs(fd) != 0) e = errno;
  ::close(fd);
  if (e != 0) return FileStatus::Fail(folder, "ディスクに書き出せません（" + ErrnoText(e) + "）");
  return FileStatus::Ok();
}

void SetWriteFaultForTests(std::function<int(const std::filesystem::path&)> fail) {
  WriteFault() = std::move(fail);
}

bool IsTempFileName(std::string_view name, long long* pid) {
  constexpr std::string_view kPart = ".part";
  const auto dash = name.rfind('-');
  // The split is at the last dash. For data.bin.part4211-0 the number after the dash is 0, and the
  // pid read below is 4211.
  if (dash == std::string_view::npos || dash + 1 == name.size()) return false;
  auto digits = [](std::string_view d) {
    // At most 18 digits, so stoll below cannot overflow a long long.
    if (d.empty() || d.size() > 18) return false;
    for (char c : d)
      if (c < '0' || c > '9') return false;
    return true;
  };
  if (!digits(name.substr(dash + 1))) return false;
  // Takes the last ".part" before the dash; a match at position 0 would mean an empty target name.
  const auto part = name.rfind(kPart, dash);
  if (part == std::string_view::npos || part == 0) return false;
  const std::string_view number = name.substr(part + kPart.size(), dash - part - kPart.size());
  if (!digits(number)) return false;
  if (pid) *pid = std::stoll(std::string(number));
  return true;
}

namespace {

// False only when no process has that number (a killed or ended run).
bool ProcessMayRun(long long pid) {
  if (pid <= 0 || pid > 0x7fffffffLL) return false;
  // This process's own temporary files are kept, even though they may be mid-write.
  if (pid == static_cast<long long>(::getpid())) return true;
  // Signal 0 only checks the process. EPERM means it exists under another user, so only ESRCH
  // counts as gone.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

void RemoveTempIn(const std::filesystem::path& folder, bool recursive, int depth, FileFailures& failures,
                  std::size_t& removed) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::filesystem::path> subfolders;
  // The kind as the listing gives it (no call per file): folders of
  // thousands of horse files are walked quickly.
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::filesystem::path p = folder / e->d_name;
    unsigned char kind = e->d_type;
    long long pid = 0;
    const bool temp = IsTempFileName(name, &pid);
    // lstat is called only when the listing gives no kind and the answer matters. It does not
    // follow links, so a link stays DT_UNKNOWN and is skipped.
    if (kind == DT_UNKNOWN && (recursive || temp)) {
      struct stat st {};
      if (::lstat(p.c_str(), &st) != 0) continue;
      kind = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    if (kind == DT_DIR) {
      // Folders 16 levels below the start are not entered.
      if (recursive && depth < 16) subfolders.push_back(p);
      continue;
    }
    if (kind != DT_REG || !temp || ProcessMayRun(pid)) continue;
    if (::unlink(p.c_str()) == 0) {
      ++removed;
    } else if (const int err = errno; err != ENOENT) {
      failures.Add(FileStatus::Fail(p, "削除できません（" + ErrnoText(err) + "）"));
    }
  }
  ::closedir(dir);
  // Subfolders are walked after closedir, so only one directory handle is open at a time.
  for (const auto& sub : subfolders) RemoveTempIn(sub, recursive, depth + 1, failures, removed);
}

}  // namespace

std::size_t RemoveLeftoverTempFiles(const std::filesystem::path& folder, bool recursive, FileFailures& failures) {
  std::size_t removed = 0;
  RemoveTempIn(folder, recursive, 0, failures, removed);
  return removed;
}

bool RemoveFileQuiet(const std::filesystem::path& path) {
  std::error_code ec;
  // Only a file that is there is a change.
  if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && BeforeChange(path))
    return false;
  std::filesystem::remove(path, ec);
  // True when nothing is left at path, which includes a path that was missing from the start.
  return !std::filesystem::exists(path, ec);
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  // Follows links; an error reads as false.
  return std::filesystem::is_regular_file(path, ec);
}

LocalDateTime LocalDateTimeOf(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900: the year is held at the largest int.
  return {ClampTo<int>(tm.tm_year + 1900LL), tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::optional<LocalDateTime> FileModified(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return LocalDateTimeOf(st.st_mtime);
}

LocalDateTime NowLocal() { return LocalDateTimeOf(std::time(nullptr)); }

std::string DateTimeText(const LocalDateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

long long DaysFromCivil(int y, int m, int d) {
  // Howard Hinnant's days_from_civil.
  y -= m <= 2;
  // Floor division for negative years, so year -1 falls in era -1 rather than era 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of a year that starts in March: March 1 is 0 and February 29 is 365. Traced for
  // 1970-01-01: the year becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4*146097 + 135080
  // - 719468 = 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool IsValidDate(int y, int m, int d) {
  // Years are only bounded below. The leap rule passes 2000 and 2024 and rejects 1900.
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  static const int mdays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int md = mdays[m - 1];
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) md = 29;
  return d <= md;
}

bool SetFileModified(const std::filesystem::path& path, const LocalDateTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // -1 lets mktime decide whether daylight saving applies to that local time.
  tm.tm_isdst = -1;
  // mktime normalises out-of-range fields; month 13 becomes January of the next year.
  std::time_t tt = std::mktime(&tm);
  struct timeval tv[2];
  // Access and modification times are both set to the same whole second.
  tv[0].tv_sec = tv[1].tv_sec = tt;
  tv[0].tv_usec = tv[1].tv_usec = 0;
  return ::utimes(path.c_str(), tv) == 0;
}

}  // namespace m8
