// Number reading and number texts as the system prints them.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace m8 {

// Lenient reading of a numeric text field: blanks are ignored, reading stops
// at the first character that cannot continue a number, a field without a
// number reads as 0. Accepts a sign, digits, one decimal point and an
// exponent (E or D).
double NumericValue(std::string_view text);

// NumericValue cut to a whole number towards zero and clamped to 64 bits.
long long NumericInt(std::string_view text);

// Plain decimal text with at most `sig` significant digits: no exponent,
// no trailing zeros, no trailing decimal point, "0" before the point when
// the magnitude is below 1, "-" for negatives, "0" for zero.
std::string SigText(double v, int sig);

// A single-precision value as text (at most 7 significant digits).
inline std::string SingleText(float v) { return SigText(static_cast<double>(v), 7); }
// A double-precision value as text (at most 15 significant digits).
inline std::string DoubleText(double v) { return SigText(v, 15); }

// A whole-number double as a 64-bit integer: NaN gives 0, a value past the
// range the nearest end of it (speeds read from stored files can be any bit
// pattern).
inline long long ClampToInt64(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= 9.2e18) return std::numeric_limits<long long>::max();
  if (whole <= -9.2e18) return std::numeric_limits<long long>::min();
  return static_cast<long long>(whole);
}
// floor(x) as a 64-bit integer.
inline long long FloorInt(double x) { return ClampToInt64(std::floor(x)); }
// Round half up: floor(x + 0.5).
inline long long RoundHalfUp(double x) { return ClampToInt64(std::floor(x + 0.5)); }

// Decimal digits of v, zero-padded on the left to width (a negative value
// keeps its "-" in front; a longer value is not cut).
std::string ZeroPad(long long v, int width);

// Right-aligned in width characters with leading blanks.
std::string BlankPad(std::string_view text, int width);

// True when text is exactly n ASCII digits.
bool IsDigits(std::string_view text, std::size_t n);
// True when text is non-empty and all ASCII digits.
bool IsAllDigits(std::string_view text);

}  // namespace m8
