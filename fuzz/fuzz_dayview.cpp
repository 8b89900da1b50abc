// The day view of a stored day: the input is its five files tekichu.txt,
// tekichuPC.txt, kaiteki.txt, kaitekiPC.txt and lupRCM.txt, and the picked
// list item's label (parts split at the separator line).
#include "fuzz_history_common.h"
#include "history/dayview.h"
#include "history/tgfexport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  fuzz::DataFolder();
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 6);
  const char* const tails[] = {"tekichu.txt", "tekichuPC.txt", "kaiteki.txt", "kaitekiPC.txt", "lupRCM.txt"};
  for (int i = 0; i < 5; ++i) fuzz::PutDayFile(tails[i], parts[static_cast<std::size_t>(i)]);
  hist::DayView view;
  hist::ShowKaisaiDayResults(view, hist::KaisaiDayItem(parts[5], fuzz::kDayKey));
  return 0;
}
