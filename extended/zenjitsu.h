// ④ previous-day fix: writes into this week's records what is not known the
// day before the races (body weight, time difference, jockey and burden
// changes of the runners; weather and going of the races).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace m8::ex {

// At most this many payout records are taken.
inline constexpr std::size_t kZenjitsuPayoutLimit = 20000;

// The runners: the last record of every listed horse's run file gets the
// previous run's body weight ("440" for a debut), time difference "0000",
// and the jockey and burden weight before a change when those are given.
// Returns the list items that were skipped because they are not horse ids
// of 10 digits.
std::vector<std::string> ZenjitsuKoteiBataiju(std::vector<std::string>* failures = nullptr);

// The races: in prediction mode the race records of kind "1", in results
// mode those with a payout record, get fine weather and good going; in
// results mode the race list file is rewritten with the payout records' race
// keys. `progress1` gets ProgressBar1's value after every race record.
void ZenjitsuKoteiBaba(const std::function<void(int)>& progress1 = {},
                       std::vector<std::string>* failures = nullptr);

// Results mode: the last record of RATHISWEEKNNEW.dat has data kind "7".
bool IsResultsWeek();

}  // namespace m8::ex
