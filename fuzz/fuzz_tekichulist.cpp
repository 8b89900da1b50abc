// The long-shot list: the input is up to three stored days' results line-ups
// lupRCM.txt (parts split at the separator line), fed in memory to the
// list's scan in the order the key walk meets them, as the list's load does
// after reading each file.
#include "fuzz_common.h"
#include "history/tekichulist.h"
#include "prediction/codetable.h"
#include "sample/samplecodes.h"

namespace {
// Days in the order the walk meets them.
constexpr std::string_view kDays[] = {"20240804050204", "20240804050205", "20240803050203"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  static const CodeTable& codes = []() -> const CodeTable& {
    WriteSampleCodeTable(fuzz::DataFolder());
    static CodeTable c;
    c.Load();
    return c;
  }();
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 3);
  hist::LongshotScan scan(codes);
  for (std::size_t i = 0; i < 3; ++i) scan.AddDay(kDays[i], parts[i]);
  return 0;
}
