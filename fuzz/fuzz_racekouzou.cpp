// The runner structure file of a race as the prediction run reads it:
// runners, ranking, sort files and bet lists (removed before the next run).
#include "common/fsutil.h"
#include "common/uihost.h"
#include "fuzz_common.h"
#include "prediction/kaime.h"
#include "prediction/racelist.h"
#include "prediction/ranking.h"
#include "prediction/state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  static const std::string kKey = "202612130511";
  static const bool ready = [] {
    std::filesystem::create_directories(fuzz::DataFolder() / "RACE");
    return true;
  }();
  (void)ready;
  fuzz::ClearFolder("KAIME");
  WriteFileBytes(RaceKouzouPath(kKey), fuzz::Bytes(data, size));
  PredictionState st;
  st.RaceKeyList = {"", kKey};
  st.RaceCount = 1;
  st.RaceIndex = 1;
  st.RaceSyosai.resize(2);
  LoadRaceRunners(st);
  RankRunners(st);
  WriteSortFiles(st);
  RunnerSpeeds speeds{st.Runners.SokudoScore, st.Runners.GoseiSokudo, st.Runners.RunnerZansaHeikin};
  NullHost host;
  KaimeBuilder(kKey, st.RunnerCount, speeds, "", host, st.Kaime);
  return 0;
}
