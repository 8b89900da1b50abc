// The twi day report TEKICHU/<KaisaiDayKey>twi.txt (prediction mode) or
// twiRCM.txt (results mode): per race the details line, the runners in
// predicted order and, once the results are in, the hit lines of every bet
// type inside the tiers followed by the race's payout lines.
#pragma once

#include <string_view>
#include <vector>

#include "prediction/kaime.h"
#include "reports/reportline.h"

namespace m8 {

struct PredictionState;

// WriteTwiAtLines: one AT line per hit inside the tiers (馬連, ワイド, 馬単 in
// both orders, 3連複, 3連単 in its six orders): the running hit number
// (hits outside the tiers count too), the bet type's name, the tier label,
// the paid combination and its payout. Appended to out.
void WriteTwiAtLines(const BetLists& b, std::string_view hr, std::vector<ReportLine>& out);

// The KK and KS payout lines of a payout record.
std::vector<ReportLine> TwiPayoutLines(std::string_view hr);

// WriteTwiFile: adds the race in hand to its meeting day's twi file. The
// first race of a day in the run starts the file; later races append (also
// after races of another day).
void WriteTwiFile(PredictionState& st);

}  // namespace m8
