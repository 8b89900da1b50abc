// The stored-days scan and the speed-file rewrite: the input is the day's
// header file tekichu.txt, its results line-up lupRCM.txt and extra lines of
// the day index (parts split at the separator line). Without index lines the
// scan writes the index; with them the index is the day's key and those
// lines.
#include "common/uihost.h"
#include "fuzz_history_common.h"
#include "history/tgfexport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  fuzz::DataFolder();
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 3);
  fuzz::PutDayFile("tekichu.txt", parts[0]);
  fuzz::PutDayFile("lupRCM.txt", parts[1]);
  NullHost host;
  if (parts[2].empty()) {
    // The scan walks every candidate key of five years (slow under the
    // sanitizers), so only inputs without index lines take it.
    (void)hist::ScanKaisaiDays(host, &fuzz::IsFuzzDay);
  } else {
    // The day's key, then the input's lines, as the index.
    fuzz::PutFile(hist::kKaisaiDayIndexFile, std::string(fuzz::kDayKey) + "\r\n" + parts[2]);
  }
  hist::ExportTgfGaibuShisu(host);
  return 0;
}
