// The statistics tables: records of every table's length, read from a file
// as the steps read them, and looked up.
#include "common/fsutil.h"
#include "extended/stats.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  const auto file = fuzz::DataFolder() / "stats.dat";
  WriteFileBytes(file, fuzz::Bytes(data, size));
  struct Kind {
    std::size_t length;
    ex::Fld key;
  };
  const Kind kinds[] = {{ex::kHansyokuStatsLength, ex::hs::Key},
                        {ex::kKyosobaStatsLength, ex::kb::Key},
                        {ex::kJinbutsuStatsLength, ex::jb::Key},
                        {ex::kHnskLinkLength, ex::hl::Dam},
                        {ex::kKsBaseLength, ex::kKsBaseKey}};
  for (const auto& k : kinds) {
    auto t = ex::StatsTable::Load(file, k.length, k.key.off, k.key.len);
    const std::string key(fuzz::Bytes(data, size < k.key.len ? size : k.key.len));
    (void)t.Find(key);
    (void)t.FindLast(key);
    (void)t.FindIndex(key);
  }
  return 0;
}
