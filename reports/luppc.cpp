/*
 * Writes the race in hand into the day's second-bet-set files. The lup file always gets the race
 * line, the column header and the runners in predicted order, followed by the fifteen bet lines
 * when a breadth can be decided. In results mode, and only when the payout buffer belongs to this
 * race, CalcTekichuPc first fills st.TekichuPc and TekichuPcRaceLines then reads those columns, so
 * the two must run in that order. DayFiles reports whether a file is new for the day; a new lup
 * file gets the DY and PL lines first, and a new tekichuPC file gets the head lines. Any
 * std::exception thrown while writing ends only the race in hand.
 */
#include "reports/luppc.h"

#include <exception>

#include "common/numtext.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "prediction/betfmt.h"
#include "prediction/state.h"
#include "reports/dayfile.h"
#include "reports/pcbets.h"
#include "reports/raceblock.h"

namespace m8 {

namespace {

// Copies the details row's columns from RaceNo through TenkoBaba in order; results mode adds one
// empty item at the end.
ReportLine RcLine(const RaceSyosaiRow& row, bool results) {
  ReportLine l("RC");
  for (int c = syosai::RaceNo; c <= syosai::TenkoBaba; ++c) l.Str(row[static_cast<std::size_t>(c)]);
  if (results) l.Str("");
  return l;
}

// Results mode inserts 人 and 入 after 予 and 実タイム after 推定タイム, the same columns RankedRunnerLine
// adds in results mode when trainerAnd3F is false.
ReportLine RrLine(bool results) {
  ReportLine l("RR");
  l.Str("n").Str("w").Str(Sj("馬")).Str(Sj("予"));
  if (results) l.Str(Sj("人")).Str(Sj("入"));
  l.Str(Sj("性")).Str(Sj("齢")).Str(Sj("馬名　　　　　　　")).Str(Sj("負担")).Str(Sj("騎手名　")).Str(Sj("推定タイム"));
  if (results) l.Str(Sj("実タイム"));
  return l;
}

void WriteLupPc(PredictionState& st) {
  const auto race = RaceInHandOf(st);
  // A race without runner records has no block in the day reports.
  if (!race || st.RunnerCount <= 0) return;
  // Results mode is only KakuteiFlag 1 here; file 0 is the lup file and, in results mode, file 1
  // is tekichuPC.txt.
  const bool results = st.KakuteiFlag == 1;
  std::vector<DayFiles::Name> names{{"TEKICHU", results ? "lupRCMPC.txt" : "lupPC.txt"}};
  if (results) names.push_back({"TEKICHU", "tekichuPC.txt"});
  DayFiles f;
  if (!f.Open(st.Exporters, st.Exporters.LastLupPcDayKey, race->day.Key(), names)) return;
  if (results && f.IsNew(1))
    for (const auto& l : TekichuPcHeadLines(st)) f.Write(1, l);
  if (f.IsNew(0)) {
    f.Write(0, DyLine(race->day));
    f.Write(0, PlLine(st, race->day));
  }
  f.Write(0, RcLine(SyosaiRowOf(st, race->RaceKey()), results));
  f.Write(0, RrLine(results));
  ForEachRunnerByRank(st, [&](int r, int k) { f.Write(0, RankedRunnerLine(st, r, k, results, false)); });

  // The second bet set: all fifteen lines and the evaluation, or neither.
  const auto breadth = PcBreadthOfRace(st);
  if (!breadth) return;
  f.Write(0, KaimeLinesPcText(st, *breadth));
  // No scoring unless the payout buffer's race key is this race's, so a payout record left from
  // another race is never evaluated.
  if (!results || !PayoutIsOfRace(st, *race)) return;
  CalcTekichuPc(st, *breadth);
  f.Write(1, TekichuPcRaceLines(st));
}

}  // namespace

std::vector<ReportLine> TekichuPcHeadLines(const PredictionState& st) {
  const auto race = RaceInHandOf(st);
  if (!race) return {};
  const KaisaiDay& d = race->day;
  ReportLine head;
  head.Str(d.year + Sj("年"))
      .Str(d.monthDay.substr(0, 2) + Sj("月"))
      .Str(d.monthDay.substr(2, 2) + Sj("日"))
      .Str(NoZeros(d.kaiji) + Sj("回"))
      .Value(st.Codes.Find("2001", d.jyoCD, 4))
      .Str(NoZeros(d.nichiji) + Sj("日目"));
  ReportLine columns;
  columns.Str(Sj(" R番号"));
  for (const char* t : kPcColumnTitles) columns.Str(Sj(t));
  return {std::move(head), std::move(columns)};
}

std::string TekichuPcRaceLines(const PredictionState& st) {
  const auto race = RaceInHandOf(st);
  if (!race) return {};
  // The points are bare numbers, the texts quoted.
  TextLine points, hits, pays;
  points.Str(race->raceNum + "R" + Sj("点数  "));
  hits.Str(Sj("  的中目"));
  pays.Str(Sj("  配当"));
  // Columns below kPcOneTicketColumns always show the text 1 as their point count, because
  // CalcTekichuPc sets racePoints only for the combination columns; the rest print racePoints as a
  // number.
  for (int c = 0; c < kPcColumns; ++c) {
    const auto& col = st.TekichuPc.columns[static_cast<std::size_t>(c)];
    if (c < kPcOneTicketColumns)
      points.Str("1");
    else
      points.Int(col.racePoints);
    hits.Str(col.hitText);
    pays.Str(col.payoutText);
  }
  return points.Line() + hits.Line() + pays.Line();
}

void WriteLupPcFiles(PredictionState& st) {
  try {
    WriteLupPc(st);
  } catch (const std::exception&) {
    // The race's lines end here; the files are closed, the run goes on.
  }
}

}  // namespace m8
