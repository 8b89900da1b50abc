// The real-time steps' reading of their files: the dates of the results
// request and the races of the odds requests from the race records, and
// the update of the runner structure files from the real-time results and
// win odds. The input is split at the separator line into:
//   0  RATHISWEEKNNEW.dat
//   1  SERIALTIME.dat
//   2  O1RIALTIME.dat (also the records JV-Link answers each odds request
//      with, one a line)
//   3  the runner structure file RACE/<key>.dat of the race of the first
//      SE record (else of the first O1 line), when that is a race key
// JV-Link is the fake of jvlink/fakejvlink.h. The files a run writes are
// removed before the next one.
#include <memory>
#include <string>

#include "acquire/realtime_results.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/uihost.h"
#include "fuzz_common.h"
#include "jvlink/fakejvlink.h"
#include "jvlink/records.h"
#include "jvlink/standin.h"
#include "prediction/racelist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  fuzz::DataFolder();
  fuzz::ClearFolder("RACE");
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 4);
  fuzz::PutFile("RATHISWEEKNNEW.dat", parts[0]);
  fuzz::PutFile("SERIALTIME.dat", parts[1]);
  fuzz::PutFile("O1RIALTIME.dat", parts[2]);
  std::string key = jv::RaceKey(std::string_view(parts[1]).substr(0, jv::kSELength));
  if (!IsValidRaceKey(key)) key = jv::RaceKey(std::string_view(parts[2]).substr(0, parts[2].find('\n')));
  if (IsValidRaceKey(key)) fuzz::PutFile(RaceKouzouPath(key).lexically_relative(fuzz::DataFolder()), parts[3]);

  (void)SokuhoDateList();

  // Every race id of the race records is answered with the O1 lines.
  jv::FakeJVLink link;
  const auto answers = jv::SplitRecords(parts[2]);
  for (std::size_t at = 0; at + jv::kRALength <= parts[0].size() && at < 8 * jv::kRALength; at += jv::kRALength) {
    const std::string id = jv::RaceId(std::string_view(parts[0]).substr(at, jv::kRALength));
    if (IsValidRaceId(id)) link.SetRealtime("0B30", id, answers);
  }
  NullHost host;
  std::size_t received = 0;
  FetchRealtimeOdds(link, "fuzz", host, "RATHISWEEKNNEW.dat", [&](const std::string& rec) { received += rec.size(); });

  FileFailures failures;
  UpdateRaceKouzouSlot0(&failures);
  return 0;
}
