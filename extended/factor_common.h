// Pieces shared by the thirty factor classifiers: the run in hand with its
// earlier records, the previous run, calendar days, logarithmic bands, number
// texts and statistics field reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extended/factors.h"
#include "extended/kakudai.h"
#include "extended/stats.h"

namespace m8::ex {

// One classification call: record k (1-based) of a horse's records.
class FactorRun {
 public:
  FactorRun(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats)
      : records_(records), k_(k), stats_(stats) {}

  std::size_t K() const { return k_; }
  const FactorStats& Stats() const { return stats_; }
  // Record r (1-based); empty for a number outside the file.
  std::string_view Record(std::size_t r) const;
  // Field of record r, cut where a short record ends.
  std::string_view Field(std::size_t r, Fld f) const;
  // Field of record k.
  std::string_view Field(Fld f) const { return Field(k_, f); }
  // TrackCD of record k as a number.
  long long Track() const;
  // The record of the previous run (k >= 2).
  std::size_t PrevRun() const;

 private:
  const std::vector<std::string>& records_;
  std::size_t k_;
  const FactorStats& stats_;
};

// The record of the previous run of run k (k >= 2): k - 1 when record k - 1
// finished normally (IJyoCD "0"), otherwise k - 2, or 1 when k is 2.
// Returns 0 for k < 2.
std::size_t PrevRunRecord(const std::vector<std::string>& records, std::size_t k);

// Days from 0001-01-01 of a valid calendar date (year 1..9999); nothing when
// a part is not all digits or the date does not exist.
std::optional<long long> DayNumber(std::string_view year, std::string_view month, std::string_view day);
// Calendar days from date a to date b (b - a); nothing when either is invalid.
std::optional<long long> DaysBetween(std::optional<long long> a, std::optional<long long> b);

// floor(10 x ln(x) / ln(10)) in double precision, the product before the
// division (1000 gives 29, 100 gives 20). Callers pass x > 0; anything else
// gives 0.
long long Log10Band(double x);

// v held within lo..hi.
inline long long Clamp(long long v, long long lo, long long hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A field as text.
inline std::string Str(std::string_view v) { return std::string(v); }

// Decimal text of a whole number (5, 12, -3).
std::string DecText(long long v);
// n-digit text: the last n characters of the decimal text of v + 10^n.
std::string NDigitText(long long v, int n);

// Venue letter of a JyoCD: "01".."09" give "1".."9", "10" gives "A", else "B".
std::string VenueLetter(std::string_view jyo);

// True when text lies between lo and hi, compared as text.
inline bool TextIn(std::string_view text, std::string_view lo, std::string_view hi) {
  return text >= lo && text <= hi;
}

// First record of table whose key equals key; null for a missing table.
const std::string* FindStats(const StatsTable* table, std::string_view key);
// "1" followed by the band floor(x / 4000): the place-rate labels.
std::string OneBand(double x);

// The classifier rules; each gets a valid record k.
std::string FactorRule1(const FactorRun& r);
std::string FactorRule2(const FactorRun& r);
std::string FactorRule3(const FactorRun& r);
std::string FactorRule4(const FactorRun& r);
std::string FactorRule5(const FactorRun& r);
std::string FactorRule6(const FactorRun& r);
std::string FactorRule7(const FactorRun& r);
std::string FactorRule8(const FactorRun& r);
std::string FactorRule9(const FactorRun& r);
std::string FactorRule10(const FactorRun& r);
std::string FactorRule11(const FactorRun& r);
std::string FactorRule12(const FactorRun& r);
std::string FactorRule13(const FactorRun& r);
std::string FactorRule14(const FactorRun& r);
std::string FactorRule15(const FactorRun& r);
std::string FactorRule16(const FactorRun& r);
std::string FactorRule17(const FactorRun& r);
std::string FactorRule18(const FactorRun& r);
std::string FactorRule19(const FactorRun& r);
std::string FactorRule20(const FactorRun& r);
std::string FactorRule21(const FactorRun& r);
std::string FactorRule22(const FactorRun& r);
std::string FactorRule23(const FactorRun& r);
std::string FactorRule24(const FactorRun& r);
std::string FactorRule25(const FactorRun& r);
std::string FactorRule26(const FactorRun& r);
std::string FactorRule27(const FactorRun& r);
std::string FactorRule28(const FactorRun& r);
std::string FactorRule29(const FactorRun& r);
std::string FactorRule30(const FactorRun& r);

}  // namespace m8::ex
