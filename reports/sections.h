// Section writers that add their lines to a report the caller holds open:
// the head of the race's bet lists tagged with the tier words, and the
// runners in predicted order in groups of five. They write the line-up
// report's sections under other tags.
//
// Each takes the open report as its output, writes the lines of the race in
// hand and returns false when it had to stop (a position the race does not
// have, or a write that failed); the lines before that stay.
#pragma once

#include <ostream>

#include "reports/lup.h"

namespace m8 {

struct PredictionState;

// The pairs (both 馬単 orders) and trios (the six 3連単 orders in races
// "01" to "12") of the tiers, one line per list index tagged 本線n /
// 準本線n / 伏兵n. The number of lines follows the registered-runner count
// and never goes past the end of a list.
bool WriteLupKaimeJunbanJp(const PredictionState& st, std::ostream& out);

// The same lines with single combinations: pairs faster horse first, trios
// in speed order (3連単 races) or ascending.
bool WriteLupKaimeKumiJp(const PredictionState& st, std::ostream& out);

// 上位5頭 / 中位5頭 / 下位5頭 / 最下位 with 上位結果 / 中位結果 / 中位結果 /
// 最下結果 (CP932).
const JuniRowTags& YosoJuniGroupTags();

// The runners in predicted order, up to five per line, then in results mode
// the placing of each of them, group by group. A registered count outside
// 1 to 18 writes nothing; counts 1 to 4 name positions 1 to 4. A race whose
// predicted order lacks a position the groups name writes nothing and
// gives false.
bool WriteYosoJuniGroups(const PredictionState& st, std::ostream& out);

}  // namespace m8
