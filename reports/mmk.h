// The race-card day report SHUTSUBAHYO/<KaisaiDayKey>mmk.txt (prediction
// mode) or mmkRCM.txt (results mode): race line, the pair lines of the
// tiers, in results mode the payout, hit and 3連単 lines, the runner lines
// and the trio lines, whose trios stay in the run's TrioLineSlots for the
// web pages of the same race.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "prediction/kaime.h"
#include "reports/hits.h"
#include "reports/reportline.h"

namespace m8 {

struct PredictionState;

// The label of a hit line of this report (Shift-JIS).
std::string MmkAtLabel(const Hit& h);

// K1..K3: six pairs each (faster horse first), dash items where the tier
// is not played or the race lacks the pair.
std::vector<ReportLine> MmkPairLines(const BetLists& b, std::string_view torokuTosu);

// S1..S3 from the trio list, and the trios of the last line written with
// trios copied into slots (slots past the race's trios become empty).
std::vector<ReportLine> MmkTrioLines(const std::vector<std::string>& trios, int count, std::string_view torokuTosu,
                                     std::array<std::string, 7>& slots);

// The AT lines of 馬連, ワイド, 馬単 and 3連複 hits inside the tiers.
std::vector<ReportLine> MmkHitLines(const BetLists& b, std::string_view hr);

// WriteMmkSanrentanCM: the 3連単 hits inside the tiers, or the race's 3連単
// result when none hit; nothing when the race pays no 3連単.
std::vector<ReportLine> MmkSanrentanCM(const BetLists& b, std::string_view hr);

// The exporter: adds the race in hand to its day's file.
void WriteMmkFile(PredictionState& st);

}  // namespace m8
