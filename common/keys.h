// Keys of races, meeting days and horses, and the checks a key taken from a
// record must pass before it becomes part of a file name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace m8 {

// RaceId: Year(4) MonthDay(4) JyoCD(2) Kaiji(2) Nichiji(2) RaceNum(2), 16.
// RaceKey: Year(4) MonthDay(4) JyoCD(2) RaceNum(2), 12.
// KaisaiDayKey and the other keys are built by the steps that use them;
// these checks decide whether a key may be used in a path.
inline constexpr std::size_t kRaceIdLength = 16;
inline constexpr std::size_t kRaceKeyLength = 12;
inline constexpr std::size_t kKettoNumLength = 10;

// True when the key is exactly n ASCII digits.
bool IsDigitKey(std::string_view key, std::size_t n);

bool IsValidRaceId(std::string_view key);
bool IsValidRaceKey(std::string_view key);
bool IsValidKettoNum(std::string_view key);

// Returns the key when it is exactly n ASCII digits, else nothing: a record
// whose key fails is skipped, never used in a path.
std::optional<std::string> CheckedDigitKey(std::string_view key, std::size_t n);

}  // namespace m8
