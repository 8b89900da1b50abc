// The first part of the prediction run, before the race loop: code table,
// mode decision, race list and details, runner structure files.
#pragma once

namespace m8 {

struct PredictionState;

// On a new state: loads the code table and the week's RA, HR and SE records
// (each file once), decides the mode (KakuteiFlag), empties and rewrites the
// week files, lists the races, seeds the runner structure files, reads the
// details back and fills the structure files from the extended records.
void PrepareWeekRaces(PredictionState& st);

}  // namespace m8
