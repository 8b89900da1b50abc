// The day files of the second bet set: TEKICHU/<KaisaiDayKey>lupPC.txt
// (prediction mode) or lupRCMPC.txt (results mode) with each race's
// details, runners in predicted order and the fifteen second-bet-set lines,
// and in results mode the hit summary tekichuPC.txt with each race's point
// counts, hit combinations and payouts per column.
#pragma once

#include <string>
#include <vector>

#include "reports/reportline.h"

namespace m8 {

struct PredictionState;

// Head and column lines of tekichuPC.txt for the race in hand's meeting day.
std::vector<ReportLine> TekichuPcHeadLines(const PredictionState& st);
// The race's three lines of tekichuPC.txt (points, hit combinations,
// payouts) from the second bet set's columns as the evaluation left them.
std::string TekichuPcRaceLines(const PredictionState& st);

// WriteLupPcFiles: adds the race in hand to its meeting day's files. The
// first race of a day in the run starts them; later races append (also
// after races of another day). A race without the positions its second bet
// set needs keeps its runner lines but gets no bet lines, no evaluation and
// no hit summary lines.
void WriteLupPcFiles(PredictionState& st);

}  // namespace m8
