// The calculation (⑤) over its files, with the sample model installed: the
// week's dam and horse lists read, their subsets of the statistics taken,
// the join tables of the builder read from the week's UM, KS and RA files,
// and the extended-record file of every listed horse built from its run
// file. (The estimation of the speeds that follows reads the model whole
// on each call: the extended records' target exrecords runs it, with the
// model read once.) The input is
// split at the separator line into:
//   0  HAHAHANNUMTHISWEEKN.dat
//   1  KETTONUMTHISWEEKN.dat (at most its first four horses are built: a
//      run's cost grows with its horses)
//   2  UMTHISWEEKNNEW.dat
//   3  KSTHISWEEKN.dat
//   4  RATHISWEEKNNEW.dat
//   5  the run file UMAGOTOTHISWEEKN/<id>.dat of the first listed horse
//   6  the racehorse statistics OPTION1N/KYOSOBA.dat
// The files a run writes are removed before the next one.
#include <string>
#include <vector>

#include "common/datapath.h"
#include "extended/builder.h"
#include "extended/kakudaiform.h"
#include "extended/stats.h"
#include "extended/weeklist.h"
#include "fuzz_common.h"
#include "sample/samplemodel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  static const bool ready = ex::WriteSampleModel(fuzz::DataFolder());
  (void)ready;
  fuzz::ClearFolder("UMAGOTOTHISWEEKN");
  fuzz::ClearFolder("UMAGOTOEXTHISWEEKN");
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 7);
  const char* const files[] = {"HAHAHANNUMTHISWEEKN.dat", "KETTONUMTHISWEEKN.dat", "UMTHISWEEKNNEW.dat",
                               "KSTHISWEEKN.dat", "RATHISWEEKNNEW.dat"};
  for (std::size_t i = 0; i < 5; ++i) fuzz::PutFile(files[i], parts[i]);
  fuzz::PutFile(std::filesystem::path("OPTION1N") / ex::kKyosobaFile, parts[6]);

  FileStatus status;
  const ex::WeekList dams = ex::ReadWeekList(DataFile("HAHAHANNUMTHISWEEKN.dat"), false);
  ex::ExtractWeekStats(ex::Option1nFile(ex::kHahaumaFile), ex::Option1nFile(ex::kHahaumaThisWeekFile),
                       ex::kHansyokuStatsLength, dams.items, &status);
  ex::WeekList list = ex::ReadWeekList(DataFile("KETTONUMTHISWEEKN.dat"), true);
  if (list.items.size() > 4) list.items.resize(4);
  if (!list.items.empty()) fuzz::PutFile("UMAGOTOTHISWEEKN/" + list.items[0] + ".dat", parts[5]);
  ex::ExtractWeekStats(ex::Option1nFile(ex::kKyosobaFile), ex::Option1nFile(ex::kKyosobaThisWeekFile),
                       ex::kKyosobaStatsLength, list.items, &status);
  (void)ex::KakudaiKouzoutaiSakusei(list.items);
  return 0;
}
