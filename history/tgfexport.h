// The stored-days scan of the past results view and its rewrite of the
// race-id list and the per-date speed files for the outside analysis
// program TGF.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fsutil.h"
#include "common/uihost.h"
#include "history/kaisaidays.h"

namespace m8::hist {

// TEKICHU/RACEIDYMDLKN.txt: one stored day key a line, newest first.
inline constexpr const char* kKaisaiDayIndexFile = "TEKICHU/RACEIDYMDLKN.txt";
inline constexpr const char* kRaceIdFile = "SOKUDO/RACEID.txt";

// KaisaiDayItem: the day label, 18 blanks and the key (CP932 bytes).
std::string KaisaiDayItem(const std::string& labelCp932, std::string_view key);

// KaisaiDayLabel of a day's header file (its bytes): the first six items
// joined; empty when the first item is empty.
std::string KaisaiDayLabelOf(std::string headerBytes);

// ScanKaisaiDays: every key whose TEKICHU/<key>tekichu.txt has a non-empty
// first item, newest date first; rewrites the index file whole at the end.
// The probe decides which keys are worth opening (by default one listing of
// TEKICHU). Sets the per-date texts on Text6. Returns the list items
// (CP932). A header file that cannot be read (other than a missing one) and
// a failed write of the index go to failures when given.
std::vector<std::string> ScanKaisaiDays(UiHost& host, const DayFileProbe& probe, FileFailures* failures = nullptr);
std::vector<std::string> ScanKaisaiDays(UiHost& host);

// The race-id list and the per-date speed files of the stored days, built
// in memory from the days' results line-up reports, day by day in the
// order of the index.
class TgfExport {
 public:
  struct SpeedFile {
    std::string date;   // YYYYMMDD
    std::string lines;  // the whole file
  };
  // Runs once per race with its race id (for the progress texts).
  using PerRace = std::function<void(const std::string& raceId)>;

  // Adds the report (CP932 bytes) of the day `key` (14 digits).
  void AddDay(const std::string& key, std::string lupBytes, const PerRace& perRace = {});

  const std::string& RaceIds() const { return raceIds_; }
  // One file per date that has a race, in the order the dates first come.
  // The first race of a date starts its file afresh: a date that comes back
  // after another one keeps only its later races.
  const std::vector<SpeedFile>& SpeedFiles() const { return speedFiles_; }

 private:
  std::string raceIds_;
  std::vector<SpeedFile> speedFiles_;
  std::string lastDate_;
  std::size_t current_ = 0;  // index of lastDate_'s file
};

// ExportTgfGaibuShisu: from the stored days' keys (as the scan listed them)
// and each day's lupRCM.txt, rewrites SOKUDO/RACEID.txt and
// SOKUDO/HR<YYYYMMDD>.csv, each replaced whole. A day without a report is
// passed over; a report that cannot be read and every failed write go to
// failures. A missing SOKUDO folder gets nothing written.
void ExportTgfGaibuShisu(UiHost& host, const std::vector<std::string>& keys, FileFailures& failures);

// Estimated race time "M.SS.hh" in seconds (single precision): the digits
// before the first "." are minutes, the rest is seconds. Nothing when the
// text is not such a time.
std::optional<float> EstimatedSeconds(std::string_view time);

// Whole metres per hour: distance x 3600 / seconds, divided in double.
long long TgfSpeed(int distance, float seconds);

// A horse's slot: speed, "," and the rank in two digits.
std::string TgfSlotText(long long speed, long long rank);

// Slots 1..19 of a race (index 0 unused); N is the highest horse number
// with a filled slot, 0 when none is filled.
using TgfSlots = std::array<std::string, 20>;
int TgfSlotCount(const TgfSlots& slots);

// The speed line of a race without its line end: the race id and the
// first n slots, joined by ","; an empty slot gives two empty items, so
// every horse keeps its place. The layout is that of the prediction run's speed
// files (the speed here comes from the report's estimated time, already in
// metres per hour, so the slots are formed here; the rank item is shared).
std::string TgfSpeedLine(std::string_view raceId, const TgfSlots& slots, int n);

}  // namespace m8::hist
