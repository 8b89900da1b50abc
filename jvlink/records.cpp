/*
 * Turns nested layout descriptions of the ten record types into flat field tables, then uses those
 * tables to split and rebuild records. Each NodesX function describes one type. Build walks that
 * description with Expand, which assigns running byte offsets and indexed names and keeps the
 * names alive in NameStore. Tables builds all ten stored tables plus the received KS table once,
 * on the first call to T(), indexed in RecordType order. Parse slices a received record by the
 * received layout, Pack writes fields into a blank stored record by the stored layout, and
 * ToStored chains the two for KS and copies bytes for every other type.
 */
#include "jvlink/records.h"

#include <deque>
#include <unordered_map>

#include "common/sjis.h"

namespace m8::jv {
namespace {

// One field of a layout description: a plain field (sub empty) of `len`
// bytes, or a group whose entries are the sub-fields; either repeated
// `count` times.
struct Node {
  const char* name;
  // A group passes 0 here because its width is the sum of its sub-fields, which Expand adds one by
  // one.
  std::size_t len;
  // Above 1, Expand emits count entries, each name suffixed "[i]"; at 1 the name gets no suffix,
  // even for a group.
  std::size_t count = 1;
  std::vector<Node> sub = {};
};

// One flattened layout: fields in record order, byName mapping each full name to its index in
// fields, and length as the sum of all widths.
struct Table {
  std::vector<FieldDef> fields;
  std::unordered_map<std::string_view, std::size_t> byName;
  std::size_t length = 0;
};

// Owns the text behind every FieldDef::name and every byName key. A deque never moves its elements
// on push_back, so c_str() pointers handed out earlier stay valid as more names are added; it is
// only filled during the one-time construction in T().
std::deque<std::string>& NameStore() {
  static std::deque<std::string> names;
  return names;
}

// Depth-first walk that appends one FieldDef per plain field entry and advances off by its width,
// so fields follow each other without gaps. A group entry recurses with the prefix "name[i]." and
// the same running off. For CornerInfo (count 4; sub Corner 1, Syukaisu 1, Jyuni 70) starting at
// off, entry 0 yields CornerInfo[0].Corner at off, .Syukaisu at off+1 and .Jyuni at off+2, and
// entry 1 starts at off+72.
void Expand(const std::vector<Node>& nodes, const std::string& prefix, std::size_t& off,
            std::vector<FieldDef>& out) {
  for (const Node& n : nodes) {
    for (std::size_t i = 0; i < n.count; ++i) {
      std::string name = prefix + n.name;
      if (n.count > 1) name += "[" + std::to_string(i) + "]";
      if (n.sub.empty()) {
        NameStore().push_back(name);
        // FieldDef keeps a raw pointer, so the name is first copied into NameStore and the pointer
        // is taken from that stored copy.
        out.push_back(FieldDef{NameStore().back().c_str(), off, n.len});
        off += n.len;
      } else {
        Expand(n.sub, name + ".", off, out);
      }
    }
  }
}

Table Build(const std::vector<Node>& nodes) {
  Table t;
  std::size_t off = 0;
  Expand(nodes, "", off, t.fields);
  t.length = off;
  // Keys are string_views into NameStore, so they live as long as the names do; if a name ever
  // repeated, emplace would keep the first index.
  for (std::size_t i = 0; i < t.fields.size(); ++i) t.byName.emplace(t.fields[i].name, i);
  return t;
}

// 11 bytes (2+1+8), so whatever follows the head starts at offset 11.
std::vector<Node> Head() { return {{"RecordSpec", 2}, {"DataKubun", 1}, {"MakeDate", 8}}; }

// Appends the 16-byte race identification (4+4+2+2+2+2) after the head, covering offsets 11 to 26
// as raceid::RaceIdFld expects; the first type-specific field then starts at 27.
std::vector<Node> WithRaceId(std::vector<Node> v) {
  for (Node n : std::vector<Node>{{"Year", 4}, {"MonthDay", 4}, {"JyoCD", 2}, {"Kaiji", 2},
                                  {"Nichiji", 2}, {"RaceNum", 2}})
    v.push_back(n);
  return v;
}

std::vector<Node> Concat(std::vector<Node> a, const std::vector<Node>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Node kDelimiter{"RecordDelimiter", 2};

// JyokenCD {3, 5} expands to JyokenCD[0] .. JyokenCD[4]: 15 bytes from 622 (27 plus the widths
// before it), so JyokenName lands at 637, matching ra::JyokenName.
std::vector<Node> RaNodes() {
  return Concat(WithRaceId(Head()),
                {{"YoubiCD", 1},
                 {"TokuNum", 4},
                 {"Hondai", 60},
                 {"Fukudai", 60},
                 {"Kakko", 60},
                 {"HondaiEng", 120},
                 {"FukudaiEng", 120},
                 {"KakkoEng", 120},
                 {"Ryakusyo10", 20},
                 {"Ryakusyo6", 12},
                 {"Ryakusyo3", 6},
                 {"Kubun", 1},
                 {"Nkai", 3},
                 {"GradeCD", 1},
                 {"GradeCDBefore", 1},
                 {"SyubetuCD", 2},
                 {"KigoCD", 3},
                 {"JyuryoCD", 1},
                 {"JyokenCD", 3, 5},
                 {"JyokenName", 60},
                 {"Kyori", 4},
                 {"KyoriBefore", 4},
                 {"TrackCD", 2},
                 {"TrackCDBefore", 2},
                 {"CourseKubunCD", 2},
                 {"CourseKubunCDBefore", 2},
                 {"Honsyokin", 8, 7},
                 {"HonsyokinBefore", 8, 5},
                 {"Fukasyokin", 8, 5},
                 {"FukasyokinBefore", 8, 3},
                 {"HassoTime", 4},
                 {"HassoTimeBefore", 4},
                 {"TorokuTosu", 2},
                 {"SyussoTosu", 2},
                 {"NyusenTosu", 2},
                 {"TenkoCD", 1},
                 {"SibaBabaCD", 1},
                 {"DirtBabaCD", 1},
                 {"LapTime", 3, 25},
                 {"SyogaiMileTime", 4},
                 {"HaronTimeS3", 3},
                 {"HaronTimeS4", 3},
                 {"HaronTimeL3", 3},
                 {"HaronTimeL4", 3},
                 {"CornerInfo", 0, 4, {{"Corner", 1}, {"Syukaisu", 1}, {"Jyuni", 70}}},
                 {"RecordUpKubun", 1},
                 kDelimiter});
}

// ChakuUmaInfo has three entries of 46 bytes (10+36); its sub-fields are named
// ChakuUmaInfo[0].KettoNum and so on, which keeps them apart from the top-level KettoNum and
// Bamei.
std::vector<Node> SeNodes() {
  return Concat(WithRaceId(Head()),
                {{"Wakuban", 1},
                 {"Umaban", 2},
                 {"KettoNum", 10},
                 {"Bamei", 36},
                 {"UmaKigoCD", 2},
                 {"SexCD", 1},
                 {"HinsyuCD", 1},
                 {"KeiroCD", 2},
                 {"Barei", 2},
                 {"TozaiCD", 1},
                 {"ChokyosiCode", 5},
                 {"ChokyosiRyakusyo", 8},
                 {"BanusiCode", 6},
                 {"BanusiName", 64},
                 {"Fukusyoku", 60},
                 {"Reserved1", 60},
                 {"Futan", 3},
                 {"FutanBefore", 3},
                 {"Blinker", 1},
                 {"Reserved2", 1},
                 {"KisyuCode", 5},
                 {"KisyuCodeBefore", 5},
                 {"KisyuRyakusyo", 8},
                 {"KisyuRyakusyoBefore", 8},
                 {"MinaraiCD", 1},
                 {"MinaraiCDBefore", 1},
                 {"BaTaijyu", 3},
                 {"ZogenFugo", 1},
                 {"ZogenSa", 3},
                 {"IJyoCD", 1},
                 {"NyusenJyuni", 2},
                 {"KakuteiJyuni", 2},
                 {"DochakuKubun", 1},
                 {"DochakuTosu", 1},
                 {"SohaTime", 4},
                 {"ChakusaCD", 3, 3},
                 {"Jyuni1c", 2},
                 {"Jyuni2c", 2},
                 {"Jyuni3c", 2},
                 {"Jyuni4c", 2},
                 {"Odds", 4},
                 {"Ninki", 2},
                 {"Honsyokin", 8},
                 {"Fukasyokin", 8},
                 {"Reserved3", 3},
                 {"Reserved4", 3},
                 {"HaronTimeL4", 3},
                 {"HaronTimeL3", 3},
                 {"ChakuUmaInfo", 0, 3, {{"KettoNum", 10}, {"Bamei", 36}}},
                 {"TimeDiff", 4},
                 {"RecordUpKubun", 1},
                 {"DMKubun", 1},
                 {"DMTime", 5},
                 {"DMGosaP", 4},
                 {"DMGosaM", 4},
                 {"DMJyuni", 2},
                 {"KyakusituKubun", 1},
                 kDelimiter});
}

// UM has no race identification, so KettoNum follows the head at offset 11. Ketto3Info gives 14
// entries of 46 bytes, 644 in all, from 204 up to TozaiCD at 848.
std::vector<Node> UmNodes() {
  return Concat(Head(), {{"KettoNum", 10},
                         {"DelKubun", 1},
                         {"RegDate", 8},
                         {"DelDate", 8},
                         {"BirthDate", 8},
                         {"Bamei", 36},
                         {"BameiKana", 36},
                         {"BameiEng", 60},
                         {"ZaikyuFlag", 1},
                         {"Reserved1", 19},
                         {"UmaKigoCD", 2},
                         {"SexCD", 1},
                         {"HinsyuCD", 1},
                         {"KeiroCD", 2},
                         {"Ketto3Info", 0, 14, {{"HansyokuNum", 10}, {"Bamei", 36}}},
                         {"TozaiCD", 1},
                         {"ChokyosiCode", 5},
                         {"ChokyosiRyakusyo", 8},
                         {"Syotai", 20},
                         {"BreederCode", 8},
                         {"BreederName", 72},
                         {"SanchiName", 20},
                         {"BanusiCode", 6},
                         {"BanusiName", 64},
                         {"RuikeiHonsyoHeiti", 9},
                         {"RuikeiHonsyoSyogai", 9},
                         {"RuikeiFukaHeichi", 9},
                         {"RuikeiFukaSyogai", 9},
                         {"RuikeiSyutokuHeichi", 9},
                         {"RuikeiSyutokuSyogai", 9},
                         {"ChakuSogo", 3, 6},
                         {"ChakuChuo", 3, 6},
                         {"ChakuKaisuBa", 3, 42},
                         {"ChakuKaisuJyotai", 3, 72},
                         {"ChakuKaisuKyori", 3, 36},
                         {"Kyakusitu", 3, 4},
                         {"TorokuRaceCount", 3},
                         kDelimiter});
}

// moneyWidth: 10 in the received record, 9 in the stored one.
std::vector<Node> KsNodes(std::size_t moneyWidth) {
  std::vector<Node> raceId = {{"Year", 4},    {"MonthDay", 4}, {"JyoCD", 2},
                              {"Kaiji", 2},   {"Nichiji", 2},  {"RaceNum", 2}};
  // The race identification as a group of count 1, so inside each group entry its fields are named
  // like HatuKiJyo[0].RaceId.Year, with no index on RaceId.
  Node raceIdNode{"RaceId", 0, 1, raceId};
  // Each HonZenRuikei entry holds four moneyWidth fields, so it is 1048 bytes stored
  // (4+36+36+36+720+216) and 1052 received. Over the three entries that is 12 bytes: 4161 against
  // 4173.
  return Concat(Head(), {{"KisyuCode", 5},
                         {"DelKubun", 1},
                         {"IssueDate", 8},
                         {"DelDate", 8},
                         {"BirthDate", 8},
                         {"KisyuName", 34},
                         {"Reserved1", 34},
                         {"KisyuNameKana", 30},
                         {"KisyuRyakusyo", 8},
                         {"KisyuNameEng", 80},
                         {"SexCD", 1},
                         {"SikakuCD", 1},
                         {"MinaraiCD", 1},
                         {"TozaiCD", 1},
                         {"Syotai", 20},
                         {"ChokyosiCode", 5},
                         {"ChokyosiRyakusyo", 8},
                         {"HatuKiJyo",
                          0,
                          2,
                          {raceIdNode,
                           {"SyussoTosu", 2},
                           {"KettoNum", 10},
                           {"Bamei", 36},
                           {"KakuteiJyuni", 2},
                           {"IJyoCD", 1}}},
                         {"HatuSyori",
                          0,
                          2,
                          {raceIdNode, {"SyussoTosu", 2}, {"KettoNum", 10}, {"Bamei", 36}}},
                         {"SaikinJyusyo",
                          0,
                          3,
                          {raceIdNode,
                           {"Hondai", 60},
                           {"Ryakusyo10", 20},
                           {"Ryakusyo6", 12},
                           {"Ryakusyo3", 6},
                           {"GradeCD", 1},
                           {"SyussoTosu", 2},
                           {"KettoNum", 10},
                           {"Bamei", 36}}},
                         {"HonZenRuikei",
                          0,
                          3,
                          {{"SetYear", 4},
                           {"HonSyokinHeichi", moneyWidth},
                           {"HonSyokinSyogai", moneyWidth},
                           {"FukaSyokinHeichi", moneyWidth},
                           {"FukaSyokinSyogai", moneyWidth},
                           {"ChakuKaisuHeichi", 6, 6},
                           {"ChakuKaisuSyogai", 6, 6},
                           {"ChakuKaisuJyo", 6, 120},
                           {"ChakuKaisuKyori", 6, 36}}},
                         kDelimiter});
}

std::vector<Node> HrNodes() {
  // Each payout entry is kumi + 9 + ninki bytes: PayUmaren gives 4+9+3 = 16 per entry and 48 for
  // its three, and PaySanrentan gives 6+9+4 = 19 per entry.
  auto pay = [](const char* name, std::size_t count, std::size_t kumi, std::size_t ninki,
                const char* kumiName) {
    return Node{name, 0, count, {{kumiName, kumi}, {"Pay", 9}, {"Ninki", ninki}}};
  };
  return Concat(WithRaceId(Head()),
                {{"TorokuTosu", 2},
                 {"SyussoTosu", 2},
                 {"FuseirituFlag", 1, 9},
                 {"TokubaraiFlag", 1, 9},
                 {"HenkanFlag", 1, 9},
                 {"HenkanUma", 1, 28},
                 {"HenkanWaku", 1, 8},
                 {"HenkanDoWaku", 1, 8},
                 pay("PayTansyo", 3, 2, 2, "Umaban"),
                 pay("PayFukusyo", 5, 2, 2, "Umaban"),
                 pay("PayWakuren", 3, 2, 2, "Kumi"),
                 pay("PayUmaren", 3, 4, 3, "Kumi"),
                 pay("PayWide", 7, 4, 3, "Kumi"),
                 pay("Reserved1", 3, 4, 3, "Kumi"),
                 pay("PayUmatan", 6, 4, 3, "Kumi"),
                 pay("PaySanrenpuku", 3, 6, 3, "Kumi"),
                 pay("PaySanrentan", 6, 6, 4, "Kumi"),
                 kDelimiter});
}

// The 27 bytes of head and race identification plus 8+2+2, so each odds record's own fields start
// at 39.
std::vector<Node> OddsHead() {
  return Concat(WithRaceId(Head()), {{"HappyoTime", 8}, {"TorokuTosu", 2}, {"SyussoTosu", 2}});
}

std::vector<Node> O1Nodes() {
  return Concat(OddsHead(),
                {{"HatubaiFlag", 1, 3},
                 {"FukuChakuBaraiKey", 1},
                 {"OddsTansyoInfo", 0, 28, {{"Umaban", 2}, {"Odds", 4}, {"Ninki", 2}}},
                 {"OddsFukusyoInfo",
                  0,
                  28,
                  {{"Umaban", 2}, {"OddsLow", 4}, {"OddsHigh", 4}, {"Ninki", 2}}},
                 {"OddsWakurenInfo", 0, 36, {{"Kumi", 2}, {"Odds", 5}, {"Ninki", 2}}},
                 {"TotalHyosu", 11, 3},
                 kDelimiter});
}

// Worked for O2 (count 153, entries of 4+6+3 = 13 bytes): 39 + 1 + 1989 puts TotalHyosu at 2029,
// the delimiter at 2040 and the end at 2042, which is kO2Length.
std::vector<Node> ComboNodes(const char* name, std::size_t count, std::size_t kumi,
                             std::size_t odds, std::size_t ninki) {
  return Concat(OddsHead(),
                {{"HatubaiFlag", 1},
                 {name, 0, count, {{"Kumi", kumi}, {"Odds", odds}, {"Ninki", ninki}}},
                 {"TotalHyosu", 11},
                 kDelimiter});
}

// stored[i] is indexed by the RecordType value, so this order has to stay RA, SE, UM, KS, HR, O1,
// O2, O4, O5, O6, the order of the enum and of kTags.
struct Tables {
  Table stored[10];
  Table ksReceived;
  Tables() {
    stored[0] = Build(RaNodes());
    stored[1] = Build(SeNodes());
    stored[2] = Build(UmNodes());
    // The 9-byte money fields give the stored KS form; ksReceived below uses 10.
    stored[3] = Build(KsNodes(9));
    stored[4] = Build(HrNodes());
    stored[5] = Build(O1Nodes());
    stored[6] = Build(ComboNodes("OddsUmarenInfo", 153, 4, 6, 3));
    stored[7] = Build(ComboNodes("OddsUmatanInfo", 306, 4, 6, 3));
    stored[8] = Build(ComboNodes("OddsSanrenInfo", 816, 6, 6, 3));
    stored[9] = Build(ComboNodes("OddsSanrentanInfo", 4896, 6, 7, 4));
    ksReceived = Build(KsNodes(10));
  }
};

// Function-local static: built on the first call, with its initialisation guarded by the language,
// and kept for the rest of the program, so the spans and pointers handed out from it stay valid.
const Tables& T() {
  static const Tables tables;
  return tables;
}

// Unknown is 10, and anything outside 0..9 gets nullptr, which the callers turn into an empty span
// or a null result.
const Table* StoredTable(RecordType t) {
  int i = static_cast<int>(t);
  if (i < 0 || i >= 10) return nullptr;
  return &T().stored[i];
}

const Table* ReceivedTable(RecordType t) {
  if (t == RecordType::KS) return &T().ksReceived;
  return StoredTable(t);
}

constexpr const char* kTags[] = {"RA", "SE", "UM", "KS", "HR", "O1", "O2", "O4", "O5", "O6"};

}  // namespace

// Only the first two bytes decide; a record shorter than two bytes, or one with any other tag, is
// Unknown.
RecordType TypeOf(std::string_view rec) {
  if (rec.size() < 2) return RecordType::Unknown;
  std::string_view tag = rec.substr(0, 2);
  for (int i = 0; i < 10; ++i)
    if (tag == kTags[i]) return static_cast<RecordType>(i);
  return RecordType::Unknown;
}

const char* TagOf(RecordType t) {
  int i = static_cast<int>(t);
  if (i < 0 || i >= 10) return "";
  return kTags[i];
}

// These lengths come from the header constants, not from Table::length; the trailing return covers
// values outside the enum.
std::size_t StoredLength(RecordType t) {
  switch (t) {
    case RecordType::RA: return kRALength;
    case RecordType::SE: return kSELength;
    case RecordType::UM: return kUMLength;
    case RecordType::KS: return kKSLength;
    case RecordType::HR: return kHRLength;
    case RecordType::O1: return kO1Length;
    case RecordType::O2: return kO2Length;
    case RecordType::O4: return kO4Length;
    case RecordType::O5: return kO5Length;
    case RecordType::O6: return kO6Length;
    case RecordType::Unknown: return 0;
  }
  return 0;
}

std::size_t ReceivedLength(RecordType t) {
  return t == RecordType::KS ? kKSReceivedLength : StoredLength(t);
}

// The span views the vector inside the static table, and it is empty for Unknown.
std::span<const FieldDef> Layout(RecordType t) {
  const Table* tab = StoredTable(t);
  if (!tab) return {};
  return tab->fields;
}

std::span<const FieldDef> ReceivedLayout(RecordType t) {
  const Table* tab = ReceivedTable(t);
  if (!tab) return {};
  return tab->fields;
}

// Looks in the stored layout only. A repeated field needs its index, as in "JyokenCD[2]"; a bare
// "JyokenCD" finds nothing, because Expand never emits the unindexed name.
const FieldDef* FindField(RecordType t, std::string_view name) {
  const Table* tab = StoredTable(t);
  if (!tab) return nullptr;
  auto it = tab->byName.find(name);
  if (it == tab->byName.end()) return nullptr;
  return &tab->fields[it->second];
}

// The result lines up by index with Layout(t), because both layouts come from the same node list;
// for KS this lets Pack narrow the money fields in place.
std::vector<std::string> Parse(RecordType t, std::string_view received) {
  std::vector<std::string> out;
  auto layout = ReceivedLayout(t);
  out.reserve(layout.size());
  for (const FieldDef& f : layout) out.emplace_back(Get(received, Fld{f.off, f.len}));
  return out;
}

// Starts from blanks of StoredLength, so any field not written stays blank, including every field
// after fields.size(); entries beyond the layout are dropped by n.
std::string Pack(RecordType t, const std::vector<std::string>& fields) {
  auto layout = Layout(t);
  if (layout.empty()) return {};
  std::string rec(StoredLength(t), ' ');
  std::size_t n = std::min(fields.size(), layout.size());
  for (std::size_t i = 0; i < n; ++i) {
    const FieldDef& f = layout[i];
    const std::string& v = fields[i];
    if (v.size() <= f.len) {
      // Only v.size() bytes are overwritten, so the rest of the field stays blank: "AB" into a
      // 5-byte field gives "AB   ".
      rec.replace(f.off, v.size(), v);
    } else {
      // The cut copy is written for its own length, so any bytes of the field it does not reach
      // stay blank; a 10-byte KS money field keeps its first 9 bytes.
      std::string cut = SjisCutBytes(v, f.len);
      rec.replace(f.off, cut.size(), cut);
    }
  }
  return rec;
}

std::string ToStored(RecordType t, std::string_view received) {
  if (t == RecordType::Unknown) return {};
  // KS has to go through the field tables, because its stored money fields are one byte narrower,
  // which shifts every later field.
  if (t == RecordType::KS) return Pack(t, Parse(t, received));
  // Every other stored layout equals the received one: the stored record is
  // the received bytes, blanks where a short record ends.
  std::size_t len = StoredLength(t);
  // substr stops at the end of received, and a longer input is truncated to the stored length; a
  // shorter one is then padded, so 1000 received RA bytes gain 272 blanks.
  std::string rec(received.substr(0, len));
  rec.append(len - rec.size(), ' ');
  return rec;
}

// Bytes 11 to 26 of the record; shorter when the record ends inside them, and empty when it ends
// before offset 11.
std::string RaceId(std::string_view rec) { return std::string(Get(rec, raceid::RaceIdFld)); }

// Skips Kaiji and Nichiji: 4+4+2+2 = 12 bytes, built by appending four Get slices, each of which
// may be cut short.
std::string RaceKey(std::string_view rec) {
  std::string k(Get(rec, raceid::Year));
  k += Get(rec, raceid::MonthDay);
  k += Get(rec, raceid::JyoCD);
  k += Get(rec, raceid::RaceNum);
  return k;
}

}  // namespace m8::jv
