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
  SeedRaceKouzou(st);
  LoadRaceSyosai(st);
  FillRaceKouzou(st);
}

}  // namespace m8
