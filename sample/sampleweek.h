// The sample week: a deterministic, believable JRA week of JV-Data written
// into JVDATA/ of a data folder for the stand-in of JV-Link.
//
//   JVDATA/TOKURACETCVNRCVN/  past runs since 2019 (RA, SE of kind "7"),
//       UM per horse, KS per jockey (received length), edge records, then
//       this week's RA and SE (kind "2"; when results is set kind "7" with
//       HR per race, and the cancelled race as kind "9", so that no race card
//       is left); this week's race records come last, so the last RA records
//       of a download are this week's races.
//   JVDATA/TOKURACETCOVRCOV/  O1, O2, O4, O5, O6 per race.
//   JVDATA/0B30/<RaceId>.txt  the race's final odds (none for the cancelled race).
//   JVDATA/0B12/<yyyymmdd>.txt  the date's results (RA, SE kind "7", HR) and
//       the cancellations: the cancelled race (RA and its SE of kind "9") and
//       the scratched runner (SE of kind "9").
//
// Same options and seed, same bytes. With results the week is the same week
// after the races: same races, runners and outcome.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace m8::jv {

struct SampleOptions {
  bool results = false;
  int scale = 1;     // N times the races: more racecourses and race days
  unsigned seed = 1;
};

// What was written, for tests and the program's summary line.
struct SampleWeekInfo {
  std::vector<std::string> raceDates;   // yyyymmdd, ascending
  std::vector<std::string> raceIds;     // this week's races in card order
  std::string cancelledRaceId;
  std::string scratchedRaceId;
  int scratchedUmaban = 0;
  std::vector<std::string> kettoNums;   // this week's runners
  std::vector<std::string> kisyuCodes;  // jockeys with a KS record
  int pastRaces = 0;
  int pastRuns = 0;
};

// Writes JVDATA/ into dataFolder (its four sub-folders are emptied first).
// False when a file cannot be written.
bool WriteSampleWeek(const std::filesystem::path& dataFolder, const SampleOptions& opt,
                     SampleWeekInfo* info = nullptr);

}  // namespace m8::jv
