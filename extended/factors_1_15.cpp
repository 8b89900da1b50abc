// Classifiers of factors 1 to 15.
#include "common/numtext.h"
#include "extended/factor_common.h"

namespace m8::ex {

namespace {

// Surface class of a track code text: "1" turf ("00".."22"), "2" for "23" and
// "24", "3" for anything else.
std::string SurfaceClass(std::string_view t) {
  if (TextIn(t, "00", "22")) return "1";
  if (t == "23" || t == "24") return "2";
  return "3";
}

// The calendar day of record r's race date.
std::optional<long long> RaceDay(const FactorRun& r, std::size_t rec) {
  std::string_view md = r.Field(rec, kk::MonthDay);
  if (md.size() != 4) return std::nullopt;
  return DayNumber(r.Field(rec, kk::Year), md.substr(0, 2), md.substr(2, 2));
}

// Weeks from the race of record a to that of record b, rounded half up.
std::optional<long long> Weeks(const FactorRun& r, std::size_t a, std::size_t b) {
  auto days = DaysBetween(RaceDay(r, a), RaceDay(r, b));
  if (!days) return std::nullopt;
  double w = static_cast<double>(*days) / 7.0;
  return RoundHalfUp(w);
}

}  // namespace

// Factor 1: the race year.
std::string FactorRule1(const FactorRun& r) { return Str(r.Field(kk::Year)); }

// Factor 2: venue letter with the draw (bracket or horse number) and track.
std::string FactorRule2(const FactorRun& r) {
  enum Draw { kUmaban, kWakuban };
  struct Row {
    int lo, hi;
    Draw draw;
    const char* tail;  // nullptr: the track code itself
  };
  static constexpr Row kRows[] = {
      {10, 10, kUmaban, nullptr},  {11, 12, kWakuban, nullptr}, {17, 18, kWakuban, nullptr},
      {21, 21, kWakuban, "17"},    {22, 22, kWakuban, "18"},    {23, 29, kWakuban, ""},
  };
  long long t = r.Track();
  std::string_view track = r.Field(kk::TrackCD);
  for (const Row& row : kRows) {
    if (t < row.lo || t > row.hi) continue;
    std::string label = VenueLetter(r.Field(kk::JyoCD));
    label += row.draw == kUmaban ? r.Field(kk::Umaban) : r.Field(kk::Wakuban);
    label += row.tail ? std::string_view(row.tail) : track;
    return label;
  }
  return Str(track);
}

// Factor 3: grade and surface of the previous run and the distance change.
std::string FactorRule3(const FactorRun& r) {
  std::string g = "0", c = "0", d = "5000";
  if (r.K() >= 2) {
    std::size_t p = r.PrevRun();
    g = Str(r.Field(p, kk::GradeCD));
    std::string_view kubun = r.Field(p, kk::DataKubun);
    c = (kubun == "A" || kubun == "B") ? Str(kubun) : SurfaceClass(r.Field(p, kk::TrackCD));
    d = Str(r.Field(p, kk::Kyori));
  }
  std::string_view kyori = r.Field(kk::Kyori);
  std::string l;
  if (kyori == d)
    l = "D";
  else
    l = NumericValue(kyori) > NumericValue(d) ? "2" : "1";
  std::string label = c == "0" ? Str(r.Field(kk::JyokenCDEntry(5))) + c + l : g + c + l;
  if (SurfaceClass(r.Field(kk::TrackCD)) == "3") label = c + l;
  return label;
}

// Factor 4: the burden in whole kilograms; 55 counts as 56.
std::string FactorRule4(const FactorRun& r) {
  std::string label = Str(r.Field(kk::Futan).substr(0, 2));
  if (label == "55") label = "56";
  return label;
}

// Factor 5: band of the prize money won in the earlier runs.
std::string FactorRule5(const FactorRun& r) {
  if (r.K() == 1) return "00";
  long long sum = 0;
  for (std::size_t i = 1; i < r.K(); ++i) sum = SatAdd(sum, NumericInt(r.Field(i, kk::Honsyokin)));
  long long b = sum > 0 ? Log10Band(static_cast<double>(sum)) : 0;
  if (b == 0) return "00";
  if (b >= 1 && b <= 66) return DecText(b);
  return "66";
}

// Factor 6: the race symbol; "N2" counts as "N0" on tracks 23 and 24.
std::string FactorRule6(const FactorRun& r) {
  std::string label = Str(r.Field(kk::KigoCD).substr(0, 2));
  long long t = r.Track();
  if ((t == 23 || t == 24) && label == "N2") label = "N0";
  return label;
}

// Factor 7: the jockey's place-rate band, "11".."19".
std::string FactorRule7(const FactorRun& r) {
  std::string label = "10";
  std::string_view code = r.Field(kk::KisyuCode);
  if (code != "00000" && code != "     ") {
    if (const std::string* rec = FindStats(r.Stats().jinbutsu, code)) {
      long long t = r.Track();
      int field = t >= 0 && t <= 22 ? 5 : (t >= 23 && t <= 29 ? 6 : 7);
      label = OneBand(StatsValue(*rec, jb::Field(field)));
    }
  }
  double v = NumericValue(label);
  if (v < 0 || v > 19) label = "19";
  if (label == "10") label = "11";
  return label;
}

// Factor 8: the horse's place-rate band after a race-condition prefix.
std::string FactorRule8(const FactorRun& r) {
  std::string_view ketto = r.Field(kk::KettoNum);
  if (ketto == "0000000000" || ketto == "          ") return "10";
  const std::string* rec = FindStats(r.Stats().kyosoba, ketto);
  if (!rec) return "10";
  long long t = r.Track();
  int field = t >= 0 && t <= 22 ? 16 : (t >= 23 && t <= 49 ? 20 : 15);
  double x = StatsValue(*rec, kb::Field(field));
  std::string band = DecText(FloorInt(x / 4000.0));
  struct Prefix {
    long long jyoken;
    const char* prefix;
  };
  static constexpr Prefix kPrefixes[] = {{0, "1"}, {701, "2"}, {702, "5"}, {703, "3"}};
  long long jyoken = NumericInt(r.Field(kk::JyokenCDEntry(5)));
  std::string prefix = "4";
  for (const Prefix& p : kPrefixes)
    if (p.jyoken == jyoken) prefix = p.prefix;
  return prefix + band;
}

// Factor 9: the number of earlier runs held within 1..50, three digits.
std::string FactorRule9(const FactorRun& r) {
  long long runs = static_cast<long long>(r.K()) - 1;
  return NDigitText(Clamp(runs, 1, 50), 3);
}

// Factor 10: the burden as a share of the body weight, by sex.
std::string FactorRule10(const FactorRun& r) {
  double f = NumericValue(r.Field(kk::Futan));
  double w = NumericValue(r.Field(kk::BaTaijyu));
  long long d = 100;
  if (f > 0 && w > 0) {
    double num = f * 0.1;
    num = num * 1000.0;
    double den = f * 0.1;
    den = w + den;
    double share = num / den;
    d = Clamp(RoundHalfUp(share), 96, 114);
  }
  long long e = 2 * FloorInt(static_cast<double>(d) / 2.0);
  std::string_view sex = r.Field(kk::SexCD);
  if (sex != "1" && sex != "3") e += 200;
  if (e == 300) e = 100;
  return NDigitText(e, 3);
}

// Factor 11: body-weight band of 8 kg, 50..70.
std::string FactorRule11(const FactorRun& r) {
  double w = NumericValue(r.Field(kk::BaTaijyu));
  long long b = w == 0 ? 44 : FloorInt(w / 8.0);
  if (b <= 51) b = 50;
  if (b >= 71) b = 70;
  return DecText(b);
}

// Factor 12: sex digit and age in months on the race day.
std::string FactorRule12(const FactorRun& r) {
  auto birth = DayNumber(r.Field(kk::BirthYear), r.Field(kk::BirthMonth), r.Field(kk::BirthDay));
  auto days = DaysBetween(birth, RaceDay(r, r.K()));
  if (!days) return {};
  double months = static_cast<double>(*days) / 30.0;
  long long m = RoundHalfUp(months);
  long long t = r.Track();
  m = (t >= 0 && t <= 29) ? Clamp(m, 27, 90) : Clamp(m, 40, 90);
  if (m > 42) m = FloorInt(static_cast<double>(m) / 3.0) + 29;
  std::string_view sex = r.Field(kk::SexCD);
  std::string label = (sex == "1" ? "1" : sex == "2" ? "2" : "3") + NDigitText(m, 2);
  struct Swap {
    const char* from;
    const char* to;
  };
  static constexpr Swap kSwaps[] = {{"327", "334"}, {"328", "334"}, {"329", "334"}, {"330", "334"},
                                    {"331", "334"}, {"332", "334"}, {"333", "334"}, {"240", "241"},
                                    {"340", "341"}};
  for (const Swap& s : kSwaps)
    if (label == s.from) return s.to;
  return label;
}

// Factor 13: band of the sire's money.
std::string FactorRule13(const FactorRun& r) {
  const std::string* rec =
      FindStats(r.Stats().hansyoku, r.Field(kk::SireNum));
  if (!rec) return "00";
  long long t = r.Track();
  double x = StatsValue(*rec, hs::Field(t >= 0 && t <= 29 ? 9 : 10));
  if (!(x > 0)) return "00";
  return DecText(Log10Band(x));
}

// Factor 14: the interval to the previous run, with the gaps before it and
// whether the horse stayed at the same venue.
std::string FactorRule14(const FactorRun& r) {
  std::size_t k = r.K();
  long long e = 0, d = 0, c = 0;
  std::string v = "2";
  auto take = [&](long long& out, std::size_t a, std::size_t b) {
    auto w = Weeks(r, a, b);
    if (!w) return false;
    out = *w;
    return true;
  };
  if (k == 2) {
    if (!take(e, 1, 2)) return {};
  } else if (k == 3) {
    if (!take(e, 2, 3) || !take(d, 1, 2)) return {};
  } else if (k >= 4) {
    std::size_t p = r.PrevRun();
    if (!take(e, p, k) || !take(d, k - 2, p) || !take(c, k - 3, k - 2)) return {};
    v = r.Field(p, kk::JyoCD) == r.Field(kk::JyoCD) ? "1" : "2";
  }
  if (e >= 79)
    e = 78;
  else if (e >= 52)
    e = 52;
  else if (e >= 27)
    e = 27;
  // An interval of one to three weeks after a long rest before the previous
  // run (d) or the one before it (c) gets its own category.
  if (e >= 1 && e <= 3 && d != 0) {
    if (d >= 52)
      e = 27 + 2 * e;
    else if (d >= 27 && d <= 51)
      e = 26 + 2 * e;
  }
  if (e >= 1 && e <= 3 && c != 0) {
    if (c >= 52)
      e = 33 + 2 * e;
    else if (c >= 27 && c <= 51)
      e = 32 + 2 * e;
  }
  std::string label = e == 0 ? v + "1020" : v + DecText(1000 + 10 * e);
  if (label == "21340") label = "21040";
  return label;
}

// Factor 15: band of the previous run's win odds.
std::string FactorRule15(const FactorRun& r) {
  if (r.K() == 1) return "10";
  double odds = NumericValue(r.Field(r.PrevRun(), kk::Odds));
  if (!(odds > 0)) return "10";
  return DecText(Log10Band(odds));
}

}  // namespace m8::ex
