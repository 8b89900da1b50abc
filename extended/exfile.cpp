#include "extended/exfile.h"

#include <fstream>
#include <system_error>

#include "common/fsutil.h"

namespace m8::ex {

bool WriteKakudaiRecords(const std::filesystem::path& path, const std::vector<std::string>& records) {
  std::string all;
  std::size_t size = 0;
  for (const auto& r : records) size += r.size();
  all.reserve(size);
  for (const auto& r : records) all += r;

  std::error_code ec;
  bool ok = false;
  {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!f) {
      std::ofstream create(path, std::ios::binary);
      create.close();
      f.open(path, std::ios::binary | std::ios::in | std::ios::out);
    }
    if (f) {
      f.write(all.data(), static_cast<std::streamsize>(all.size()));
      f.flush();
      ok = static_cast<bool>(f);
    }
  }
  if (ok) {
    auto old = std::filesystem::file_size(path, ec);
    if (!ec && old > all.size()) std::filesystem::resize_file(path, all.size(), ec);
    ok = !ec;
  }
  if (!ok) {
    RemoveFileQuiet(path);
    WriteFileBytes(path, {});
  }
  return ok;
}

}  // namespace m8::ex
