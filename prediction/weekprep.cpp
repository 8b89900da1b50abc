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
  if (auto s = st.Codes.LoadChecked(); !s) st.Failures.Add(s);
  st.KakuteiFlag = KakuteiFlagOf(st.Week.ra);
  WeekRaceList(st);
  // Seeding and filling touch neither the details file nor the rows read
  // back, so the details are read first and the structure files are built
  // in one pass.
  LoadRaceSyosai(st);
  BuildRaceKouzou(st);
  return true;
}

}  // namespace m8
