#include "prediction/weekprep.h"

#include "prediction/racekouzoubuilder.h"
#include "prediction/racelist.h"
#include "prediction/state.h"

namespace m8 {

bool PrepareWeekRaces(PredictionState& st) {
  // The week's record files are read first: one that cannot be read stops
  // the run before any output is touched.
  if (!WeekRecords::Load(st.Week, st.Failures)) {
    st.Week = WeekRecords{};
    return false;
  }
  const FileStatus codes = st.Codes.LoadChecked();
  st.KakuteiFlag = KakuteiFlagOf(st.Week.ra);
  WeekRaceList(st);
  // Without the code table the names are blank: told when there is a race
  // to name, or when the table is there but cannot be read.
  if (!codes && (!codes.missing || st.RaceCount > 0)) st.Failures.Add(codes);
  // Seeding and filling touch neither the details file nor the rows read
  // back, so the details are read first and the structure files are built
  // in one pass.
  LoadRaceSyosai(st);
  BuildRaceKouzou(st);
  return true;
}

}  // namespace m8
