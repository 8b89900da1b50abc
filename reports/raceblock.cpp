/*
 * Shared line builders for the day reports: finding a race's details row, checking that the payout
 * buffer belongs to the race, and building the DY, PL, RC, HS and payout items. The lookup helpers
 * return an empty row or false instead of failing. RankedRunnerLine reads runner columns with
 * at(), so a runner missing from any column throws std::out_of_range, which the exporters' catch
 * blocks stop at the race.
 */
#include "reports/raceblock.h"

#include "common/numtext.h"
#include "common/sjis.h"
#include "jvlink/records.h"
#include "prediction/racekouzou.h"
#include "prediction/ranking.h"

namespace m8 {

const RaceSyosaiRow& SyosaiRowOf(const PredictionState& st, std::string_view raceKey) {
  // When no row matches, a static empty row is returned, so callers can index columns without a
  // check; an empty key never matches.
  static const RaceSyosaiRow empty{};
  for (const auto& row : st.RaceSyosai)
    if (!raceKey.empty() && row[syosai::RaceKey] == raceKey) return row;
  return empty;
}

bool PayoutIsOfRace(const PredictionState& st, const RaceInHand& race) {
  // The buffer must hold at least kHRLength minus 2 bytes before its race key is read, and that
  // key must equal the race's.
  return st.RacePayoutBuffer.size() >= jv::kHRLength - 2 && PayoutRaceKey(st.RacePayoutBuffer) == race.RaceKey();
}

// Drops leading zeros by value: 03 becomes 3.
std::string NoZeros(std::string_view field) { return std::to_string(NumericInt(field)); }

ReportLine DyLine(const KaisaiDay& d) { return std::move(ReportLine("DY").Str("1").Str(d.year + d.monthDay)); }

ReportLine PlLine(const PredictionState& st, const KaisaiDay& d) {
  ReportLine l("PL");
  // Items: 1, the kaiji without zeros, the code table 2001 entry for jyoCD at width 4, the nichiji
  // without zeros, and the fixed 11.
  l.Str("1").Str(NoZeros(d.kaiji)).Value(st.Codes.Find("2001", d.jyoCD, 4)).Str(NoZeros(d.nichiji)).Str("11");
  return l;
}

void AddPayEntries(ReportLine& l, std::string_view hr, Fld first, Fld pay, std::size_t stride, std::size_t count,
                   std::optional<std::string> (*fmt)(std::string_view)) {
  for (std::size_t e = 0; e < count; ++e) {
    // Entry e lies e strides past the first field, with the same length; e.g. stride 10 puts entry
    // 2 twenty bytes further on.
    const Fld k{first.off + e * stride, first.len};
    const Fld p{pay.off + e * stride, pay.len};
    l.Str(Item(fmt(jv::Get(hr, k)))).Str(Item(FmtHaraimodoshi(jv::Get(hr, p))));
  }
}

ReportLine RaceRcLine(const RaceSyosaiRow& row) {
  auto T = [&](int c) -> const std::string& { return row[static_cast<std::size_t>(c)]; };
  // kind, race type plus condition, fills the name item when the race has no name and is always
  // the next item; the fourth item is always empty.
  const std::string kind = T(syosai::RaceType) + T(syosai::Condition);
  ReportLine l("RC");
  l.Str(T(syosai::RaceNo)).Str(T(syosai::HassoTime)).Str(T(syosai::RaceNum)).Str("");
  l.Str(T(syosai::RaceName).empty() ? kind : T(syosai::RaceName)).Str(kind);
  for (int c = syosai::Grade; c <= syosai::TenkoBaba; ++c) l.Str(T(c));
  return l;
}

ReportLine RankedRunnerLine(const PredictionState& st, int r, int k, bool results, bool trainerAnd3F) {
  const auto& R = st.Runners;
  // r is the printed rank and k the horse number, used as the index into every runner column.
  const auto K = static_cast<std::size_t>(k);
  auto Cell = [K](const std::vector<std::string>& column) -> const std::string& { return column.at(K); };
  ReportLine l("HS");
  l.Str(std::to_string(r)).Str(Cell(R.RunnerWakuban)).Str(TwoColumn(k)).Str(st.YosoJuni.at(K));
  if (results) l.Str(st.RunnerNinki.at(K)).Str(st.RunnerNyusen.at(K));
  l.Str(Cell(R.RunnerSex))
      .Str(TwoColumnOrBlanks(Cell(R.RunnerBarei)))
      .Str(SjisLeft(Cell(R.RunnerBamei), 9))
      .Str(Cell(R.RunnerFutan))
      .Str(SjisLeft(Cell(R.RunnerKisyu), 4));
  // SjisLeft cuts the trainer to 4 in results mode and to 3 otherwise.
  if (trainerAnd3F) l.Str(SjisLeft(Cell(R.RunnerChokyosi), results ? 4 : 3));
  l.Str(Cell(R.RunnerSuiteiTime));
  if (results) l.Str(Cell(R.RunnerJitsuTime));
  if (trainerAnd3F) {
    l.Str(Cell(R.RunnerSuitei3F));
    if (results) l.Str(Cell(R.RunnerJitsu3F));
  }
  return l;
}

}  // namespace m8
