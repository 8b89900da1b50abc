#include "reports/twi.h"

#include <exception>

#include "common/numtext.h"
#include "common/sjis.h"
#include "jvlink/records.h"
#include "prediction/betfmt.h"
#include "prediction/state.h"
#include "reports/dayfile.h"
#include "reports/hits.h"
#include "reports/lup.h"
#include "reports/raceblock.h"

namespace m8 {

namespace {

const char* BetName(HitKind k) {
  switch (k) {
    case HitKind::Umaren:
      return "馬連";
    case HitKind::Wide:
      return "ワイド";
    case HitKind::UmatanOmote:
    case HitKind::UmatanUra:
      return "馬単";
    case HitKind::Sanrenpuku:
      return "3連複";
    case HitKind::Sanrentan:
      return "3連単";
  }
  return "";
}

const std::string& Cell(const std::vector<std::string>& column, int k) {
  return column.at(static_cast<std::size_t>(k));
}

ReportLine RcLine(const RaceSyosaiRow& row) {
  auto T = [&](int c) -> const std::string& { return row[static_cast<std::size_t>(c)]; };
  const std::string kind = T(syosai::RaceType) + T(syosai::Condition);
  ReportLine l("RC");
  l.Str(T(syosai::RaceNo)).Str(T(syosai::HassoTime)).Str(T(syosai::RaceNum)).Str("");
  l.Str(T(syosai::RaceName).empty() ? kind : T(syosai::RaceName)).Str(kind);
  for (int c = syosai::Grade; c <= syosai::TenkoBaba; ++c) l.Str(T(c));
  return l;
}

ReportLine RrLine(bool results, bool hurdle) {
  ReportLine l("RR");
  l.Str(Sj("連番")).Str(Sj("枠番")).Str(Sj("馬番")).Str(Sj("予順"));
  if (results) l.Str(Sj("人気")).Str(Sj("入線"));
  l.Str(Sj("性")).Str(Sj("齢")).Str(Sj("馬名　　　　　　　")).Str(Sj("負担")).Str(Sj("騎手名　")).Str(Sj("調教師名"));
  l.Str(Sj("推定タイム"));
  if (results) l.Str(Sj("実タイム"));
  l.Str(Sj(hurdle ? "推定平1F" : "推定上3F"));
  if (results) l.Str(Sj(hurdle ? "実平1F" : "実上3F"));
  return l;
}

ReportLine HsLine(const PredictionState& st, int r, int k, bool results) {
  const auto& R = st.Runners;
  const auto K = static_cast<std::size_t>(k);
  ReportLine l("HS");
  l.Str(std::to_string(r)).Str(Cell(R.RunnerWakuban, k)).Str(TwoColumn(k)).Str(st.YosoJuni.at(K));
  if (results) l.Str(st.RunnerNinki.at(K)).Str(st.RunnerNyusen.at(K));
  l.Str(Cell(R.RunnerSex, k))
      .Str(TwoColumn(NumericInt(Cell(R.RunnerBarei, k))))
      .Str(SjisLeft(Cell(R.RunnerBamei, k), 9))
      .Str(Cell(R.RunnerFutan, k))
      .Str(SjisLeft(Cell(R.RunnerKisyu, k), 4))
      .Str(SjisLeft(Cell(R.RunnerChokyosi, k), results ? 4 : 3))
      .Str(Cell(R.RunnerSuiteiTime, k));
  if (results) l.Str(Cell(R.RunnerJitsuTime, k));
  l.Str(Cell(R.RunnerSuitei3F, k));
  if (results) l.Str(Cell(R.RunnerJitsu3F, k));
  return l;
}

void WriteTwi(PredictionState& st) {
  const auto race = RaceInHandOf(st);
  if (!race) return;
  const bool results = st.KakuteiFlag == 1;
  DayFiles f(&st.Failures);
  if (!f.Open(st.Exporters, st.Exporters.LastTwiDayKey, race->day.Key(),
              {{"TEKICHU", results ? "twiRCM.txt" : "twi.txt"}}))
    return;
  if (f.IsNew(0)) {
    f.Write(0, DyLine(race->day));
    f.Write(0, PlLine(st, race->day));
  }
  f.Write(0, RcLine(SyosaiRowOf(st, race->RaceKey())));
  f.Write(0, RrLine(results, race->Hurdle()));
  const int n = std::min(st.RunnerCount, 18);
  for (int r = 1; r <= n; ++r)
    for (int k = 1; k <= n; ++k)
      if (NumericInt(st.YosoJuni.at(static_cast<std::size_t>(k))) == r) f.Write(0, HsLine(st, r, k, results));
  if (!results || !PayoutIsOfRace(st, *race)) return;
  std::vector<ReportLine> lines;
  WriteTwiAtLines(st.Kaime, st.RacePayoutBuffer, lines);
  for (const auto& l : lines) f.Write(0, l);
  for (const auto& l : TwiPayoutLines(st.RacePayoutBuffer)) f.Write(0, l);
}

}  // namespace

void WriteTwiAtLines(const BetLists& b, std::string_view hr, std::vector<ReportLine>& out) {
  for (const Hit& h : FindHits(b, hr)) {
    if (!h.InTier()) continue;
    out.push_back(ReportLine("AT"));
    out.back()
        .Str(std::to_string(h.number))
        .Str(Sj(BetName(h.kind)))
        .Str(AtLabel(h))
        .Str(Item(FmtHitKumi(h)))
        .Str(Item(FmtHaraimodoshi(h.pay)));
  }
}

std::vector<ReportLine> TwiPayoutLines(std::string_view hr) {
  using namespace jv::hr;
  struct Block {
    const char* tag;
    const char* no;
    Fld kumi, pay;
    jv::Group group;
    std::size_t count;
    std::optional<std::string> (*fmt)(std::string_view);
  };
  const Block blocks[] = {
      {"KK", "1", PayTansyoUmaban, PayTansyoPay, PayTansyoGroup, 2, FmtUmaban},
      {"KK", "2", PayFukusyoUmaban, PayFukusyoPay, PayFukusyoGroup, 4, FmtUmaban},
      {"KK", "3", PayWakurenKumi, PayWakurenPay, PayWakurenGroup, 2, FmtWakurenKumi},
      {"KK", "4", PayUmarenKumi, PayUmarenPay, PayUmarenGroup, 2, FmtUmarenKumi},
      {"KK", "5", PayWideKumi, PayWidePay, PayWideGroup, 5, FmtUmarenKumi},
      {"KS", "1", PayUmatanKumi, PayUmatanPay, PayUmatanGroup, 6, FmtUmatanKumi},
      {"KS", "2", PaySanrenpukuKumi, PaySanrenpukuPay, PaySanrenpukuGroup, 3, FmtSanrenpukuKumi},
      {"KS", "3", PaySanrentanKumi, PaySanrentanPay, PaySanrentanGroup, 6, FmtSanrentanKumi},
  };
  std::vector<ReportLine> out;
  for (const auto& b : blocks) {
    // The 3連単 line only when its first entry holds a result.
    if (b.kumi.off == PaySanrentanKumi.off && NumericInt(jv::Get(hr, PaySanrentanKumi)) == 0) continue;
    ReportLine l(b.tag);
    l.Str(b.no);
    AddPayEntries(l, hr, b.kumi, b.pay, b.group.stride, b.count, b.fmt);
    out.push_back(std::move(l));
  }
  return out;
}

void WriteTwiFile(PredictionState& st) {
  try {
    WriteTwi(st);
  } catch (const std::exception&) {
    // The race's lines end here; the file is closed, the run goes on.
  }
}

}  // namespace m8
