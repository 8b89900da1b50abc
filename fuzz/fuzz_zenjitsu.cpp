// The previous-day fix (④) over its files: the runners' last runs get the
// body weight of the run before and the jockey and burden before a change,
// the races their weather and going, and in results mode the race list is
// rewritten from the payout records. The input is split at the separator
// line into:
//   0  KETTONUMTHISWEEKN.dat (the week's horses, quoted items)
//   1  the run file UMAGOTOTHISWEEKN/<id>.dat of the first listed horse
//      whose id is 10 digits
//   2  RATHISWEEKNNEW.dat
//   3  HRTHISWEEKN.dat
// The files a run writes are removed before the next one.
#include <string>
#include <vector>

#include "extended/weeklist.h"
#include "extended/zenjitsu.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  fuzz::DataFolder();
  fuzz::ClearFolder("UMAGOTOTHISWEEKN");
  fuzz::RemoveFile("RACETHISWEEKN.dat");
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 4);
  fuzz::PutFile("KETTONUMTHISWEEKN.dat", parts[0]);
  const auto list = ex::ReadWeekList(DataFile("KETTONUMTHISWEEKN.dat"), true);
  if (!list.items.empty()) fuzz::PutFile(std::filesystem::path("UMAGOTOTHISWEEKN") / (list.items[0] + ".dat"), parts[1]);
  fuzz::PutFile("RATHISWEEKNNEW.dat", parts[2]);
  fuzz::PutFile("HRTHISWEEKN.dat", parts[3]);

  std::vector<std::string> failures;
  (void)ex::ZenjitsuKoteiBataiju(&failures);
  (void)ex::IsResultsWeek();
  ex::ZenjitsuKoteiBaba([](int) {}, &failures);
  return 0;
}
