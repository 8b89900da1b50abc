// The odds-set step's input lines: the same bytes as each odds text file.
// The odds matrices of a run's races are removed before the next run.
#include "acquire/oddsset.h"
#include "common/fsutil.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  const auto& dir = fuzz::DataFolder();
  for (const char* f : {"O2THISWEEKN.dat", "O4THISWEEKN.dat", "O5THISWEEKN.dat", "O6THISWEEKN.dat"})
    WriteFileBytes(dir / f, fuzz::Bytes(data, size));
  fuzz::ClearFolder("KAIME");
  ResetOddsMatrices();
  (void)BuildOddsFiles(0);
  return 0;
}
