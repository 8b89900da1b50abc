// Stored meeting days: the candidate day keys of the years 2028 down to
// 2024, the test for a day's file, the day labels, the progress texts of a
// day search, and the plain numbers of the day files.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "common/uihost.h"

namespace m8::hist {

inline constexpr std::size_t kKaisaiDayKeyLength = 14;
inline constexpr int kFirstYear = 2028;
inline constexpr int kLastYear = 2024;

// Candidate KaisaiDayKey values in this order: year 2028 down to 2024,
// month 12 down to 1, day 31 down to 1 (impossible dates included); per
// date first perDate(year, month, day), then racecourse 1..10, kai 1..7,
// nichi 1..12 ascending, perKey(key) for each (14 characters, each part two
// digits with a leading zero). Never stops early.
using PerDate = std::function<void(int year, int month, int day)>;
using PerKey = std::function<void(std::string_view key)>;
void EnumKaisaiDayKeys(const PerDate& perDate, const PerKey& perKey);

// "2028年12月31日検索中".
std::string DaySearchText(int year, int month, int day);

// True when the day file of the key is listed; the file is then opened and
// read (a probe never replaces the open), and a listed file that cannot be
// read is a failure of the step, also when it is gone since the listing (a
// file removed meanwhile, a symbolic link to nothing).
using DayFileProbe = std::function<bool(std::string_view key)>;

// Lists the folder once: the keys k of every file named k + suffix whose
// k is 14 ASCII digits. A missing folder gives an empty set.
std::unordered_set<std::string> ListDayKeys(const std::filesystem::path& folder, std::string_view suffix);

// A probe over a listed set.
DayFileProbe ProbeOf(std::unordered_set<std::string> keys);

// The per-date callback of a day search: the date's search text in status
// box 6, then a paced serve of the event loop (common/eventloop.h).
PerDate DaySearchProgress(UiHost& host);

// An unsigned decimal with at most one point and at least one digit, as the
// numbers of the day files are written.
bool IsPlainNumber(std::string_view s);

// The last two digits of v + 100 ("04" for 4).
std::string TwoDigits(long long v);

}  // namespace m8::hist
