// The long-shot list: the input is a stored day's results line-up
// lupRCM.txt, read through the list's load (which rewrites ATARILIST.txt).
#include "common/uihost.h"
#include "fuzz_history_common.h"
#include "history/tekichulist.h"
#include "prediction/samplecodes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  static const bool codes = WriteSampleCodeTable(fuzz::DataFolder());
  (void)codes;
  fuzz::PutDayFile("lupRCM.txt", std::string(fuzz::Bytes(data, size)));
  NullHost host;
  hist::TekichuListForm form;
  form.Load(host, &fuzz::IsFuzzDay);
  return 0;
}
