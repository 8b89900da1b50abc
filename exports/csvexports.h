// The purchase and speed CSVs written for every race of the prediction run:
// the win/place lists of the runners ranked 1 and 2 per meeting day, the
// win-ticket purchase list per race, and the speed file per race date.
// Each exporter reads the run's state of the race in hand, named by the race
// list, and keeps its file key in ExporterState; a race whose identity is
// not digits writes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "prediction/state.h"

namespace m8 {

// TANFUKU/<KaisaiDayKey>tnfk.csv (tnfkRCM.csv in results mode): title and
// header lines once per meeting day, then one quoted Shift-JIS line per race
// for the runner ranked 1. WriteTanfukuCsv2: the runner ranked 2 into
// TANFUKU2/<KaisaiDayKey>tnfk2.csv (tnfkRCM2.csv).
void WriteTanfukuCsv1(PredictionState& st);
void WriteTanfukuCsv2(PredictionState& st);

// Win and place payouts of one horse from the race's last payout record:
// the Pay texts (9 characters, as the record holds them) of the win entry
// (1-3) and of the place entry (1-5) that carry the horse's number; empty
// where the horse has no entry or no record of the race exists.
struct WinPlacePay {
  std::string win, place;
};
WinPlacePay LookupWinPlacePay(const std::vector<std::string>& payoutRecords, std::string_view raceKey, int horse);

// Purchase list of one race for the runners ranked 1 and 2 (one 100-yen
// ticket each, rank 1 first), named as the other purchase CSVs:
// <folder>/<YY><MMDD><course><RR>R.csv. Nothing is written when the race's
// key equals lastRaceKey.
void WriteRankTicketCsv(PredictionState& st, const char* folder, const char* betType, std::string& lastRaceKey);
// 単勝 tickets into TANSHO (bet type "01"); the run calls this one.
void WriteTanshoKaimeCsv(PredictionState& st);
// 複勝 tickets into FUKUSHO (bet type "02"); not called by the run.
void WriteFukushoKaimeCsv(PredictionState& st);

// SOKUDO/HR<YYYYMMDD>.csv: one speed line per race (SokudoLine, metres per
// hour) into the file of the race date.
void WriteSokudoHrCsv(PredictionState& st);
// SOKUDO/<RaceId>.csv: the same line with the speed in units of 100 m/h,
// one file per race; not called by the run.
void WriteSokudoRaceCsv(PredictionState& st);

}  // namespace m8
