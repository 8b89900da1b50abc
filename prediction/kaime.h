// Bet lists of a race: every pair and every trio of the race's horse numbers
// scored by summed speed (single precision, in a fixed order of additions),
// sorted best first by the exact quicksort, plus the bet file lines, the
// four sort files and the purchase CSVs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/fsutil.h"

namespace m8 {

class UiHost;

// Speeds of the runners of one race, indexed by horse number 1..N
// (element 0 unused), km/h.
struct RunnerSpeeds {
  std::vector<float> SokudoScore;
  std::vector<float> GoseiSokudo;
  std::vector<float> RunnerZansaHeikin;
};

// The four lists and their scores, positions 1..count (element 0 unused).
struct BetLists {
  int UmarenCount = 0;
  int SanrenCount = 0;
  std::vector<std::string> UmarenKaime;      // pairs, ascending numbers
  std::vector<std::string> UmatanKaime;      // pairs, faster horse first
  std::vector<std::string> SanrenpukuKaime;  // trios, ascending numbers
  std::vector<std::string> SanrentanKaime;   // trios, fastest first
  std::vector<float> UmarenScore;            // sorted, list order
  std::vector<float> SanrenScore;            // sorted, list order
  // Generation order; serve only the bet file.
  std::vector<float> UmarenScoreGen, UmarenSokudoSum, UmarenZansaSum;
  std::vector<float> SanrenScoreGen, SanrenSokudoSum, SanrenZansaSum;

  // Empties everything (sized for n runners).
  void Reset(int n);
};

// Two-digit horse number key: the last two characters of 100 + n.
std::string UmaKey(int n);

// Pure list building (no files).
void BuildUmarenLists(const RunnerSpeeds& r, int n, BetLists& b);
void BuildUmatanList(const RunnerSpeeds& r, BetLists& b);
void BuildSanrenpukuLists(const RunnerSpeeds& r, int n, BetLists& b);
void BuildSanrentanList(const RunnerSpeeds& r, BetLists& b);

// The three horse-number keys of an ascending trio key in descending score
// order; equal scores keep ascending order.
std::string SortSanrenTrio(const RunnerSpeeds& r, const std::string& trio);

// Tier of a list position: 1 本線, 2 準本線, 3 伏兵, 0 none.
int PairTier(int position);
int TrioTier(int position);

// KaimeBuilder: builds the four lists of the race in hand and writes the
// four sort files, the progress text of the main menu and the five purchase
// CSVs, in the order the lists become ready, and the bet file
// KAIME/<RaceKey>.dat once, whole: runnerLines, then the pair and the trio
// lines. venueName is the course name from the code table (CP932 bytes;
// empty when the table has no row).
// Files that cannot be written are added to failures (when given) and left
// as they were.
void KaimeBuilder(const std::string& raceKey, int n, const RunnerSpeeds& r, const std::string& venueName,
                  UiHost& host, BetLists& b, FileFailures* failures = nullptr, std::string_view runnerLines = {});

// File name of a purchase CSV: YYMMDD, the course name in UTF-8 (its code
// when the code table has no name for it, or when the name holds a path
// separator or a control character or is only dots), the race number,
// "R.csv".
std::string KaimeCsvName(const std::string& raceKey, const std::string& venueName);

// Purchase CSV lines (without the file) for each bet type.
std::vector<std::string> UmarenCsvLines(const std::string& raceKey, const BetLists& b);
std::vector<std::string> WideCsvLines(const std::string& raceKey, const BetLists& b);
std::vector<std::string> UmatanCsvLines(const std::string& raceKey, const BetLists& b);
std::vector<std::string> SanrenpukuCsvLines(const std::string& raceKey, const BetLists& b);
std::vector<std::string> SanrentanCsvLines(const std::string& raceKey, const BetLists& b);

// One KaimeCsv line: date, course, race number, bet type, combination, 100.
std::string KaimeCsvLine(const std::string& raceKey, const std::string& betType, const std::string& combination);

// Writes (replaces) a purchase CSV of the race into folder.
bool WriteKaimeCsv(const std::string& folder, const std::string& raceKey, const std::string& venueName,
                   const std::vector<std::string>& lines);
// The same, with the reason of a failure.
FileStatus WriteKaimeCsvChecked(const std::string& folder, const std::string& raceKey, const std::string& venueName,
                                const std::vector<std::string>& lines);

}  // namespace m8
