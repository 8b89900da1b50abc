// Fixed-width fields at byte offsets and random-access record files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/fsutil.h"

namespace m8 {

// A field of a fixed-length record: byte offset and width in bytes.
struct Fld {
  std::size_t off;
  std::size_t len;
};

// Bytes [offset, offset + width) of a record; a field that reaches past the
// end of a short record is cut there (never read past the end).
std::string_view FieldView(std::string_view rec, std::size_t offset, std::size_t width);
std::string GetField(std::string_view rec, std::size_t offset, std::size_t width);

// Writes value left-aligned into [offset, offset + width): a shorter value is
// padded with blanks, a longer one is cut to the width. The record grows
// (with zero bytes) when it is too short to hold the field.
void PutField(std::string& rec, std::size_t offset, std::size_t width, std::string_view value);

// value padded with blanks or cut to exactly width bytes.
std::string PadRight(std::string_view value, std::size_t width);

// A 4-byte little-endian IEEE single at a byte offset.
float GetFloatLE(std::string_view rec, std::size_t offset);
void PutFloatLE(std::string& rec, std::size_t offset, float v);

// Random-access file of fixed-length records: record n (from 1) lies at
// byte (n - 1) x length; the record count is the file length divided by the
// record length (a trailing partial record is not counted).
class RecordFile {
 public:
  RecordFile(std::filesystem::path path, std::size_t recordLength);

  const std::filesystem::path& Path() const { return path_; }
  std::size_t RecordLength() const { return len_; }

  // Number of whole records; 0 for a missing file (which is not created).
  std::size_t Count() const;
  // Reads record n (1-based). False (and out untouched) when n is 0 or past
  // the last whole record.
  bool Read(std::size_t n, std::string& out) const;
  // Writes record n (1-based), creating the file when missing. data is
  // padded with zero bytes or cut to the record length. Writing past the end
  // fills the gap with zero bytes. False when the file cannot be written.
  bool Write(std::size_t n, std::string_view data) const;
  // The same, with the reason of a failure.
  FileStatus WriteChecked(std::size_t n, std::string_view data) const;
  // All whole records in file order.
  std::vector<std::string> ReadAll() const;

 private:
  std::filesystem::path path_;
  std::size_t len_;
};

// Whole records of a file (missing file: empty).
std::vector<std::string> ReadRecords(const std::filesystem::path& path, std::size_t recordLength);
// The same with the reason when the file is missing or unreadable.
FileStatus ReadRecordsChecked(const std::filesystem::path& path, std::size_t recordLength,
                              std::vector<std::string>& out);

// Writes the records (each padded or cut to recordLength) into a temporary
// file beside path and renames it over path only when complete.
bool WriteRecordsAtomic(const std::filesystem::path& path, const std::vector<std::string>& records,
                        std::size_t recordLength);
FileStatus WriteRecordsChecked(const std::filesystem::path& path, const std::vector<std::string>& records,
                               std::size_t recordLength);

}  // namespace m8
