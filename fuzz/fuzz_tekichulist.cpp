// The long-shot list: the input is up to three stored days' results line-ups
// lupRCM.txt (parts split at the separator line), read through the list's
// load, which rewrites ATARILIST.txt. The load walks every candidate key of
// five years, so several days share one walk.
#include <algorithm>

#include "common/uihost.h"
#include "fuzz_history_common.h"
#include "history/tekichulist.h"
#include "sample/samplecodes.h"

namespace {
// Days in the order the walk meets them (the first the shared day key).
constexpr std::string_view kDays[] = {m8::fuzz::kDayKey, "20240804050205", "20240803050203"};
bool IsListDay(std::string_view key) {
  return std::find(std::begin(kDays), std::end(kDays), key) != std::end(kDays);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  static const bool codes = WriteSampleCodeTable(fuzz::DataFolder());
  (void)codes;
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 3);
  for (std::size_t i = 0; i < 3; ++i)
    fuzz::PutFile(std::filesystem::path("TEKICHU") / (std::string(kDays[i]) + "lupRCM.txt"), parts[i]);
  NullHost host;
  hist::TekichuListForm form;
  form.Load(host, &IsListDay);
  return 0;
}
