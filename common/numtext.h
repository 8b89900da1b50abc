// Number reading and number texts as the system prints them.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace m8 {

// Numbers read from files and records. A damaged field can spell any
// number ("3E72" in a four-byte year, four hundred digits in an item, a
// stored float of any bit pattern); whatever it spells, the value read stays
// within what a sound field could hold:
//  - a text n bytes wide reads as a number of at most n digits
//    (|v| <= 10^n - 1), and
//  - no value read or converted to a whole number exceeds 18 digits
//    (|v| <= kFieldMax).
// Sound fields are plain digits within their width and read unchanged. So
// a sum or difference of a few values read, or a small constant added to
// one, never overflows 64 bits; a running total over a whole file adds with
// SatAdd, and a value narrowed to a smaller type goes through ClampTo.
inline constexpr long long kFieldMax = 999'999'999'999'999'999LL;

// The largest magnitude a text `width` bytes wide can spell: 10^width - 1,
// at most kFieldMax.
long long WidthMax(std::size_t width);

// Lenient reading of a numeric text field: blanks are ignored, reading stops
// at the first character that cannot continue a number, a field without a
// number reads as 0. Accepts a sign, digits, one decimal point and an
// exponent (E or D). The value is kept within WidthMax(text.size()).
double NumericValue(std::string_view text);

// NumericValue cut to a whole number towards zero (within
// WidthMax(text.size()), as there).
long long NumericInt(std::string_view text);

// A whole-number double as a whole number within the field range: NaN gives
// 0, a value past +-kFieldMax the nearest end of it (speeds read from stored
// files can be any bit pattern).
inline long long ClampToInt64(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= static_cast<double>(kFieldMax)) return kFieldMax;
  if (whole <= -static_cast<double>(kFieldMax)) return -kFieldMax;
  return static_cast<long long>(whole);
}
// floor(x) as a whole number (within the field range).
inline long long FloorInt(double x) { return ClampToInt64(std::floor(x)); }
// Round half up: floor(x + 0.5).
inline long long RoundHalfUp(double x) { return ClampToInt64(std::floor(x + 0.5)); }

// a + b, held at the ends of the 64-bit range instead of overflowing: for
// running totals of values read from files.
inline long long SatAdd(long long a, long long b) {
  long long r;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<long long>::max()
                                                     : std::numeric_limits<long long>::min();
  return r;
}

// v narrowed to the integer type T, held at T's ends.
template <typename T>
constexpr T ClampTo(long long v) {
  static_assert(std::numeric_limits<T>::is_integer);
  if constexpr (std::numeric_limits<T>::is_signed) {
    if (v < static_cast<long long>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  } else {
    if (v < 0) return 0;
  }
  if (static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<T>::max()) && v > 0)
    return std::numeric_limits<T>::max();
  return static_cast<T>(v);
}

// Plain decimal text with at most `sig` significant digits: no exponent,
// no trailing zeros, no trailing decimal point, "0" before the point when
// the magnitude is below 1, "-" for negatives, "0" for zero.
std::string SigText(double v, int sig);

// A single-precision value as text (at most 7 significant digits).
inline std::string SingleText(float v) { return SigText(static_cast<double>(v), 7); }
// A double-precision value as text (at most 15 significant digits).
inline std::string DoubleText(double v) { return SigText(v, 15); }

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
