/*
 * Checks record keys against fixed digit lengths through IsDigits, so a key passes only when it is
 * exactly that many ASCII digits.
 */
#include "common/keys.h"

#include "common/numtext.h"

namespace m8 {

bool IsDigitKey(std::string_view key, std::size_t n) { return IsDigits(key, n); }
bool IsValidRaceId(std::string_view key) { return IsDigits(key, kRaceIdLength); }
bool IsValidRaceKey(std::string_view key) { return IsDigits(key, kRaceKeyLength); }
bool IsValidKettoNum(std::string_view key) { return IsDigits(key, kKettoNumLength); }

// The key is copied only after the check passes; an empty key or one with any non-digit gives
// nullopt.
std::optional<std::string> CheckedDigitKey(std::string_view key, std::size_t n) {
  if (!IsDigits(key, n)) return std::nullopt;
  return std::string(key);
}

}  // namespace m8
