// The race view of a picked race, as the prediction-and-result form loads
// it when a race of its list is clicked (RaceView::ShowSelectedRace). The
// input is split at the separator line into:
//   0  the race list's item (Shift-JIS; its last 12 characters the race key)
//   1  the race's details row (items, as RACETHISWEEKNSYOSAI.dat holds them)
//   2  RATHISWEEKNNEW.dat
//   3  the payout records, as HRTHISWEEKN.dat and as HRRIALTIME.dat
//   4..7   the bet lists KAIME/<key>{UMAREN,UMATAN,SANREN,SANRENTAN}SORT.dat
//   8..11  the odds matrices KAIME/<key>{UMAREN,UMATAN,SANREN,SANRENTAN}ODDS.dat
//   12 the predicted ranks KAIME/<key>SORT.dat
//   13 a horse's extended records, for the past-runs opener
//   14 the runner structure file RACE/<key>.dat (last: its records are long)
// Then the cells of the two runner grids are clicked (every cell of the
// first runner, the horse's name of every runner); a click that names an
// extended-record file opens the past runs of that horse (part 13 as the
// file of the first horse opened). The files of a run are removed before
// the next one.
#include <string>
#include <vector>

#include "common/keys.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "common/uihost.h"
#include "fuzz_common.h"
#include "prediction/racelist.h"
#include "raceview/pastruns.h"
#include "raceview/raceview.h"

namespace {

constexpr const char* kBetTails[] = {"UMARENSORT.dat", "UMATANSORT.dat", "SANRENSORT.dat", "SANRENTANSORT.dat"};
constexpr const char* kOddsTails[] = {"UMARENODDS.dat", "UMATANODDS.dat", "SANRENODDS.dat", "SANRENTANODDS.dat"};

// The extended records the opener serves (part 13 of the current input),
// as the file of the first horse it opens.
std::string pastRunsBytes;
bool pastRunsWritten = false;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  static const bool ready = [] {
    fuzz::DataFolder();
    // The history views install the past-runs view; here it reads the
    // horse's file as that view does.
    rv::SetPastRunsOpener([](UiHost&, const std::string& name) {
      if (!pastRunsWritten) fuzz::PutFile(std::filesystem::path("UMAGOTOEXTHISWEEKN") / name, pastRunsBytes);
      pastRunsWritten = true;
      (void)rv::ReadPastRuns(name);
    });
    return true;
  }();
  (void)ready;
  fuzz::ClearFolder("KAIME");
  fuzz::ClearFolder("RACE");
  fuzz::ClearFolder("UMAGOTOEXTHISWEEKN");
  fuzz::RemoveFile("RACETHISWEEKN.dat");

  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 15);
  const std::string& item = parts[0];
  RaceSyosaiRow row;
  ItemReader details(parts[1]);
  for (auto& cell : row) cell = details.NextOr();
  fuzz::PutFile("RATHISWEEKNNEW.dat", parts[2]);
  fuzz::PutFile("HRTHISWEEKN.dat", parts[3]);
  fuzz::PutFile("HRRIALTIME.dat", parts[3]);
  // Files under the race key only for a key that names files.
  const std::string key = SjisRight(item, kRaceKeyLength);
  if (IsValidRaceKey(key)) {
    for (int i = 0; i < 4; ++i) {
      fuzz::PutFile(std::filesystem::path("KAIME") / (key + kBetTails[i]), parts[4 + i]);
      fuzz::PutFile(std::filesystem::path("KAIME") / (key + kOddsTails[i]), parts[8 + i]);
    }
    fuzz::PutFile(std::filesystem::path("KAIME") / (key + "SORT.dat"), parts[12]);
    fuzz::PutFile(RaceKouzouPath(key).lexically_relative(fuzz::DataFolder()), parts[14]);
  }
  pastRunsBytes = parts[13];
  pastRunsWritten = false;

  rv::RaceView view({item}, {RaceSyosaiRow{}, row}, "");
  (void)view.ListItemText(0);
  view.ShowSelectedRace(0);
  NullHost host;
  struct Clicks {
    const rv::Grid& grid;
    int nameColumn;
  };
  for (const Clicks& g : {Clicks{view.RACEDETAILGrid1, 6}, Clicks{view.RACEDETAILGrid2, 5}}) {
    for (int c = 0; c <= g.grid.Cols(); ++c) (void)view.ShowPastRunsOfCell(g.grid, 1, c, host);
    for (int r = 2; r <= view.RunnerCount + 1; ++r) (void)view.ShowPastRunsOfCell(g.grid, r, g.nameColumn, host);
  }
  return 0;
}
