#include "prediction/weekprep.h"

#include "prediction/racekouzoubuilder.h"
#include "prediction/racelist.h"
#include "prediction/state.h"

namespace m8 {

void PrepareWeekRaces(PredictionState& st) {
  st.Codes.Load();
  st.Week = WeekRecords::Load();
  st.KakuteiFlag = KakuteiFlagOf(st.Week.ra);
  ResetWeekFiles();
  WeekRaceList(st);
  // Seeding and filling touch neither the details file nor the rows read
  // back, so the details are read first and the structure files are built
  // in one pass.
  LoadRaceSyosai(st);
  BuildRaceKouzou(st);
}

}  // namespace m8
