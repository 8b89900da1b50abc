// The factor-weight model: the six files of a surface, given as one input
// split into parts.
#include <filesystem>

#include "common/fsutil.h"
#include "extended/model.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  const auto& dir = fuzz::DataFolder();
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 6);
  for (auto s : {ex::Surface::Turf, ex::Surface::Hurdle}) {
    const auto f = ex::FactorWeightFileNames(dir, s);
    const std::filesystem::path* files[] = {&f.totalData,   &f.itemCategory, &f.itemCategoryCount,
                                            &f.agariWeight, &f.paceWeight,   &f.sohaWeight};
    for (std::size_t i = 0; i < 6; ++i)
      if (!files[i]->empty()) WriteFileBytes(*files[i], parts[i]);
    (void)ex::ReadFactorWeightSet(dir, s, true);
    (void)ex::ReadFactorWeightSet(dir, s, false);
  }
  return 0;
}
