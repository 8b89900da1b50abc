#include "reports/raceblock.h"

#include "common/numtext.h"
#include "common/sjis.h"
#include "jvlink/records.h"
#include "prediction/racekouzou.h"
#include "prediction/ranking.h"

namespace m8 {

std::optional<RaceInHand> RaceInHandOf(const PredictionState& st) {
  if (st.RunnerCount <= 0) return std::nullopt;
  const std::string& rec = st.RaceKouzouBuffer;
  const std::string id = rk::GetSlot(rec, rk::SlotRaceId, 0);
  if (id.size() != 16) return std::nullopt;
  RaceInHand r;
  r.day = {id.substr(0, 4), id.substr(4, 4), id.substr(8, 2), id.substr(10, 2), id.substr(12, 2)};
  r.raceNum = id.substr(14, 2);
  r.trackCD = rk::GetSlot(rec, rk::TrackCD, 0);
  r.torokuTosu = rk::GetSlot(rec, rk::TorokuTosu, 0);
  if (r.RaceKey() != CurrentRaceKey(st)) return std::nullopt;
  return r;
}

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
