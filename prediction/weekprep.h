// The first part of the prediction run, before the race loop: code table,
// mode decision, race list and details, runner structure files.
#pragma once

namespace m8 {

struct PredictionState;

// On a new state: loads the week's RA, HR and SE records (each file once)
// and the code table, decides the mode (KakuteiFlag), rewrites the week
// files, lists the races, reads the details back and builds the runner
// structure files from the SE records and the extended records. False,
// with nothing written, when a week record file cannot be read (reasons in
// st.Failures).
bool PrepareWeekRaces(PredictionState& st);

}  // namespace m8
