// The past-runs view: the input is a horse's extended-record file (2603
// bytes a run, the last one possibly cut short), shown through the view's
// grid from a clicked cell text naming it.
#include "fuzz_history_common.h"
#include "history/kakoso.h"
#include "sample/samplecodes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  static const bool codes = WriteSampleCodeTable(fuzz::DataFolder());
  (void)codes;
  fuzz::PutFile("UMAGOTOEXTHISWEEKN/2019104321EX.dat", std::string(fuzz::Bytes(data, size)));
  (void)hist::ShowHorseAllRuns("UMAGOTOEXTHISWEEKN\\2019104321EX.dat");
  return 0;
}
