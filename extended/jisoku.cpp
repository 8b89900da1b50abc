/*
 * Turns the times in one extended record into the three measured speeds in km/h and writes each as
 * a 7-character text. AgariJisoku, PaceJisoku and SohaJisoku read HaronTimeL3, TrackCD, SohaTime
 * and Kyori through Get, and every speed they compute goes through JisokuText7, which scales by
 * 100000 and clamps. JisokuTextValue reads such a text back.
 */
#include "extended/jisoku.h"

#include <cmath>

#include "common/numtext.h"
#include "extended/kakudai.h"

namespace m8::ex {

namespace {
const std::string kBlank7(7, ' ');
const std::string kZero7 = "0000000";

// Needs exactly n bytes, so a field cut short at the end of the record never counts as blank.
bool IsBlanks(std::string_view s, std::size_t n) { return s.size() == n && s.find_first_not_of(' ') == std::string_view::npos; }

// A plain string comparison, which follows numeric order only for two-digit codes.
bool Between(std::string_view t, std::string_view lo, std::string_view hi) { return t >= lo && t <= hi; }

// Length of the closing section in metres; 0 when the track has none.
float ClosingMetres(std::string_view trackCd) {
  if (Between(trackCd, "01", "29")) return 600.0f;
  if (Between(trackCd, "51", "59")) return 200.0f;
  return 0.0f;
}
}  // namespace

std::string JisokuText7(float v) {
  if (!(v >= 0.0f)) return kZero7;  // negative or NaN
  // Example: 61.714 km/h scales to about 6171428.6 and floors to "6171428".
  double scaled = 100000.0 * static_cast<double>(v);
  if (scaled >= 10000000.0) return "9999999";
  return ZeroPad(FloorInt(scaled), 7);
}

float JisokuTextValue(std::string_view text) {
  double n = NumericValue(text);
  return static_cast<float>(n / 100000.0);
}

float SohaTimeTenths(std::string_view sohaTime) {
  float minutes = static_cast<float>(NumericValue(sohaTime.substr(0, 1)));
  // Characters 2..4 hold seconds and tenths: "1360" gives 600 x 1 + 360 = 960 tenths.
  float rest = static_cast<float>(NumericValue(sohaTime.size() > 1 ? sohaTime.substr(1, 3) : std::string_view{}));
  float m600 = 600.0f * minutes;
  float t = m600 + rest;
  return t;
}

std::string AgariJisoku(std::string_view rec) {
  std::string_view l3 = Get(rec, kk::HaronTimeL3);
  if (IsBlanks(l3, 3)) return kBlank7;
  float a = static_cast<float>(NumericValue(l3));
  std::string_view track = Get(rec, kk::TrackCD);
  float v = 0.0f;
  if (Between(track, "01", "29")) {
    // Metres over tenths of a second times 36 is km/h, so 600 x 36 = 21600; a closing time of 350
    // tenths gives 61.714 km/h.
    v = a == 0.0f ? 0.0f : 21600.0f / a;
  } else if (Between(track, "51", "59")) {
    v = a == 0.0f ? 0.0f : 7200.0f / a;
  }
  return JisokuText7(v);
}

std::string PaceJisoku(std::string_view rec) {
  std::string_view l3 = Get(rec, kk::HaronTimeL3);
  if (IsBlanks(l3, 3)) return kBlank7;
  float a = static_cast<float>(NumericValue(l3));
  float d = ClosingMetres(Get(rec, kk::TrackCD));
  if (d == 0.0f || a == 0.0f) return JisokuText7(0.0f);
  float t = SohaTimeTenths(Get(rec, kk::SohaTime));
  float kyori = static_cast<float>(NumericValue(Get(rec, kk::Kyori)));
  // Example: Kyori 1600, a 600 m closing section, finish 960 and closing 350 tenths give 1000 m
  // over 610 tenths, about 59.02 km/h.
  float metres = kyori - d;
  float tenths = t - a;
  // The negated test also sends NaN to zero.
  if (!(tenths > 0.0f)) return kZero7;
  float q = metres / tenths;
  float v = q * 36.0f;
  return JisokuText7(v);
}

std::string SohaJisoku(std::string_view rec) {
  std::string_view st = Get(rec, kk::SohaTime);
  if (IsBlanks(st, 4) || NumericValue(st) == 0.0) return JisokuText7(0.0f);
  float t = SohaTimeTenths(st);
  float kyori = static_cast<float>(NumericValue(Get(rec, kk::Kyori)));
  if (!(t > 0.0f)) return kZero7;
  // Example: Kyori 1600 over 960 tenths gives 1.667 x 36 = 60.0 km/h.
  float q = kyori / t;
  float v = q * 36.0f;
  return JisokuText7(v);
}

}  // namespace m8::ex
