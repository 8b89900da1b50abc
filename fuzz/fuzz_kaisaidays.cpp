// The stored-days scan and the speed-file rewrite: the input is the day's
// header file tekichu.txt, its results line-up lupRCM.txt and extra lines of
// the day index (parts split at the separator line).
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
  (void)hist::ScanKaisaiDays(host, &fuzz::IsFuzzDay);
  // The index as the scan left it, with the input's lines after it.
  std::string index;
  (void)ReadFileBytes(fuzz::DataFolder() / hist::kKaisaiDayIndexFile, index);
  fuzz::PutFile(hist::kKaisaiDayIndexFile, index + parts[2]);
  hist::ExportTgfGaibuShisu(host);
  return 0;
}
