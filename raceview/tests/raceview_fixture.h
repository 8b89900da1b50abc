// Small data folders for the race view's tests: RA and HR records, runner
// structure files, sort files and odds matrices of a few races.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/testing/testsupport.h"
#include "raceview/raceview.h"

namespace m8::rv::test {

inline constexpr const char* kRace1 = "202612190601";
inline constexpr const char* kRace2 = "202612190602";
inline constexpr const char* kRace3 = "202612190603";

// Payout blocks of an HR record in the payout grid's row order.
enum Block { kTansyo, kFukusyo, kWakuren, kUmaren, kWide, kUmatan, kSanrenpuku, kSanrentan };

std::string Ra(const std::string& key, char kubun, int torokuTosu);
std::string Hr(const std::string& key, int torokuTosu);
void SetPay(std::string& hr, Block block, int entry, const std::string& kumi, long long pay, long long ninki);
// Writes the records one after the other (plus optional trailing bytes).
void WriteRecords(const std::string& rel, const std::vector<std::string>& records, const std::string& tail = {});

struct Runner {
  std::string nyusen = "  ";
  std::string ninki = "  ";
  std::string odds = "0000";
  std::string bamei = "テストホース";
  std::string kettoNum = "2021100001";
  std::string sohaTime = "1345";
  std::string haron3 = "345";
  std::string kyori = "1600";
  std::string trackCD = "10";
  std::string jyoCD = "06";
  float gosei = 60.0f;         // composite speed
  float zansaHeikin = 0.0f;    // residual mean
  float agariSuitei = 64.0f;   // predicted closing speed
  float paceSuitei = 60.0f;    // predicted pace
  float residual0 = 0.0f;      // residual of this race
  float jockeyAgari = 0.0f;    // closing weight of factor 6
  // Earlier runs: slot j -> (JyoCD, TrackCD, residual).
  std::map<int, std::tuple<std::string, std::string, float>> past;
};

// RACE/<key>.dat with one record per runner (horse number = position + 1).
void WriteRace(const std::string& key, const std::vector<Runner>& runners);
// KAIME/<key>SORT.dat with the given predicted ranks (item 4 of 15).
void WriteRunnerSort(const std::string& key, const std::vector<std::string>& ranks);
// KAIME/<key><tail> with one line of four items per bet.
void WriteBets(const std::string& key, const std::string& tail, const std::vector<std::string>& bets);
// KAIME/<key><tail>: 361 (pairs) or 6859 (trios) numbers, the given cells
// set (index = the line number - 1), the others 0.
void WriteOdds(const std::string& key, const std::string& tail, std::size_t lines,
               const std::map<std::size_t, std::string>& cells);

// Every pair / trio of horse numbers 1..n in generation order.
std::vector<std::string> AllPairs(int n);
std::vector<std::string> AllTrios(int n);

// A list item of the race list for each key (date, venue, race, 9 blanks,
// key), in Shift-JIS.
std::vector<std::string> ListItems(const std::vector<std::string>& keys);
// A race view over the keys, with race-table rows for each and the payout
// record the run left.
std::unique_ptr<RaceView> MakeView(const std::vector<std::string>& keys, const std::string& payoutBuffer = {});

}  // namespace m8::rv::test
