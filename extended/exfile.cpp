#include "extended/exfile.h"

#include "common/fsutil.h"

namespace m8::ex {

namespace {
std::string Joined(const std::vector<std::string>& records) {
  std::string all;
  std::size_t size = 0;
  for (const auto& r : records) size += r.size();
  all.reserve(size);
  for (const auto& r : records) all += r;
  return all;
}
}  // namespace

FileStatus WriteKakudaiRecords(const std::filesystem::path& path, const std::vector<std::string>& records) {
  // The whole file is replaced only when the new one is complete: a failed
  // write leaves the horse's earlier records as they were.
  return ReplaceFileChecked(path, Joined(records));
}

FileStatus RewriteKakudaiRecords(const std::filesystem::path& path, const std::vector<std::string>& records) {
  const std::string all = Joined(records);
  std::uint64_t size = 0;
  if (RegularFileSize(path, size).ok && size == all.size()) return WriteAtChecked(path, 0, all);
  return ReplaceFileChecked(path, all);
}

}  // namespace m8::ex
