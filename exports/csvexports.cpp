/*
 * Builds the day win/place lists, the per-race ticket lists and the speed lines from the race in
 * hand; each writer returns without output when RaceInHandOf gives no race. TANFUKU and SOKUDO/HR
 * texts are only gathered in ExporterState through AddDayFileText, to be written whole later. The
 * ticket and per-race speed files are written at once, and their writers skip a race key equal to
 * the last one they wrote.
 */
#include "exports/csvexports.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "exports/raceinhand.h"
#include "exports/sokudoline.h"
#include "jvlink/records.h"
#include "prediction/betfmt.h"
#include "prediction/kaime.h"
#include "prediction/ranking.h"

namespace m8 {

namespace {

// Gives item h, or a shared empty string for a negative or too large index, so a runner table
// shorter than the horse number gives a blank item.
const std::string& At(const std::vector<std::string>& v, int h) {
  static const std::string kEmpty;
  return h >= 0 && static_cast<std::size_t>(h) < v.size() ? v[static_cast<std::size_t>(h)] : kEmpty;
}

template <std::size_t N>
const std::string& At(const std::array<std::string, N>& v, int h) {
  static const std::string kEmpty;
  return h >= 0 && static_cast<std::size_t>(h) < N ? v[static_cast<std::size_t>(h)] : kEmpty;
}

// ---------------------------------------------------------------------------
// Win/place lists of the runners ranked 1 and 2.

struct TanfukuKind {
  int rank;
  const char* folder;
  const char* predictionTail;
  const char* resultsTail;
  // Points at this kind's own ExporterState field, which records the meeting-day key it last wrote
  // to.
  std::string ExporterState::*lastDayKey;
};

constexpr TanfukuKind kTanfuku1{1, "TANFUKU", "tnfk.csv", "tnfkRCM.csv", &ExporterState::LastTanfukuDayKey1};
constexpr TanfukuKind kTanfuku2{2, "TANFUKU2", "tnfk2.csv", "tnfkRCM2.csv", &ExporterState::LastTanfukuDayKey2};

// monthDay is MMDD, so "0810" gives 08月10日; kaiji and nichiji are read as numbers, so "03" prints
// as 3; the course name comes from code table 2001.
std::string TanfukuTitle(const PredictionState& st, const RaceInHand& r, int rank) {
  const std::string course = st.Codes.Lookup("2001", r.day.jyoCD, 4);
  return Sj("単勝・複勝 数量化") + std::to_string(rank) + Sj("位 ") + r.day.year + Sj("年") + r.day.monthDay.substr(0, 2) +
         Sj("月") + r.day.monthDay.substr(2, 2) + Sj("日") + Sj(" 第") + std::to_string(NumericInt(r.day.kaiji)) +
         Sj("回 ") + course + Sj(" 第") + std::to_string(NumericInt(r.day.nichiji)) + Sj("日");
}

// Results mode inserts the popularity and arrival columns after the horse number, as
// TanfukuRaceLine does for the same flag.
std::string TanfukuHeader(bool results) {
  TextLine l;
  for (const char* t : {"発走時刻", "R番号", "枠番", "馬番"}) l.Str(Sj(t));
  if (results) l.Str(Sj("人気")).Str(Sj("入線"));
  for (const char* t : {"馬名", "単勝配当", "複勝配当", "騎手名", "調教師名"}) l.Str(Sj(t));
  return l.Line();
}

std::string TanfukuRaceLine(const PredictionState& st, const RaceInHand& r, int h, bool results) {
  const auto& row = SyosaiRowOf(st);
  const auto& R = st.Runners;
  WinPlacePay pay;
  if (results) pay = LookupWinPlacePay(st.Week.hr, r.RaceKey(), h);
  TextLine l;
  l.Str(row[syosai::HassoTime])
      .Str(Sj("第") + row[syosai::RaceNum] + "R")
      .Str(At(R.RunnerWakuban, h))
      .Str(TwoColumn(h));
  if (results) l.Str(At(st.RunnerNinki, h)).Str(At(st.RunnerNyusen, h));
  // SjisLeft fits names to fixed widths: horse 9, jockey 4, and trainer 4 in results mode or 3
  // otherwise.
  l.Str(SjisLeft(At(R.RunnerBamei, h), 9))
      .Str(pay.win)
      .Str(pay.place)
      .Str(SjisLeft(At(R.RunnerKisyu, h), 4))
      .Str(SjisLeft(At(R.RunnerChokyosi, h), results ? 4 : 3))
      .Str(At(R.RunnerSex, h))
      .Str(TwoColumnOrBlanks(At(R.RunnerBarei, h)) + Sj("歳"))
      .Str(row[syosai::RaceName])
      .Str(row[syosai::RaceType])
      .Str(row[syosai::Condition])
      .Str(row[syosai::Grade])
      .Str(row[syosai::TrackLetter])
      .Str(row[syosai::Kyori] + Sj("ｍ"));
  return l.Line();
}

// Title and header go in only when this run has not started the file. A race with no horse of the
// rank still starts the file but adds no line, and of several horses sharing the rank only the
// lowest number is written.
void WriteTanfukuCsv(PredictionState& st, const TanfukuKind& k) {
  const auto race = RaceInHandOf(st);
  if (!race) return;
  const bool results = st.KakuteiFlag != 0;
  const std::string dayKey = race->KaisaiDayKey();
  const std::filesystem::path rel =
      std::filesystem::path(k.folder) / (dayKey + (results ? k.resultsTail : k.predictionTail));
  auto& ex = st.Exporters;
  const bool start = !DayFileStarted(ex, rel);
  std::string body;
  if (start) body = TextLine().Str(TanfukuTitle(st, *race, k.rank)).Line() + TanfukuHeader(results);
  const auto horses = HorsesOfRank(st, k.rank);
  if (!horses.empty()) body += TanfukuRaceLine(st, *race, horses.front(), results);
  // The body is empty only for a file already started and no ranked horse; then neither the file
  // nor the last day key changes.
  if (body.empty()) return;
  // The scope is the race key cut to DayFileStore::kMeetingDay characters, the part shared by the
  // races of one meeting day.
  AddDayFileText(ex, rel, race->RaceKey().substr(0, DayFileStore::kMeetingDay), body);
  ex.*(k.lastDayKey) = dayKey;
}

}  // namespace

// The last record with the race's key counts, so a later record of the race replaces an earlier
// one. The first win entry and the first place entry whose horse number equals UmaKey(horse) give
// the Pay texts.
WinPlacePay LookupWinPlacePay(const std::vector<std::string>& payoutRecords, std::string_view raceKey, int horse) {
  namespace hr = jv::hr;
  const std::string* last = nullptr;
  for (const auto& rec : payoutRecords)
    if (jv::RaceKey(rec) == raceKey) last = &rec;
  WinPlacePay pay;
  if (!last) return pay;
  const std::string uma = UmaKey(horse);
  for (std::size_t i = 0; i < hr::PayTansyoGroup.count; ++i) {
    if (jv::Get(*last, jv::Nth(hr::PayTansyoUmaban, hr::PayTansyoGroup, i)) == uma) {
      pay.win = std::string(jv::Get(*last, jv::Nth(hr::PayTansyoPay, hr::PayTansyoGroup, i)));
      break;
    }
  }
  for (std::size_t i = 0; i < hr::PayFukusyoGroup.count; ++i) {
    if (jv::Get(*last, jv::Nth(hr::PayFukusyoUmaban, hr::PayFukusyoGroup, i)) == uma) {
      pay.place = std::string(jv::Get(*last, jv::Nth(hr::PayFukusyoPay, hr::PayFukusyoGroup, i)));
      break;
    }
  }
  return pay;
}

void WriteTanfukuCsv1(PredictionState& st) { WriteTanfukuCsv(st, kTanfuku1); }
void WriteTanfukuCsv2(PredictionState& st) { WriteTanfukuCsv(st, kTanfuku2); }

// ---------------------------------------------------------------------------
// Win-ticket and place-ticket purchase lists.

void WriteRankTicketCsv(PredictionState& st, const char* folder, const char* betType, std::string& lastRaceKey) {
  const auto race = RaceInHandOf(st);
  if (!race) return;
  const std::string key = race->RaceKey();
  // A key equal to lastRaceKey returns at once; lastRaceKey takes the new key only when
  // st.Failures.Add returns true for the write's result.
  if (key == lastRaceKey) return;
  std::vector<std::string> lines;
  for (int rank : {1, 2})
    for (int h : HorsesOfRank(st, rank)) lines.push_back(KaimeCsvLine(key, betType, UmaKey(h)));
  // A race without runners gets an empty list, never an earlier run's.
  if (st.Failures.Add(WriteKaimeCsvChecked(folder, key, st.Codes.Lookup("2001", race->day.jyoCD, 4), lines)))
    lastRaceKey = key;
}

void WriteTanshoKaimeCsv(PredictionState& st) {
  WriteRankTicketCsv(st, "TANSHO", "01", st.Exporters.LastTanshoRaceKey);
}

void WriteFukushoKaimeCsv(PredictionState& st) {
  WriteRankTicketCsv(st, "FUKUSHO", "02", st.Exporters.LastFukushoRaceKey);
}

// ---------------------------------------------------------------------------
// Speed files.

namespace {

// Horses run from 1 to last, where last is RunnerCount capped at YosoJuni's size less one; a
// missing speed reads 0. Example: RunnerCount 3 with 19 YosoJuni entries gives horses 1, 2 and 3.
std::vector<SokudoRunner> SokudoRunners(const PredictionState& st) {
  std::vector<SokudoRunner> out;
  const int last = std::min<int>(st.RunnerCount, static_cast<int>(st.YosoJuni.size()) - 1);
  for (int h = 1; h <= last; ++h) {
    const auto H = static_cast<std::size_t>(h);
    const float speed = H < st.Runners.SokudoScore.size() ? st.Runners.SokudoScore[H] : 0.0f;
    out.push_back({speed, static_cast<int>(NumericInt(st.YosoJuni[H]))});
  }
  return out;
}

}  // namespace

// The scope is the date itself, so the races of one date from any course gather into one file; a
// race without runners adds nothing.
void WriteSokudoHrCsv(PredictionState& st) {
  const auto race = RaceInHandOf(st);
  if (!race || st.RunnerCount <= 0) return;
  const std::string date = race->Date();
  const std::filesystem::path rel = std::filesystem::path("SOKUDO") / ("HR" + date + ".csv");
  auto& ex = st.Exporters;
  const std::string line = SokudoLine(race->RaceId(), SokudoRunners(st), kSokudoMetresPerHour) + "\r\n";
  AddDayFileText(ex, rel, date, line);
  ex.LastSokudoDate = date;
}

// Writes the race's own file at once, replacing it; the id check works like WriteRankTicketCsv's
// key check, using LastSokudoRaceId.
void WriteSokudoRaceCsv(PredictionState& st) {
  const auto race = RaceInHandOf(st);
  if (!race || st.RunnerCount <= 0) return;
  const std::string id = race->RaceId();
  if (id == st.Exporters.LastSokudoRaceId) return;
  const std::string line = SokudoLine(id, SokudoRunners(st), kSokudoPerRaceUnit) + "\r\n";
  if (st.Failures.Add(ReplaceFileChecked(DataFile("SOKUDO") / (id + ".csv"), line)))
    st.Exporters.LastSokudoRaceId = id;
}

}  // namespace m8
