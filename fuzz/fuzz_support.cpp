// The fuzz targets' helpers (fuzz_common.h). Not counted in the fuzzer's
// coverage (coverage-ignore.txt).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "common/eventloop.h"
#include "common/fsutil.h"
#include "fuzz_common.h"

namespace m8::fuzz {

namespace {

// At start-up, before any target runs: the paced serve never falls due.
const bool kPaceNeverDue = [] {
  // 24 × 365 × 10 hours is about ten years. A namespace-scope initializer sets it once at
  // start-up.
  EventLoop::SetInterval(std::chrono::hours(24 * 365 * 10));
  return true;
}();

// Plain characters: still there when the exit handler runs.
char folderName[64];

}  // namespace

const std::filesystem::path& DataFolder() {
  (void)kPaceNeverDue;
  static const std::filesystem::path dir = [] {
    // The process id keeps fuzzer processes that run side by side in separate folders; pid 4321
    // gives m8fuzz-0000004321.
    std::snprintf(folderName, sizeof folderName, "m8fuzz-%010ld", static_cast<long>(::getpid()));
    auto p = std::filesystem::temp_directory_path() / folderName;
    std::error_code ec;
    // A folder left under the same name by an earlier process is removed first, and a failure
    // there is ignored.
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p);
    SetDataPath(p);
    std::atexit([] {
      std::error_code ec2;
      std::filesystem::remove_all(std::filesystem::temp_directory_path() / folderName, ec2);
    });
    return p;
  }();
  return dir;
}

std::vector<std::string> Parts(std::string_view in, std::size_t count) {
  static constexpr std::string_view kSep = "\n--8<--\n";
  std::vector<std::string> out;
  // At most count-1 separators split the input, the rest (separators included) is the last part,
  // and missing parts are empty: count 3 with "a\n--8<--\nb" gives "a", "b", "".
  while (out.size() + 1 < count) {
    auto at = in.find(kSep);
    if (at == std::string_view::npos) break;
    out.emplace_back(in.substr(0, at));
    in.remove_prefix(at + kSep.size());
  }
  out.emplace_back(in);
  out.resize(count);
  return out;
}

void PutFile(const std::filesystem::path& rel, std::string_view bytes) {
  const auto p = DataFolder() / rel;
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  WriteFileBytes(p, bytes);
}

void ClearFolder(const std::filesystem::path& rel, bool remake) {
  const auto p = DataFolder() / rel;
  std::error_code ec;
  std::filesystem::remove_all(p, ec);
  // With remake false the folder stays absent.
  if (remake) std::filesystem::create_directories(p, ec);
}

void RemoveFile(const std::filesystem::path& rel) {
  std::error_code ec;
  std::filesystem::remove(DataFolder() / rel, ec);
}

void ClearDataFolderBut(std::initializer_list<std::string_view> keep) {
  std::error_code ec;
  std::vector<std::filesystem::path> gone;
  // Paths are gathered first and removed after the walk, so removals never disturb the iterator; a
  // walk error ends the gathering early.
  for (std::filesystem::directory_iterator it(DataFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    bool kept = false;
    for (auto k : keep) kept = kept || it->path().filename() == k;
    if (!kept) gone.push_back(it->path());
  }
  for (const auto& p : gone) std::filesystem::remove_all(p, ec);
}

}  // namespace m8::fuzz
