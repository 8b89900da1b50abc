/*
 * Writes one race's block of the twi day report and builds its hit and payout lines. WriteTwiFile
 * wraps WriteTwi so that a std::exception only cuts the race short. WriteTwi opens the day file
 * through DayFiles and writes the day header once per new file. It then writes the race line, the
 * runner header and the ranked runners. In results mode it adds the WriteTwiAtLines and
 * TwiPayoutLines output for the race's own payout record.
 */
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

// Both 馬単 orders share one name; a kind the switch does not list yields an empty name.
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

// Results mode adds the 人気 and 入線 columns and the actual-time columns, and hurdle races swap the
// 3F columns for 1F ones.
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

void WriteTwi(PredictionState& st) {
  const auto race = RaceInHandOf(st);
  // A race without runner records has no block in the day reports.
  if (!race || st.RunnerCount <= 0) return;
  // KakuteiFlag 1 selects results mode and with it twiRCM.txt instead of twi.txt.
  const bool results = st.KakuteiFlag == 1;
  DayFiles f;
  if (!f.Open(st.Exporters, st.Exporters.LastTwiDayKey, race->day.Key(),
              {{"TEKICHU", results ? "twiRCM.txt" : "twi.txt"}}))
    return;
  // The DY and PL lines are written only when IsNew reports the file as new, so later races of the
  // day append just their own block.
  if (f.IsNew(0)) {
    f.Write(0, DyLine(race->day));
    f.Write(0, PlLine(st, race->day));
  }
  f.Write(0, RaceRcLine(SyosaiRowOf(st, race->RaceKey())));
  f.Write(0, RrLine(results, race->Hurdle()));
  ForEachRunnerByRank(st, [&](int r, int k) { f.Write(0, RankedRunnerLine(st, r, k, results, true)); });
  // Hits and payouts need both results mode and a payout buffer that belongs to this race;
  // otherwise the block ends after the runners.
  if (!results || !PayoutIsOfRace(st, *race)) return;
  std::vector<ReportLine> lines;
  WriteTwiAtLines(st.Kaime, st.RacePayoutBuffer, lines);
  for (const auto& l : lines) f.Write(0, l);
  for (const auto& l : TwiPayoutLines(st.RacePayoutBuffer)) f.Write(0, l);
}

}  // namespace

void WriteTwiAtLines(const BetLists& b, std::string_view hr, std::vector<ReportLine>& out) {
  for (const Hit& h : FindHits(b, hr)) {
    // Skipped hits keep their running number, so the AT numbers can have gaps.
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
  // Per bet type: the line tag and number, the combination and payout fields, the group whose
  // stride steps between entries, how many entries to read and the combination formatter.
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
