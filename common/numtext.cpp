/*
 * Reads lenient numeric text into values bounded by the field's byte width, and prints numbers as
 * plain decimal or padded text. NumericValue parses through SpelledValue and then clamps to
 * WidthMax of the text's size; NumericInt truncates that value and clamps again in whole-number
 * terms. SigText formats through printf's exponent form, then rebuilds plain decimal text from its
 * digits and exponent.
 */
#include "common/numtext.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace m8 {

long long WidthMax(std::size_t width) {
  long long m = 0;
  // Nines stop once m reaches kFieldMax (18 nines), so width 3 gives 999, width 30 still gives
  // kFieldMax without overflow, and width 0 gives 0.
  for (std::size_t i = 0; i < width && m < kFieldMax; ++i) m = m * 10 + 9;
  return m;
}

namespace {
// The number a text spells, before the width rule.
double SpelledValue(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    // Blanks anywhere are dropped first, so " 1 2" reads as 12.
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    s += c;
  }
  // Take the longest prefix that forms a number.
  std::size_t i = 0;
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
  bool digits = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    num += s[i++];
    digits = true;
  }
  if (i < s.size() && s[i] == '.') {
    num += s[i++];
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      num += s[i++];
      digits = true;
    }
  }
  // A sign or point without any digit, such as "-." or "abc", reads as 0.
  if (!digits) return 0.0;
  // D marks an exponent like E and is rewritten as e for strtod; the exponent is kept only when it
  // has a digit, so "12E" reads as 12.
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::string ex = "e";
    std::size_t k = i + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ex += s[k++];
    bool ed = false;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9') {
      ex += s[k++];
      ed = true;
    }
    if (ed) num += ex;
  }
  return std::strtod(num.c_str(), nullptr);
}
}  // namespace

double NumericValue(std::string_view text) {
  const double v = SpelledValue(text);
  // The width counts every byte, blanks included: "3E72" is four bytes wide, so it reads as 9999.
  const double max = static_cast<double>(WidthMax(text.size()));
  if (std::isnan(v)) return 0.0;
  if (v > max) return max;
  if (v < -max) return -max;
  return v;
}

long long NumericInt(std::string_view text) {
  const double v = std::trunc(NumericValue(text));
  const long long max = WidthMax(text.size());
  // max as a double may round up past it (widths of 16 digits and more).
  if (v >= static_cast<double>(max)) return max;
  if (v <= -static_cast<double>(max)) return -max;
  return static_cast<long long>(v);
}

std::string SigText(double v, int sig) {
  if (std::isnan(v)) return "0";
  if (v == 0.0) return "0";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[64];
  // A precision of sig-1 after the point gives sig significant digits, e.g. 0.000123456 with sig 3
  // prints 1.23e-04.
  std::snprintf(buf, sizeof buf, "%.*e", sig - 1, v);
  // buf: [-]d.ddddde[+-]xx
  std::string s(buf);
  bool neg = false;
  std::size_t p = 0;
  if (s[0] == '-') {
    neg = true;
    p = 1;
  }
  std::size_t e = s.find('e');
  std::string digits;
  for (std::size_t k = p; k < e; ++k)
    if (s[k] != '.') digits += s[k];
  int exp = std::atoi(s.c_str() + e + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  // For 1.23e-04, pointPos is -3 and the result is "0.000123"; for 1.23e+04, pointPos is 5 and the
  // digits "123" get two zeros, giving "12300".
  int pointPos = exp + 1;  // digits before the decimal point
  if (pointPos <= 0) {
    out = "0." + std::string(static_cast<std::size_t>(-pointPos), '0') + digits;
  } else if (static_cast<std::size_t>(pointPos) >= digits.size()) {
    out = digits + std::string(static_cast<std::size_t>(pointPos) - digits.size(), '0');
  } else {
    out = digits.substr(0, static_cast<std::size_t>(pointPos)) + "." + digits.substr(static_cast<std::size_t>(pointPos));
  }
  if (out == "0") return "0";
  return neg ? "-" + out : out;
}

std::string ZeroPad(long long v, int width) {
  // The magnitude is padded and the sign is put in front afterwards, so ZeroPad(-5, 3) gives
  // "-005".
  std::string d = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(d.size()) < width) d.insert(0, static_cast<std::size_t>(width) - d.size(), '0');
  return v < 0 ? "-" + d : d;
}

std::string BlankPad(std::string_view text, int width) {
  std::string s(text);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

bool IsDigits(std::string_view text, std::size_t n) { return text.size() == n && IsAllDigits(text); }

bool IsAllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace m8
