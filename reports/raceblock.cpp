#include "reports/raceblock.h"

#include "common/numtext.h"
#include "common/sjis.h"
#include "jvlink/records.h"
#include "prediction/racekouzou.h"
#include "prediction/ranking.h"

namespace m8 {

const RaceSyosaiRow& SyosaiRowOf(const PredictionState& st, std::string_view raceKey) {
  static const RaceSyosaiRow empty{};
  for (const auto& row : st.RaceSyosai)
    if (!raceKey.empty() && row[syosai::RaceKey] == raceKey) return row;
  return empty;
}

bool PayoutIsOfRace(const PredictionState& st, const RaceInHand& race) {
  return st.RacePayoutBuffer.size() >= jv::kHRLength - 2 && PayoutRaceKey(st.RacePayoutBuffer) == race.RaceKey();
}

std::string NoZeros(std::string_view field) { return std::to_string(NumericInt(field)); }

ReportLine DyLine(const KaisaiDay& d) { return std::move(ReportLine("DY").Str("1").Str(d.year + d.monthDay)); }

ReportLine PlLine(const PredictionState& st, const KaisaiDay& d) {
  ReportLine l("PL");
  l.Str("1").Str(NoZeros(d.kaiji)).Value(st.Codes.Find("2001", d.jyoCD, 4)).Str(NoZeros(d.nichiji)).Str("11");
  return l;
}

void AddPayEntries(ReportLine& l, std::string_view hr, Fld first, Fld pay, std::size_t stride, std::size_t count,
                   std::optional<std::string> (*fmt)(std::string_view)) {
  for (std::size_t e = 0; e < count; ++e) {
    const Fld k{first.off + e * stride, first.len};
    const Fld p{pay.off + e * stride, pay.len};
    l.Str(Item(fmt(jv::Get(hr, k)))).Str(Item(FmtHaraimodoshi(jv::Get(hr, p))));
  }
}

}  // namespace m8
