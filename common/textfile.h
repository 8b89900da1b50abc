// The system's comma-separated text files.
//
// Writing: one write operation per line; strings in double quotes, numbers
// bare, items separated by commas, CR LF at the end of the line.
// Reading: item by item regardless of line breaks; a quoted item keeps its
// blanks, an unquoted item is trimmed, an empty item is empty.
// All bytes are passed through unchanged (Shift-JIS stays Shift-JIS).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/fsutil.h"

namespace m8 {

// Builds one line of comma-separated items.
class TextLine {
 public:
  TextLine& Str(std::string_view bytes);   // "bytes"
  TextLine& Num(std::string_view text);    // text, bare
  TextLine& Int(long long v);              // decimal, bare
  // The line with CR LF.
  std::string Line() const { return body_ + "\r\n"; }
  const std::string& Body() const { return body_; }

 private:
  void Sep();
  std::string body_;
  bool first_ = true;
};

// Reads the items of a text file (or of bytes) one by one.
class ItemReader {
 public:
  ItemReader() = default;
  explicit ItemReader(std::string bytes) : data_(std::move(bytes)) {}
  // Missing file: an empty reader (AtEnd at once).
  // With status: why the file could not be read (missing, not a file...).
  static ItemReader FromFile(const std::filesystem::path& path, FileStatus* status = nullptr);

  // True when no item is left.
  bool AtEnd();
  // Next item; false at the end (item cleared).
  bool Next(std::string& item);
  // Next item, or "" at the end.
  std::string NextOr(std::string_view fallback = {});
  // All remaining items.
  std::vector<std::string> All();

 private:
  void SkipLeadingBreaks();
  std::string data_;
  std::size_t pos_ = 0;
  bool pendingEmpty_ = false;  // an empty item between a comma and a line end
};

// Lines of a plain text file without their line ends (CR LF or LF).
std::vector<std::string> ReadLines(const std::filesystem::path& path, FileStatus* status = nullptr);

}  // namespace m8
