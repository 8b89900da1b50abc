/*
 * Generates a reproducible sample racing week and writes it as fixed-width Shift-JIS record files.
 * WriteSampleWeek clamps the scale and runs a Generator. The Generator first builds pools of
 * trainers, jockeys, owners, breeders and sires (MakePools), then the week's races (MakeWeek).
 * Each runner of the week is a new horse whose past runs are placed into past races that
 * MakeHistory joins or creates through JoinPastRace and NewPastRace. Almost every value is drawn
 * from the one seeded member Rng in call order, so adding, removing or reordering a draw changes
 * everything generated after it. Run then renders the model with template-based record builders
 * and writes the weekly, odds, real-time odds and real-time results folders, clearing old files
 * first.
 */
#include "sample/sampleweek.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/sjis.h"
#include "jvlink/jvlink.h"
#include "jvlink/records.h"

namespace m8::jv {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Deterministic random numbers (own generator: the standard distributions
// differ between libraries, the sample must not).
class Rng {
 public:
  // The seed is multiplied and offset before use, so neighbouring seeds such as 1 and 2 start from
  // unrelated states; the same seed always yields the same sequence on every platform.
  explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  // The state is only a counter advanced by a fixed step; all the randomness comes from the
  // xor-shift and multiply mixing of the new counter value below.
  std::uint64_t Next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // lo..hi inclusive.
  int Int(int lo, int hi) {
    // An empty or reversed range collapses to lo instead of dividing by zero in the modulo below.
    if (hi <= lo) return lo;
    // The range size is hi - lo + 1. For example, Int(3, 6) takes Next() % 4 and adds 3, giving 3,
    // 4, 5 or 6.
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // Keeps the top 53 bits and scales them by 2^-53, giving a double in [0, 1) whose every value is
  // exactly representable.
  double Real() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // A p of 0 or less is never true and a p of 1 or more is always true, because Real() lies in [0,
  // 1).
  bool Chance(double p) { return Real() < p; }
  double Normal() {
    // Sum of uniforms: plenty for sample data and exactly reproducible.
    double s = 0;
    // Six uniforms sum to a mean of 3 with variance 6/12 = 0.5.
    for (int i = 0; i < 6; ++i) s += Real();
    // Subtracting 3 and scaling by sqrt(2) gives mean 0 and variance 1. Results are bounded to
    // about ±4.24, so no extreme outliers occur.
    return (s - 3.0) * std::sqrt(2.0);
  }
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    // The vector must not be empty; each element is equally likely.
    return v[static_cast<std::size_t>(Int(0, static_cast<int>(v.size()) - 1))];
  }
  // Index by weights.
  int Weighted(const std::vector<double>& w) {
    // The weights need not sum to 1; only their ratios matter.
    double total = 0;
    for (double x : w) total += x;
    // r is uniform in [0, total). The loop subtracts each weight until r falls inside one. With
    // weights {70, 18, 8, 4} and r = 80, index 0 is skipped (r becomes 10) and index 1 is
    // returned. A zero weight can never be chosen, so a leading 0 excludes index 0.
    double r = Real() * total;
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (r < w[i]) return static_cast<int>(i);
      r -= w[i];
    }
    // Reached only when floating-point rounding leaves r at or just above the last bucket; the
    // last index is returned.
    return static_cast<int>(w.size()) - 1;
  }

 private:
  std::uint64_t s_;
};

// ---------------------------------------------------------------------------
// Dates.
struct Date {
  // Plain civil date with no validation; callers keep the day at 28 or below where they draw it at
  // random.
  int y = 0, m = 0, d = 0;
};

// Inverse of DaysFromCivil. The offset rebases the count so eras of 400 years (146097 days) begin
// on a March 1. Each year is then counted from March, which puts the leap day at the end of the
// year.
Date FromDays(long long z) {
  z += 719468;
  // Floors the division for negative counts, so days before the epoch fall into the previous era.
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  // Year of era in 0..399, corrected for the 4-, 100- and 400-year leap rules.
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = yoe + era * 400;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month index counted from March (0 = March, 11 = February), using the 153-day period of five
  // months.
  long long mp = (5 * doy + 2) / 153;
  long long d = doy - (153 * mp + 2) / 5 + 1;
  long long m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the next calendar year in the March-based count, so the year is
  // increased by one for them.
  return Date{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}
// All day arithmetic in this file (weekdays, offsets, slot keys) depends on FromDays and ToDays
// being exact inverses.
long long ToDays(const Date& d) { return DaysFromCivil(d.y, d.m, d.d); }
// 0 = Sunday.
int Weekday(long long days) { return static_cast<int>(((days % 7) + 11) % 7); }

// Order-sensitive byte hash (xor, then multiply per byte). OddsRecords seeds private Rngs with it,
// so the noise of a race depends only on its id and the seed, not on how many draws happened
// before.
std::uint64_t Fnv(std::string_view s) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Negative values are written as zeros, and values too wide become all nines. For example,
// Digits(7, 3) gives "007" and Digits(123, 2) gives "99".
std::string Digits(long long v, std::size_t width) {
  if (v < 0) v = 0;
  std::string s = std::to_string(v);
  if (s.size() > width) return std::string(width, '9');
  return std::string(width - s.size(), '0') + s;
}
// Always 8 characters for years 0..9999, as the race ids and make dates expect; Md gives 4.
std::string Ymd(const Date& d) { return Digits(d.y, 4) + Digits(d.m, 2) + Digits(d.d, 2); }
std::string Md(const Date& d) { return Digits(d.m, 2) + Digits(d.d, 2); }

// ---------------------------------------------------------------------------
// Record building: a template per type with zeros in numeric fields and
// blanks in text fields, then fields set by name constant.
bool IsTextField(std::string_view name) {
  // Leaf names of the fields that are blank-filled in the templates; every other field is numeric
  // and starts as zeros.
  static const std::set<std::string_view> kText = {
      "Hondai",        "Fukudai",          "Kakko",          "HondaiEng",     "FukudaiEng",
      "KakkoEng",      "Ryakusyo10",       "Ryakusyo6",      "Ryakusyo3",     "JyokenName",
      "Bamei",         "BameiKana",        "BameiEng",       "ChokyosiRyakusyo", "BanusiName",
      "Fukusyoku",     "KisyuRyakusyo",    "KisyuRyakusyoBefore", "BreederName", "SanchiName",
      "Syotai",        "KisyuName",        "KisyuNameKana",  "KisyuNameEng",  "GradeCD",
      "GradeCDBefore", "ZogenFugo",        "Blinker",        "Jyuni"};
  // Reserved fields are blank wherever they sit, including inside groups.
  if (name.substr(0, 8) == "Reserved" || name.find(".Reserved") != std::string_view::npos)
    return true;
  // Strips the group prefix and any array index, so a name like "X.Bamei[2]" is looked up as
  // "Bamei".
  std::size_t dot = name.rfind('.');
  std::string_view leaf = dot == std::string_view::npos ? name : name.substr(dot + 1);
  std::size_t br = leaf.find('[');
  if (br != std::string_view::npos) leaf = leaf.substr(0, br);
  return kText.count(leaf) > 0;
}

// Builds one record of exactly the layout's total length. The tag goes into RecordSpec, CRLF into
// RecordDelimiter, and blanks or zeros go everywhere else. received selects the alternate layout,
// which is used here only for KS.
std::string MakeTemplate(RecordType t, bool received) {
  auto layout = received ? ReceivedLayout(t) : Layout(t);
  std::string rec;
  for (const FieldDef& f : layout) {
    std::string_view name = f.name;
    // Later field offsets stay correct only if the tag written here is as long as the RecordSpec
    // field.
    if (name == "RecordSpec") rec += TagOf(t);
    else if (name == "RecordDelimiter") rec += "\r\n";
    else rec.append(f.len, IsTextField(name) ? ' ' : '0');
  }
  return rec;
}

const std::string& Template(RecordType t) {
  // Built once on first use; static local initialisation is thread-safe by the language rules.
  // Lookup is by the enum's integer value, so the first ten enum values must be the types built in
  // the loop.
  static const std::vector<std::string> kTemplates = [] {
    std::vector<std::string> v;
    for (int i = 0; i < 10; ++i) v.push_back(MakeTemplate(static_cast<RecordType>(i), false));
    v.push_back(MakeTemplate(RecordType::KS, true));
    return v;
  }();
  return kTemplates[static_cast<std::size_t>(t)];
}
// KsRecord uses this separate copy of the received KS layout, and it does not depend on where KS
// sits in the enum.
const std::string& KsReceivedTemplate() {
  static const std::string t = MakeTemplate(RecordType::KS, true);
  return t;
}

// Text left-aligned, padded with blanks, cut without splitting a character.
void Put(std::string& rec, Fld f, std::string_view v) {
  // Fits: copies the bytes and blank-pads the rest of the field. For example, "AB" into a 4-byte
  // field becomes "AB  ".
  if (v.size() <= f.len) {
    char* p = rec.data() + f.off;
    std::copy(v.begin(), v.end(), p);
    std::fill(p + v.size(), p + f.len, ' ');
    return;
  }
  // Too long: SjisCutBytes shortens the text to the field's byte length without splitting a
  // two-byte character.
  std::string s = SjisCutBytes(v, f.len);
  rec.replace(f.off, f.len, s);
}
// A number right-aligned with leading zeros (all nines when it does not fit).
void PutNum(std::string& rec, Fld f, long long v) {
  // Writes digits from the right end of the field.
  char* p = rec.data() + f.off;
  // Negative values are written as zeros.
  if (v < 0) v = 0;
  for (std::size_t i = f.len; i-- > 0;) {
    p[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  // Any value left after the field is full means the number did not fit. For example, 1234 in 3
  // digits leaves 1, and the field becomes "999".
  if (v > 0) std::fill(p, p + f.len, '9');
}
// Horse numbers of a combination, two digits each.
void PutKumi(std::string& rec, Fld f, std::initializer_list<int> horses) {
  // Writes two digits per horse from the field start, so {3, 12} becomes "0312"; the caller passes
  // a field sized for that many horses.
  char* p = rec.data() + f.off;
  for (int h : horses) {
    *p++ = static_cast<char>('0' + h / 10);
    *p++ = static_cast<char>('0' + h % 10);
  }
}

// ---------------------------------------------------------------------------
// Names (UTF-8 here, Shift-JIS bytes in the records).
struct Kana {
  // UTF-8 text; Sj converts it to Shift-JIS when a name is built.
  const char* kana;
  const char* roman;
};
// Syllables for random horse names; each has a romanised form so the English name is built in step
// with the kana.
const std::vector<Kana> kSyllables = {
    {"ア", "A"},   {"イ", "I"},   {"ウ", "U"},   {"エ", "E"},   {"オ", "O"},   {"カ", "KA"},
    {"キ", "KI"},  {"ク", "KU"},  {"ケ", "KE"},  {"コ", "KO"},  {"サ", "SA"},  {"シ", "SHI"},
    {"ス", "SU"},  {"セ", "SE"},  {"ソ", "SO"},  {"タ", "TA"},  {"チ", "CHI"}, {"テ", "TE"},
    {"ト", "TO"},  {"ナ", "NA"},  {"ニ", "NI"},  {"ノ", "NO"},  {"ハ", "HA"},  {"ヒ", "HI"},
    {"フ", "FU"},  {"ホ", "HO"},  {"マ", "MA"},  {"ミ", "MI"},  {"ム", "MU"},  {"メ", "ME"},
    {"モ", "MO"},  {"ヤ", "YA"},  {"ユ", "YU"},  {"ヨ", "YO"},  {"ラ", "RA"},  {"リ", "RI"},
    {"ル", "RU"},  {"レ", "RE"},  {"ロ", "RO"},  {"ワ", "WA"},  {"ガ", "GA"},  {"ギ", "GI"},
    {"ド", "DO"},  {"ダ", "DA"},  {"ベ", "BE"},  {"ボ", "BO"},  {"ゼ", "ZE"},  {"ジ", "JI"},
    {"ヴィ", "VI"}, {"ティ", "TI"}};
// Word pairs drawn from kPrefixWords and kSuffixWords make the two-word names in HorseName.
const std::vector<Kana> kPrefixWords = {
    {"ゴールド", "Gold"},   {"シルバー", "Silver"}, {"ブライト", "Bright"}, {"スター", "Star"},
    {"ミラクル", "Miracle"}, {"ロイヤル", "Royal"},  {"グランド", "Grand"},  {"ブルー", "Blue"},
    {"レッド", "Red"},      {"ホワイト", "White"},  {"ラッキー", "Lucky"},  {"ワイルド", "Wild"},
    {"ノーブル", "Noble"},  {"スウィート", "Sweet"}, {"クリア", "Clear"},  {"ソニック", "Sonic"},
    {"アーク", "Arc"},      {"セレス", "Ceres"},    {"ルナ", "Luna"},      {"ソル", "Sol"}};
const std::vector<Kana> kSuffixWords = {
    {"ウイング", "Wing"},  {"ハート", "Heart"},  {"ソング", "Song"},   {"ダンサー", "Dancer"},
    {"ブレイブ", "Brave"}, {"ストーム", "Storm"}, {"フラワー", "Flower"}, {"ライト", "Light"},
    {"ムーン", "Moon"},    {"スカイ", "Sky"},    {"リバー", "River"},  {"ロード", "Road"},
    {"キング", "King"},    {"クイーン", "Queen"}, {"ドリーム", "Dream"}, {"ブリーズ", "Breeze"},
    {"ファイア", "Fire"},  {"ジュエル", "Jewel"}, {"メロディ", "Melody"}, {"アロー", "Arrow"}};

// One name part in three scripts; MakePerson joins a surname and a given name with a full-width
// space.
struct PersonPart {
  const char* kanji;
  const char* kana;
  const char* roman;
};
// 40 surnames; with the 24 given names this allows 960 distinct full names, the limit MakePools
// checks.
const std::vector<PersonPart> kSurnames = {
    {"佐藤", "サトウ", "Sato"},       {"鈴木", "スズキ", "Suzuki"},    {"高橋", "タカハシ", "Takahashi"},
    {"田中", "タナカ", "Tanaka"},     {"伊藤", "イトウ", "Ito"},       {"渡辺", "ワタナベ", "Watanabe"},
    {"山本", "ヤマモト", "Yamamoto"}, {"中村", "ナカムラ", "Nakamura"}, {"小林", "コバヤシ", "Kobayashi"},
    {"加藤", "カトウ", "Kato"},       {"吉田", "ヨシダ", "Yoshida"},   {"山田", "ヤマダ", "Yamada"},
    {"山口", "ヤマグチ", "Yamaguchi"}, {"松本", "マツモト", "Matsumoto"}, {"井上", "イノウエ", "Inoue"},
    {"木村", "キムラ", "Kimura"},     {"林", "ハヤシ", "Hayashi"},     {"清水", "シミズ", "Shimizu"},
    {"山崎", "ヤマザキ", "Yamazaki"}, {"森", "モリ", "Mori"},          {"池田", "イケダ", "Ikeda"},
    {"橋本", "ハシモト", "Hashimoto"}, {"阿部", "アベ", "Abe"},        {"石川", "イシカワ", "Ishikawa"},
    {"山下", "ヤマシタ", "Yamashita"}, {"中島", "ナカジマ", "Nakajima"}, {"石井", "イシイ", "Ishii"},
    {"小川", "オガワ", "Ogawa"},      {"前田", "マエダ", "Maeda"},     {"岡田", "オカダ", "Okada"},
    {"藤田", "フジタ", "Fujita"},     {"後藤", "ゴトウ", "Goto"},      {"近藤", "コンドウ", "Kondo"},
    {"村上", "ムラカミ", "Murakami"}, {"遠藤", "エンドウ", "Endo"},    {"青木", "アオキ", "Aoki"},
    {"坂本", "サカモト", "Sakamoto"}, {"西村", "ニシムラ", "Nishimura"}, {"福田", "フクダ", "Fukuda"},
    {"太田", "オオタ", "Ota"}};
const std::vector<PersonPart> kGivenNames = {
    {"翔太", "ショウタ", "Shota"},   {"大輔", "ダイスケ", "Daisuke"}, {"健一", "ケンイチ", "Kenichi"},
    {"拓也", "タクヤ", "Takuya"},    {"直樹", "ナオキ", "Naoki"},     {"亮", "リョウ", "Ryo"},
    {"誠", "マコト", "Makoto"},      {"悠人", "ユウト", "Yuto"},      {"陸", "リク", "Riku"},
    {"蓮", "レン", "Ren"},           {"颯太", "ソウタ", "Sota"},      {"和也", "カズヤ", "Kazuya"},
    {"隼人", "ハヤト", "Hayato"},    {"雄一", "ユウイチ", "Yuichi"},  {"光", "ヒカル", "Hikaru"},
    {"優", "ユウ", "Yu"},            {"達也", "タツヤ", "Tatsuya"},   {"慎吾", "シンゴ", "Shingo"},
    {"剛", "ツヨシ", "Tsuyoshi"},    {"修", "オサム", "Osamu"},       {"浩二", "コウジ", "Koji"},
    {"智", "サトシ", "Satoshi"},     {"亮太", "リョウタ", "Ryota"},   {"圭介", "ケイスケ", "Keisuke"}};
// Words for special race names, combined with suffixes in NewPastRace and MakeWeekRace.
const std::vector<const char*> kRaceWords = {
    "師走", "寒椿", "冬桜", "白梅", "初雪", "北風", "霜月", "銀嶺", "星空", "蒼穹",
    "黎明", "朝凪", "若駒", "葉牡丹", "千両", "万両", "南天", "水仙", "柊", "雪華",
    "木枯", "紅梅", "寒月", "雪嶺", "冬至", "飛鳥", "鳳雛", "舞鶴", "浜風", "清流"};
// Birthplaces written to the UM record's SanchiName field.
const std::vector<const char*> kTowns = {"日高町", "新ひだか町", "浦河町", "安平町", "新冠町",
                                         "千歳市", "むかわ町",   "平取町", "様似町", "えりも町"};
const std::vector<const char*> kCompanySuffix = {"ホールディングス", "レーシング", "ファーム",
                                                 "商事", "興業"};

// ---------------------------------------------------------------------------
// Racecourses.
struct Course {
  // Course code written into race ids; it is not the index into Courses().
  int code;
  const char* name;
  // Track codes are strings written to TrackCD as they stand.
  const char* turfTrack;       // usual turf track code
  const char* turfOuterTrack;  // outer course (same when none)
  const char* dirtTrack;
  // An empty hurdle string goes with an empty hurdle list. JoinPastRace and MakeWeekRace both
  // check the list before choosing a hurdle race.
  const char* hurdleTrack;     // "" when the course has no hurdle races
  // Distances per track. An empty turfOuter list adds no outer-course options, so only turf
  // distances are offered.
  std::vector<int> turf, turfOuter, dirt, hurdle;
};

// Order matters: MakeWeek uses indexes 0..perDay-1, so the first entries are the week's courses.
// Slot keys and Race::course store this index, not the code.
const std::vector<Course>& Courses() {
  static const std::vector<Course> kCourses = {
      {6, "中山", "17", "18", "24", "51", {1800, 2000, 2500, 3600}, {1200, 1600, 2200}, {1200, 1800, 2400}, {2880, 3200, 3350}},
      {9, "阪神", "17", "18", "24", "54", {1200, 1400, 2000, 2200, 3000}, {1600, 1800, 2400}, {1200, 1400, 1800, 2000}, {2970, 3140}},
      {7, "中京", "11", "11", "23", "53", {1200, 1400, 1600, 2000, 2200}, {}, {1200, 1400, 1800, 1900}, {3000, 3300}},
      {5, "東京", "11", "11", "23", "53", {1400, 1600, 1800, 2000, 2300, 2400, 3400}, {}, {1300, 1400, 1600, 2100}, {3000, 3110}},
      {8, "京都", "17", "18", "24", "54", {1200, 1400, 2000, 3000}, {1600, 1800, 2200, 2400, 3200}, {1200, 1400, 1800, 1900}, {2910, 3170}},
      {10, "小倉", "17", "17", "24", "54", {1200, 1800, 2000, 2600}, {}, {1000, 1700, 2400}, {2860, 3390}},
      {3, "福島", "17", "17", "24", "54", {1200, 1800, 2000, 2600}, {}, {1150, 1700, 2400}, {2750, 3380}},
      {4, "新潟", "11", "12", "23", "53", {1200, 1400, 2000}, {1600, 1800, 2200}, {1200, 1800, 2500}, {2850, 3250}},
      {1, "札幌", "17", "17", "24", "", {1200, 1500, 1800, 2000, 2600}, {}, {1000, 1700, 2400}, {}},
      {2, "函館", "17", "17", "24", "", {1000, 1200, 1800, 2000, 2600}, {}, {1000, 1700, 2400}, {}},
  };
  return kCourses;
}

// Stored as plain ints in Horse::surface and Race::surface.
enum Surface { kTurf = 0, kDirt = 1, kHurdle = 2 };

// Race conditions: the race type (SyubetuCD) and the class (JyokenCD).
// Class levels: 0 maiden, 1..3 wins classes, 4 open.
const char* ClassCode(int level, bool debut) {
  // A debut race always gets the debut code, whatever the level.
  if (debut) return "701";
  switch (level) {
    case 0: return "703";
    case 1: return "005";
    case 2: return "010";
    case 3: return "016";
    // Level 4 and above is open class; a 999 code makes NewPastRace price the race as open.
    default: return "999";
  }
}

// ---------------------------------------------------------------------------
// The generated world.
struct Person {
  std::string code;
  std::string name, kana, roman, shortName;  // Shift-JIS except roman
  // 1 or 2, drawn at random and copied to TozaiCD fields.
  int tozai = 1;
  Date birth;
  // Nonzero (1..3) only for jockeys born in 2004 or later; it is written to MinaraiCD fields.
  int minarai = 0;
  // Index into trainers_; KsRecord reads it, so it is -1 only for trainers.
  int trainer = -1;  // jockeys: stable
};

struct Ancestor {
  // Two-digit sex prefix plus an 8-digit serial, from MakeAncestor.
  std::string num;   // HansyokuNum
  std::string name;  // Shift-JIS
};

struct Sire {
  // Seven ancestors: the sire itself, its parents and its four grandparents. UmRecord takes its
  // pedigree slots from these fields.
  Ancestor self, sire, dam, sireSire, sireDam, damSire, damDam;
};

struct Dam {
  Ancestor self, sire, dam, sireSire, sireDam, damSire, damDam;
};

// Indexes rather than pointers, because races_ keeps growing while histories are made and would
// invalidate pointers into it.
struct RunRef {
  int race;
  int slot;  // index in the race's runners
};

struct Horse {
  std::string ketto;
  std::string name, kana, roman;
  Date birth;
  // Age in the year of the week's first day, set by MakeHorse before the birth date is drawn.
  int age = 0;  // this year
  int sex = 1;
  int keiro = 1;
  std::string kigo = "00";
  int trainer = 0, owner = 0, breeder = 0, sire = 0, dam = 0;
  int town = 0;
  // kHurdle marks a hurdler; its flat runs use turf, and its last runs switch to hurdles.
  int surface = kTurf;
  int prefDist = 1600;
  // Standard normal draw; a higher value means better past places and a higher strength in the
  // week's race.
  double ability = 0;
  // Carried forward through past runs, each of which changes it by up to 8.
  int weight = 470;
  // 1..4. It shifts corner positions by (style - 2) * 2 and is reported as KyakusituKubun.
  int style = 2;
  int mainJockey = 0;
  std::vector<RunRef> runs;  // past runs, oldest first
  // Summed from the prize table of each past place, including the zeros for sixth place and below.
  long long prize = 0;       // 100 yen
};

struct Runner {
  int horse = -1;  // -1: a runner that is not one of ours
  // Horse number, 1..field; WakuOf derives the bracket from it.
  int umaban = 0;
  // Finishing place; 0 means not placed (a scratched runner of the week).
  int pos = 0;
  int jockey = 0;
  int futan = 550;
  int weight = 0;   // 0: not weighed
  int zogen = 0;
  bool debut = false;
  int ninki = 0;
  // Win odds times ten, clamped to 11..9999, so 4.0 is stored as 40.
  int odds = 0;  // x10
  // Tenths of a second, taken from the race's times table by place.
  int time = 0;  // tenths
  int l3 = 0;
  // Tenths behind the winner. For the winner it is minus the margin over the second.
  int timeDiff = 0;
  bool blinker = false;
  // Places at the four corners; 0 for the first two corners of races up to 1400 m.
  int corners[4] = {0, 0, 0, 0};
  // Nonzero marks the scratched runner, whose SE record then carries only IJyoCD.
  int ijyo = 0;
};

struct Race {
  // Date, course code, kaiji, nichiji and race number as 8+2+2+2+2 digits. Sorting ids therefore
  // orders by date first.
  std::string id;  // RaceId
  Date date;
  int course = 0;  // index into Courses()
  int num = 1;
  int kaiji = 1, nichiji = 1;
  int surface = kTurf;
  int dist = 1600;
  std::string track;
  std::string syubetu;
  std::string jyoken;  // class code
  int level = 0;
  bool debut = false;
  std::string grade = " ";
  std::string name;  // Shift-JIS, "" for a plain race
  int field = 12;
  int tenko = 1, siba = 1, dirt = 1;
  int hasso = 1000;  // hhmm
  bool thisWeek = false;
  // Non-decreasing from the winner down; runners look up their time by place.
  std::vector<int> times;  // finishing time per position (1-based; [0] unused)
  std::vector<int> l3s;    // closing time per position
  // Closing time of the winner in tenths, used for the lap split in RaRecord.
  int raceL3 = 350;
  // Places, horse numbers and popularities already taken in a past race; each has field + 1
  // entries with [0] unused.
  std::vector<bool> posUsed, umaUsed, ninkiUsed;
  std::vector<Runner> runners;
  // Seven entries, places 1..7, so a place index of min(pos, 7) - 1 is always valid.
  std::vector<long long> prize;  // by place, 100 yen
  // This week only.
  std::vector<double> strength;  // by umaban (1-based)
  // Starts with a 0 placeholder so that order[p] is the horse number placed p.
  std::vector<int> order;        // finishing order: umaban per position (1-based)
  int scratched = 0;             // umaban of the scratched runner
  bool cancelled = false;
};

// Up to 8 runners each get their own bracket. Otherwise the last field % 8 brackets hold one more
// runner. For a field of 10, brackets 1..6 hold horses 1..6, bracket 7 holds 7 and 8, and bracket
// 8 holds 9 and 10.
int WakuOf(int umaban, int field) {
  if (field <= 8) return umaban;
  // Brackets 1..8; the last brackets take the extra runners.
  int base = field / 8, extra = field % 8;
  int u = 0;
  for (int w = 1; w <= 8; ++w) {
    u += base + (w > 8 - extra ? 1 : 0);
    if (umaban <= u) return w;
  }
  // Reached only for a horse number above the field.
  return 8;
}

// Run is meant to be called once per object: the pools, horses, races and Rng state all accumulate
// in the members and are never reset.
class Generator {
 public:
  // All world generation draws from rng_ in call order, so the whole sample follows from opt.seed.
  Generator(const SampleOptions& opt) : opt_(opt), rng_(opt.seed) {}
  bool Run(const fs::path& dataFolder, SampleWeekInfo* info);

 private:
  // Names.
  void HorseName(std::string& sj, std::string& kana, std::string& roman);
  Person MakePerson(bool jockey);
  Ancestor MakeAncestor(bool male, int& serial);
  // World.
  void MakePools();
  void MakeWeek();
  void MakeWeekRace(Race& r, int dayIndex, int courseSlot, int num);
  int MakeHorse(const Race& r);
  void MakeHistory(int h, int level, int hurdleWins);
  bool JoinPastRace(int h, const Date& date, int surface, int level, bool debut, bool win,
                    bool hurdle);
  int NewPastRace(const Date& date, int course, int num, int surface, int level, bool debut,
                  int age, int prefDist, bool hurdle);
  void FillTimes(Race& r);
  void DecideOutcome(Race& r);
  // Records.
  std::string RaRecord(const Race& r, char kind, const Date& make) const;
  std::string SeRecord(const Race& r, const Runner& x, char kind, const Date& make) const;
  std::string UmRecord(const Horse& h, char kind) const;
  std::string KsRecord(int jockey) const;
  std::string HrRecord(const Race& r, const Date& make) const;
  void OddsRecords(const Race& r, bool final, std::vector<std::string>& out) const;
  std::string YsRecord(const Date& d) const;

  std::string Sid(const std::string& s) const { return Sj(s); }

  SampleOptions opt_;
  Rng rng_;
  std::vector<Person> jockeys_, trainers_;
  std::vector<std::string> owners_, breeders_, breederCodes_, ownerCodes_;
  std::vector<Sire> sires_;
  std::vector<Dam> dams_;
  std::vector<Horse> horses_;
  // Holds both the past races and the week's races; weekRaces_ lists the week's entries by day,
  // course and race number.
  std::vector<Race> races_;
  std::vector<int> weekRaces_;
  std::vector<Date> days_;
  std::vector<std::vector<int>> dayCourses_;  // per day: course indexes
  // Key ((day count * 16 + course index) * 16 + race number) gives one past race per day, course
  // and number. It relies on fewer than 16 courses and race numbers.
  std::unordered_map<long long, int> raceBySlot_;  // date, course, num -> race
  // Shift-JIS names already given to horses and ancestors; HorseName keeps every generated name
  // unique.
  std::unordered_set<std::string> usedNames_;
  // Thirty jockey indexes per course slot of the week, reshuffled in place before each race.
  std::vector<std::vector<int>> courseJockeys_;  // per course slot of the week
  int ancestorSerial_ = 0;
  int kettoSerial_ = 0;
  // Race indexes chosen by MakeWeek; -1 until then.
  int cancelled_ = -1, scratchedRace_ = -1;
};

// ---------------------------------------------------------------------------
void Generator::HorseName(std::string& sj, std::string& kana, std::string& roman) {
  // Draws until a name is both at most 18 bytes in Shift-JIS and not used before, so later horses
  // may need more attempts.
  for (int attempt = 0;; ++attempt) {
    std::string k, r;
    // 40% of names are two words, with a space between them in the English form.
    if (rng_.Chance(0.4)) {
      const Kana& a = rng_.Pick(kPrefixWords);
      const Kana& b = rng_.Pick(kSuffixWords);
      k = std::string(a.kana) + b.kana;
      r = std::string(a.roman) + " " + b.roman;
    } else {
      int n = rng_.Int(3, 6);
      for (int i = 0; i < n; ++i) {
        const Kana& s = rng_.Pick(kSyllables);
        k += s.kana;
        r += s.roman;
        // A long-vowel mark may follow inner syllables only, never the first or last.
        if (i > 0 && i < n - 1 && rng_.Chance(0.12)) {
          k += "ー";
        }
      }
      if (rng_.Chance(0.15)) {
        k += "ン";
        r += "N";
      }
      // Lowercases all but the first letter of the joined syllables, so "KA", "RI", "NA" becomes
      // "Karina". Two-word names skip this and keep their capitals.
      for (std::size_t i = 1; i < r.size(); ++i) r[i] = static_cast<char>(std::tolower(r[i]));
    }
    std::string bytes = Sj(k);
    // The limit is on bytes; full-width katakana take two bytes each, so 18 bytes is nine
    // characters.
    if (bytes.size() > 18 || usedNames_.count(bytes)) continue;
    usedNames_.insert(bytes);
    sj = bytes;
    // The name is already katakana, so the same bytes serve as the reading.
    kana = bytes;
    roman = r;
    return;
  }
}

Person Generator::MakePerson(bool jockey) {
  const PersonPart& s = rng_.Pick(kSurnames);
  const PersonPart& g = rng_.Pick(kGivenNames);
  Person p;
  // Joined by a full-width space; the English form puts the given name first.
  p.name = Sj(std::string(s.kanji) + "　" + g.kanji);
  p.kana = Sj(std::string(s.kana) + "　" + g.kana);
  p.roman = std::string(g.roman) + " " + s.roman;
  // Short name: the surname and the given name's first character, at most 4.
  std::string sn = Sj(s.kanji);
  std::string gn = Sj(g.kanji);
  // The joined surname and given name, cut by SjisLeft to 4.
  p.shortName = SjisLeft(sn + gn, 4);
  // A surname of 6 bytes or more (three double-byte characters) replaces the short name with the
  // surname alone.
  if (sn.size() >= 6) p.shortName = sn;  // three-character surname
  p.tozai = rng_.Int(1, 2);
  // The day is capped at 28 so every month is valid. Jockeys are drawn from later birth years than
  // trainers.
  p.birth = Date{jockey ? rng_.Int(1975, 2006) : rng_.Int(1955, 1990), rng_.Int(1, 12), rng_.Int(1, 28)};
  // Apprentice codes go only to jockeys born in 2004 or later.
  p.minarai = jockey && p.birth.y >= 2004 ? rng_.Int(1, 3) : 0;
  return p;
}

Ancestor Generator::MakeAncestor(bool male, int& serial) {
  Ancestor a;
  // The serial is shared by all ancestors, so numbers stay unique across sires and dams.
  ++serial;
  // "11" for males and "12" for females, then Digits(1000000 + serial, 8). Serial 5 gives
  // "1101000005".
  a.num = (male ? "11" : "12") + Digits(1000000 + serial, 8).substr(0, 8);
  std::string k, r;
  // Takes its name from the horse-name pool, so ancestors never share a name with a horse; the
  // reading and English name are dropped.
  HorseName(a.name, k, r);
  return a;
}

void Generator::MakePools() {
  // A scale below 1 still builds one unit of each pool.
  int scale = std::max(1, opt_.scale);
  // Trainers and jockeys.
  std::set<std::string> names;
  // Names are drawn until one is new. Once every surname and given name
  // pair is taken (large scales), a repeated name gets a number so that the
  // drawing ends.
  const std::size_t pairs = kSurnames.size() * kGivenNames.size();
  // Draws new people until the full name is unused. Once all 960 surname and given-name pairs are
  // taken, the next draw gets the first free numbered variant, so the loop always ends.
  auto unique = [&](bool jockey) {
    while (names.size() < pairs) {
      Person p = MakePerson(jockey);
      if (names.insert(p.name).second) return p;
    }
    Person p = MakePerson(jockey);
    for (int n = 2;; ++n) {
      std::string numbered = p.name + std::to_string(n);
      if (names.insert(numbered).second) {
        p.name = numbered;
        return p;
      }
    }
  };
  // 120 trainers per scale step, coded "01000", "01001" and so on.
  for (int i = 0; i < 120 * scale; ++i) {
    Person p = unique(false);
    p.code = Digits(1000 + i, 5);
    trainers_.push_back(p);
  }
  // 30 jockeys for each course of a day plus 20 spare. Scale 1 gives 110, and scale 4 or more
  // gives 320. MakeWeek needs indexes up to 30 * perDay - 1.
  int jockeyCount = 30 * std::min(10, 3 * scale) + 20;
  for (int i = 0; i < jockeyCount; ++i) {
    Person p = unique(true);
    // Codes step by 3 from "01000", so they never repeat within the pool.
    p.code = Digits(1000 + i * 3, 5);
    p.trainer = rng_.Int(0, static_cast<int>(trainers_.size()) - 1);
    jockeys_.push_back(p);
  }
  // Owners are either a personal name of surname and given-name kanji, or a company name built
  // around a horse-style name.
  for (int i = 0; i < 80 * scale; ++i) {
    const PersonPart& s = rng_.Pick(kSurnames);
    std::string name;
    if (rng_.Chance(0.5)) {
      name = Sj(std::string(s.kanji) + rng_.Pick(kGivenNames).kanji);
    } else {
      std::string k, r;
      HorseName(name, k, r);
      name = Sj("（株）") + name + Sj(rng_.Pick(kCompanySuffix));
    }
    owners_.push_back(name);
    // Six-digit codes stepping by 7, kept parallel to owners_ by index.
    ownerCodes_.push_back(Digits(100000 + i * 7, 6));
  }
  // Breeders are a surname plus farm, or a horse-style name plus farm. Codes are eight digits
  // stepping by 13, parallel to breeders_.
  for (int i = 0; i < 60 * scale; ++i) {
    const PersonPart& s = rng_.Pick(kSurnames);
    std::string name;
    if (rng_.Chance(0.6)) {
      name = Sj(std::string(s.kanji) + "牧場");
    } else {
      std::string k, r;
      HorseName(name, k, r);
      name += Sj("ファーム");
    }
    breeders_.push_back(name);
    breederCodes_.push_back(Digits(10000000 + i * 13, 8));
  }
  // Sires with their own parents, and a pool of dams.
  for (int i = 0; i < 60; ++i) {
    Sire s;
    s.self = MakeAncestor(true, ancestorSerial_);
    s.sire = MakeAncestor(true, ancestorSerial_);
    s.dam = MakeAncestor(false, ancestorSerial_);
    s.sireSire = MakeAncestor(true, ancestorSerial_);
    s.sireDam = MakeAncestor(false, ancestorSerial_);
    s.damSire = MakeAncestor(true, ancestorSerial_);
    s.damDam = MakeAncestor(false, ancestorSerial_);
    sires_.push_back(s);
  }
}

// The dam of a new horse: often a mare that already has a foal here.
int PickDam(Rng& rng, std::vector<Dam>& dams, const std::vector<Sire>& sires, int& serial,
            Generator* g, Ancestor (Generator::*make)(bool, int&)) {
  // With dams available, one new horse in five reuses an existing dam, so half-siblings share a
  // whole pedigree side.
  if (!dams.empty() && rng.Chance(0.2)) return rng.Int(0, static_cast<int>(dams.size()) - 1);
  Dam d;
  // MakeAncestor is private, so MakeHorse passes it as a member pointer for this free function to
  // call.
  d.self = (g->*make)(false, serial);
  // The new dam's father line is copied from a random sire, so its sire, sire's sire and sire's
  // dam match an existing sire entry.
  const Sire& bms = sires[static_cast<std::size_t>(rng.Int(0, static_cast<int>(sires.size()) - 1))];
  d.sire = bms.self;
  d.sireSire = bms.sire;
  d.sireDam = bms.dam;
  d.dam = (g->*make)(false, serial);
  d.damSire = (g->*make)(true, serial);
  d.damDam = (g->*make)(false, serial);
  dams.push_back(d);
  return static_cast<int>(dams.size()) - 1;
}

// ---------------------------------------------------------------------------
// Time model: a believable winner's speed by surface and distance.
double BaseSpeed(int surface, int dist) {
  // Winner speed in metres per second, falling with the log of the distance. On turf at 1600 m, l
  // = 0.470 and speed = 17.12, so the winner's time is about 93.5 s.
  double l = std::log(dist / 1000.0);
  switch (surface) {
    case kTurf: return 17.77 - 1.384 * l;
    case kDirt: return 16.95 - 1.415 * l;
    default: return 15.60 - 0.60 * l;
  }
}

void Generator::FillTimes(Race& r) {
  double v = BaseSpeed(r.surface, r.dist);
  // Each class level adds 0.06 m/s; each going step past 1 takes 0.12 from turf speed and adds
  // 0.05 to dirt speed.
  v += 0.06 * r.level;
  if (r.surface == kTurf) v -= 0.12 * (r.siba - 1);
  if (r.surface == kDirt) v += 0.05 * (r.dirt - 1);
  // About 0.6% speed noise per standard deviation, so equal races get different times.
  v *= 1.0 + 0.006 * rng_.Normal();
  // Winner's time in tenths. At 1600 m and 17.12 m/s this gives 935.
  int winner = static_cast<int>(std::lround(r.dist / v * 10.0));
  r.times.assign(static_cast<std::size_t>(r.field) + 1, 0);
  r.l3s.assign(static_cast<std::size_t>(r.field) + 1, 0);
  r.times[1] = winner;
  for (int p = 2; p <= r.field; ++p) {
    // Each place trails the one before by 0..3 tenths. The last third of the field adds up to 6
    // more, and the last place may add 5..20.
    int gap = rng_.Int(0, 3);
    if (p > r.field * 2 / 3) gap += rng_.Int(0, 6);
    if (p == r.field && rng_.Chance(0.3)) gap += rng_.Int(5, 20);
    r.times[static_cast<std::size_t>(p)] = r.times[static_cast<std::size_t>(p) - 1] + gap;
  }
  // Closing times: 600 m on the flat, the last 200 m over hurdles, at a
  // speed relative to the race's average: sprints fade, turf routes close.
  double avg = r.dist * 10.0 / winner;  // m per second
  double f;
  // Turf closing speed rises with distance from 0.99 of the average at 1200 m or less to 1.045
  // from 2080 m. Dirt closes at 0.97 and hurdles at the average speed.
  if (r.surface == kTurf) f = std::clamp(0.99 + 0.05 * (r.dist - 1200) / 800.0, 0.99, 1.045);
  else if (r.surface == kDirt) f = 0.97;
  else f = 1.0;
  f += 0.012 * rng_.Normal();
  int closing = r.surface == kHurdle ? 200 : 600;
  // Closing time in tenths. At 1600 m with a 935 winner, the average is 17.11 m/s and f is 1.015,
  // so 6000 / 17.37 gives 345.
  int base = static_cast<int>(std::lround(closing * 10.0 / (avg * f)));
  r.raceL3 = base;
  for (int p = 1; p <= r.field; ++p) {
    int behind = r.times[static_cast<std::size_t>(p)] - winner;
    // Beaten runners close slower by a third of their deficit on the flat and a sixth over
    // hurdles, plus -4..6 tenths of noise.
    int l3 = base + rng_.Int(-4, 6) + behind / (r.surface == kHurdle ? 6 : 3);
    r.l3s[static_cast<std::size_t>(p)] = l3;
  }
}

// Prize money by place, 100 yen.
std::vector<long long> PrizeTable(int level, const std::string& grade, bool hurdle) {
  // First prize by class, in units of 100 yen; a grade replaces the class amount.
  long long first = 0;
  switch (level) {
    case 0: first = 55000; break;
    case 1: first = 78000; break;
    case 2: first = 114000; break;
    case 3: first = 152000; break;
    default: first = 220000; break;
  }
  if (grade == "C") first = 410000;
  if (grade == "B") first = 590000;
  if (grade == "A") first = 1500000;
  // Hurdle races pay 30% more, with integer division.
  if (hurdle) first = first * 13 / 10;
  // Places 2..5 get 40%, 25%, 15% and 10% of first; places 6 and 7 get nothing. For 78000 the
  // table is {78000, 31200, 19500, 11700, 7800, 0, 0}.
  return {first, first * 2 / 5, first / 4, first * 3 / 20, first / 10, 0, 0};
}

std::string Syubetu(int age, int month, bool hurdle) {
  // Hurdle races use one code before June and another from June; the flat codes below split the
  // same way by age.
  if (hurdle) return month < 6 ? "19" : "18";
  if (age <= 2) return "11";
  if (month < 6) return age == 3 ? "12" : "14";
  return "13";
}

// ---------------------------------------------------------------------------
// Past races, created by the first of our horses that runs in them.
int Generator::NewPastRace(const Date& date, int course, int num, int surface, int level,
                           bool debut, int age, int prefDist, bool hurdle) {
  // Builds a past race for a given date and course, records it in races_ and returns its index; it
  // adds no runners.
  const Course& c = Courses()[static_cast<std::size_t>(course)];
  Race r;
  r.date = date;
  r.course = course;
  r.num = num;
  long long days = ToDays(date);
  Date jan1{date.y, 1, 1};
  int doy = static_cast<int>(days - ToDays(jan1));
  // Meeting number from the day of the year in 62-day blocks, capped at 6.
  r.kaiji = 1 + std::min(5, doy / 62);
  // Day number from the week's position in a 4-week cycle, plus one on Sundays. Day-of-year 20 on
  // a Sunday gives kaiji 1 and nichiji 1 + 2 * 2 + 1 = 6.
  r.nichiji = 1 + ((doy / 7) % 4) * 2 + (Weekday(days) == 0 ? 1 : 0);
  r.surface = surface;
  std::vector<std::pair<int, std::string>> options;
  if (surface == kTurf) {
    for (int d : c.turf) options.push_back({d, c.turfTrack});
    for (int d : c.turfOuter) options.push_back({d, c.turfOuterTrack});
  } else if (surface == kDirt) {
    for (int d : c.dirt) options.push_back({d, c.dirtTrack});
  } else {
    for (int d : c.hurdle) options.push_back({d, c.hurdleTrack});
  }
  // Nearest to the horse's distance, with some spread.
  std::sort(options.begin(), options.end(), [&](const auto& a, const auto& b) {
    return std::abs(a.first - prefDist) < std::abs(b.first - prefDist) ||
           (std::abs(a.first - prefDist) == std::abs(b.first - prefDist) && a.first < b.first);
  });
  // 65% take the nearest distance; the rest take one of the nearest three, which can again be the
  // nearest.
  std::size_t pick = rng_.Chance(0.65) ? 0 : static_cast<std::size_t>(rng_.Int(0, std::min<int>(2, static_cast<int>(options.size()) - 1)));
  // Only a non-nearest pick over 2000 m is pulled back to the nearest for two-year-olds.
  if (age <= 2 && options[pick].first > 2000) pick = 0;
  r.dist = options[pick].first;
  r.track = options[pick].second;
  r.syubetu = Syubetu(age, date.m, hurdle);
  r.level = level;
  r.debut = debut;
  // Hurdle races have two classes only: maiden at level 0 and open above it.
  r.jyoken = ClassCode(hurdle ? (level > 0 ? 4 : 0) : level, debut);
  // Debut races start from 8 runners and others from 10; hurdle fields stop at 14 and flat fields
  // at 18.
  r.field = rng_.Int(debut ? 8 : 10, hurdle ? 14 : 18);
  // Races 9 and later above maiden class get a name and grade E. Only race 11 of an open race can
  // draw a higher grade: 3% A, 7% B, 15% C, 20% L, otherwise blank.
  if (num >= 9 && level >= 1) {
    r.name = Sj(std::string(rng_.Pick(kRaceWords)) + (level >= 4 ? "ステークス" : "特別"));
    r.grade = "E";
    if (level >= 4 && num == 11) {
      int g = rng_.Int(0, 99);
      r.grade = g < 3 ? "A" : g < 10 ? "B" : g < 25 ? "C" : g < 45 ? "L" : " ";
      if (r.grade == "A" || r.grade == "B" || r.grade == "C")
        r.name = Sj(std::string(c.name) + rng_.Pick(kRaceWords) + (g % 2 ? "記念" : "カップ"));
    }
    // A hurdle name replaces any name chosen above.
    if (hurdle) r.name = Sj(std::string(rng_.Pick(kRaceWords)) + "ジャンプステークス");
  }
  // The 0 weight excludes weather code 0, so codes run from 1 to 6.
  r.tenko = rng_.Weighted({0, 55, 25, 8, 8, 2, 2});
  r.siba = 1 + rng_.Weighted({70, 18, 8, 4});
  r.dirt = 1 + rng_.Weighted({60, 22, 12, 6});
  // Rainy weather (code 3 or more) makes firm turf at least the second going step.
  if (r.tenko >= 3 && r.siba == 1) r.siba = 2;
  r.hasso = 955 + num * 30 + (num >= 6 ? 60 : 0);
  // Converts minutes into hhmm.
  r.hasso = (r.hasso / 60) * 100 + r.hasso % 60;
  r.posUsed.assign(static_cast<std::size_t>(r.field) + 1, false);
  r.umaUsed.assign(static_cast<std::size_t>(r.field) + 1, false);
  r.ninkiUsed.assign(static_cast<std::size_t>(r.field) + 1, false);
  // A 999 class (an open hurdle race) is priced as open, whatever level was passed.
  r.prize = PrizeTable(r.jyoken == "999" ? 4 : level, r.grade, hurdle);
  r.id = Ymd(date) + Digits(c.code, 2) + Digits(r.kaiji, 2) + Digits(r.nichiji, 2) + Digits(num, 2);
  // Must come after the field, distance and going are set, because FillTimes sizes and scales the
  // time tables from them.
  FillTimes(r);
  races_.push_back(std::move(r));
  return static_cast<int>(races_.size()) - 1;
}

// Nearest free place to a target in [lo, hi]; 0 when none.
int NearestFree(const std::vector<bool>& used, int target, int lo, int hi) {
  for (int d = 0; d <= hi - lo; ++d) {
    for (int s : {target - d, target + d}) {
      if (s >= lo && s <= hi && !used[static_cast<std::size_t>(s)]) return s;
    }
  }
  return 0;
}

// Places horse h on one past race of the same weekend, age type and class, preferring a race
// already made so that our horses meet. It returns false when every slot is taken or fails.
bool Generator::JoinPastRace(int h, const Date& date, int surface, int level, bool debut,
                             bool win, bool hurdle) {
  Horse& horse = horses_[static_cast<std::size_t>(h)];
  int age = date.y - horse.birth.y;
  std::string syubetu = Syubetu(age, date.m, hurdle);
  std::string jyoken = ClassCode(hurdle ? (level > 0 ? 4 : 0) : level, debut);
  std::vector<int> nums;
  // Race numbers tried per class, in order of preference.
  if (hurdle) nums = {4, 3, 5};
  else if (debut) nums = {5, 6, 4};
  else if (level == 0) nums = {1, 2, 3, 6, 4};
  else if (level == 1) nums = {7, 8, 6, 12, 9};
  else if (level == 2) nums = {9, 10, 12, 8};
  else if (level == 3) nums = {10, 11, 9};
  else nums = {11, 10, 9};
  long long days = ToDays(date);
  // The active courses of that weekend.
  long long week = (days - ToDays(Date{2019, 1, 5})) / 7;
  // The number of courses per day follows the scale, as in MakeWeek.
  int active = std::min(10, 3 * std::max(1, opt_.scale));
  // Three courses of the season first (as the calendar runs), then the rest.
  static const int kSeason[12][3] = {{6, 8, 7},  {5, 8, 10}, {6, 9, 7}, {6, 9, 3}, {5, 8, 4},  {5, 9, 2},
                                     {3, 7, 1},  {4, 10, 1}, {6, 9, 2}, {5, 8, 4}, {5, 8, 3}, {6, 9, 7}};
  std::vector<int> courses;
  // The month's three season courses come first, followed by the remaining courses in list order
  // up to the active count.
  for (int code : kSeason[date.m - 1])
    for (std::size_t i = 0; i < Courses().size(); ++i)
      if (Courses()[i].code == code) courses.push_back(static_cast<int>(i));
  for (std::size_t i = 0; i < Courses().size() && static_cast<int>(courses.size()) < active; ++i)
    if (std::find(courses.begin(), courses.end(), static_cast<int>(i)) == courses.end())
      courses.push_back(static_cast<int>(i));
  // Cuts the list to the active count; at scale 1 only the three season courses remain.
  courses.resize(static_cast<std::size_t>(active));
  (void)week;
  // A random starting course spreads horses over the weekend's courses.
  int offset = rng_.Int(0, active - 1);
  auto accept = [&](int raceIndex) {
    Race& r = races_[static_cast<std::size_t>(raceIndex)];
    // A race fits only if its surface, age type and class all match.
    if (r.surface != surface || r.syubetu != syubetu || r.jyoken != jyoken) return false;
    // A planned win needs place 1 free; other runs need a free place from 2 to the field size.
    if (win && r.posUsed[1]) return false;
    int freePos = 0;
    for (int p = 2; p <= r.field; ++p) freePos += r.posUsed[static_cast<std::size_t>(p)] ? 0 : 1;
    if (!win && freePos == 0) return false;
    // Place, horse number and popularity.
    int pos = 1;
    if (!win) {
      // Higher ability moves the target toward the front. Ability 1 with no noise gives f = 0.28,
      // so in a field of 12 the target place is 2 + 3 = 5.
      double f = 0.5 - 0.22 * horse.ability + 0.28 * rng_.Normal();
      f = std::clamp(f, 0.0, 1.0);
      int target = 2 + static_cast<int>(std::lround(f * (r.field - 2)));
      pos = NearestFree(r.posUsed, target, 2, r.field);
    }
    int uma = NearestFree(r.umaUsed, rng_.Int(1, r.field), 1, r.field);
    // Popularity lands within 3 of the place, so winners tend to be among the favourites.
    int ninkiTarget = std::clamp(pos + rng_.Int(-3, 3), 1, r.field);
    int ninki = NearestFree(r.ninkiUsed, ninkiTarget, 1, r.field);
    // The usage tables are marked only after all three lookups succeed, so a rejected race keeps
    // its tables unchanged.
    if (pos == 0 || uma == 0 || ninki == 0) return false;
    r.posUsed[static_cast<std::size_t>(pos)] = true;
    r.umaUsed[static_cast<std::size_t>(uma)] = true;
    r.ninkiUsed[static_cast<std::size_t>(ninki)] = true;
    Runner x;
    x.horse = h;
    x.umaban = uma;
    x.pos = pos;
    x.ninki = ninki;
    // Odds grow about 1.52 times per popularity step, with ±15% noise. Favourites fall between
    // 1.36 and 1.84, and fifth favourites are near 8.5.
    double odds = 1.6 * std::pow(1.52, ninki - 1) * (0.85 + 0.3 * rng_.Real());
    x.odds = std::clamp(static_cast<int>(std::lround(odds * 10)), 11, 9999);
    x.time = r.times[static_cast<std::size_t>(pos)];
    x.l3 = r.l3s[static_cast<std::size_t>(pos)];
    // The winner's difference is minus its margin over the second horse.
    x.timeDiff = pos == 1 ? -(r.field >= 2 ? r.times[2] - r.times[1] : 0) : x.time - r.times[1];
    // 60% of rides go to the horse's main jockey and the rest to any jockey.
    x.jockey = rng_.Chance(0.6) ? horse.mainJockey : rng_.Int(0, static_cast<int>(jockeys_.size()) - 1);
    int a = date.y - horse.birth.y;
    x.futan = hurdle ? 600 + rng_.Int(0, 3) * 10 : a <= 2 ? 550 : a == 3 && date.m < 9 ? 560 : 570;
    // Sex code 2 carries 20 less.
    if (horse.sex == 2) x.futan -= 20;
    // The first run of a horse reports its weight as it stands; later runs drift it by up to 8 and
    // carry the new weight forward.
    x.debut = horse.runs.empty();
    if (x.debut) {
      x.weight = horse.weight;
    } else {
      int w = std::clamp(horse.weight + rng_.Int(-8, 8), 390, 560);
      x.zogen = w - horse.weight;
      x.weight = w;
      horse.weight = w;
    }
    x.blinker = rng_.Chance(0.08);
    for (int k = 0; k < 4; ++k) {
      int c = std::clamp(pos + rng_.Int(-4, 4) + (horse.style - 2) * 2, 1, r.field);
      // Races of 1400 m or less report no first two corners.
      x.corners[k] = (r.dist <= 1400 && k < 2) ? 0 : c;
    }
    horse.prize += r.prize[static_cast<std::size_t>(std::min(pos, 7) - 1)];
    r.runners.push_back(x);
    // Runs are added in call order, which MakeHistory keeps chronological.
    horse.runs.push_back(RunRef{raceIndex, static_cast<int>(r.runners.size()) - 1});
    return true;
  };
  // Two passes: races already there first, so that our horses meet; then a
  // new race in a free slot.
  for (int pass = 0; pass < 2; ++pass) {
    // A Saturday date also tries the Sunday after it; any other date also tries the day before.
    for (int dayShift : {0, Weekday(days) == 6 ? 1 : -1}) {
      Date d;
      bool dateMade = false;
      for (int ci = 0; ci < active; ++ci) {
        int course = courses[static_cast<std::size_t>((ci + offset) % active)];
        const Course& c = Courses()[static_cast<std::size_t>(course)];
        if (surface == kHurdle && c.hurdle.empty()) continue;
        for (int num : nums) {
          // Same packing as raceBySlot_: day count, then course index, then race number.
          long long slot = ((days + dayShift) * 16 + course) * 16 + num;
          auto it = raceBySlot_.find(slot);
          // The first pass only joins existing races; the second pass creates a race in each free
          // slot and tries it at once.
          if (pass == 0) {
            if (it != raceBySlot_.end() && accept(it->second)) return true;
          } else if (it == raceBySlot_.end()) {
            if (!dateMade) d = FromDays(days + dayShift), dateMade = true;
            int ri = NewPastRace(d, course, num, surface, level, debut, age, horse.prefDist, hurdle);
            raceBySlot_[slot] = ri;
            if (accept(ri)) return true;
          }
        }
      }
    }
  }
  return false;
}

// A horse's past runs: dates from its debut to last week, class rising with
// its wins so that it ends in the class of this week's race.
void Generator::MakeHistory(int h, int level, int hurdleWins) {
  // Places every past run of horse h, starting from its debut, so that its flat wins lift it to
  // the given class or its hurdle wins reach hurdleWins.
  Horse& horse = horses_[static_cast<std::size_t>(h)];
  // Runs end before this first day of the week; earlier runs start no sooner than the fixed
  // earliest date.
  const long long weekStart = ToDays(days_.front());
  const long long earliest = ToDays(Date{2019, 1, 5});
  bool hurdler = horse.surface == kHurdle;
  // Debut: as a 2-year-old from June, or as a 3-year-old in spring.
  long long debut;
  // Two-year-olds debut within 140 days of June 1 of their second year. Older horses debut there
  // with 70% chance, otherwise early in their third year.
  if (horse.age == 2) {
    debut = ToDays(Date{horse.birth.y + 2, 6, 1}) + rng_.Int(0, 140);
  } else if (rng_.Chance(0.7)) {
    debut = ToDays(Date{horse.birth.y + 2, 6, 1}) + rng_.Int(0, 200);
  } else {
    debut = ToDays(Date{horse.birth.y + 3, 1, 5}) + rng_.Int(0, 120);
  }
  debut = std::max(debut, earliest);
  std::vector<long long> dates;
  long long d = debut;
  // At most 40 runs, each followed by a 3..11 week break, or a 16..40 week break with 10% chance.
  while (d < weekStart - 6 && dates.size() < 40) {
    // Race days are Saturdays and Sundays.
    long long sat = d + ((6 - Weekday(d)) + 7) % 7;
    long long day = sat + (rng_.Chance(0.5) ? 1 : 0);
    // No run may fall on or after the day before the week starts.
    if (day >= weekStart - 1) break;
    dates.push_back(day);
    int weeks = rng_.Chance(0.1) ? rng_.Int(16, 40) : rng_.Int(3, 11);
    d = day + weeks * 7;
  }
  // Hurdlers switch to hurdles for their later runs.
  std::size_t firstHurdle = dates.size();
  if (hurdler) {
    // Hurdlers switch for their last 1..8 runs. The switch moves later until the horse is 4, or 3
    // from July, so a young hurdler may end with no hurdle runs.
    std::size_t hurdleRuns = std::min<std::size_t>(dates.size(), static_cast<std::size_t>(rng_.Int(1, 8)));
    firstHurdle = dates.size() - hurdleRuns;
    // A hurdle race only from the autumn of the horse's third year.
    while (firstHurdle < dates.size()) {
      Date fd = FromDays(dates[firstHurdle]);
      int a = fd.y - horse.birth.y;
      if (a >= 4 || (a == 3 && fd.m >= 7)) break;
      ++firstHurdle;
    }
  }
  // Hurdlers need at most one flat win; flat horses need one win per class level.
  int flatWinsNeeded = hurdler ? std::min(level, 1) : level;
  int flatRuns = static_cast<int>(firstHurdle);
  int hurdleRuns = static_cast<int>(dates.size() - firstHurdle);
  // Wins are capped by the runs available, so a horse with few runs can end below the target
  // class.
  if (!hurdler && flatRuns < flatWinsNeeded) flatWinsNeeded = flatRuns;
  if (hurdler && hurdleRuns < hurdleWins) hurdleWins = hurdleRuns;
  int flatLevel = 0, hWins = 0;
  int flatRemainingWins = flatWinsNeeded, hurdleRemainingWins = hurdleWins;
  for (std::size_t i = 0; i < dates.size(); ++i) {
    bool hurdle = i >= firstHurdle;
    Date date = FromDays(dates[i]);
    int remainingRuns = hurdle ? static_cast<int>(dates.size() - i) : static_cast<int>(firstHurdle - i);
    int& remainingWins = hurdle ? hurdleRemainingWins : flatRemainingWins;
    // A win is forced once the remaining wins equal the remaining runs; otherwise it comes with
    // chance wins / runs. Two wins over five runs gives 40%.
    bool win = remainingWins > 0 && (remainingWins >= remainingRuns ||
                                     rng_.Chance(static_cast<double>(remainingWins) / remainingRuns));
    // 85% of flat runs use the horse's own surface (turf for hurdlers); the rest switch between
    // turf and dirt.
    int surface = hurdle ? kHurdle : (rng_.Chance(0.85) ? horse.surface == kHurdle ? kTurf : horse.surface
                                                         : (horse.surface == kDirt ? kTurf : kDirt));
    int age = date.y - horse.birth.y;
    // Only the first run can be a debut race, and only at 2 or at 3 up to March.
    bool debutRace = i == 0 && (age == 2 || (age == 3 && date.m <= 3)) && !hurdle;
    // Hurdle class comes from hurdle wins so far; flat class comes from flat wins, capped at open.
    int lvl = hurdle ? hWins : std::min(flatLevel, 4);
    bool joined = JoinPastRace(h, date, surface, lvl, debutRace, win, hurdle);
    // A planned win that found no race is not counted, so a later run gets the chance to win
    // instead.
    if (!joined && win) continue;  // the win moves on to the next run
    if (!joined) continue;
    if (win) {
      --remainingWins;
      if (hurdle) ++hWins;
      else ++flatLevel;
    }
  }
}

// ---------------------------------------------------------------------------
int Generator::MakeHorse(const Race& r) {
  Horse h;
  int age;
  // Age follows the race type: 2 for two-year-old races, 3..9 for hurdles and 3..7 for other flat
  // races.
  if (r.syubetu == "11") {
    age = 2;
  } else if (r.surface == kHurdle) {
    age = 3 + rng_.Weighted({5, 25, 25, 20, 15, 7, 3});
  } else {
    age = 3 + rng_.Weighted({35, 30, 20, 10, 5});
  }
  h.age = age;
  // Birth falls in February to May of the year that gives the drawn age.
  h.birth = Date{days_.front().y - age, rng_.Int(2, 5), rng_.Int(1, 28)};
  ++kettoSerial_;
  // Birth year, "1", then five digits of serial * 7. Serial 3 gives "00021".
  h.ketto = Digits(h.birth.y, 4) + "1" + Digits(kettoSerial_ * 7 % 100000, 5);
  HorseName(h.name, h.kana, h.roman);
  // Sex code 3 has weight 0 for two-year-olds, so they are only codes 1 or 2.
  h.sex = 1 + rng_.Weighted({47.0, 45.0, age >= 3 ? 8.0 : 0.0});
  h.keiro = rng_.Int(1, 7);
  h.kigo = rng_.Chance(0.06) ? Digits(rng_.Int(1, 3), 2) : "00";
  h.trainer = rng_.Int(0, static_cast<int>(trainers_.size()) - 1);
  h.owner = rng_.Int(0, static_cast<int>(owners_.size()) - 1);
  h.breeder = rng_.Int(0, static_cast<int>(breeders_.size()) - 1);
  h.town = rng_.Int(0, static_cast<int>(kTowns.size()) - 1);
  h.sire = rng_.Int(0, static_cast<int>(sires_.size()) - 1);
  // Must follow the sire draw to keep the Rng order.
  h.dam = PickDam(rng_, dams_, sires_, ancestorSerial_, this, &Generator::MakeAncestor);
  h.surface = r.surface;
  // Hurdlers prefer 1800..2600 m; flat horses prefer the race's distance ±300 m, kept within
  // 1000..3600.
  h.prefDist = r.surface == kHurdle ? 1800 + rng_.Int(0, 800) : std::clamp(r.dist + rng_.Int(-300, 300), 1000, 3600);
  h.ability = rng_.Normal();
  // Sex code 2 starts 12 lighter.
  h.weight = rng_.Int(420, 520) - (h.sex == 2 ? 12 : 0);
  h.style = rng_.Int(1, 4);
  h.mainJockey = rng_.Int(0, static_cast<int>(jockeys_.size()) - 1);
  horses_.push_back(std::move(h));
  return static_cast<int>(horses_.size()) - 1;
}

// This week's card of one course and day.
void Generator::MakeWeekRace(Race& r, int dayIndex, int courseSlot, int num) {
  // Fills a week race whose date and course are already set, creates its runners with their
  // histories, and draws the result.
  const Course& c = Courses()[static_cast<std::size_t>(r.course)];
  r.thisWeek = true;
  r.num = num;
  r.kaiji = 5;
  // Fixed meeting number 5; the day number rises with the day of the week.
  r.nichiji = 5 + dayIndex;
  // Race 4 becomes a hurdle race at course slots 0, 3, 6 and 9 when that course has hurdles.
  bool hurdleRace = num == 4 && courseSlot % 3 == 0 && !c.hurdle.empty();
  // Ages, class and surface by race number.
  struct Card {
    int age;  // 2: two-year-olds, 3: three and up
    int level;
    bool debut;
    int surface;
  };
  // Indexed by race number 1..12; entry 0 is unused.
  static const Card kCard[13] = {{0, 0, false, 0},     {2, 0, false, kDirt}, {2, 0, false, kTurf},
                                 {2, 0, false, kDirt}, {3, 1, false, kDirt}, {2, 0, true, kTurf},
                                 {2, 0, true, kDirt},  {3, 1, false, kDirt}, {3, 1, false, kTurf},
                                 {2, 1, false, kTurf}, {3, 2, false, kDirt}, {3, 4, false, kTurf},
                                 {3, 2, false, kDirt}};
  Card card = kCard[num];
  // A hurdle race is maiden or open with equal chance.
  if (hurdleRace) card = Card{3, rng_.Chance(0.5) ? 0 : 4, false, kHurdle};
  r.surface = card.surface;
  r.level = card.level;
  r.debut = card.debut;
  std::vector<std::pair<int, std::string>> options;
  if (r.surface == kTurf) {
    for (int d : c.turf) options.push_back({d, c.turfTrack});
    for (int d : c.turfOuter) options.push_back({d, c.turfOuterTrack});
  } else if (r.surface == kDirt) {
    for (int d : c.dirt) options.push_back({d, c.dirtTrack});
  } else {
    for (int d : c.hurdle) options.push_back({d, c.hurdleTrack});
  }
  std::sort(options.begin(), options.end());
  // Every course has turf and dirt distances of 2000 m or less, so the list stays non-empty for
  // two-year-olds.
  if (card.age == 2) {
    // Two-year-olds run up to 2000 m.
    options.erase(std::remove_if(options.begin(), options.end(), [](const auto& o) { return o.first > 2000; }),
                  options.end());
  }
  auto& o = options[static_cast<std::size_t>(rng_.Int(0, static_cast<int>(options.size()) - 1))];
  r.dist = o.first;
  r.track = o.second;
  // The week's races use only these three codes, whatever the month.
  r.syubetu = hurdleRace ? "18" : card.age == 2 ? "11" : "13";
  r.jyoken = ClassCode(r.level, r.debut);
  r.field = rng_.Int(r.debut ? 8 : 10, hurdleRace ? 14 : 18);
  // Flat races 9 and later are named, and so is an open hurdle race.
  if ((num >= 9 && !hurdleRace) || (hurdleRace && r.level == 4)) {
    r.name = Sj(std::string(rng_.Pick(kRaceWords)) + (r.level >= 4 ? "ステークス" : "特別"));
    r.grade = "E";
    if (hurdleRace) r.name = Sj(std::string(rng_.Pick(kRaceWords)) + "ジャンプステークス");
    if (num == 11) {
      // Race 11 grade by course slot: slot 0 is A on odd day indexes and C otherwise, slot 1 is B,
      // and the rest are L. Every grade but L gets a course name.
      r.grade = courseSlot == 0 ? (dayIndex % 2 == 1 ? "A" : "C") : courseSlot == 1 ? "B" : "L";
      if (r.grade != "L") {
        r.name = Sj(std::string(c.name) + rng_.Pick(kRaceWords) + (dayIndex % 2 ? "カップ" : "記念"));
        // Grade A races get at least 16 runners.
        if (r.grade == "A") r.field = std::max(r.field, 16);
      }
    }
  }
  r.tenko = rng_.Weighted({0, 55, 30, 8, 5, 1, 1});
  r.siba = 1 + rng_.Weighted({75, 15, 7, 3});
  r.dirt = 1 + rng_.Weighted({65, 20, 10, 5});
  // 9:50 plus 30 minutes per race, 25 more from race 6, and 5 per course slot. Race 11 at slot 0
  // is 915 minutes, written as 1515.
  int minutes = 9 * 60 + 50 + (num - 1) * 30 + (num >= 6 ? 25 : 0) + courseSlot * 5;
  r.hasso = (minutes / 60) * 100 + minutes % 60;
  r.prize = PrizeTable(r.level, r.grade, hurdleRace);
  r.id = Ymd(r.date) + Digits(c.code, 2) + Digits(r.kaiji, 2) + Digits(r.nichiji, 2) + Digits(num, 2);
  FillTimes(r);
  // Runners: our horses, each with its history.
  for (int u = 1; u <= r.field; ++u) {
    int h = MakeHorse(r);
    int hurdleWins = 0, level = r.level;
    if (hurdleRace) {
      // Hurdle runners need only 0 or 1 flat wins; open hurdle runners also need 1..3 hurdle wins.
      hurdleWins = r.level == 4 ? rng_.Int(1, 3) : 0;
      level = rng_.Int(0, 1);
    } else if (r.level == 4) {
      // Open runners aim for 4..6 flat wins; MakeHistory caps the class at open.
      level = rng_.Int(4, 6);
    }
    // Debut runners get no history, so their runs stay empty and they are marked debut below.
    if (!r.debut) MakeHistory(h, level, hurdleWins);
    Horse& horse = horses_[static_cast<std::size_t>(h)];
    Runner x;
    x.horse = h;
    x.umaban = u;
    // The race number u - 1 indexes the slot's 30 jockeys; fields never exceed 18.
    x.jockey = courseJockeys_[static_cast<std::size_t>(courseSlot)][static_cast<std::size_t>(u - 1)];
    x.futan = hurdleRace ? 600 + rng_.Int(0, 3) * 10 : horse.age <= 2 ? 550 : 570;
    // Open flat races carry 54.0..57.0 in steps of 5, before the reduction below.
    if (r.level == 4 && !hurdleRace) x.futan = 540 + rng_.Int(0, 6) * 5;
    if (horse.sex == 2) x.futan -= 20;
    x.debut = horse.runs.empty();
    x.weight = std::clamp(horse.weight + rng_.Int(-8, 8), 390, 560);
    // A debut runner reports no change.
    x.zogen = x.debut ? 0 : x.weight - horse.weight;
    x.blinker = rng_.Chance(0.08);
    r.runners.push_back(x);
  }
  // Jockeys are shuffled per race.
  for (std::size_t i = r.runners.size(); i > 1; --i) {
    std::size_t j = static_cast<std::size_t>(rng_.Int(0, static_cast<int>(i) - 1));
    std::swap(r.runners[i - 1].jockey, r.runners[j].jockey);
  }
  DecideOutcome(r);
}

// Strength, odds and the finishing order (drawn by the odds' chances).
void Generator::DecideOutcome(Race& r) {
  // Draws each runner's strength from its ability and normalises them. The finishing order is then
  // drawn one place at a time by weight among the runners left.
  int n = r.field;
  r.strength.assign(static_cast<std::size_t>(n) + 1, 0.0);
  double total = 0;
  for (const Runner& x : r.runners) {
    const Horse& h = horses_[static_cast<std::size_t>(x.horse)];
    // Ability counts 0.9 and the draw's noise 0.35 on a log scale, so better horses win more often
    // but not always.
    double s = std::exp(0.9 * h.ability + 0.35 * rng_.Normal());
    r.strength[static_cast<std::size_t>(x.umaban)] = s;
    total += s;
  }
  // Strengths sum to 1 after this; entry 0 stays 0.
  for (double& s : r.strength) s /= total;
  // Finishing order by successive draws.
  std::vector<int> left;
  // The scratched runner (if set) is left out. It is still 0 when MakeWeekRace calls here, so
  // MakeWeek removes it from the order afterwards.
  for (int u = 1; u <= n; ++u)
    if (u != r.scratched) left.push_back(u);
  r.order.assign(1, 0);
  while (!left.empty()) {
    std::vector<double> w;
    for (int u : left) w.push_back(r.strength[static_cast<std::size_t>(u)]);
    // Weighted draw without replacement: each place goes to one of the remaining runners in
    // proportion to strength.
    int k = rng_.Weighted(w);
    r.order.push_back(left[static_cast<std::size_t>(k)]);
    left.erase(left.begin() + k);
  }
}

// ---------------------------------------------------------------------------
void Generator::MakeWeek() {
  int scale = std::max(1, opt_.scale);
  // Up to 10 courses a day, and 6 course-days per scale step spread over whole days. Scale 1 gives
  // 2 days of 3 courses; scale 4 gives 3 days of 10, 10 and 4.
  int perDay = std::min(10, 3 * scale);
  int venueDays = 6 * scale;
  int dayCount = (venueDays + perDay - 1) / perDay;
  // A fixed first day keeps the sample the same on every run.
  Date first{2026, 12, 19};
  for (int d = 0; d < dayCount; ++d) {
    days_.push_back(FromDays(ToDays(first) + d));
    int count = std::min(perDay, venueDays - d * perDay);
    std::vector<int> cs;
    // Each day uses the first count entries of Courses().
    for (int i = 0; i < count; ++i) cs.push_back(i);
    dayCourses_.push_back(cs);
  }
  // Jockeys by course of the week: each rides at one course.
  for (int c = 0; c < perDay; ++c) {
    std::vector<int> js;
    // Slot c uses jockeys c*30 to c*30+29, which MakePools makes sure exist.
    for (int i = 0; i < 30; ++i) js.push_back(c * 30 + i);
    courseJockeys_.push_back(js);
  }
  for (std::size_t d = 0; d < days_.size(); ++d) {
    for (int c : dayCourses_[d]) {
      for (int num = 1; num <= 12; ++num) {
        // A placeholder is pushed first so the race index is fixed. MakeWeekRace works on a copy
        // because creating past races grows races_, which would invalidate a reference.
        Race r;
        r.date = days_[d];
        r.course = c;
        races_.push_back(r);
        int ri = static_cast<int>(races_.size()) - 1;
        Race tmp = races_[static_cast<std::size_t>(ri)];
        // Shuffle the course's jockeys for this race.
        auto& js = courseJockeys_[static_cast<std::size_t>(c)];
        // Fisher-Yates shuffle of the slot's list, so each race takes a different first field-size
        // share of the 30.
        for (std::size_t i = js.size(); i > 1; --i)
          std::swap(js[i - 1], js[static_cast<std::size_t>(rng_.Int(0, static_cast<int>(i) - 1))]);
        MakeWeekRace(tmp, static_cast<int>(d), c, num);
        races_[static_cast<std::size_t>(ri)] = std::move(tmp);
        weekRaces_.push_back(ri);
      }
    }
  }
  // One cancelled race (first day, second course, race 8) and one scratched
  // runner (last day, first course, race 3).
  int perCourse = 12;
  // The cancelled race is race 8 of the second course on the first day, or of the first course
  // when that day has one course.
  std::size_t cancelIdx = dayCourses_[0].size() > 1 ? perCourse + 7 : 7;
  cancelled_ = weekRaces_[cancelIdx];
  races_[static_cast<std::size_t>(cancelled_)].cancelled = true;
  std::size_t lastDayStart = 0;
  // Start of the last day's block within weekRaces_, since each course adds 12 races.
  for (std::size_t d = 0; d + 1 < days_.size(); ++d) lastDayStart += dayCourses_[d].size() * perCourse;
  scratchedRace_ = weekRaces_[lastDayStart + 2];
  Race& s = races_[static_cast<std::size_t>(scratchedRace_)];
  // Drawn after the order was made, so the order is rebuilt without this horse number.
  s.scratched = 1 + static_cast<int>(rng_.Next() % static_cast<std::uint64_t>(s.field));
  // The order without the scratched runner.
  std::vector<int> order(1, 0);
  for (std::size_t i = 1; i < s.order.size(); ++i)
    if (s.order[i] != s.scratched) order.push_back(s.order[i]);
  s.order = order;
  // Finishing details of this week's runners.
  for (int ri : weekRaces_) {
    Race& r = races_[static_cast<std::size_t>(ri)];
    // The scratched runner is never matched, so its place stays 0.
    for (std::size_t p = 1; p < r.order.size(); ++p) {
      for (Runner& x : r.runners)
        if (x.umaban == r.order[p]) x.pos = static_cast<int>(p);
    }
    // Final win odds and popularity from the strengths.
    std::vector<std::pair<double, int>> byOdds;
    double live = 0;
    // Final odds use only live strength, so the remaining chances again sum to 1.
    for (const Runner& x : r.runners)
      if (x.umaban != r.scratched) live += r.strength[static_cast<std::size_t>(x.umaban)];
    for (Runner& x : r.runners) {
      if (x.umaban == r.scratched) {
        x.ijyo = 1;
        continue;
      }
      double p = r.strength[static_cast<std::size_t>(x.umaban)] / live;
      // Odds are 0.8 / chance. A chance of 0.2 gives 4.0, stored as 40.
      x.odds = std::clamp(static_cast<int>(std::lround(0.8 / p * 10)), 11, 9999);
      // Adding umaban * 0.001 breaks ties by horse number without reordering different odds.
      byOdds.push_back({static_cast<double>(x.odds) + x.umaban * 1e-3, x.umaban});
    }
    std::sort(byOdds.begin(), byOdds.end());
    for (std::size_t k = 0; k < byOdds.size(); ++k)
      for (Runner& x : r.runners)
        if (x.umaban == byOdds[k].second) x.ninki = static_cast<int>(k) + 1;
    for (Runner& x : r.runners) {
      // Skips the scratched runner, which has no time, closing time or corners.
      if (x.pos == 0) continue;
      x.time = r.times[static_cast<std::size_t>(x.pos)];
      x.l3 = r.l3s[static_cast<std::size_t>(x.pos)];
      x.timeDiff = x.pos == 1 ? -(r.times.size() > 2 ? r.times[2] - r.times[1] : 0) : x.time - r.times[1];
      const Horse& h = horses_[static_cast<std::size_t>(x.horse)];
      for (int k = 0; k < 4; ++k) {
        int c = std::clamp(x.pos + rng_.Int(-4, 4) + (h.style - 2) * 2, 1, r.field);
        x.corners[k] = (r.dist <= 1400 && k < 2) ? 0 : c;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Records.
std::string Generator::RaRecord(const Race& r, char kind, const Date& make) const {
  std::string rec = Template(RecordType::RA);
  // Byte 2 right after the record tag is the data kind, as "YS1" shows in YsRecord.
  rec[2] = kind;
  Put(rec, ra::MakeDate, Ymd(make));
  Put(rec, ra::RaceIdFld, r.id);
  long long days = ToDays(r.date);
  int wd = Weekday(days);
  // Saturday 1, Sunday 2, any other day 3.
  PutNum(rec, ra::YoubiCD, wd == 6 ? 1 : wd == 0 ? 2 : 3);
  if (!r.name.empty()) {
    Put(rec, ra::Hondai, r.name);
    // Short names cut to 20, 12 and 6 bytes, never splitting a character.
    Put(rec, ra::Ryakusyo10, SjisCutBytes(r.name, 20));
    Put(rec, ra::Ryakusyo6, SjisCutBytes(r.name, 12));
    Put(rec, ra::Ryakusyo3, SjisCutBytes(r.name, 6));
    PutNum(rec, ra::Kubun, 1);
    PutNum(rec, ra::Nkai, 1 + (r.date.y - 2000));
  }
  Put(rec, ra::GradeCD, r.grade);
  Put(rec, ra::GradeCDBefore, " ");
  Put(rec, ra::SyubetuCD, r.syubetu);
  // Open races get one code and all others another, using the level, not the grade.
  Put(rec, ra::KigoCD, r.level == 4 ? "A00" : "000");
  PutNum(rec, ra::JyuryoCD, r.level == 4 && r.grade != "A" ? 4 : 3);
  // Condition codes by age: 2-year-olds, 3, 4, 5 and older, youngest.
  bool twoYear = r.syubetu == "11";
  bool threeOnly = r.syubetu == "12";
  bool fourUp = r.syubetu == "14" || r.syubetu == "19";
  for (std::size_t i = 0; i < 5; ++i) {
    // Slot 4 always gets the class. Two-year-old races fill slot 0, three-year-old-only races slot
    // 1, four-and-up races slots 2 and 3, and three-and-up races slots 1 to 3; the rest get "000".
    bool applies = i == 4 || (twoYear ? i == 0 : threeOnly ? i == 1 : fourUp ? i >= 2 : i >= 1);
    Put(rec, Nth(ra::JyokenCD, ra::JyokenCDGroup, i), applies ? r.jyoken : "000");
  }
  PutNum(rec, ra::Kyori, r.dist);
  PutNum(rec, ra::KyoriBefore, 0);
  Put(rec, ra::TrackCD, r.track);
  PutNum(rec, ra::TrackCDBefore, 0);
  PutNum(rec, ra::CourseKubunCD, 0);
  for (std::size_t i = 0; i < 5; ++i)
    PutNum(rec, Nth(ra::Honsyokin, ra::HonsyokinGroup, i), r.prize[i]);
  PutNum(rec, ra::HassoTime, r.hasso);
  PutNum(rec, ra::TorokuTosu, r.field);
  bool results = kind == '7';
  // A scratched runner lowers the starters only in results.
  int starters = r.field - (r.scratched ? 1 : 0);
  // Before results the card lists the full entry.
  PutNum(rec, ra::SyussoTosu, results ? starters : r.field);
  if (results) {
    PutNum(rec, ra::NyusenTosu, starters);
    PutNum(rec, ra::TenkoCD, r.tenko);
    // Turf and hurdle races report turf going; dirt races report only dirt going.
    PutNum(rec, ra::SibaBabaCD, r.surface == kDirt ? 0 : r.siba);
    PutNum(rec, ra::DirtBabaCD, r.surface == kDirt ? r.dirt : 0);
    int winner = r.times[1];
    if (r.surface != kHurdle) {
      // Furlong laps of the leader: the last three make the race's closing
      // time, the rest share what is left.
      int laps = (r.dist + 199) / 200;
      int firstLen = r.dist - 200 * (laps - 1);
      std::vector<int> t(static_cast<std::size_t>(laps), 0);
      // The closing time is capped so the laps before it still get at least 6.0 s each in total.
      int l3 = std::min(r.raceL3, winner - 60 * (laps - 3));
      // The closing time is split into thirds, with the remainder on the last lap: 346 gives 115,
      // 115, 116.
      t[static_cast<std::size_t>(laps) - 3] = l3 / 3;
      t[static_cast<std::size_t>(laps) - 2] = l3 / 3;
      t[static_cast<std::size_t>(laps) - 1] = l3 - 2 * (l3 / 3);
      int rest = winner - l3;
      int restLen = r.dist - 600;
      int used = 0;
      for (int i = 0; i < laps - 3; ++i) {
        int len = i == 0 ? firstLen : 200;
        // Each earlier lap gets its share of the remaining time by length; the last of them takes
        // the rounding remainder so all laps add up to the winner's time.
        int v = static_cast<int>(std::lround(static_cast<double>(rest) * len / restLen));
        if (i == laps - 4) v = rest - used;
        t[static_cast<std::size_t>(i)] = v;
        used += v;
      }
      // At most 25 laps fit in the record.
      for (int i = 0; i < laps && i < 25; ++i)
        PutNum(rec, Nth(ra::LapTime, ra::LapTimeGroup, static_cast<std::size_t>(i)), t[static_cast<std::size_t>(i)]);
      auto sum = [&](int from, int count) {
        int s = 0;
        for (int i = from; i < from + count && i < laps; ++i) s += t[static_cast<std::size_t>(i)];
        return s;
      };
      // S3 and S4 sum the first laps; L3 and L4 sum the last, so L3 equals the closing time above.
      PutNum(rec, ra::HaronTimeS3, sum(0, 3));
      PutNum(rec, ra::HaronTimeS4, sum(0, 4));
      PutNum(rec, ra::HaronTimeL3, sum(laps - 3, 3));
      PutNum(rec, ra::HaronTimeL4, sum(laps - 4, 4));
    } else {
      // Hurdle races report only the closing time.
      PutNum(rec, ra::HaronTimeL3, r.raceL3);
    }
  }
  return rec;
}

std::string Generator::SeRecord(const Race& r, const Runner& x, char kind, const Date& make) const {
  const Horse& h = horses_[static_cast<std::size_t>(x.horse)];
  const Person& t = trainers_[static_cast<std::size_t>(h.trainer)];
  const Person& j = jockeys_[static_cast<std::size_t>(x.jockey)];
  std::string rec = Template(RecordType::SE);
  rec[2] = kind;
  Put(rec, se::MakeDate, Ymd(make));
  Put(rec, se::RaceIdFld, r.id);
  // Bracket from the horse number and full field, scratched runner included.
  PutNum(rec, se::Wakuban, WakuOf(x.umaban, r.field));
  PutNum(rec, se::Umaban, x.umaban);
  Put(rec, se::KettoNum, h.ketto);
  Put(rec, se::Bamei, h.name);
  Put(rec, se::UmaKigoCD, h.kigo);
  PutNum(rec, se::SexCD, h.sex);
  PutNum(rec, se::HinsyuCD, 1);
  PutNum(rec, se::KeiroCD, h.keiro);
  // Age is the race year minus the birth year.
  PutNum(rec, se::Barei, r.date.y - h.birth.y);
  PutNum(rec, se::TozaiCD, t.tozai);
  Put(rec, se::ChokyosiCode, t.code);
  Put(rec, se::ChokyosiRyakusyo, t.shortName);
  Put(rec, se::BanusiCode, ownerCodes_[static_cast<std::size_t>(h.owner)]);
  Put(rec, se::BanusiName, owners_[static_cast<std::size_t>(h.owner)]);
  PutNum(rec, se::Futan, x.futan);
  PutNum(rec, se::FutanBefore, 0);
  Put(rec, se::Blinker, x.blinker ? "1" : "0");
  Put(rec, se::KisyuCode, j.code);
  PutNum(rec, se::KisyuCodeBefore, 0);
  Put(rec, se::KisyuRyakusyo, j.shortName);
  PutNum(rec, se::MinaraiCD, j.minarai);
  bool results = kind == '7';
  // A finisher's results are reported in full; a scratched runner gets only its code.
  if (results && x.ijyo == 0) {
    PutNum(rec, se::BaTaijyu, x.weight);
    // Blank when the runner is a debut or the weight is unchanged.
    Put(rec, se::ZogenFugo, x.debut ? " " : x.zogen > 0 ? "+" : x.zogen < 0 ? "-" : " ");
    PutNum(rec, se::ZogenSa, std::abs(x.zogen));
    PutNum(rec, se::NyusenJyuni, x.pos);
    PutNum(rec, se::KakuteiJyuni, x.pos);
    // Minutes times 1000 plus tenths. 935 tenths is 1:33.5, written as 1335.
    int m = x.time / 600, rest = x.time % 600;
    PutNum(rec, se::SohaTime, m * 1000 + rest);
    for (std::size_t k = 0; k < 4; ++k)
      PutNum(rec, Nth(se::Jyuni1c, se::JyuniCornerGroup, k), x.corners[k]);
    PutNum(rec, se::Odds, x.odds);
    PutNum(rec, se::Ninki, x.ninki);
    // Only places 1..5 carry prize money.
    if (x.pos <= 5) PutNum(rec, se::Honsyokin, r.prize[static_cast<std::size_t>(x.pos) - 1]);
    PutNum(rec, se::HaronTimeL3, x.l3);
    // The 4-furlong time is the closing time plus 12.0 s on the flat and 12.5 s over hurdles.
    PutNum(rec, se::HaronTimeL4, x.l3 + (r.surface == kHurdle ? 125 : 120));
    int diff = std::min(999, std::abs(x.timeDiff));
    // The winner is written with a minus sign and the others with a plus, capped at 999. Three
    // tenths behind gives "+003".
    Put(rec, se::TimeDiff, (x.timeDiff < 0 || x.pos == 1 ? "-" : "+") + Digits(diff, 3));
    PutNum(rec, se::KyakusituKubun, h.style);
  } else if (results) {
    PutNum(rec, se::IJyoCD, x.ijyo);
  }
  return rec;
}

std::string Generator::UmRecord(const Horse& h, char kind) const {
  std::string rec = Template(RecordType::UM);
  rec[2] = kind;
  // Dated two days before the week, like the KS records.
  Put(rec, um::MakeDate, Ymd(FromDays(ToDays(days_.front()) - 2)));
  Put(rec, um::KettoNum, h.ketto);
  PutNum(rec, um::DelKubun, 0);
  // Registered on April 1 of the second year, on a day 1..27 from the birth day.
  Put(rec, um::RegDate, Ymd(Date{h.birth.y + 2, 4, 1 + h.birth.d % 27}));
  Put(rec, um::BirthDate, Ymd(h.birth));
  Put(rec, um::Bamei, h.name);
  Put(rec, um::BameiKana, h.kana);
  Put(rec, um::BameiEng, h.roman);
  PutNum(rec, um::ZaikyuFlag, 1);
  Put(rec, um::UmaKigoCD, h.kigo);
  PutNum(rec, um::SexCD, h.sex);
  PutNum(rec, um::HinsyuCD, 1);
  PutNum(rec, um::KeiroCD, h.keiro);
  const Sire& s = sires_[static_cast<std::size_t>(h.sire)];
  const Dam& d = dams_[static_cast<std::size_t>(h.dam)];
  // Pedigree: sire, dam, then sire's sire, sire's dam, dam's sire, dam's
  // dam, then the third generation.
  const Ancestor* ped[14] = {&s.self, &d.self, &s.sire, &s.dam, &d.sire, &d.dam,
                             &s.sireSire, &s.sireDam, &s.damSire, &s.damDam,
                             &d.sireSire, &d.sireDam, &d.damSire, &d.damDam};
  for (std::size_t i = 0; i < 14; ++i) {
    Put(rec, Nth(um::Ketto3InfoHansyokuNum, um::Ketto3InfoGroup, i), ped[i]->num);
    Put(rec, Nth(um::Ketto3InfoBamei, um::Ketto3InfoGroup, i), ped[i]->name);
  }
  const Person& t = trainers_[static_cast<std::size_t>(h.trainer)];
  PutNum(rec, um::TozaiCD, t.tozai);
  Put(rec, um::ChokyosiCode, t.code);
  Put(rec, um::ChokyosiRyakusyo, t.shortName);
  Put(rec, um::BreederCode, breederCodes_[static_cast<std::size_t>(h.breeder)]);
  Put(rec, um::BreederName, breeders_[static_cast<std::size_t>(h.breeder)]);
  Put(rec, um::SanchiName, Sj(kTowns[static_cast<std::size_t>(h.town)]));
  Put(rec, um::BanusiCode, ownerCodes_[static_cast<std::size_t>(h.owner)]);
  Put(rec, um::BanusiName, owners_[static_cast<std::size_t>(h.owner)]);
  // Money and placing counts from the past runs.
  long long flat = 0, hurdle = 0;
  int counts[6] = {0, 0, 0, 0, 0, 0};
  int styles[4] = {0, 0, 0, 0};
  for (const RunRef& rr : h.runs) {
    const Race& r = races_[static_cast<std::size_t>(rr.race)];
    const Runner& x = r.runners[static_cast<std::size_t>(rr.slot)];
    // Prize only for places 1..5, taken again from the race's table.
    long long p = x.pos <= 5 ? r.prize[static_cast<std::size_t>(x.pos) - 1] : 0;
    (r.surface == kHurdle ? hurdle : flat) += p;
    // Places 1..5 count separately; place 6 and below share the last count.
    counts[std::min(x.pos, 6) - 1]++;
    // Every run counts toward the horse's one style, so that count equals its number of runs.
    styles[h.style - 1]++;
  }
  PutNum(rec, um::RuikeiHonsyoHeiti, flat);
  PutNum(rec, um::RuikeiHonsyoSyogai, hurdle);
  PutNum(rec, um::RuikeiSyutokuHeichi, flat);
  PutNum(rec, um::RuikeiSyutokuSyogai, hurdle);
  for (std::size_t i = 0; i < 6; ++i) {
    PutNum(rec, Nth(um::ChakuSogo, um::ChakuSogoGroup, i), counts[i]);
    PutNum(rec, Nth(um::ChakuChuo, um::ChakuChuoGroup, i), counts[i]);
  }
  for (std::size_t i = 0; i < 4; ++i) PutNum(rec, Nth(um::Kyakusitu, um::KyakusituGroup, i), styles[i]);
  // Past runs plus one for this week's race.
  PutNum(rec, um::TorokuRaceCount, static_cast<long long>(h.runs.size()) + 1);
  return rec;
}

std::string Generator::KsRecord(int jockey) const {
  namespace rk = ks::received;
  const Person& j = jockeys_[static_cast<std::size_t>(jockey)];
  // Uses the received layout, which holds the yearly groups written below.
  std::string rec = KsReceivedTemplate();
  rec[2] = '1';
  Put(rec, ks::MakeDate, Ymd(FromDays(ToDays(days_.front()) - 2)));
  Put(rec, ks::KisyuCode, j.code);
  PutNum(rec, ks::DelKubun, 0);
  // Licence year is the jockey's 18th birthday year, but no earlier than a fixed floor.
  Date issue{std::max(j.birth.y + 18, 1995), 3, 1};
  Put(rec, ks::IssueDate, Ymd(issue));
  Put(rec, ks::BirthDate, Ymd(j.birth));
  Put(rec, ks::KisyuName, j.name);
  Put(rec, ks::KisyuNameKana, j.kana);
  Put(rec, ks::KisyuRyakusyo, j.shortName);
  Put(rec, ks::KisyuNameEng, j.roman);
  PutNum(rec, ks::SexCD, 1);
  PutNum(rec, ks::SikakuCD, 1);
  PutNum(rec, ks::MinaraiCD, j.minarai);
  PutNum(rec, ks::TozaiCD, j.tozai);
  const Person& t = trainers_[static_cast<std::size_t>(j.trainer)];
  Put(rec, ks::ChokyosiCode, t.code);
  Put(rec, ks::ChokyosiRyakusyo, t.shortName);
  // First ride and first win (the fields before the money groups have the
  // same offsets in the received and the stored record).
  Date firstRide{issue.y, 3, 6};
  std::string firstId = Ymd(firstRide) + "06010103";
  Put(rec, ks::HatuKiJyoRaceId, firstId);
  PutNum(rec, ks::HatuKiJyoSyussoTosu, 14);
  Put(rec, ks::HatuKiJyoKettoNum, Digits(issue.y - 3, 4) + "100001");
  PutNum(rec, ks::HatuKiJyoKakuteiJyuni, 7);
  Put(rec, ks::HatuSyoriRaceId, Ymd(Date{issue.y, 4, 10}) + "06020406");
  PutNum(rec, ks::HatuSyoriSyussoTosu, 16);
  Put(rec, ks::HatuSyoriKettoNum, Digits(issue.y - 3, 4) + "100002");
  // This year, last year, career.
  Rng r(0x5EED0000ull + static_cast<std::uint64_t>(jockey) * 7919ull + opt_.seed);
  int years = std::max(1, days_.front().y - issue.y);
  // Wins per 100 rides: 3..8 for apprentices and 4..18 otherwise.
  int rate = j.minarai ? r.Int(3, 8) : r.Int(4, 18);  // wins per 100 rides
  for (std::size_t g = 0; g < 3; ++g) {
    // This year and last year have 150..700 rides; the career has 300..700 per licensed year.
    int rides = g < 2 ? r.Int(150, 700) : r.Int(300, 700) * years;
    int wins = rides * rate / 100;
    // Places 2..5 run a little below wins; the rest is unplaced. 400 rides at 10% gives 40, 38,
    // 36, 34, 32 and 220.
    int c[6] = {wins, wins * 95 / 100, wins * 9 / 10, wins * 85 / 100, wins * 8 / 10, 0};
    c[5] = std::max(0, rides - c[0] - c[1] - c[2] - c[3] - c[4]);
    Put(rec, Nth(rk::HonZenRuikeiSetYear, rk::HonZenRuikeiGroup, g),
        g == 0 ? Digits(days_.front().y, 4) : g == 1 ? Digits(days_.front().y - 1, 4) : "0000");
    long long money = static_cast<long long>(wins) * 9000 + rides * 600;
    PutNum(rec, Nth(rk::HonZenRuikeiHonSyokinHeichi, rk::HonZenRuikeiGroup, g), money * 10 + r.Int(0, 9));
    PutNum(rec, Nth(rk::HonZenRuikeiHonSyokinSyogai, rk::HonZenRuikeiGroup, g), 0);
    PutNum(rec, Nth(rk::HonZenRuikeiFukaSyokinHeichi, rk::HonZenRuikeiGroup, g), money / 20 * 10);
    PutNum(rec, Nth(rk::HonZenRuikeiFukaSyokinSyogai, rk::HonZenRuikeiGroup, g), 0);
    for (std::size_t k = 0; k < 6; ++k) {
      // Group g selects the period, and the inner group selects the place.
      Fld f = Nth(Nth(rk::HonZenRuikeiChakuKaisuHeichi, rk::HonZenRuikeiGroup, g), ks::ChakuKaisuHeichiGroup, k);
      PutNum(rec, f, c[k]);
    }
  }
  return rec;
}

// Harville chances of a race's live runners.
struct Chances {
  int n = 0;
  std::vector<double> p;  // by umaban, 0 for the scratched
  // Chance of winning for a horse number; 0 for a scratched one in final chances.
  double P(int u) const { return p[static_cast<std::size_t>(u)]; }
  // Second place after a is drawn from the others in proportion: 0.3 and 0.2 give 0.3 * 0.2 / 0.7
  // = 0.0857.
  double Exacta(int a, int b) const { return P(a) * P(b) / (1.0 - P(a)); }
  double Trifecta(int a, int b, int c) const {
    double ab = 1.0 - P(a) - P(b);
    // Zero when a and b already hold all the chance, avoiding a division by zero.
    return ab <= 0 ? 0 : Exacta(a, b) * P(c) / ab;
  }
  double Quinella(int a, int b) const { return Exacta(a, b) + Exacta(b, a); }
  double Trio(int a, int b, int c) const {
    return Trifecta(a, b, c) + Trifecta(a, c, b) + Trifecta(b, a, c) + Trifecta(b, c, a) +
           Trifecta(c, a, b) + Trifecta(c, b, a);
  }
};

// Final chances leave the scratched runner out and renormalise; morning chances keep every entry.
Chances ChancesOf(const Race& r, bool final) {
  Chances c;
  c.n = r.field;
  c.p.assign(static_cast<std::size_t>(r.field) + 1, 0.0);
  double total = 0;
  for (int u = 1; u <= r.field; ++u) {
    if (final && u == r.scratched) continue;
    c.p[static_cast<std::size_t>(u)] = r.strength[static_cast<std::size_t>(u)];
    total += r.strength[static_cast<std::size_t>(u)];
  }
  for (double& x : c.p) x /= total;
  return c;
}

int OddsX10(double chance, double payback, int maxX10) {
  // A zero chance gets the highest odds.
  if (chance <= 0) return maxX10;
  double o = payback / chance;
  // Odds are payback / chance, times ten, clamped to 10..maxX10. A chance of 0.2 with 0.8 payback
  // gives 40.
  return std::clamp(static_cast<int>(std::lround(o * 10)), 10, maxX10);
}

// Popularity: rank of each value, lowest odds first (ties by order).
std::vector<int> Ranks(const std::vector<int>& odds) {
  std::vector<long long> keys(odds.size());
  // Packs odds and index into one key, so equal odds keep index order. This holds while there are
  // fewer than 65536 entries, which the largest combination list of 18 runners (4896) meets.
  for (std::size_t i = 0; i < odds.size(); ++i) keys[i] = static_cast<long long>(odds[i]) * 65536 + static_cast<long long>(i);
  std::sort(keys.begin(), keys.end());
  std::vector<int> rank(odds.size());
  for (std::size_t k = 0; k < keys.size(); ++k) rank[static_cast<std::size_t>(keys[k] % 65536)] = static_cast<int>(k) + 1;
  return rank;
}

std::string Generator::HrRecord(const Race& r, const Date& make) const {
  std::string rec = Template(RecordType::HR);
  // Payout records use kind 2.
  rec[2] = '2';
  Put(rec, hr::MakeDate, Ymd(make));
  Put(rec, hr::RaceIdFld, r.id);
  PutNum(rec, hr::TorokuTosu, r.field);
  int starters = r.field - (r.scratched ? 1 : 0);
  PutNum(rec, hr::SyussoTosu, starters);
  if (r.scratched) {
    // With a scratched runner all nine refund flags are set, plus the flag for its horse number.
    for (std::size_t i = 0; i < 9; ++i) PutNum(rec, Nth(hr::HenkanFlag, hr::HenkanFlagGroup, i), 1);
    PutNum(rec, Nth(hr::HenkanUma, hr::HenkanUmaGroup, static_cast<std::size_t>(r.scratched) - 1), 1);
  }
  Chances c = ChancesOf(r, true);
  // The first three places; the third is 0 when fewer than three finished.
  int a = r.order[1], b = r.order[2], d = r.order.size() > 3 ? r.order[3] : 0;
  // Odds times ten times ten gives the payout per 100 yen with a minimum of 100: 40 pays 400.
  auto pay = [](int oddsX10) { return static_cast<long long>(std::max(oddsX10, 10)) * 10; };
  // Popularity of a combination among all combinations of its bet type.
  auto rankOf = [&](auto chanceOf, auto forEach, double value) {
    int rank = 1;
    forEach([&](double other) {
      if (other > value) ++rank;
    });
    (void)chanceOf;
    return rank;
  };
  std::vector<int> live;
  for (int u = 1; u <= r.field; ++u)
    if (u != r.scratched) live.push_back(u);
  // Win.
  auto eachWin = [&](auto f) {
    for (int u : live) f(c.P(u));
  };
  PutNum(rec, hr::PayTansyoUmaban, a);
  PutNum(rec, hr::PayTansyoPay, pay(OddsX10(c.P(a), 0.8, 99999)));
  PutNum(rec, hr::PayTansyoNinki, rankOf(0, eachWin, c.P(a)));
  // Place: the first three (two with fewer than 8 starters).
  int places = starters >= 8 ? 3 : 2;
  for (int k = 0; k < places; ++k) {
    int u = r.order[static_cast<std::size_t>(k) + 1];
    // Place chance is about 2.6 times the win chance (1.9 for two places), capped at 0.95.
    double placeChance = std::min(0.95, c.P(u) * (places == 3 ? 2.6 : 1.9));
    Put(rec, Nth(hr::PayFukusyoUmaban, hr::PayFukusyoGroup, static_cast<std::size_t>(k)), Digits(u, 2));
    PutNum(rec, Nth(hr::PayFukusyoPay, hr::PayFukusyoGroup, static_cast<std::size_t>(k)),
           std::max(100LL, pay(OddsX10(placeChance, 0.8, 99999))));
    PutNum(rec, Nth(hr::PayFukusyoNinki, hr::PayFukusyoGroup, static_cast<std::size_t>(k)), rankOf(0, eachWin, c.P(u)));
  }
  // Bracket quinella, sold with 9 runners or more.
  if (r.field >= 9) {
    int wa = WakuOf(a, r.field), wb = WakuOf(b, r.field);
    if (wa > wb) std::swap(wa, wb);
    double ch = 0;
    for (int x : live)
      for (int y : live)
        if (x < y) {
          int w1 = WakuOf(x, r.field), w2 = WakuOf(y, r.field);
          // Adds the quinella chances of every live pair whose brackets match the winning pair.
          if (std::min(w1, w2) == wa && std::max(w1, w2) == wb) ch += c.Quinella(x, y);
        }
    Put(rec, hr::PayWakurenKumi, Digits(wa, 1) + Digits(wb, 1));
    PutNum(rec, hr::PayWakurenPay, pay(OddsX10(ch, 0.775, 99999)));
    // Popularity comes from thresholds: 1 from a 5% chance, 2 between 2% and 5%, 5 below 2%.
    PutNum(rec, hr::PayWakurenNinki, 1 + static_cast<int>(ch < 0.05) + static_cast<int>(ch < 0.02) * 3);
  }
  auto pairKumi = [](int x, int y) { return Digits(x, 2) + Digits(y, 2); };
  auto eachQuinella = [&](auto f) {
    for (int x : live)
      for (int y : live)
        if (x < y) f(c.Quinella(x, y));
  };
  auto eachExacta = [&](auto f) {
    for (int x : live)
      for (int y : live)
        if (x != y) f(c.Exacta(x, y));
  };
  auto eachTrio = [&](auto f) {
    for (int x : live)
      for (int y : live)
        for (int z : live)
          if (x < y && y < z) f(c.Trio(x, y, z));
  };
  auto eachTrifecta = [&](auto f) {
    for (int x : live)
      for (int y : live)
        for (int z : live)
          if (x != y && y != z && x != z) f(c.Trifecta(x, y, z));
  };
  // Quinella.
  Put(rec, hr::PayUmarenKumi, pairKumi(std::min(a, b), std::max(a, b)));
  PutNum(rec, hr::PayUmarenPay, pay(OddsX10(c.Quinella(a, b), 0.775, 999999)));
  PutNum(rec, hr::PayUmarenNinki, rankOf(0, eachQuinella, c.Quinella(a, b)));
  // Wide: the three pairs of the first three.
  if (d) {
    int wp[3][2] = {{a, b}, {a, d}, {b, d}};
    for (std::size_t k = 0; k < 3; ++k) {
      int x = std::min(wp[k][0], wp[k][1]), y = std::max(wp[k][0], wp[k][1]);
      double ch = 0;
      // The chance that both x and y finish in the first three is the sum of trio chances over
      // every third runner.
      for (int z : live)
        if (z != x && z != y) ch += c.Trio(x, y, z);
      Put(rec, Nth(hr::PayWideKumi, hr::PayWideGroup, k), pairKumi(x, y));
      PutNum(rec, Nth(hr::PayWidePay, hr::PayWideGroup, k), std::max(100LL, pay(OddsX10(ch, 0.775, 999999))));
      // Wide popularity is ranked by quinella chance.
      PutNum(rec, Nth(hr::PayWideNinki, hr::PayWideGroup, k), rankOf(0, eachQuinella, c.Quinella(x, y)));
    }
  }
  // Exacta.
  Put(rec, hr::PayUmatanKumi, pairKumi(a, b));
  PutNum(rec, hr::PayUmatanPay, pay(OddsX10(c.Exacta(a, b), 0.75, 999999)));
  PutNum(rec, hr::PayUmatanNinki, rankOf(0, eachExacta, c.Exacta(a, b)));
  // Trio and trifecta payouts exist only with a third finisher.
  if (d) {
    int t[3] = {a, b, d};
    std::sort(t, t + 3);
    Put(rec, hr::PaySanrenpukuKumi, Digits(t[0], 2) + Digits(t[1], 2) + Digits(t[2], 2));
    PutNum(rec, hr::PaySanrenpukuPay, pay(OddsX10(c.Trio(a, b, d), 0.75, 9999999)));
    PutNum(rec, hr::PaySanrenpukuNinki, rankOf(0, eachTrio, c.Trio(a, b, d)));
    Put(rec, hr::PaySanrentanKumi, Digits(a, 2) + Digits(b, 2) + Digits(d, 2));
    PutNum(rec, hr::PaySanrentanPay, pay(OddsX10(c.Trifecta(a, b, d), 0.725, 99999999)));
    PutNum(rec, hr::PaySanrentanNinki, rankOf(0, eachTrifecta, c.Trifecta(a, b, d)));
  }
  return rec;
}

// O1, O2, O4, O5, O6 of a race: the morning odds (weekly) or the final odds
// (real-time, with the scratched runner marked).
void Generator::OddsRecords(const Race& r, bool final, std::vector<std::string>& out) const {
  Chances c = ChancesOf(r, final);
  // Morning odds differ a little from the final ones.
  if (!final) {
    Rng v(Fnv(r.id) ^ opt_.seed);
    double total = 0;
    for (double& x : c.p) {
      x *= 0.8 + 0.4 * v.Real();
      total += x;
    }
    for (double& x : c.p) x /= total;
  }
  int n = r.field;
  auto dead = [&](int u) { return final && u == r.scratched; };
  // Final odds are dated on race day; morning odds the day before.
  Date make = final ? r.date : FromDays(ToDays(r.date) - 1);
  // Final odds are announced at the post time minus 2; morning odds at a fixed time.
  std::string happyo = Md(r.date) + (final ? Digits(r.hasso - 2, 4) : "0930");
  auto head = [&](RecordType t) {
    std::string rec = Template(t);
    // Kind 4 for final odds and 1 for morning odds.
    rec[2] = final ? '4' : '1';
    Put(rec, o1::MakeDate, Ymd(make));
    Put(rec, o1::RaceIdFld, r.id);
    Put(rec, o1::HappyoTime, happyo);
    PutNum(rec, o1::TorokuTosu, n);
    PutNum(rec, o1::SyussoTosu, n - (final && r.scratched ? 1 : 0));
    return rec;
  };
  // Vote totals use their own Rng, different for morning and final records.
  Rng votes(Fnv(r.id) + 17ull * opt_.seed + (final ? 1 : 0));
  // O1.
  {
    std::string rec = head(RecordType::O1);
    // Win and place are always on sale; bracket quinella only with 9 or more runners.
    PutNum(rec, Nth(o1::HatubaiFlag, o1::HatubaiFlagGroup, 0), 7);
    PutNum(rec, Nth(o1::HatubaiFlag, o1::HatubaiFlagGroup, 1), 7);
    PutNum(rec, Nth(o1::HatubaiFlag, o1::HatubaiFlagGroup, 2), n >= 9 ? 7 : 0);
    PutNum(rec, o1::FukuChakuBaraiKey, n >= 8 ? 3 : 2);
    std::vector<int> win, low, high;
    for (int u = 1; u <= n; ++u) {
      // The scratched runner's odds are set past any real value so it ranks last.
      win.push_back(dead(u) ? 99999 : OddsX10(c.P(u), 0.8, 9999));
      double pl = std::min(0.95, c.P(u) * 2.6);
      // Low odds come from a higher place chance (×1.25) and high odds from a lower one (×0.8).
      low.push_back(dead(u) ? 99999 : OddsX10(pl * 1.25, 0.8, 9999));
      high.push_back(dead(u) ? 99999 : OddsX10(pl * 0.8, 0.8, 9999));
    }
    std::vector<int> rank = Ranks(win);
    for (int u = 1; u <= n; ++u) {
      std::size_t i = static_cast<std::size_t>(u) - 1;
      Put(rec, Nth(o1::OddsTansyoInfoUmaban, o1::OddsTansyoInfoGroup, i), Digits(u, 2));
      Put(rec, Nth(o1::OddsFukusyoInfoUmaban, o1::OddsFukusyoInfoGroup, i), Digits(u, 2));
      if (dead(u)) {
        Put(rec, Nth(o1::OddsTansyoInfoOdds, o1::OddsTansyoInfoGroup, i), "----");
        Put(rec, Nth(o1::OddsTansyoInfoNinki, o1::OddsTansyoInfoGroup, i), "--");
        Put(rec, Nth(o1::OddsFukusyoInfoOddsLow, o1::OddsFukusyoInfoGroup, i), "----");
        Put(rec, Nth(o1::OddsFukusyoInfoOddsHigh, o1::OddsFukusyoInfoGroup, i), "----");
        Put(rec, Nth(o1::OddsFukusyoInfoNinki, o1::OddsFukusyoInfoGroup, i), "--");
        continue;
      }
      PutNum(rec, Nth(o1::OddsTansyoInfoOdds, o1::OddsTansyoInfoGroup, i), win[i]);
      PutNum(rec, Nth(o1::OddsTansyoInfoNinki, o1::OddsTansyoInfoGroup, i), rank[i]);
      PutNum(rec, Nth(o1::OddsFukusyoInfoOddsLow, o1::OddsFukusyoInfoGroup, i), low[i]);
      // Ensures the high odds never fall below the low ones after rounding and clamping.
      PutNum(rec, Nth(o1::OddsFukusyoInfoOddsHigh, o1::OddsFukusyoInfoGroup, i), std::max(high[i], low[i]));
      PutNum(rec, Nth(o1::OddsFukusyoInfoNinki, o1::OddsFukusyoInfoGroup, i), rank[i]);
    }
    // Rest of the entries blank.
    for (int u = n + 1; u <= 28; ++u) {
      std::size_t i = static_cast<std::size_t>(u) - 1;
      Put(rec, Nth(o1::OddsTansyoInfo, o1::OddsTansyoInfoGroup, i), "");
      Put(rec, Nth(o1::OddsFukusyoInfo, o1::OddsFukusyoInfoGroup, i), "");
    }
    if (n >= 9) {
      std::size_t e = 0;
      std::vector<int> wo;
      std::vector<std::string> kumi;
      // All 36 bracket pairs with w1 ≤ w2.
      for (int w1 = 1; w1 <= 8; ++w1)
        for (int w2 = w1; w2 <= 8; ++w2) {
          double ch = 0;
          for (int x = 1; x <= n; ++x)
            for (int y = x + 1; y <= n; ++y) {
              int a = WakuOf(x, n), b = WakuOf(y, n);
              if (std::min(a, b) == w1 && std::max(a, b) == w2 && !dead(x) && !dead(y)) ch += c.Quinella(x, y);
            }
          kumi.push_back(Digits(w1, 1) + Digits(w2, 1));
          // A pair with no live runners gets odds 0 and popularity 0.
          wo.push_back(ch > 0 ? OddsX10(ch, 0.775, 99999) : 0);
        }
      std::vector<int> rank = Ranks(wo);
      for (e = 0; e < kumi.size(); ++e) {
        Put(rec, Nth(o1::OddsWakurenInfoKumi, o1::OddsWakurenInfoGroup, e), kumi[e]);
        PutNum(rec, Nth(o1::OddsWakurenInfoOdds, o1::OddsWakurenInfoGroup, e), wo[e]);
        PutNum(rec, Nth(o1::OddsWakurenInfoNinki, o1::OddsWakurenInfoGroup, e), wo[e] ? rank[e] : 0);
      }
    }
    for (std::size_t i = 0; i < 3; ++i)
      PutNum(rec, Nth(o1::TotalHyosu, o1::TotalHyosuGroup, i), votes.Int(200000, 9000000));
    out.push_back(std::move(rec));
  }
  // Combination records: entries for the runners' combinations in order,
  // blanks after them; odds of a combination with the scratched runner are
  // marked with dashes.
  struct Combo {
    RecordType type;
    Fld kumi, odds, ninki;
    Group group;
    Fld total;
    int arity;
    bool ordered;
    double payback;
  };
  const Combo combos[] = {
      {RecordType::O2, o2::OddsUmarenInfoKumi, o2::OddsUmarenInfoOdds, o2::OddsUmarenInfoNinki,
       o2::OddsUmarenInfoGroup, o2::TotalHyosu, 2, false, 0.775},
      {RecordType::O4, o4::OddsUmatanInfoKumi, o4::OddsUmatanInfoOdds, o4::OddsUmatanInfoNinki,
       o4::OddsUmatanInfoGroup, o4::TotalHyosu, 2, true, 0.75},
      {RecordType::O5, o5::OddsSanrenInfoKumi, o5::OddsSanrenInfoOdds, o5::OddsSanrenInfoNinki,
       o5::OddsSanrenInfoGroup, o5::TotalHyosu, 3, false, 0.75},
      {RecordType::O6, o6::OddsSanrentanInfoKumi, o6::OddsSanrentanInfoOdds,
       o6::OddsSanrentanInfoNinki, o6::OddsSanrentanInfoGroup, o6::TotalHyosu, 3, true, 0.725},
  };
  for (const Combo& cb : combos) {
    std::string rec = head(cb.type);
    PutNum(rec, o2::HatubaiFlag, 7);
    std::vector<std::array<int, 3>> kumi;
    std::vector<int> odds;
    std::vector<bool> deadEntry;
    // The highest odds that fit the field's digits, capped at 9999999.
    int maxX10 = static_cast<int>(std::min<long long>(9999999, static_cast<long long>(std::pow(10, cb.odds.len)) - 1));
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        // Unordered bets keep only x < y (and y < z below); ordered bets keep every arrangement of
        // distinct horses.
        if (x == y || (!cb.ordered && y < x)) continue;
        if (cb.arity == 2) {
          double ch = cb.ordered ? c.Exacta(x, y) : c.Quinella(x, y);
          kumi.push_back({x, y, 0});
          odds.push_back(OddsX10(ch, cb.payback, maxX10));
          deadEntry.push_back(dead(x) || dead(y));
          continue;
        }
        for (int z = 1; z <= n; ++z) {
          if (z == x || z == y || (!cb.ordered && z < y)) continue;
          double ch = cb.ordered ? c.Trifecta(x, y, z) : c.Trio(x, y, z);
          kumi.push_back({x, y, z});
          odds.push_back(OddsX10(ch, cb.payback, maxX10));
          deadEntry.push_back(dead(x) || dead(y) || dead(z));
        }
      }
    std::vector<int> forRank = odds;
    for (std::size_t e = 0; e < odds.size(); ++e)
      if (deadEntry[e]) forRank[e] = maxX10 + 1;
    std::vector<int> rank = Ranks(forRank);
    const std::string oddsDash(cb.odds.len, '-'), ninkiDash(cb.ninki.len, '-');
    // Only as many entries as the group holds are written.
    for (std::size_t e = 0; e < kumi.size() && e < cb.group.count; ++e) {
      if (cb.arity == 2) PutKumi(rec, Nth(cb.kumi, cb.group, e), {kumi[e][0], kumi[e][1]});
      else PutKumi(rec, Nth(cb.kumi, cb.group, e), {kumi[e][0], kumi[e][1], kumi[e][2]});
      if (deadEntry[e]) {
        Put(rec, Nth(cb.odds, cb.group, e), oddsDash);
        Put(rec, Nth(cb.ninki, cb.group, e), ninkiDash);
      } else {
        PutNum(rec, Nth(cb.odds, cb.group, e), odds[e]);
        PutNum(rec, Nth(cb.ninki, cb.group, e), rank[e]);
      }
    }
    for (std::size_t e = kumi.size(); e < cb.group.count; ++e)
      Put(rec, Fld{cb.group.off + e * cb.group.stride, cb.group.stride}, "");
    PutNum(rec, cb.total, votes.Int(1000000, 90000000));
    out.push_back(std::move(rec));
  }
}

// A record of a type the system does not read (a schedule record).
std::string Generator::YsRecord(const Date& d) const {
  // Type tag with kind 1, then the dates of 5 days before and of the given day.
  std::string rec = "YS1" + Ymd(FromDays(ToDays(d) - 5)) + Ymd(d);
  // Blank padding so that, with the CRLF, the record is 382 bytes.
  rec += std::string(382 - 2 - rec.size(), ' ');
  rec += "\r\n";
  return rec;
}

// ---------------------------------------------------------------------------
bool WriteFolderFiles(const fs::path& dir, const std::vector<std::pair<std::string, std::string>>& files) {
  std::error_code ec;
  // A failed directory creation shows up as a failed file write below.
  fs::create_directories(dir, ec);
  // Stops at the first file that cannot be written; earlier files stay written.
  for (const auto& [name, bytes] : files)
    if (!WriteFileBytes(dir / name, bytes)) return false;
  return true;
}

void ClearFolder(const fs::path& dir) {
  std::error_code ec;
  // A missing folder is left alone.
  if (!fs::is_directory(dir, ec)) return;
  std::vector<fs::path> files;
  // Paths are collected first so removal does not disturb the iteration; subfolders are kept.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  for (const auto& p : files) fs::remove(p, ec);
}

bool Generator::Run(const fs::path& dataFolder, SampleWeekInfo* info) {
  // Pools must exist before the week, whose horses draw trainers, owners, sires and jockeys from
  // them.
  MakePools();
  MakeWeek();

  const fs::path jv = dataFolder / "JVDATA";
  const fs::path weekly = jv / kSpecWeekly, odds = jv / kSpecOdds;
  const fs::path rtOdds = jv / kSpecRealtimeOdds, rtResults = jv / kSpecRealtimeResults;
  // Old files are removed so a run with a smaller scale leaves no stale files.
  for (const fs::path& d : {weekly, odds, rtOdds, rtResults}) ClearFolder(d);
  std::error_code ec;

  std::vector<std::pair<std::string, std::string>> weeklyFiles;
  // Past races: RA then its SE records, by date, one file per year.
  std::vector<int> past;
  for (std::size_t i = 0; i < races_.size(); ++i)
    if (!races_[i].thisWeek && !races_[i].runners.empty()) past.push_back(static_cast<int>(i));
  // Sorting by race id orders by date, then course code, meeting, day and race number.
  std::sort(past.begin(), past.end(), [&](int a, int b) {
    return races_[static_cast<std::size_t>(a)].id < races_[static_cast<std::size_t>(b)].id;
  });
  std::map<int, std::string> byYear;
  int pastRuns = 0;
  for (int ri : past) {
    Race& r = races_[static_cast<std::size_t>(ri)];
    // Results are dated the day after the race.
    Date make = FromDays(ToDays(r.date) + 1);
    // Starters and finishers: the field as it was.
    std::string& out = byYear[r.date.y];
    out += RaRecord(r, '7', make);
    // Runners were added in join order, so they are sorted by horse number for output.
    std::vector<Runner> sorted = r.runners;
    std::sort(sorted.begin(), sorted.end(), [](const Runner& a, const Runner& b) { return a.umaban < b.umaban; });
    for (const Runner& x : sorted) {
      out += SeRecord(r, x, '7', make);
      ++pastRuns;
    }
  }
  // One file per year; the numeric prefixes put the file names in loading order.
  for (auto& [year, yearBytes] : byYear)
    weeklyFiles.push_back({"1PAST" + std::to_string(year) + ".txt", std::move(yearBytes)});

  // UM per horse of the week, KS per jockey riding this week.
  std::string umBytes;
  // One UM per runner of the week, each a different horse.
  for (int ri : weekRaces_)
    for (const Runner& x : races_[static_cast<std::size_t>(ri)].runners)
      umBytes += UmRecord(horses_[static_cast<std::size_t>(x.horse)], '1');
  weeklyFiles.push_back({"2UM.txt", std::move(umBytes)});
  // A set, so each jockey gets one KS record, in index order.
  std::set<int> riders;
  for (int ri : weekRaces_)
    for (const Runner& x : races_[static_cast<std::size_t>(ri)].runners) riders.insert(x.jockey);
  std::string ksBytes;
  for (int j : riders) ksBytes += KsRecord(j);
  weeklyFiles.push_back({"3KS.txt", std::move(ksBytes)});

  // Edge records: kinds "1" and "9", duplicate keys, unknown record types.
  const Race& firstRace = races_[static_cast<std::size_t>(weekRaces_[0])];
  const Race& cancelled = races_[static_cast<std::size_t>(cancelled_)];
  Date cardDate = FromDays(ToDays(days_.front()) - 2);
  Date nominationDate = FromDays(ToDays(days_.front()) - 5);
  std::string edge;
  edge += YsRecord(days_.front());
  // Race 11 of the first course of the first day, or the last race when there are fewer.
  const Race& nominated = races_[static_cast<std::size_t>(weekRaces_[std::min<std::size_t>(10, weekRaces_.size() - 1)])];
  // The nominated race with kind 1 and its first two runners.
  edge += RaRecord(nominated, '1', nominationDate);
  for (std::size_t k = 0; k < 2 && k < nominated.runners.size(); ++k)
    edge += SeRecord(nominated, nominated.runners[k], '1', nominationDate);
  edge += RaRecord(cancelled, '9', cardDate);
  {
    // A horse whose registration was withdrawn (not a runner of the week).
    Horse retired = horses_.back();
    retired.ketto = Digits(retired.birth.y, 4) + "199999";
    // Draws from rng_ after the world is built, so it changes nothing generated before it.
    HorseName(retired.name, retired.kana, retired.roman);
    edge += UmRecord(retired, '9');
    // The same horse twice (an update).
    edge += UmRecord(horses_[static_cast<std::size_t>(firstRace.runners[0].horse)], '4');
    // A past run delivered again with a later make date.
    if (!past.empty()) {
      const Race& pr = races_[static_cast<std::size_t>(past.back())];
      // The first runner of the latest past race, resent with a make date 8 days after the race.
      edge += SeRecord(pr, pr.runners[0], '7', FromDays(ToDays(pr.date) + 8));
    }
  }
  edge += std::string("WE1") + Ymd(cardDate) + Ymd(days_.front()) + "0601" + std::string(20, '0') + "\r\n";
  weeklyFiles.push_back({"4EDGE.txt", edge});

  // This week's races, by day: RA then its SE records; kind "7" and HR with
  // results. After the races the cancelled race comes as cancelled (kind
  // "9"), so that a week with results keeps no race card at all.
  for (std::size_t d = 0; d < days_.size(); ++d) {
    std::string bytes;
    for (int ri : weekRaces_) {
      const Race& r = races_[static_cast<std::size_t>(ri)];
      // Races match their day by month and day.
      if (r.date.d != days_[d].d || r.date.m != days_[d].m) continue;
      // Without results every race is a card (kind 2). With results, the cancelled race gets kind
      // 9 and the others kind 7 with payouts.
      const char kind = !opt_.results ? '2' : r.cancelled ? '9' : '7';
      Date make = opt_.results ? FromDays(ToDays(r.date) + 1) : cardDate;
      bytes += RaRecord(r, kind, make);
      for (const Runner& x : r.runners) bytes += SeRecord(r, x, kind, make);
      if (kind == '7') bytes += HrRecord(r, make);
    }
    weeklyFiles.push_back({"5WEEK" + Ymd(days_[d]) + ".txt", std::move(bytes)});
  }
  // The duplicate of a race card (same key, later delivery).
  weeklyFiles.push_back({"6DUP.txt", RaRecord(firstRace, opt_.results ? '7' : '2',
                                              opt_.results ? FromDays(ToDays(firstRace.date) + 1) : cardDate)});
  if (!WriteFolderFiles(weekly, weeklyFiles)) return false;

  // Odds: morning odds per race; final odds per race in real time.
  fs::create_directories(odds, ec);
  fs::create_directories(rtOdds, ec);
  std::vector<std::string> recs;
  std::string bytes;
  for (int ri : weekRaces_) {
    const Race& r = races_[static_cast<std::size_t>(ri)];
    for (bool final : {false, true}) {
      // A cancelled race has morning odds only.
      if (final && r.cancelled) continue;
      recs.clear();
      OddsRecords(r, final, recs);
      bytes.clear();
      for (const auto& s : recs) bytes += s;
      // Morning files are named with an O before the race id; final files use the race id alone.
      if (!WriteFileBytes(final ? rtOdds / (r.id + ".txt") : odds / ("O" + r.id + ".txt"), bytes))
        return false;
    }
  }

  // Real-time results per date: results and payouts of the races, the
  // cancelled race (RA and its SE of kind "9") and the scratched runner.
  std::vector<std::pair<std::string, std::string>> rtFiles;
  for (const Date& day : days_) {
    std::string bytes;
    for (int ri : weekRaces_) {
      const Race& r = races_[static_cast<std::size_t>(ri)];
      if (r.date.d != day.d || r.date.m != day.m) continue;
      if (r.cancelled) {
        // The cancelled race is sent as kind 9 on race day, with all its runners.
        bytes += RaRecord(r, '9', r.date);
        for (const Runner& x : r.runners) bytes += SeRecord(r, x, '9', r.date);
        continue;
      }
      bytes += RaRecord(r, '7', r.date);
      for (const Runner& x : r.runners) {
        // Only the scratched runner is sent as kind 9; the rest carry results.
        if (x.umaban == r.scratched) bytes += SeRecord(r, x, '9', r.date);
        else bytes += SeRecord(r, x, '7', r.date);
      }
      bytes += HrRecord(r, r.date);
    }
    rtFiles.push_back({Ymd(day) + ".txt", bytes});
  }
  if (!WriteFolderFiles(rtResults, rtFiles)) return false;

  if (info) {
    *info = SampleWeekInfo{};
    for (const Date& d : days_) info->raceDates.push_back(Ymd(d));
    for (int ri : weekRaces_) {
      const Race& r = races_[static_cast<std::size_t>(ri)];
      info->raceIds.push_back(r.id);
      for (const Runner& x : r.runners) info->kettoNums.push_back(horses_[static_cast<std::size_t>(x.horse)].ketto);
    }
    info->cancelledRaceId = cancelled.id;
    const Race& s = races_[static_cast<std::size_t>(scratchedRace_)];
    info->scratchedRaceId = s.id;
    info->scratchedUmaban = s.scratched;
    for (int j : riders) info->kisyuCodes.push_back(jockeys_[static_cast<std::size_t>(j)].code);
    // Counts only past races with runners, and every SE written for them.
    info->pastRaces = static_cast<int>(past.size());
    info->pastRuns = pastRuns;
  }
  return true;
}

}  // namespace

bool WriteSampleWeek(const fs::path& dataFolder, const SampleOptions& opt, SampleWeekInfo* info) {
  SampleOptions o = opt;
  // Scale is kept within 1..20 on a copy, so the caller's options stay unchanged.
  o.scale = std::clamp(o.scale, 1, 20);
  Generator g(o);
  return g.Run(dataFolder, info);
}

}  // namespace m8::jv
