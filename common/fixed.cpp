/*
 * Reads and writes fixed-width fields and little-endian floats inside record strings, and whole
 * fixed-length records through the positioned and whole-file calls of fsutil. Records count from
 * 1, so record n starts at byte (n - 1) x length; whole-file reads and writes call EventLoop::Pace
 * once per record so that long files keep the windows served.
 */
#include "common/fixed.h"

#include <cstring>
#include <system_error>

#include "common/eventloop.h"
#include "common/fsutil.h"

namespace m8 {

std::string_view FieldView(std::string_view rec, std::size_t offset, std::size_t width) {
  // An offset at or past the end gives an empty view; substr itself cuts a width running past the
  // end.
  if (offset >= rec.size()) return {};
  return rec.substr(offset, width);
}

std::string GetField(std::string_view rec, std::size_t offset, std::size_t width) {
  return std::string(FieldView(rec, offset, width));
}

std::string PadRight(std::string_view value, std::size_t width) {
  std::string out(value.substr(0, width));
  // "AB" at width 4 becomes "AB  "; a longer value is already cut, so the count cannot wrap.
  out.append(width - out.size(), ' ');
  return out;
}

void PutField(std::string& rec, std::size_t offset, std::size_t width, std::string_view value) {
  // The record grows with zero bytes; only the field itself is blank-padded.
  if (rec.size() < offset + width) rec.resize(offset + width, '\0');
  std::string v = PadRight(value, width);
  rec.replace(offset, width, v);
}

float GetFloatLE(std::string_view rec, std::size_t offset) {
  if (offset + 4 > rec.size()) return 0.0f;
  std::uint32_t u = 0;
  // Builds from byte 3 down to byte 0, so bytes 00 00 80 3F give 0x3F800000, that is 1.0f, on any
  // host byte order.
  for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(rec[offset + i]);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

void PutFloatLE(std::string& rec, std::size_t offset, float v) {
  if (rec.size() < offset + 4) rec.resize(offset + 4, '\0');
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  for (int i = 0; i < 4; ++i) rec[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

RecordFile::RecordFile(std::filesystem::path path, std::size_t recordLength)
    : path_(std::move(path)), len_(recordLength) {}

std::size_t RecordFile::Count() const {
  std::uint64_t size = 0;
  if (len_ == 0 || !RegularFileSize(path_, size)) return 0;
  // A 250-byte file of 100-byte records counts 2.
  return static_cast<std::size_t>(size / len_);
}

bool RecordFile::Read(std::size_t n, std::string& out) const {
  if (n == 0 || len_ == 0) return false;
  std::string buf;
  // Record 3 of length 100 is read from byte 200; a short read fails and leaves out as it was.
  if (!ReadAtChecked(path_, static_cast<std::uint64_t>(n - 1) * len_, len_, buf) || buf.size() != len_)
    return false;
  out = std::move(buf);
  return true;
}

bool RecordFile::Write(std::size_t n, std::string_view data) const { return static_cast<bool>(WriteChecked(n, data)); }

FileStatus RecordFile::WriteChecked(std::size_t n, std::string_view data) const {
  // Refused here, since n - 1 would wrap to the largest size_t.
  if (n == 0) return FileStatus::Fail(path_, "レコード番号が0です");
  std::string rec(data.substr(0, len_));
  rec.resize(len_, '\0');
  return WriteAtChecked(path_, static_cast<std::uint64_t>(n - 1) * len_, rec);
}

std::vector<std::string> RecordFile::ReadAll() const { return ReadRecords(path_, len_); }

std::vector<std::string> ReadRecords(const std::filesystem::path& path, std::size_t recordLength) {
  std::vector<std::string> out;
  ReadRecordsChecked(path, recordLength, out);
  return out;
}

FileStatus ReadRecordsChecked(const std::filesystem::path& path, std::size_t recordLength,
                              std::vector<std::string>& out) {
  out.clear();
  std::string all;
  auto status = ReadFilePaced(path, all);
  // A failed read or a zero length returns with out empty.
  if (!status || recordLength == 0) return status;
  std::size_t n = all.size() / recordLength;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    EventLoop::Pace();
    out.emplace_back(all.substr(i * recordLength, recordLength));
  }
  return status;
}

bool WriteRecordsAtomic(const std::filesystem::path& path, const std::vector<std::string>& records,
                        std::size_t recordLength) {
  return static_cast<bool>(WriteRecordsChecked(path, records, recordLength));
}

FileStatus WriteRecordsChecked(const std::filesystem::path& path, const std::vector<std::string>& records,
                               std::size_t recordLength) {
  std::string all;
  all.reserve(records.size() * recordLength);
  for (const auto& r : records) {
    EventLoop::Pace();
    std::string rec = r.substr(0, recordLength);
    rec.resize(recordLength, '\0');
    all += rec;
  }
  return ReplaceFileChecked(path, all);
}

}  // namespace m8
