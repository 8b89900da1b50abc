// Small file-system helpers: whole-file reads and writes, atomic replace,
// file time stamps as the system prints them.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace m8 {

// Reads the whole file; false when it is missing or unreadable (out empty).
bool ReadFileBytes(const std::filesystem::path& path, std::string& out);

// Truncates (creates) the file and writes data.
bool WriteFileBytes(const std::filesystem::path& path, std::string_view data);

// Appends data, creating the file when missing.
bool AppendFileBytes(const std::filesystem::path& path, std::string_view data);

// Writes data into a temporary file beside path and renames it over path
// when complete, so a failure never leaves a half-written file.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data);

// Deletes a file; a missing file is no error. True when it is gone.
bool RemoveFileQuiet(const std::filesystem::path& path);

bool FileExists(const std::filesystem::path& path);

// Local date and time of the last change of a file.
struct LocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
std::optional<LocalDateTime> FileModified(const std::filesystem::path& path);
LocalDateTime NowLocal();

// "YYYY/MM/DD hh:mm:ss", the system's date-and-time text.
std::string DateTimeText(const LocalDateTime& t);

// Days from the civil date to 1970-01-01 (negative before). Valid for
// proleptic Gregorian dates.
long long DaysFromCivil(int y, int m, int d);
bool IsValidDate(int y, int m, int d);

// Sets a file's modification time (tests and the sample generator).
bool SetFileModified(const std::filesystem::path& path, const LocalDateTime& t);

}  // namespace m8
