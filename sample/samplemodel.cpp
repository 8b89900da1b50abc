/*
 * Builds a sample folder's synthetic installed data from the sample week's JV-Data.
 * CollectSampleWeek scans the record files in sorted order and gathers horses, jockeys, trainers,
 * sires, dams with their foals, and KS records. WriteSampleModelFiles then writes the three
 * surface models from SampleCategories and the statistics tables keyed by those sets into
 * OPTION1N. Every number comes from Pick, a hash of a text key and a salt, so equal input gives
 * equal file contents.
 */
#include "sample/samplemodel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/numtext.h"
#include "extended/stats.h"
#include "jvlink/records.h"
#include "jvlink/standin.h"

namespace m8::ex {

namespace {

// ---- Deterministic numbers -----------------------------------------------

std::uint64_t Hash(std::string_view s, std::uint64_t salt) {
  // Distinct salts give distinct seeds because the multiplier is odd. Each byte is xored in and
  // multiplied, and the closing shifts and multiply spread high bits into the low bits that Pick's
  // modulo uses.
  std::uint64_t h = 1469598103934665603ull ^ (salt * 0x9E3779B97F4A7C15ull);
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return h;
}

// A whole number in [lo, hi] from a key and a salt.
long long Pick(std::string_view key, std::uint64_t salt, long long lo, long long hi) {
  // An empty or inverted range gives lo. For example, Pick(key, 1, 20, 4000) takes the hash modulo
  // 3981 and adds 20.
  if (hi <= lo) return lo;
  return lo + static_cast<long long>(Hash(key, salt) % static_cast<std::uint64_t>(hi - lo + 1));
}

// A number in [lo, hi] with four decimals.
double PickReal(std::string_view key, std::uint64_t salt, double lo, double hi) {
  // The range is cut into 1/10000 steps. For -0.5 to 0.5, steps is 10000, so Pick's 0, 5000 and
  // 10000 map to -0.5, 0.0 and 0.5.
  long long steps = static_cast<long long>(std::llround((hi - lo) * 10000.0));
  return lo + static_cast<double>(Pick(key, salt, 0, steps)) / 10000.0;
}

// A field counts only when IsDigits accepts it for n and it is not n zeros, so zero-filled fields
// add nothing to the week's sets.
bool IsKey(const std::string& s, std::size_t n) { return IsDigits(s, n) && s != std::string(n, '0'); }

// ---- Categories ----------------------------------------------------------

std::string Two(int v) { return ZeroPad(v, 2); }

const char* const kVenueLetters[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A"};
const char* const kGrades[] = {"A", "B", "C", "D", "E", "F", "G", "H", "L", " "};

// Keeps first-seen order and drops repeats; factors 10, 12 and 30 rely on this to fold labels
// together.
void Add(std::vector<std::string>& v, const std::string& s) {
  if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}

// Raw labels before padding. flat marks turf and dirt, so several factors differ for other
// surfaces; factors outside 1 to 30 give an empty list.
std::vector<std::string> RawCategories(Surface s, int factor) {
  std::vector<std::string> c;
  bool flat = s == Surface::Turf || s == Surface::Dirt;
  switch (factor) {
    case 1:
      for (int y = 2016; y <= 2030; ++y) Add(c, std::to_string(y));
      break;
    case 2:
      if (s == Surface::Turf) {
        for (auto v : kVenueLetters) {
          // For example, venue "1" with u = 1 gives "10110"; the inner loop adds forms like "1" +
          // "3" + "12" = "1312".
          for (int u = 1; u <= 18; ++u) Add(c, std::string(v) + Two(u) + "10");
          for (int w = 1; w <= 8; ++w) {
            for (auto t : {"11", "12", "17", "18"}) Add(c, std::string(v) + std::to_string(w) + t);
          }
        }
        for (int t = 13; t <= 20; ++t) {
          if (t != 17 && t != 18) Add(c, std::to_string(t));
        }
      } else if (s == Surface::Dirt) {
        for (auto v : kVenueLetters) {
          for (int w = 1; w <= 8; ++w) Add(c, std::string(v) + std::to_string(w));
        }
      } else {
        for (int t = 50; t <= 59; ++t) Add(c, std::to_string(t));
      }
      break;
    case 3:
      for (auto g : kGrades) {
        for (auto k : {"1", "2", "3", "A", "B"}) {
          for (auto l : {"1", "2", "D"}) Add(c, std::string(g) + k + l);
        }
      }
      for (auto j : {"000", "005", "010", "016", "701", "702", "703", "999"}) {
        for (auto l : {"1", "2", "D"}) Add(c, std::string(j) + "0" + l);
      }
      for (auto k : {"0", "1", "2", "3", "A", "B"}) {
        for (auto l : {"1", "2", "D"}) Add(c, std::string(k) + l);
      }
      break;
    case 4:
      for (int w = 48; w <= 63; ++w) {
        if (w != 55) Add(c, std::to_string(w));
      }
      break;
    case 5:
      Add(c, "00");
      for (int b = 1; b <= 66; ++b) Add(c, std::to_string(b));
      break;
    case 6:
      for (auto k : {"00", "A0", "A1", "A2", "A3", "A4", "B0", "B1", "B2", "C0", "C1", "C3", "D0", "E0", "F0",
                     "G0", "H0", "N0", "N1", "N2", "N3", "N4", "N5"}) {
        Add(c, k);
      }
      break;
    case 7:
      for (int b = 11; b <= 19; ++b) Add(c, std::to_string(b));
      break;
    case 8:
      for (int p = 1; p <= 5; ++p) {
        // The prefix is always one character, so each of the 5 × 25 pairs is distinct. Examples
        // are "10" and "124".
        for (int b = 0; b <= 24; ++b) Add(c, std::to_string(p) + std::to_string(b));
      }
      break;
    case 9:
      for (int n = 1; n <= 50; ++n) Add(c, ZeroPad(n, 3));
      break;
    case 10:
      for (int e = 96; e <= 114; e += 2) Add(c, ZeroPad(e, 3));
      // At e = 300 this writes "100", which the first run already added at e = 100, so Add drops
      // it and the factor holds 19 labels.
      for (int e = 296; e <= 314; e += 2) Add(c, e == 300 ? "100" : ZeroPad(e, 3));
      break;
    case 11:
      Add(c, "50");
      for (int b = 52; b <= 70; ++b) Add(c, std::to_string(b));
      break;
    case 12:
      for (auto sex : {"1", "2", "3"}) {
        // Non-flat surfaces start at 40. Sex "3" with m = 27 gives "327", which becomes "334", as
        // do "328" to "333"; Add keeps only the first "334", so m = 34 adds nothing.
        for (int m = flat ? 27 : 40; m <= 59; ++m) {
          std::string l = sex + Two(m);
          if (l >= "327" && l <= "333") l = "334";
          if (l == "240") l = "241";
          if (l == "340") l = "341";
          Add(c, l);
        }
      }
      break;
    case 13:
      Add(c, "00");
      for (int b = 1; b <= 89; ++b) Add(c, std::to_string(b));
      break;
    case 14:
      for (auto v : {"1", "2"}) {
        // Each prefix gets 1010 to 1390 in steps of 10 plus 1520 and 1780; "1" with e = 1 gives
        // "11010".
        for (int e = 1; e <= 39; ++e) Add(c, std::string(v) + std::to_string(1000 + 10 * e));
        Add(c, std::string(v) + "1520");
        Add(c, std::string(v) + "1780");
      }
      break;
    case 15:
      for (int b = 10; b <= 40; ++b) Add(c, std::to_string(b));
      break;
    case 16:
    case 17:
    case 19:
      for (int b = 10; b <= 19; ++b) Add(c, std::to_string(b));
      for (int b = 110; b <= (factor == 19 ? 110 : 120); ++b) Add(c, std::to_string(b));
      break;
    case 18:
      for (auto r : {"20", "23", "28", "33", "38", "43"}) {
        if (flat) {
          for (auto m : {"0", "1", "2", "3"}) Add(c, std::string("0") + r + m);
        } else {
          Add(c, std::string("0") + r + "0");
        }
      }
      break;
    case 20:
      Add(c, "0");
      for (int b = 25; b <= 46; ++b) Add(c, std::to_string(b));
      break;
    case 21:
      for (auto g : kGrades) Add(c, g);
      break;
    case 22:
      if (flat) {
        // Distances 1000 to 3600 in steps of 50 are 53 values, each with seven suffixes including
        // a blank, giving 371 labels.
        for (int d = 1000; d <= 3600; d += 50) {
          for (auto k : {" ", "0", "A", "B", "C", "D", "E"}) Add(c, std::to_string(d) + k);
        }
      } else {
        for (auto d : {"2800", "2900", "3500", "4000"}) Add(c, d);
      }
      break;
    case 23:
      Add(c, "10");
      for (int k = 1; k <= 3; ++k) {
        for (int b = 1; b <= 9; ++b) Add(c, std::to_string(k) + std::to_string(b));
      }
      break;
    case 24:
      for (int u = 1; u <= 18; ++u) Add(c, Two(u) + "1");
      for (int u = 1; u <= 14; ++u) Add(c, Two(u));
      break;
    case 25:
      for (int k = 1; k <= 26; ++k) Add(c, Two(k));
      for (int m = 1; m <= 12; ++m) Add(c, Two(m) + "1");
      break;
    case 26:
      Add(c, "0099");
      for (int e = 1; e <= 57; ++e) Add(c, ZeroPad(e, 4));
      for (auto m : {"H  ", "A  ", "K  ", "1/2", "3/4", "1  ", "D  ", "   "}) Add(c, std::string("+") + m);
      break;
    case 27:
      for (int k = 1; k <= 6; ++k) {
        for (int d = 1; d <= 12; ++d) Add(c, Two(k) + Two(d));
      }
      break;
    case 28:
      for (int n = 8; n <= 18; ++n) Add(c, Two(n));
      break;
    case 29:
      for (int w = 1; w <= 4; ++w) {
        for (int g = 0; g <= 4; ++g) {
          // Labels are w, g and a two-digit h, such as "1001", giving 4 × 5 × 4 = 80 labels.
          for (int h = 1; h <= 4; ++h) Add(c, std::to_string(w) + std::to_string(g) + Two(h));
        }
      }
      break;
    case 30:
      Add(c, "5");
      for (int b = 6; b <= 50; ++b) Add(c, Two(b));
      // Here 6 to 9 add unpadded "6" to "9", while 10 to 19 repeat the padded "10" to "19" above
      // and are dropped.
      for (int k = 6; k <= 19; ++k) Add(c, std::to_string(k));
      break;
    default:
      break;
  }
  return c;
}

// ---- Model files ---------------------------------------------------------

std::string Real(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

// Base speeds of factor 1 (closing, pace, run-through) by surface.
void BaseSpeeds(Surface s, double& a, double& p, double& r) {
  switch (s) {
    case Surface::Turf: a = 58.0; p = 57.0; r = 60.0; break;
    case Surface::Dirt: a = 55.0; p = 56.0; r = 57.5; break;
    default: a = p = r = 52.0; break;
  }
}

// Each text gets one CRLF line per category across factors 1 to kFactorCount in order. The total
// text gets one count line per factor, so line k of the category, count and weight texts refers to
// the same category.
bool WriteModel(const std::filesystem::path& folder, Surface s) {
  FactorWeightFiles f = FactorWeightFileNames(folder, s);
  std::string total, cats, counts, agari, pace, soha;
  double ba, bp, br;
  BaseSpeeds(s, ba, bp, br);
  std::string word(SurfaceWord(s));
  for (int i = 1; i <= kFactorCount; ++i) {
    std::vector<std::string> list = SampleCategories(s, i);
    total += std::to_string(list.size()) + "\r\n";
    for (const std::string& c : list) {
      // The key holds surface, factor and label, so the same label elsewhere draws other numbers.
      // Salts 1 to 4 keep the count and the three weights apart.
      std::string key = word + "/" + std::to_string(i) + "/" + c;
      cats += "\"" + c + "\"\r\n";
      counts += std::to_string(Pick(key, 1, 20, 4000)) + "\r\n";
      double wa, wp, wr;
      if (i == 1) {
        wa = ba + PickReal(key, 2, -0.5, 0.5);
        wp = bp + PickReal(key, 3, -0.5, 0.5);
        wr = br + PickReal(key, 4, -0.5, 0.5);
      } else {
        wa = PickReal(key, 2, -0.6, 0.6);
        wp = PickReal(key, 3, -0.6, 0.6);
        wr = PickReal(key, 4, -0.6, 0.6);
      }
      agari += Real(wa) + "\r\n";
      pace += Real(wp) + "\r\n";
      soha += Real(wr) + "\r\n";
    }
  }
  // && stops at the first failed write. Hurdle models compute agari and pace values but write no
  // files for them.
  bool ok = WriteFileAtomic(f.totalData, total) && WriteFileAtomic(f.itemCategory, cats) &&
            WriteFileAtomic(f.itemCategoryCount, counts) && WriteFileAtomic(f.sohaWeight, soha);
  if (s != Surface::Hurdle) {
    ok = ok && WriteFileAtomic(f.agariWeight, agari) && WriteFileAtomic(f.paceWeight, pace);
  }
  return ok;
}

// ---- Statistics tables ---------------------------------------------------

// A record of numeric text fields after its key.
template <typename FieldFn>
std::string StatsRecord(const std::string& key, std::size_t length, int fieldCount, FieldFn value,
                        Fld (*field)(int)) {
  // Bytes no field covers stay blank. The key takes the width of field 0 at offset 0, and the
  // values fill fields 1 to fieldCount.
  std::string rec(length, ' ');
  PutField(rec, 0, field(0).len, key);
  for (int n = 1; n <= fieldCount; ++n) {
    Fld f = field(n);
    long long v = value(n);
    // A value wider than its field becomes all nines, so 123456 in a five-byte field gives
    // "99999".
    std::string text = ZeroPad(v, static_cast<int>(f.len));
    if (text.size() > f.len) text = std::string(f.len, '9');
    PutField(rec, f.off, f.len, text);
  }
  // length includes the CRLF line end.
  rec[length - 2] = '\r';
  rec[length - 1] = '\n';
  return rec;
}

// A place-rate figure (10000 x rate, read in bands of 4000); now and then
// above 40000 so that the wider bands also occur.
long long PlaceFigure(const std::string& key, std::uint64_t salt) {
  // A separate salt decides the band, sending about one key in twenty to 40000 to 52000.
  if (Pick(key, salt + 100, 0, 19) == 0) return Pick(key, salt, 40000, 52000);
  return Pick(key, salt, 0, 39999);
}

std::string HansyokuRecord(const std::string& key) {
  // Runs and ratios are drawn once, so fields 7 and 8 equal runs times ratio, capped at 999999999.
  long long runsA = Pick(key, 5, 50, 5000), runsB = Pick(key, 6, 5, 800);
  long long ratioA = Pick(key, 7, 320, 39000), ratioB = Pick(key, 8, 320, 39000);
  return StatsRecord(key, kHansyokuStatsLength, 63, [&](int n) -> long long {
    switch (n) {
      case 5: return runsA;
      case 6: return runsB;
      case 7: return std::min(runsA * ratioA, 999999999LL);
      case 8: return std::min(runsB * ratioB, 999999999LL);
      case 9: return Pick(key, 9, 100000, 900000000);
      case 10: return Pick(key, 10, 0, 90000000);
      default:
        // This test covers fields 17 to 35. Of the rest, fields 1 to 4 reach 99999, because 5 to
        // 10 return above, and later fields reach 9999.
        if (n == 17 || (n >= 18 && n <= 35)) return PlaceFigure(key, 200 + n);
        return Pick(key, 300 + n, 0, n <= 10 ? 99999 : 9999);
    }
  }, hs::Field);
}

std::string KyosobaRecord(const std::string& key) {
  long long runsA = Pick(key, 3, 1, 30), runsB = Pick(key, 4, 0, 5);
  return StatsRecord(key, kKyosobaStatsLength, 34, [&](int n) -> long long {
    switch (n) {
      case 3: return runsA;
      case 4: return runsB;
      // Earnings per run from nothing to a high band.
      case 5: return Pick(key, 50, 0, 4) == 0 ? 0 : std::min(runsA * Pick(key, 5, 5, 90000), 999999999LL);
      // runsB is at most 5 and the factor at most 90000, so this stays at or below 450000 without
      // a cap.
      case 6: return runsB * Pick(key, 6, 5, 90000);
      case 15:
      case 16:
      case 20: return PlaceFigure(key, 400 + n);
      default: return Pick(key, 500 + n, 0, n <= 8 ? 9999 : 999);
    }
  }, kb::Field);
}

std::string JinbutsuRecord(const std::string& key) {
  return StatsRecord(key, kJinbutsuStatsLength, 18, [&](int n) -> long long {
    if (n >= 5 && n <= 7) return PlaceFigure(key, 600 + n);
    return Pick(key, 700 + n, 0, n == 15 || n == 16 ? 9999999 : 9999);
  }, jb::Field);
}

std::string Joined(const std::vector<std::string>& recs) {
  std::string all;
  for (const auto& r : recs) all += r;
  return all;
}

template <typename Make>
bool WriteTable(const std::filesystem::path& p, const std::set<std::string>& keys, Make make) {
  std::vector<std::string> recs;
  recs.reserve(keys.size());
  // One record per key in the set's sorted order; an empty set passes an empty text.
  for (const auto& k : keys) recs.push_back(make(k));
  return WriteFileAtomic(p, Joined(recs));
}

// Dam-to-foal links: per dam a few older foals, then this week's foals; the
// dams in key order, the links of one dam consecutive.
std::string HnskLinks(const std::map<std::string, std::set<std::string>>& damFoals) {
  std::string all;
  for (const auto& [dam, foals] : damFoals) {
    // Each dam gets 0 to 4 older links, each "1999" plus six digits drawn with salt 12 + k. These
    // are followed by one line per foal of the week.
    long long older = Pick(dam, 11, 0, 4);
    for (long long k = 0; k < older; ++k) {
      all += dam + "1999" + ZeroPad(Pick(dam, 12 + k, 0, 999999), 6) + "\r\n";
    }
    for (const auto& f : foals) all += dam + f + "\r\n";
  }
  return all;
}

}  // namespace

std::vector<std::string> SampleCategories(Surface s, int factor) {
  std::vector<std::string> out;
  // A factor whose label width is 0 gives no categories, so WriteModel writes a count of 0 for it.
  std::size_t w = FactorLabelWidth(factor);
  if (w == 0 || s == Surface::None) return out;
  for (const std::string& c : RawCategories(s, factor)) out.push_back(PadRight(c, w));
  return out;
}

SampleWeek CollectSampleWeek(const std::filesystem::path& dataFolder) {
  SampleWeek week;
  std::filesystem::path dir = dataFolder / "JVDATA" / "TOKURACETCVNRCVN";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return week;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    if (e.is_regular_file(ec)) files.push_back(e.path());
  }
  // Sorted names fix record order, so the KS record kept per jockey code does not depend on
  // directory listing order.
  std::sort(files.begin(), files.end());
  std::set<std::string> ksSeen;
  for (const auto& p : files) {
    std::string bytes;
    if (!ReadFileBytes(p, bytes)) continue;
    for (const std::string& rec : jv::SplitRecords(bytes)) {
      switch (jv::TypeOf(rec)) {
        case jv::RecordType::SE: {
          std::string horse(jv::Get(rec, jv::se::KettoNum));
          std::string jockey(jv::Get(rec, jv::se::KisyuCode));
          std::string trainer(jv::Get(rec, jv::se::ChokyosiCode));
          if (IsKey(horse, 10)) week.horses.insert(horse);
          if (IsKey(jockey, 5)) week.jockeys.insert(jockey);
          if (IsKey(trainer, 5)) week.trainers.insert(trainer);
          break;
        }
        case jv::RecordType::UM: {
          std::string horse(jv::Get(rec, jv::um::KettoNum));
          // Entry 0 of the group is taken as sire and entry 1 as dam; neither counts unless the
          // horse itself is a key.
          std::string sire(jv::Get(rec, jv::Nth(jv::um::Ketto3InfoHansyokuNum, jv::um::Ketto3InfoGroup, 0)));
          std::string dam(jv::Get(rec, jv::Nth(jv::um::Ketto3InfoHansyokuNum, jv::um::Ketto3InfoGroup, 1)));
          if (!IsKey(horse, 10)) break;
          week.horses.insert(horse);
          if (IsKey(sire, 10)) week.sires.insert(sire);
          if (IsKey(dam, 10)) week.damFoals[dam].insert(horse);
          break;
        }
        case jv::RecordType::KS: {
          // A stored KS record is kept only when its length is exactly kKsBaseLength and it is the
          // first for its code; insert().second is false for a repeat.
          std::string stored = jv::ToStored(jv::RecordType::KS, rec);
          std::string code(jv::Get(stored, jv::ks::KisyuCode));
          if (stored.size() == kKsBaseLength && ksSeen.insert(code).second) week.ksRecords.push_back(stored);
          break;
        }
        default:
          break;
      }
    }
  }
  return week;
}

bool WriteSampleModelFiles(const std::filesystem::path& dataFolder, const SampleWeek& week) {
  std::filesystem::path folder = dataFolder / "OPTION1N";
  std::error_code ec;
  // The error is not checked; only the write results decide the return value.
  std::filesystem::create_directories(folder, ec);
  bool ok = true;
  // Writing it as write && ok, never ok && write, keeps a failure from skipping the remaining
  // files.
  for (Surface s : {Surface::Turf, Surface::Dirt, Surface::Hurdle}) ok = WriteModel(folder, s) && ok;

  std::set<std::string> dams;
  // Mare and hahauma tables both use HansyokuRecord over the same dams, so their records match.
  for (const auto& [dam, foals] : week.damFoals) dams.insert(dam);
  ok = WriteTable(folder / kStallionFile, week.sires, HansyokuRecord) && ok;
  ok = WriteTable(folder / kMareFile, dams, HansyokuRecord) && ok;
  ok = WriteTable(folder / kHahaumaFile, dams, HansyokuRecord) && ok;
  ok = WriteTable(folder / kKishuStatsFile, week.jockeys, JinbutsuRecord) && ok;
  ok = WriteTable(folder / kChokyoStatsFile, week.trainers, JinbutsuRecord) && ok;
  ok = WriteFileAtomic(folder / kHnskLinkFile, HnskLinks(week.damFoals)) && ok;
  // Without KS records this file is left untouched.
  if (!week.ksRecords.empty()) ok = WriteFileAtomic(folder / kKsBaseFile, Joined(week.ksRecords)) && ok;
  // The racehorse table last: its presence and date tell that the model is
  // installed.
  ok = WriteTable(folder / kKyosobaFile, week.horses, KyosobaRecord) && ok;
  if (ok) SetFileModified(folder / kKyosobaFile, NowLocal());
  return ok;
}

bool WriteSampleModel(const std::filesystem::path& dataFolder) {
  // An empty week still writes the model files and empty tables.
  return WriteSampleModelFiles(dataFolder, CollectSampleWeek(dataFolder));
}

}  // namespace m8::ex
