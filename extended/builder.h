// The extended-record builder: every run of every horse of the week joined
// with the race record of its race, the horse's UM record and the KS record
// of its jockey, one 2603-byte record per run (UMAGOTOEXTHISWEEKN/<id>EX.dat).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "extended/exfile.h"
#include "extended/stats.h"

namespace m8::ex {

// GetSankuJun: the foal's order number among its dam's links
// (OPTION1N/HNSKOPTION1N.dat): "01".."21" by its position counted from the
// dam's first link record; "01" when the dam has no link or the foal is not
// within the 21 records from there.
std::string GetSankuJun(const StatsTable& links, std::string_view dam, std::string_view foal);

class KakudaiBuilder {
 public:
  // Builds the join tables once: UM rows with the foal order, KS rows of
  // this week's file then of the base file, RA rows. The last row of a key
  // wins in each table. `progress3` gets the progress through the UM
  // records.
  void Load(const std::function<void(int)>& progress3 = {});

  // The extended records of one horse from its run records (oldest first),
  // after the stale-tail rule.
  std::vector<std::string> BuildHorse(const std::vector<std::string>& runs) const;

  // One extended record from run record `se` (exposed for tests).
  std::string BuildRecord(std::string_view se, std::string_view um, std::string_view sankuJun) const;

  std::size_t RaceRecordCount() const { return raCount_; }

 private:
  struct UmRow {
    std::string_view rec;
    std::string sankuJun;
  };
  std::string umBytes_, ksWeekBytes_, ksBaseBytes_, raBytes_;
  std::size_t raCount_ = 0;
  StatsTable links_;
  std::unordered_map<std::string, UmRow> um_;
  std::unordered_map<std::string, std::string_view> ks_;
  std::unordered_map<std::string, std::string_view> ra_;
};

// Removes the last record when its make date is earlier than that of the
// record before it. True when a record was removed.
bool DropStaleTail(std::vector<std::string>& records);

// Step 6 of the calculation: builds and writes the extended-record file of
// every horse of the list (ids already checked to be 10 digits); a horse
// without runs gets an empty file. `progress3` gets ProgressBar3's value.
// Returns the horses whose file could not be written (left empty).
std::vector<HorseFailure> KakudaiKouzoutaiSakusei(const std::vector<std::string>& horses,
                             const std::function<void(int)>& progress3 = {});

}  // namespace m8::ex
