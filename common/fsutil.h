// The file layer of every step: whole-file reads and writes, atomic
// replace, appends and in-place record writes, file time stamps as the
// system prints them.
//
// Reading refuses anything that is not a regular file (a folder, a FIFO, a
// device) before opening it, and never blocks on open. Writing checks every
// write, the flush and the close; a whole-file write goes into a temporary
// file beside the target that is renamed over it only when complete, so an
// old file is never lost to a failed write. Appends and in-place writes do
// not follow a symbolic link at the target.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace m8 {

// The outcome of a file operation: ok, or the file and the reason.
struct FileStatus {
  bool ok = true;
  bool missing = false;  // the file (or its folder) does not exist
  std::filesystem::path path;
  std::string reason;  // UTF-8, e.g. "フォルダです"
  explicit operator bool() const { return ok; }
  // "<path>: <reason>" for a message ("" when ok).
  std::string Text() const;
  static FileStatus Ok() { return {}; }
  static FileStatus Fail(const std::filesystem::path& p, std::string why, bool missing = false);
};

// The file failures of one step, told to the user in one message.
class FileFailures {
 public:
  // Keeps a failed status (an ok one is ignored); returns s.ok.
  bool Add(const FileStatus& s);
  void Add(std::string text);
  bool Empty() const { return count_ == 0; }
  std::size_t Count() const { return count_; }
  // heading, then one line per failure (the first kMaxLines, then a count
  // of the rest).
  std::string Text(const std::string& heading) const;
  static constexpr std::size_t kMaxLines = 20;

 private:
  std::vector<std::string> lines_;
  std::size_t count_ = 0;
};

// Reads the whole file. Refuses a missing file (missing set), anything that
// is not a regular file, and read errors; out is empty then.
FileStatus ReadFileChecked(const std::filesystem::path& path, std::string& out);

// The same with a paced serve of the event loop (common/eventloop.h) after
// every kPacedReadPiece bytes: filling the memory of a week's largest file
// takes longer than the pacing interval. Large writes go in pieces of the
// same size.
inline constexpr std::size_t kPacedReadPiece = std::size_t{1} << 20;
FileStatus ReadFilePaced(const std::filesystem::path& path, std::string& out);

// Replaces the file with data: temporary file, every write, flush and close
// checked, then renamed over path. On failure path is left as it was.
FileStatus ReplaceFileChecked(const std::filesystem::path& path, std::string_view data);

// The same with the file's bytes given in pieces, written one after the
// other (a large file gathered in blocks is never copied into one string).
FileStatus ReplaceFileChecked(const std::filesystem::path& path, const std::vector<std::string_view>& pieces);

// Bytes gathered in blocks of at most kBlock bytes: a file of a hundred
// megabytes grows without ever copying itself whole.
class BlockBuffer {
 public:
  static constexpr std::size_t kBlock = std::size_t{4} << 20;
  // expected: the size it will probably reach (room is made for it, a
  // block at a time).
  explicit BlockBuffer(std::size_t expected = 0) : expected_(expected) {}
  void Append(std::string_view bytes);
  void Clear();
  std::size_t Size() const { return size_; }
  std::vector<std::string_view> Pieces() const;

 private:
  std::vector<std::string> blocks_;
  std::size_t size_ = 0;
  std::size_t expected_ = 0;
};

// Appends data, creating the file when missing; refuses a symbolic link or
// a file that is not regular at path.
FileStatus AppendFileChecked(const std::filesystem::path& path, std::string_view data);

// Writes data at byte offset into the file (created when missing), filling
// any gap before it with zero bytes; refuses a symbolic link at path.
FileStatus WriteAtChecked(const std::filesystem::path& path, std::uint64_t offset, std::string_view data);

// Reads up to size bytes at offset of a regular file.
FileStatus ReadAtChecked(const std::filesystem::path& path, std::uint64_t offset, std::size_t size,
                         std::string& out);

// Size of a regular file (refuses missing and other kinds of file).
FileStatus RegularFileSize(const std::filesystem::path& path, std::uint64_t& size);

// The same with a plain yes or no (the error is dropped: prefer the checked
// forms where a step has to report it).
// Reads the whole file; false when it is missing, not a regular file or
// unreadable (out empty).
bool ReadFileBytes(const std::filesystem::path& path, std::string& out);

// Replaces the file with data (as ReplaceFileChecked).
bool WriteFileBytes(const std::filesystem::path& path, std::string_view data);

// Appends data, creating the file when missing (as AppendFileChecked).
bool AppendFileBytes(const std::filesystem::path& path, std::string_view data);

// Writes data into a temporary file beside path and renames it over path
// when complete, so a failure never leaves a half-written file.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data);

// The hook of unfinished steps (common/stepmarks.h): while set, it is called
// with the target before every change this layer makes in a file (a whole-file
// replace, an append, an in-place write, a removal of a file that is there);
// a non-zero errno it returns makes the change fail with that errno,
// untouched. Empty function: off.
void SetChangeHook(std::function<int(const std::filesystem::path&)> hook);

// Flushes every change made so far on the file system that holds folder to
// the disk (written data and names alike).
FileStatus SyncFileSystemOf(const std::filesystem::path& folder);

// Test hook: while set, every write to a file for which fail(path) returns
// a non-zero errno fails with that errno (a full disk: ENOSPC). The path
// given is the target, not the temporary file. Empty function: off.
void SetWriteFaultForTests(std::function<int(const std::filesystem::path&)> fail);

// The temporary files of ReplaceFileChecked are named
// "<target>.part<pid>-<n>" beside their target. True for such a name (a
// non-empty target, digits after "part" and after "-"); pid is set to the
// number of the process that made it.
bool IsTempFileName(std::string_view name, long long* pid = nullptr);

// Removes from folder (and, with recursive, from its subfolders, without
// following symbolic links) every regular file whose name is a temporary
// file name of a process that no longer runs: what a killed run left
// behind. Nothing else is touched; a missing folder is no error. Removals
// that fail are added to failures. Returns the number removed.
std::size_t RemoveLeftoverTempFiles(const std::filesystem::path& folder, bool recursive, FileFailures& failures);

// Deletes a file; a missing file is no error. True when it is gone.
bool RemoveFileQuiet(const std::filesystem::path& path);

bool FileExists(const std::filesystem::path& path);

// Local date and time of the last change of a file.
struct LocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
std::optional<LocalDateTime> FileModified(const std::filesystem::path& path);
LocalDateTime NowLocal();
// A time in the local time zone. A file's time can lie in any year (a time
// set past the int years gives the largest int year).
LocalDateTime LocalDateTimeOf(std::time_t t);

// "YYYY/MM/DD hh:mm:ss", the system's date-and-time text.
std::string DateTimeText(const LocalDateTime& t);

// Days from the civil date to 1970-01-01 (negative before). Valid for
// proleptic Gregorian dates.
long long DaysFromCivil(int y, int m, int d);
bool IsValidDate(int y, int m, int d);

// Sets a file's modification time (tests and the sample generator).
bool SetFileModified(const std::filesystem::path& path, const LocalDateTime& t);

}  // namespace m8
