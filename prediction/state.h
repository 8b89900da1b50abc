// The working state of the prediction-and-result form: every step of the
// prediction run and every exporter it calls reads and writes these members
// instead of passing arguments. A new run starts from a default-constructed
// state. Lists indexed by race or horse number are 1-based: element 0 is
// unused.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/fsutil.h"
#include "prediction/codetable.h"
#include "prediction/exporters.h"
#include "prediction/kaime.h"
#include "prediction/kaiteki.h"

namespace m8 {

// The raw input records of the week, each file read once per run.
struct WeekRecords {
  std::vector<std::string> ra;  // RATHISWEEKNNEW.dat, 1272 bytes each, file order
  std::vector<std::string> hr;  // HRTHISWEEKN.dat, 719 bytes each, file order
  std::vector<std::string> se;  // SETHISWEEKNNEW.dat, 555 bytes each, file order

  // Reads the three files of the data folder (missing files: no records).
  static WeekRecords Load();
  // The same; a file that is missing, not a regular file, not a whole
  // number of records or holding a record of another type is added to
  // failures (an empty file is an empty week). False then.
  static bool Load(WeekRecords& out, FileFailures& failures);
};

// Columns of RaceSyosai.
namespace syosai {
inline constexpr int RaceKey = 0;
inline constexpr int RaceNo = 1;      // race number without leading zero
inline constexpr int HassoTime = 2;
inline constexpr int RaceNum = 3;
inline constexpr int RaceName = 4;
inline constexpr int RaceType = 5;
inline constexpr int Condition = 6;
inline constexpr int Grade = 7;
inline constexpr int TrackLetter = 8;
inline constexpr int Kyori = 9;
inline constexpr int SokudoSD = 10;   // "SD" in the file; the speed spread in the table
inline constexpr int TenkoBaba = 11;  // weather and going
inline constexpr int kColumns = 12;
}  // namespace syosai
using RaceSyosaiRow = std::array<std::string, syosai::kColumns>;

// Per-runner columns of the race in hand, indexed by horse number 1..N.
struct RunnerTable {
  std::vector<float> GoseiSokudo;
  std::vector<float> RunnerZansaHeikin;
  std::vector<float> SokudoScore;
  std::vector<float> JitsuSokudo;
  std::vector<std::string> RunnerWakuban;
  std::vector<std::string> RunnerBamei;
  std::vector<std::string> RunnerChokyosi;
  std::vector<std::string> RunnerKisyu;
  std::vector<std::string> RunnerFutan;
  std::vector<std::string> RunnerSex;
  std::vector<std::string> RunnerBarei;
  std::vector<std::string> RunnerJitsuTime;
  std::vector<std::string> RunnerJitsu3F;
  std::vector<std::string> RunnerSuiteiTime;
  std::vector<std::string> RunnerSuitei3F;
  std::vector<float> YosoJuniScore;
  std::vector<std::string> YosoJuniUmaban;
};

struct PredictionState {
  // 0 prediction mode, 1 results mode.
  std::int16_t KakuteiFlag = 0;

  CodeTable Codes;
  WeekRecords Week;

  // The week's races in list order: RaceKeyList[1..RaceCount].
  int RaceCount = 0;
  int RaceIndex = 0;
  std::vector<std::string> RaceKeyList{std::string()};
  // The RaceId (16 characters: the meeting day and the race number) of race
  // i, from the record that listed it: with RaceKeyList and RaceSyosai the
  // identity of the race in hand.
  std::vector<std::string> RaceIdList{std::string()};
  // Results mode: the payout record of race i (the last one of the raw
  // payout file for its key); empty entries in prediction mode.
  std::vector<std::string> RacePayoutList{std::string()};
  // Row i describes race i of RaceKeyList (every race of the week).
  std::vector<RaceSyosaiRow> RaceSyosai{RaceSyosaiRow{}};
  // Items of the race list box, item i - 1 = race i (Shift-JIS bytes; the
  // last 12 characters are the RaceKey).
  std::vector<std::string> List1;

  // The runner structure record last read for the race in hand.
  std::string RaceKouzouBuffer;
  // The runner lines that start the race's bet file KAIME/<RaceKey>.dat;
  // the bet lists add their lines and the file is written once, whole.
  std::string KaimeRunnerLines;
  // All runner structure records of the race in hand, by horse number.
  std::vector<std::string> RaceKouzouRecords;
  // One HR record (719 bytes) or empty.
  std::string RacePayoutBuffer;

  int RunnerCount = 0;
  RunnerTable Runners;
  // Reliability grades per runner: row j (horse number), grades 0..4.
  std::vector<std::array<std::string, 5>> ShinraidoTable;
  // Fixed columns of 19 entries (0..18), overwritten race by race.
  std::array<std::string, 19> RunnerNyusen{};
  std::array<std::string, 19> RunnerNinki{};
  std::array<std::string, 19> KekkaJuni{};
  std::array<std::string, 19> YosoJuni{};
  float SokudoSD = 0.0f;

  BetLists Kaime;
  TekichuStats Tekichu;
  TekichuPcStats TekichuPc;
  KaitekiRates Kaiteki;

  // What the per-race exporters remember between races.
  ExporterState Exporters;

  // Files the run could not read or write and records it refused, told in
  // one message when the run ends.
  FileFailures Failures;
  // Races whose runner structure file could not be rebuilt: their earlier
  // files (structure, bets, sorts) are left as they were.
  std::vector<std::string> UnbuiltRaces;
};

}  // namespace m8
