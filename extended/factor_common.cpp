/*
 * Implements the shared helpers and the dispatch for the thirty factor classifiers. ClassifyFactor
 * checks n and k, wraps the records and statistics in a FactorRun, and calls the nth rule from a
 * fixed table. FactorRun holds only references, so it must not outlive the vector and stats it
 * wraps. FactorLabelField sets that label to the factor's field width, and each factorN forwards
 * to ClassifyFactor.
 */
#include "extended/factor_common.h"

#include <cmath>

#include "common/numtext.h"

namespace m8::ex {

std::string_view FactorRun::Record(std::size_t r) const {
  // r is 1-based, so 0 and any number past the end give an empty view instead of an out-of-range
  // index.
  if (r == 0 || r > records_.size()) return {};
  return records_[r - 1];
}

std::string_view FactorRun::Field(std::size_t r, Fld f) const {
  return Get(Record(r), f);
}

long long FactorRun::Track() const { return NumericInt(Field(kk::TrackCD)); }

std::size_t FactorRun::PrevRun() const { return PrevRunRecord(records_, k_); }

std::size_t PrevRunRecord(const std::vector<std::string>& records, std::size_t k) {
  if (k < 2) return 0;
  // Index k-2 holds record k-1; when k-1 lies past the end an empty view is read rather than
  // indexing outside the vector.
  std::string_view before = k - 1 <= records.size() ? std::string_view(records[k - 2]) : std::string_view();
  if (Get(before, kk::IJyoCD) == "0") return k - 1;
  // Example: k=5 with record 4 not finishing normally gives 3; k=2 gives 1 because there is no
  // record 0 to fall back to.
  return k == 2 ? 1 : k - 2;
}

std::optional<long long> DayNumber(std::string_view year, std::string_view month, std::string_view day) {
  if (!IsDigits(year, 4) || !IsDigits(month, 2) || !IsDigits(day, 2)) return std::nullopt;
  long long y = NumericInt(year), m = NumericInt(month), d = NumericInt(day);
  if (y < 1 || m < 1 || m > 12 || d < 1) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  int dim = kDays[m - 1] + (m == 2 && leap ? 1 : 0);
  if (d > dim) return std::nullopt;
  // Days from the civil calendar (proleptic Gregorian), shifted so that
  // March is the first month of the year.
  long long yy = m <= 2 ? y - 1 : y;
  // Eras of 400 years hold exactly 146097 days, so leap years are counted per era; y >= 1 keeps yy
  // at 0 or more, avoiding negative division.
  long long era = yy / 400;
  long long yoe = yy - era * 400;
  // mp counts months from March: March 0, April 1, January 10, February 11. (153*mp+2)/5 is the
  // day on which month mp starts, e.g. mp 1 gives 31.
  long long mp = (m + 9) % 12;
  long long doy = (153 * mp + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Zero falls on 0000-03-01, and 2000-03-01 gives 5*146097 = 730485; callers use only
  // differences.
  return era * 146097 + doe;
}

std::optional<long long> DaysBetween(std::optional<long long> a, std::optional<long long> b) {
  if (!a || !b) return std::nullopt;
  return *b - *a;
}

long long Log10Band(double x) {
  // The negated test also rejects NaN along with zero and negatives.
  if (!(x > 0.0) || std::isinf(x)) return 0;
  double p = 10.0 * std::log(x);
  double q = p / std::log(10.0);
  return FloorInt(q);
}

std::string DecText(long long v) { return std::to_string(v); }

std::string NDigitText(long long v, int n) {
  long long pow = 1;
  // Example: v=7, n=2 gives 107, cut to "07"; v=123, n=2 gives 223, cut to "23".
  for (int i = 0; i < n; ++i) pow *= 10;
  std::string s = std::to_string(v + pow);
  if (s.size() > static_cast<std::size_t>(n)) s.erase(0, s.size() - static_cast<std::size_t>(n));
  return s;
}

std::string VenueLetter(std::string_view jyo) {
  if (jyo.size() == 2 && jyo[0] == '0' && jyo[1] >= '1' && jyo[1] <= '9') return std::string(1, jyo[1]);
  if (jyo == "10") return "A";
  return "B";
}

// Example: x=47000 gives floor(11.75)=11, so "111".
std::string OneBand(double x) { return "1" + DecText(FloorInt(x / 4000.0)); }

const std::string* FindStats(const StatsTable* table, std::string_view key) {
  if (table == nullptr) return nullptr;
  return table->Find(key);
}

namespace {

using Rule = std::string (*)(const FactorRun&);

// Rule n sits at index n-1, so the order here must match the factor numbers.
constexpr Rule kRules[30] = {
    FactorRule1,  FactorRule2,  FactorRule3,  FactorRule4,  FactorRule5,  FactorRule6,
    FactorRule7,  FactorRule8,  FactorRule9,  FactorRule10, FactorRule11, FactorRule12,
    FactorRule13, FactorRule14, FactorRule15, FactorRule16, FactorRule17, FactorRule18,
    FactorRule19, FactorRule20, FactorRule21, FactorRule22, FactorRule23, FactorRule24,
    FactorRule25, FactorRule26, FactorRule27, FactorRule28, FactorRule29, FactorRule30,
};

}  // namespace

std::string ClassifyFactor(int n, const std::vector<std::string>& records, std::size_t k,
                           const FactorStats& stats) {
  if (n < 1 || n > 30 || k < 1 || k > records.size()) return {};
  return kRules[n - 1](FactorRun(records, k, stats));
}

std::string FactorLabelField(int n, const std::vector<std::string>& records, std::size_t k,
                             const FactorStats& stats) {
  std::string label = ClassifyFactor(n, records, k, stats);
  // resize appends blanks to a short label and cuts a long one from the right.
  label.resize(kk::FactorLabel(n).len, ' ');
  return label;
}

#define M8_FACTOR(N)                                                                                   \
  std::string factor##N(const std::vector<std::string>& records, std::size_t k, const FactorStats& stats) { \
    return ClassifyFactor(N, records, k, stats);                                                       \
  }
M8_FACTOR(1)
M8_FACTOR(2)
M8_FACTOR(3)
M8_FACTOR(4)
M8_FACTOR(5)
M8_FACTOR(6)
M8_FACTOR(7)
M8_FACTOR(8)
M8_FACTOR(9)
M8_FACTOR(10)
M8_FACTOR(11)
M8_FACTOR(12)
M8_FACTOR(13)
M8_FACTOR(14)
M8_FACTOR(15)
M8_FACTOR(16)
M8_FACTOR(17)
M8_FACTOR(18)
M8_FACTOR(19)
M8_FACTOR(20)
M8_FACTOR(21)
M8_FACTOR(22)
M8_FACTOR(23)
M8_FACTOR(24)
M8_FACTOR(25)
M8_FACTOR(26)
M8_FACTOR(27)
M8_FACTOR(28)
M8_FACTOR(29)
M8_FACTOR(30)
#undef M8_FACTOR

}  // namespace m8::ex
