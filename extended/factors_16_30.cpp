// Classifiers of factors 16 to 30.
#include "common/numtext.h"
#include "extended/factor_common.h"

namespace m8::ex {

namespace {

// Factors 16 and 17: going band of a breeding horse's statistics.
std::string GoingBand(const FactorRun& r, const StatsTable* table, Fld key) {
  const std::string* rec = FindStats(table, r.Field(key));
  if (!rec) return "10";
  // By surface: the going field of the run and the first of the four
  // statistics fields (going "0"/"1", "2", "3", "4").
  struct Row {
    long long lo, hi;
    Fld going;
    int firstField;
  };
  static constexpr Row kRows[] = {{0, 22, kk::SibaBabaCD, 18}, {23, 49, kk::DirtBabaCD, 22}};
  long long t = r.Track();
  Fld going = kk::SibaBabaCD;
  int first = 26;
  for (const Row& row : kRows)
    if (t >= row.lo && t <= row.hi) {
      going = row.going;
      first = row.firstField;
      break;
    }
  std::string_view g = r.Field(going);
  int step;
  if (g == "0" || g == "1")
    step = 0;
  else if (g == "2")
    step = 1;
  else if (g == "3")
    step = 2;
  else if (g == "4")
    step = 3;
  else
    return "10";
  return OneBand(StatsValue(*rec, hs::Field(first + step)));
}

// Result of a ratio of two statistics fields: none when the divisor is 0 or
// the ratio is not above 0 (no logarithm of a non-positive number).
std::optional<long long> RatioBand(double dividend, double divisor) {
  if (divisor == 0) return std::nullopt;
  double ratio = dividend / divisor;
  if (!(ratio > 0)) return std::nullopt;
  return Log10Band(ratio);
}

}  // namespace

// Factor 16: the sire's band on the run's surface and going.
std::string FactorRule16(const FactorRun& r) { return GoingBand(r, r.Stats().hansyoku, kk::SireNum); }

// Factor 17: the dam's band on the run's surface and going.
std::string FactorRule17(const FactorRun& r) { return GoingBand(r, r.Stats().mare, kk::HahaHanNum); }

// Factor 18: the jockey's age band and apprentice code.
std::string FactorRule18(const FactorRun& r) {
  std::string_view birth = r.Field(kk::KisyuBirthYear);
  std::string a = birth == "    " ? "25" : NDigitText(NumericInt(r.Field(kk::Year)) - NumericInt(birth), 2);
  struct Band {
    const char* lo;
    const char* hi;
    const char* band;
  };
  static constexpr Band kBands[] = {{"00", "20", "20"}, {"21", "25", "23"}, {"26", "30", "28"},
                                    {"31", "35", "33"}, {"36", "40", "38"}};
  std::string band = "43";
  for (const Band& b : kBands)
    if (TextIn(a, b.lo, b.hi)) {
      band = b.band;
      break;
    }
  long long t = r.Track();
  return "0" + band + (t >= 0 && t <= 29 ? Str(r.Field(kk::MinaraiCD)) : std::string("0"));
}

// Factor 19: the trainer's place-rate band, "10".."19" and "110".
std::string FactorRule19(const FactorRun& r) {
  std::string label = "10";
  std::string_view code = r.Field(kk::ChokyosiCode);
  if (code != "00000" && code != "     ") {
    if (const std::string* rec = FindStats(r.Stats().chokyosi, code)) {
      long long t = r.Track();
      int field = t >= 0 && t <= 22 ? 5 : (t >= 23 && t <= 49 ? 6 : 7);
      label = OneBand(StatsValue(*rec, jb::Field(field)));
    }
  }
  if (NumericValue(label) > 110) label = "110";
  return label;
}

// Factor 20: band of the sire's earnings per run, "0" and "25".."46".
std::string FactorRule20(const FactorRun& r) {
  const std::string* rec =
      FindStats(r.Stats().hansyoku, r.Field(kk::SireNum));
  if (!rec) return "0";
  long long t = r.Track();
  bool flat = t >= 0 && t <= 29;
  double n = StatsValue(*rec, hs::Field(flat ? 5 : 6));
  double m = StatsValue(*rec, hs::Field(flat ? 7 : 8));
  auto band = RatioBand(m, n);
  std::string label = band ? DecText(*band) : "0";
  double v = NumericValue(label);
  if (v >= 1 && v <= 24) label = "25";
  if (v > 46) label = "46";
  return label;
}

// Factor 21: the race grade as stored.
std::string FactorRule21(const FactorRun& r) { return Str(r.Field(kk::GradeCD)); }

// Factor 22: distance and course section; hurdle distances in four bands.
std::string FactorRule22(const FactorRun& r) {
  long long t = r.Track();
  if (t >= 0 && t <= 29) return Str(r.Field(kk::Kyori)) + Str(r.Field(kk::CourseKubunCD));
  struct Band {
    long long lo, hi;
    const char* label;
  };
  static constexpr Band kBands[] = {{0, 2800, "2800"}, {2801, 2999, "2900"}, {3000, 3500, "3500"}};
  long long kyori = NumericInt(r.Field(kk::Kyori));
  for (const Band& b : kBands)
    if (kyori >= b.lo && kyori <= b.hi) return b.label;
  return "4000";
}

// Factor 23: the sire's place-rate band by surface and distance class.
std::string FactorRule23(const FactorRun& r) {
  const std::string* rec =
      FindStats(r.Stats().hansyoku, r.Field(kk::SireNum));
  if (!rec) return "10";
  // Rows: turf, dirt, other surfaces; columns: up to 1600 m, 1601..2200 m,
  // longer. Each cell: class and statistics field.
  struct Cell {
    const char* cls;
    int field;
  };
  static constexpr Cell kCells[3][3] = {
      {{"1", 30}, {"2", 31}, {"3", 32}},
      {{"1", 33}, {"2", 34}, {"3", 35}},
      {{"1", 17}, {"1", 17}, {"1", 17}},
  };
  long long t = r.Track();
  int row = t >= 0 && t <= 22 ? 0 : (t >= 23 && t <= 49 ? 1 : 2);
  long long kyori = NumericInt(r.Field(kk::Kyori));
  int col = kyori >= 0 && kyori <= 1600 ? 0 : (kyori >= 1601 && kyori <= 2200 ? 1 : 2);
  const Cell& cell = kCells[row][col];
  double x = StatsValue(*rec, hs::Field(cell.field));
  std::string label = cell.cls + DecText(FloorInt(x / 4000.0));
  struct Fold {
    double lo, hi;
    const char* to;
  };
  static constexpr Fold kFolds[] = {{0, 0, "10"},     {10, 10, "10"},   {20, 20, "10"},  {30, 30, "10"},
                                    {110, 130, "19"}, {210, 230, "29"}, {310, 330, "39"}};
  double v = NumericValue(label);
  for (const Fold& f : kFolds)
    if (v >= f.lo && v <= f.hi) return f.to;
  return label;
}

// Factor 24: the horse number; on tracks above 24 numbers above 14 count as 14.
std::string FactorRule24(const FactorRun& r) {
  long long t = r.Track();
  std::string_view umaban = r.Field(kk::Umaban);
  if (t >= 0 && t <= 24) return Str(umaban) + "1";
  if (NumericInt(umaban) > 14) return "14";
  return Str(umaban);
}

// Factor 25: the horse's symbol code, or its birth month when it has none.
std::string FactorRule25(const FactorRun& r) {
  std::string_view kigo = r.Field(kk::UmaKigoCD);
  if (kigo != "00") return Str(kigo);
  return Str(r.Field(kk::BirthMonth)) + "1";
}

// Factor 26: the previous run's time difference to the winner.
std::string FactorRule26(const FactorRun& r) {
  if (r.K() == 1) return "0099";
  std::size_t p = r.PrevRun();
  std::string_view t = r.Field(p, kk::TimeDiff);
  struct Row {
    const char* lo;
    const char* hi;
    const char* label;
  };
  // In order: the first row whose text range holds t decides.
  static constexpr Row kRows[] = {
      {"0000", "0000", "0099"}, {"    ", "    ", "0099"}, {"+999", "+999", "0099"}, {"-999", "-999", "0099"},
      {"9999", "9999", "0099"}, {"-000", "-000", "0001"}, {"-001", "-001", "0002"}, {"-002", "-002", "0003"},
      {"-003", "-004", "0004"}, {"-005", "-009", "0005"}, {"-010", "-998", "0006"},
  };
  for (const Row& row : kRows)
    if (TextIn(t, row.lo, row.hi)) return row.label;
  if (t == "+000") {
    if (r.Field(p, kk::NyusenJyuni) == "02") return "+" + Str(r.Field(p, kk::ChakusaCDEntry(1)));
    return "0007";
  }
  if (TextIn(t, "+001", "+050")) return "00" + NDigitText(NumericInt(t) + 7, 2);
  return "0099";
}

// Factor 27: meeting and day; off the flat "0310" and "0311" count as "0101".
std::string FactorRule27(const FactorRun& r) {
  std::string label = Str(r.Field(kk::Kaiji)) + Str(r.Field(kk::Nichiji));
  long long t = r.Track();
  if (!(t >= 0 && t <= 24) && (label == "0310" || label == "0311")) label = "0101";
  return label;
}

// Factor 28: the number of registered runners, held within its bands.
std::string FactorRule28(const FactorRun& r) {
  std::string_view t = r.Field(kk::TorokuTosu);
  if (TextIn(t, "00", "08")) return "08";
  if (TextIn(r.Field(kk::TrackCD), "00", "29")) return Str(t);
  if (TextIn(t, "09", "14")) return Str(t);
  return "14";
}

// Factor 29: weather, going and start-time band.
std::string FactorRule29(const FactorRun& r) {
  std::string_view tenko = r.Field(kk::TenkoCD);
  std::string w = TextIn(tenko, "1", "4") ? Str(tenko) : std::string("4");
  long long t = r.Track();
  std::string g = Str(r.Field(t >= 23 && t <= 49 ? kk::DirtBabaCD : kk::SibaBabaCD));
  struct Band {
    long long lo, hi;
    const char* label;
  };
  static constexpr Band kBands[] = {{0, 1130, "01"}, {1131, 1330, "02"}, {1331, 1530, "03"}};
  long long hhmm = NumericInt(r.Field(kk::HassoTime));
  std::string h = "04";
  for (const Band& b : kBands)
    if (hhmm >= b.lo && hhmm <= b.hi) {
      h = b.label;
      break;
    }
  return w + g + h;
}

// Factor 30: band of the horse's earnings per run; without earnings the run
// number stands in.
std::string FactorRule30(const FactorRun& r) {
  std::string_view ketto = r.Field(kk::KettoNum);
  if (ketto == "0000000000" || ketto == "          ") return "10";
  const std::string* rec = FindStats(r.Stats().kyosoba, ketto);
  if (!rec) return "10";
  long long t = r.Track();
  bool main = t >= 0 && t <= 49;
  double n = StatsValue(*rec, kb::Field(main ? 3 : 4));
  double m = StatsValue(*rec, kb::Field(main ? 5 : 6));
  auto band = RatioBand(m, n);
  std::string label = band ? NDigitText(*band, 2) : "00";
  if (label == "00") label = r.K() <= 19 ? DecText(static_cast<long long>(r.K())) : "19";
  double v = NumericValue(label);
  if (v < 6) label = "5";
  else if (v > 50) label = "50";
  return label;
}

}  // namespace m8::ex
