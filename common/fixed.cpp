#include "common/fixed.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include "common/fsutil.h"

namespace m8 {

std::string_view FieldView(std::string_view rec, std::size_t offset, std::size_t width) {
  if (offset >= rec.size()) return {};
  return rec.substr(offset, width);
}

std::string GetField(std::string_view rec, std::size_t offset, std::size_t width) {
  return std::string(FieldView(rec, offset, width));
}

std::string PadRight(std::string_view value, std::size_t width) {
  std::string out(value.substr(0, width));
  out.append(width - out.size(), ' ');
  return out;
}

void PutField(std::string& rec, std::size_t offset, std::size_t width, std::string_view value) {
  if (rec.size() < offset + width) rec.resize(offset + width, '\0');
  std::string v = PadRight(value, width);
  rec.replace(offset, width, v);
}

float GetFloatLE(std::string_view rec, std::size_t offset) {
  if (offset + 4 > rec.size()) return 0.0f;
  std::uint32_t u = 0;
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
  std::error_code ec;
  auto size = std::filesystem::file_size(path_, ec);
  if (ec || len_ == 0) return 0;
  return static_cast<std::size_t>(size / len_);
}

bool RecordFile::Read(std::size_t n, std::string& out) const {
  if (n == 0 || n > Count()) return false;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return false;
  in.seekg(static_cast<std::streamoff>((n - 1) * len_));
  std::string buf(len_, '\0');
  in.read(buf.data(), static_cast<std::streamsize>(len_));
  if (static_cast<std::size_t>(in.gcount()) != len_) return false;
  out = std::move(buf);
  return true;
}

bool RecordFile::Write(std::size_t n, std::string_view data) const {
  if (n == 0) return false;
  std::fstream f(path_, std::ios::binary | std::ios::in | std::ios::out);
  if (!f) {
    std::ofstream create(path_, std::ios::binary);
    if (!create) return false;
    create.close();
    f.open(path_, std::ios::binary | std::ios::in | std::ios::out);
    if (!f) return false;
  }
  std::string rec(data.substr(0, len_));
  rec.resize(len_, '\0');
  f.seekp(0, std::ios::end);
  auto end = static_cast<std::size_t>(f.tellp());
  std::size_t at = (n - 1) * len_;
  if (end < at) {
    std::string gap(at - end, '\0');
    f.write(gap.data(), static_cast<std::streamsize>(gap.size()));
  }
  f.seekp(static_cast<std::streamoff>(at));
  f.write(rec.data(), static_cast<std::streamsize>(len_));
  return static_cast<bool>(f);
}

std::vector<std::string> RecordFile::ReadAll() const { return ReadRecords(path_, len_); }

std::vector<std::string> ReadRecords(const std::filesystem::path& path, std::size_t recordLength) {
  std::vector<std::string> out;
  if (recordLength == 0) return out;
  std::string all;
  if (!ReadFileBytes(path, all)) return out;
  std::size_t n = all.size() / recordLength;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.emplace_back(all.substr(i * recordLength, recordLength));
  return out;
}

bool WriteRecordsAtomic(const std::filesystem::path& path, const std::vector<std::string>& records,
                        std::size_t recordLength) {
  std::string all;
  all.reserve(records.size() * recordLength);
  for (const auto& r : records) {
    std::string rec = r.substr(0, recordLength);
    rec.resize(recordLength, '\0');
    all += rec;
  }
  return WriteFileAtomic(path, all);
}

}  // namespace m8
