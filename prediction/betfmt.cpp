/*
 * Turns the fixed-width digit fields of bet and payout records into display texts. Each formatter
 * returns the empty text for a field of blanks, or reads its digit groups through Group and
 * WholeNumber, pads each with TwoColumn and joins them with a hyphen or the arrow. SanrentanJun
 * reorders a trio's three groups by a permutation table, and the numbered wrappers pick the entry
 * from a list.
 */
#include "prediction/betfmt.h"

#include <array>

#include "common/sjis.h"

namespace m8 {

namespace {

const std::string& Arrow() {
  // Built once, on the first call, and shared by every later join.
  static const std::string a = Sj("→");
  return a;
}

// Only a text of exactly width blanks counts; a shorter all-blank text goes on to be parsed and
// fails there.
bool AllBlanks(std::string_view s, std::size_t width) {
  return s.size() == width && s.find_first_not_of(' ') == std::string_view::npos;
}

// A group read as a whole number: surrounding blanks are allowed, the rest
// must be digits (a blank or partly blank group, letters or an empty text
// do not convert).
std::optional<long long> WholeNumber(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // Eighteen digits always fit in long long, so the loop below cannot overflow; a longer group is
  // rejected instead.
  if (s.empty() || s.size() > 18) return std::nullopt;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::optional<long long> Group(std::string_view s, std::size_t pos, std::size_t len) {
  if (s.size() < pos + len) return std::nullopt;
  return WholeNumber(s.substr(pos, len));
}

// Groups of two characters joined by sep, each as a two-column number.
std::optional<std::string> Groups(std::string_view s, std::size_t count, std::string_view sep) {
  std::string out;
  for (std::size_t g = 0; g < count; ++g) {
    // Group g covers characters 2g and 2g+1; characters past the last group are never read.
    auto n = Group(s, 2 * g, 2);
    if (!n) return std::nullopt;
    if (g > 0) out.append(sep);
    out += TwoColumn(*n);
  }
  return out;
}

std::optional<std::string> Field(std::string_view s, std::size_t width, std::size_t groups,
                                 std::string_view sep) {
  if (AllBlanks(s, width)) return std::string();
  return Groups(s, groups, sep);
}

}  // namespace

std::string TwoColumn(long long n) {
  // Prefixing a blank and keeping the last two characters right-aligns: 5 gives " 5", 12 gives
  // "12", and 123 gives "23".
  std::string t = " " + std::to_string(n);
  return t.substr(t.size() - 2);
}

std::optional<std::string> FmtSanrenpukuKumi(std::string_view kumi) { return Field(kumi, 6, 3, "-"); }
std::optional<std::string> FmtSanrentanKumi(std::string_view kumi) { return Field(kumi, 6, 3, Arrow()); }
std::optional<std::string> FmtUmarenKumi(std::string_view kumi) { return Field(kumi, 4, 2, "-"); }
std::optional<std::string> FmtUmatanKumi(std::string_view kumi) { return Field(kumi, 4, 2, Arrow()); }
std::optional<std::string> FmtUmaban(std::string_view umaban) { return Field(umaban, 2, 1, ""); }

std::optional<std::string> FmtHaraimodoshi(std::string_view pay) {
  if (AllBlanks(pay, 9)) return std::string();
  // Only the first nine characters are read, and to_string drops leading zeros: "000012340" gives
  // 12340, printed "12340".
  auto n = WholeNumber(pay.substr(0, 9));
  if (!n) return std::nullopt;
  return std::to_string(*n);
}

std::optional<std::string> FmtWakurenKumi(std::string_view kumi) {
  if (AllBlanks(kumi, 2)) return std::string();
  // Bracket numbers are one character each and are printed unpadded: "36" gives "3-6".
  auto a = Group(kumi, 0, 1);
  auto b = Group(kumi, 1, 1);
  if (!a || !b) return std::nullopt;
  return std::to_string(*a) + "-" + std::to_string(*b);
}

std::optional<std::string> SanrentanJun(int order, std::string_view entry) {
  static constexpr std::array<std::array<int, 3>, 6> kOrders{{
      {0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  if (order < 1 || order > 6) return std::nullopt;
  std::array<std::string, 3> h;
  for (std::size_t g = 0; g < 3; ++g) {
    auto n = Group(entry, 2 * g, 2);
    if (!n) return std::nullopt;
    h[g] = TwoColumn(*n);
  }
  // Each row of kOrders names the group shown first, second and third; order 4 is {1, 2, 0}, so
  // "010512" gives " 5→12→ 1".
  const auto& o = kOrders[static_cast<std::size_t>(order - 1)];
  return h[o[0]] + Arrow() + h[o[1]] + Arrow() + h[o[2]];
}

namespace {
std::optional<std::string> JunAt(int order, const std::vector<std::string>& kaime, std::size_t i) {
  // Position 0 of the list is unused, so it is refused like a position past the end.
  if (i == 0 || i >= kaime.size()) return std::nullopt;
  return SanrentanJun(order, kaime[i]);
}
}  // namespace

std::optional<std::string> SanrentanJun1(const std::vector<std::string>& k, std::size_t i) { return JunAt(1, k, i); }
std::optional<std::string> SanrentanJun2(const std::vector<std::string>& k, std::size_t i) { return JunAt(2, k, i); }
std::optional<std::string> SanrentanJun3(const std::vector<std::string>& k, std::size_t i) { return JunAt(3, k, i); }
std::optional<std::string> SanrentanJun4(const std::vector<std::string>& k, std::size_t i) { return JunAt(4, k, i); }
std::optional<std::string> SanrentanJun5(const std::vector<std::string>& k, std::size_t i) { return JunAt(5, k, i); }
std::optional<std::string> SanrentanJun6(const std::vector<std::string>& k, std::size_t i) { return JunAt(6, k, i); }

}  // namespace m8
