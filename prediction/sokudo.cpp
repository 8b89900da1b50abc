/*
 * Turns runner speeds into the texts of the runner tables and measures how widely a race's scores
 * spread. RankRunners passes CalcSokudoSD of the scores to SpreadCell, which keeps the floored
 * spread and returns its two-character cell. SokudoToTimeText, Suitei3FText and PaceCell each
 * format one runner's value.
 */
#include "prediction/sokudo.h"

#include <cmath>

#include "common/numtext.h"

namespace m8 {

namespace {
constexpr double kMetersPerMinute = 16.666;

std::string LastChars(const std::string& s, std::size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }
}  // namespace

std::optional<double> CalcSokudoSD(const std::vector<float>& values, int n) {
  float s = 0.0f, q = 0.0f;
  long c = 0;
  // The loop also stops at the vector's end, so an n past the filled elements averages only the
  // elements present; c counts them.
  for (int i = 1; i <= n && static_cast<std::size_t>(i) < values.size(); ++i) {
    const float v = values[static_cast<std::size_t>(i)];
    s = s + v;
    const float sq = v * v;
    q = q + sq;
    ++c;
  }
  if (c == 0) return std::nullopt;
  const float m = s / static_cast<float>(c);
  // The variance is the mean of the squares minus the square of the mean. With nearly equal
  // values, rounding can leave this a hair below zero, which is why it is clamped.
  const double d = static_cast<double>(q) / static_cast<double>(c) - static_cast<double>(m) * static_cast<double>(m);
  if (d < 0) return 0.0;
  return std::sqrt(d);
}

std::optional<std::string> SokudoToTimeText(float speed, std::string_view distance) {
  bool hasDigit = false;
  for (char ch : distance) {
    // Any character other than a digit or a blank rejects the distance; a distance of all blanks
    // is rejected by the next check.
    if (ch >= '0' && ch <= '9') hasDigit = true;
    else if (ch != ' ') return std::nullopt;
  }
  if (!hasDigit || speed == 0.0f) return std::nullopt;
  const float dist = static_cast<float>(NumericValue(distance));
  float t = dist / speed;
  // One rounding for "t x 60 / 1000" (the time texts depend on it).
  t = static_cast<float>(static_cast<double>(t) * 60.0 / 1000.0);
  // With 1600 m at 60 km/h, t becomes 1.6 minutes, which gives "1.". The single-precision fraction
  // left is just under 0.6, so the seconds come out as 35 and the hundredths as 99. Adding 100 and
  // keeping the last two characters pads each part to two digits, so 5 becomes "05".
  std::string out = std::to_string(FloorInt(t)) + ".";
  t = t - std::floor(t);
  t = t * 60.0f;
  out += LastChars(std::to_string(FloorInt(t) + 100), 2) + ".";
  t = t - std::floor(t);
  t = t * 100.0f;
  out += LastChars(std::to_string(FloorInt(t) + 100), 2);
  return out;
}

std::string Suitei3FText(float v, std::string_view trackCD) {
  long long t = 0;
  if (v != 0.0f) {
    const bool hurdle = trackCD < std::string_view("00") || trackCD > std::string_view("49");
    t = FloorInt((hurdle ? 72000.0 : 216000.0) / static_cast<double>(v));
  }
  std::string d = std::to_string(t);
  // Only digits 1 to 4 are kept, so a five-digit number loses its last digit. A zero speed leaves
  // "0", which gives "0.".
  return d.substr(0, 2) + "." + (d.size() > 2 ? d.substr(2, 2) : std::string());
}

std::string SpreadCell(std::optional<double> sd, float* spreadOut) {
  const float s = static_cast<float>(sd.value_or(0.0));
  const float spread = static_cast<float>(std::floor(static_cast<double>(s) * kMetersPerMinute));
  if (spreadOut) *spreadOut = spread;
  return LastChars(" " + SingleText(spread), 2);
}

std::string PaceCell(float score) {
  const long long pace = FloorInt(static_cast<double>(score) * kMetersPerMinute);
  // The leading blank right-aligns a three-digit pace, so 123 gives " 123". A five-digit pace
  // keeps only its last four characters.
  return LastChars(" " + std::to_string(pace), 4);
}

}  // namespace m8
