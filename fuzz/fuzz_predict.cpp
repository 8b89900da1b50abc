// The prediction run (⑥) over the week's files, with the exporter chain
// installed: the week's record files read and checked, the mode decided,
// the race list and details written and read back, the runner structure
// files built from the SE records and the extended records, then every
// race ranked, its bet lists built and every exporter run. The input is
// split at the separator line into:
//   0  RATHISWEEKNNEW.dat (at most its first four records: a run's cost
//      grows with its races)
//   1  SETHISWEEKNNEW.dat
//   2  HRTHISWEEKN.dat
//   3  the extended records UMAGOTOEXTHISWEEKN/<id>EX.dat of the horse of
//      the first SE record, when its id is 10 digits
// The code table is the sample's. Everything a run writes is removed before
// the next one.
#include <string>

#include "app/exportchain.h"
#include "common/keys.h"
#include "common/uihost.h"
#include "fuzz_common.h"
#include "jvlink/records.h"
#include "prediction/yosokekka.h"
#include "sample/samplecodes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  static const bool ready = [] {
    WriteSampleCodeTable(fuzz::DataFolder());
    InstallRaceExporters(nullptr);
    return true;
  }();
  (void)ready;
  fuzz::ClearDataFolderBut({"JRACODE"});
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 4);
  fuzz::PutFile("RATHISWEEKNNEW.dat", std::string_view(parts[0]).substr(0, 4 * jv::kRALength));
  fuzz::PutFile("SETHISWEEKNNEW.dat", parts[1]);
  fuzz::PutFile("HRTHISWEEKN.dat", parts[2]);
  const std::string ketto(jv::Get(std::string_view(parts[1]).substr(0, jv::kSELength), jv::se::KettoNum));
  if (IsValidKettoNum(ketto)) fuzz::PutFile("UMAGOTOEXTHISWEEKN/" + ketto + "EX.dat", parts[3]);

  NullHost host;
  (void)RunYosoKekka(host);
  return 0;
}
