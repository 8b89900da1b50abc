// The stored-days scan of the past results view and its rewrite of the
// race-id list and the per-date speed files for the outside analysis
// program TGF.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/uihost.h"
#include "history/kaisaidays.h"

namespace m8::hist {

// TEKICHU/RACEIDYMDLKN.txt: one stored day key a line, newest first.
inline constexpr const char* kKaisaiDayIndexFile = "TEKICHU/RACEIDYMDLKN.txt";
inline constexpr const char* kRaceIdFile = "SOKUDO/RACEID.txt";

// KaisaiDayItem: the day label, 18 blanks and the key (CP932 bytes).
std::string KaisaiDayItem(const std::string& labelCp932, std::string_view key);

// ScanKaisaiDays: every key whose TEKICHU/<key>tekichu.txt has a non-empty
// first item, newest date first; rewrites the index file. The probe decides
// which keys are worth opening (by default one listing of TEKICHU). Sets
// the per-date texts on Text6. Returns the list items (CP932).
std::vector<std::string> ScanKaisaiDays(UiHost& host, const DayFileProbe& probe);
std::vector<std::string> ScanKaisaiDays(UiHost& host);

// ExportTgfGaibuShisu: from the index file and each day's lupRCM.txt,
// rewrites SOKUDO/RACEID.txt and SOKUDO/HR<YYYYMMDD>.csv.
void ExportTgfGaibuShisu(UiHost& host);

// Estimated race time "M.SS.hh" in seconds (single precision): the digits
// before the first "." are minutes, the rest is seconds. Nothing when the
// text is not such a time.
std::optional<float> EstimatedSeconds(std::string_view time);

// Whole metres per hour: distance x 3600 / seconds, divided in double.
long long TgfSpeed(int distance, float seconds);

// A horse's slot: speed, "," and the rank in two digits.
std::string TgfSlotText(long long speed, long long rank);

// Slots 1..19 of a race (index 0 unused); N is one less than the lowest
// empty slot, 19 when all are filled.
using TgfSlots = std::array<std::string, 20>;
int TgfSlotCount(const TgfSlots& slots);

// The speed line of a race without its line end: the race id and the
// first n slots, joined by ",", in the layout of the prediction run's speed
// files (the speed here comes from the report's estimated time, already in
// metres per hour, so the slots are formed here; the rank item is shared).
std::string TgfSpeedLine(std::string_view raceId, const TgfSlots& slots, int n);

}  // namespace m8::hist
