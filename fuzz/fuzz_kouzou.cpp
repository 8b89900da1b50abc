// The structure step (②) and the cancellation step after it, over their
// record files: the raw week files sorted into the working and sorted
// files, the horse and dam lists and the per-horse run files; then the
// cancelled races and runners of the real-time files applied and the
// sorted and per-horse files rebuilt. The input is split at the separator
// line into:
//   0  RATHISWEEKN.dat
//   1  SETHISWEEKN.dat
//   2  UMTHISWEEKN.dat
//   3  RARIALTIME.dat
//   4  SERIALTIME.dat
// The files a run writes are removed before the next one.
#include "acquire/chusi.h"
#include "acquire/kouzoutai.h"
#include "common/uihost.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  fuzz::DataFolder();
  fuzz::ClearFolder("UMAGOTOTHISWEEKN", false);
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 5);
  const char* const files[] = {"RATHISWEEKN.dat", "SETHISWEEKN.dat", "UMTHISWEEKN.dat", "RARIALTIME.dat",
                               "SERIALTIME.dat"};
  for (std::size_t i = 0; i < 5; ++i) fuzz::PutFile(files[i], parts[i]);

  NullHost host;
  (void)BuildKouzoutai(host);
  ApplyChusiRecords(host);
  return 0;
}
