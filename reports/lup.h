// The line-up day report TEKICHU/<KaisaiDayKey>lup.txt (prediction mode) or
// lupRCM.txt (results mode), the hit check of every bet of a race against
// its payout record, and the day's hit summary TEKICHU/<KaisaiDayKey>
// tekichu.txt.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prediction/kaime.h"
#include "prediction/kaiteki.h"
#include "reports/hits.h"
#include "reports/reportline.h"

namespace m8 {

struct PredictionState;

// One column of the hit summary: which bet hit, the paid combination, the
// payout, and the bet's point number with the payout's popularity.
struct TekichuSlot {
  std::string Label, Combination, Payout, PointPopularity;
};
// Slots in the order 馬連, ワイド1, ワイド2, ワイド3, 馬単, 3連複, 3連単.
enum TekichuSlotIndex { kSlotUmaren, kSlotWide1, kSlotWide2, kSlotWide3, kSlotUmatan, kSlotSanrenpuku, kSlotSanrentan };
using TekichuSlots = std::array<TekichuSlot, 7>;

// Every slot blank: a label of ten blanks, the other fields empty texts.
TekichuSlots BlankTekichuSlots();

// Labels of a hit inside a tier (Shift-JIS): the AT line's and the slot's.
std::string AtLabel(const Hit& h);
std::string SlotLabel(const Hit& h);
// The paid combination of a hit as the AT lines show it.
std::optional<std::string> FmtHitKumi(const Hit& h);
// The code of an AT line: 1 馬連, 2..4 the race's first three ワイド hits,
// 5 馬単, 6 3連複, 7 3連単.
std::string AtBetCode(const Hit& h);
// The number of the hit ticket within its bet type's list of tickets.
int HitPointNumber(const Hit& h);

// CheckKaimeTekichu: the AT lines of the race's hits inside the tiers, the
// slots of the hit summary and the additions to the day's sums. The slots
// are blanked first. A race's fourth and later ワイド hits count in the ワイド
// hit total only.
std::vector<ReportLine> CheckKaimeTekichu(const BetLists& b, std::string_view hr, TekichuSlots& slots,
                                          TekichuStats& stats);

// The predicted-order lines Q1..Q4 (and ATQ1..ATQ4 in results mode) for the
// registered-runner count text, over the ranked runners only.
std::vector<ReportLine> LupJuniRows(std::string_view torokuTosu, const std::vector<std::string>& yosoJuniUmaban,
                                    int runnerCount, const std::array<std::string, 19>& kekkaJuni, bool results);
// The same lines under other tags: group lines (positions 1-5, 6-10, 11-15,
// 16-18) and their placing lines.
struct JuniRowTags {
  std::array<std::string, 4> group, result;
};
std::vector<ReportLine> LupJuniRows(std::string_view torokuTosu, const std::vector<std::string>& yosoJuniUmaban,
                                    int runnerCount, const std::array<std::string, 19>& kekkaJuni, bool results,
                                    const JuniRowTags& tags);

// The bet lines: MU then MS (WriteLupKaimeKumi), PU then PS
// (WriteLupKaimeJunban), as far as the race has bets.
std::vector<ReportLine> LupKaimeKumi(const BetLists& b, std::string_view torokuTosu, std::string_view raceNum);
std::vector<ReportLine> LupKaimeJunban(const BetLists& b, std::string_view torokuTosu, std::string_view raceNum);
// The same lines under other tags: the tag of line i of the pair section
// and of the trio section.
struct KaimeSectionTags {
  std::function<std::string(int i)> pair, trio;
};
std::vector<ReportLine> LupKaimeKumi(const BetLists& b, std::string_view torokuTosu, std::string_view raceNum,
                                     const KaimeSectionTags& tags);
std::vector<ReportLine> LupKaimeJunban(const BetLists& b, std::string_view torokuTosu, std::string_view raceNum,
                                       const KaimeSectionTags& tags);

// The four lines of a race in the hit summary.
std::vector<ReportLine> TekichuRaceLines(std::string_view raceNum, const TekichuSlots& slots);

// The exporter: adds the race in hand to its day's files.
void WriteLupTekichuFiles(PredictionState& st);

}  // namespace m8
