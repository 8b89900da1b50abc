// JV-Data records: the ten record types the system reads, their byte
// layouts, the parse of a received record into one byte string per field and
// the pack of those fields into the stored fixed-length record.
//
// Every field is Shift-JIS bytes exactly as delivered; nothing here decodes
// or re-encodes a field.
//
// Field constants
// ---------------
// For every record type a namespace (ra, se, um, ks, hr, o1, o2, o4, o5, o6)
// holds one `Fld` per field: its 0-based byte offset and width in the STORED
// record (for KS the stored 4161-byte form; the odds records are kept as
// received). The common head (RecordSpec, DataKubun, MakeDate) and the race
// identification (Year .. RaceNum) are available in every namespace that has
// them.
//
// Repeated fields and groups: the constant names the FIRST entry, and a
// `Group` constant named `<Name>Group` gives the group's offset, stride (bytes
// from one entry to the next) and count. Entry i of any field is
// `Nth(field, group, i)`:
//   ra::JyokenCD            = first condition code, ra::JyokenCDGroup{622,3,5}
//   ra::CornerInfoJyuni     = Jyuni of entry 0, ra::CornerInfoGroup{981,72,4}
//   hr::PayUmarenKumi       = Kumi of the first quinella payout,
//                             hr::PayUmarenGroup{245,16,3}
// Inside a group, a field that repeats again (KS HonZenRuikei's ChakuKaisu*)
// has its own inner group constant; its entry j of group entry i is
// Nth(Nth(field, outer, i), inner, j).
// The whole first entry of a group with sub-fields is the `Fld` of the group
// name itself (ra::CornerInfo = {981, 72}).
#pragma once

#include <algorithm>

#include "common/fixed.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace m8::jv {

using m8::Fld;

struct Group {
  std::size_t off;
  std::size_t stride;
  std::size_t count;
};

// Bytes of the field; a field reaching past the end of a short record is cut
// at the record's end (empty when it starts past the end).
// A record of blanks of the given length, its record-type tag at the front
// and CR LF at its end; fields are then filled with Put.
inline std::string BlankRecord(std::size_t length, std::string_view tag = {}) {
  std::string r(length, ' ');
  r.replace(0, std::min(tag.size(), length), tag.substr(0, length));
  if (length >= 2) r.replace(length - 2, 2, "\r\n");
  return r;
}

// Writes value into a field, left-aligned, padded with blanks or cut.
inline void Put(std::string& rec, Fld f, std::string_view value) { PutField(rec, f.off, f.len, value); }

inline std::string_view Get(std::string_view rec, Fld f) {
  if (f.off >= rec.size()) return {};
  return rec.substr(f.off, f.len);
}

// Entry i of a repeated field or of a field inside a repeated group.
inline constexpr Fld Nth(Fld first, Group g, std::size_t i) {
  return Fld{first.off + i * g.stride, first.len};
}

// Lengths (CR LF included).
inline constexpr std::size_t kRALength = 1272;
inline constexpr std::size_t kSELength = 555;
inline constexpr std::size_t kUMLength = 1609;
inline constexpr std::size_t kKSReceivedLength = 4173;
inline constexpr std::size_t kKSLength = 4161;  // stored
inline constexpr std::size_t kHRLength = 719;
inline constexpr std::size_t kO1Length = 962;
inline constexpr std::size_t kO2Length = 2042;
inline constexpr std::size_t kO4Length = 4031;
inline constexpr std::size_t kO5Length = 12293;
inline constexpr std::size_t kO6Length = 83285;

enum class RecordType { RA, SE, UM, KS, HR, O1, O2, O4, O5, O6, Unknown };

// The type named by the record's first two bytes.
RecordType TypeOf(std::string_view rec);
// "RA", "SE", ... ("" for Unknown).
const char* TagOf(RecordType t);
// Stored length (KS 4161; odds records as received); 0 for Unknown.
std::size_t StoredLength(RecordType t);
// Received length (KS 4173; every other type equals the stored one).
std::size_t ReceivedLength(RecordType t);

// One field (one entry of a repeated field) of a layout.
// Names: "Hondai", "JyokenCD[2]", "CornerInfo[1].Jyuni",
// "HonZenRuikei[0].ChakuKaisuJyo[7]".
struct FieldDef {
  const char* name;
  std::size_t off;
  std::size_t len;
};

// The stored layout, every field entry by entry in record order, covering
// the record from 0 to its length without gaps (RecordDelimiter last).
std::span<const FieldDef> Layout(RecordType t);
// The received layout: the same fields in the same order with the received
// widths (differs from Layout only for KS).
std::span<const FieldDef> ReceivedLayout(RecordType t);
// A field of the stored layout by name; nullptr when there is none.
const FieldDef* FindField(RecordType t, std::string_view name);

// Parse: one string per field of the received layout, in order, each holding
// the field's bytes. A received record shorter than the layout gives the
// available bytes of the field it ends in and empty strings after it; bytes
// beyond the layout are ignored. Unknown: empty vector.
std::vector<std::string> Parse(RecordType t, std::string_view received);

// Pack: the stored record, each field left-aligned, padded with blanks or
// cut to its width (a cut never leaves half a double-byte character). Missing
// fields are blanks. Unknown: "".
std::string Pack(RecordType t, const std::vector<std::string>& fields);

// Pack(Parse(received)): the received bytes for every type but KS, whose
// four money fields per yearly group keep their first 9 of 10 bytes.
std::string ToStored(RecordType t, std::string_view received);

// RaceId: Year MonthDay JyoCD Kaiji Nichiji RaceNum (16 bytes, from offset
// 11); RaceKey: Year MonthDay JyoCD RaceNum (12). For RA, SE, HR and the odds
// records. Cut short on a short record; check with IsValidRaceId/Key before
// using one in a path.
std::string RaceId(std::string_view rec);
std::string RaceKey(std::string_view rec);

// ---------------------------------------------------------------------------
// Common head and race identification.
namespace head {
inline constexpr Fld RecordSpec{0, 2};
inline constexpr Fld DataKubun{2, 1};
inline constexpr Fld MakeDate{3, 8};
inline constexpr Fld MakeDateYear{3, 4};
inline constexpr Fld MakeDateMonth{7, 2};
inline constexpr Fld MakeDateDay{9, 2};
}  // namespace head

namespace raceid {
inline constexpr Fld RaceIdFld{11, 16};
inline constexpr Fld Year{11, 4};
inline constexpr Fld MonthDay{15, 4};
inline constexpr Fld JyoCD{19, 2};
inline constexpr Fld Kaiji{21, 2};
inline constexpr Fld Nichiji{23, 2};
inline constexpr Fld RaceNum{25, 2};
}  // namespace raceid

#define M8_JV_HEAD         \
  using head::RecordSpec;  \
  using head::DataKubun;   \
  using head::MakeDate;    \
  using head::MakeDateYear; \
  using head::MakeDateMonth; \
  using head::MakeDateDay;
#define M8_JV_RACEID      \
  using raceid::RaceIdFld; \
  using raceid::Year;     \
  using raceid::MonthDay; \
  using raceid::JyoCD;    \
  using raceid::Kaiji;    \
  using raceid::Nichiji;  \
  using raceid::RaceNum;

// RA, race (1272).
namespace ra {
M8_JV_HEAD
M8_JV_RACEID
inline constexpr Fld YoubiCD{27, 1};
inline constexpr Fld TokuNum{28, 4};
inline constexpr Fld Hondai{32, 60};
inline constexpr Fld Fukudai{92, 60};
inline constexpr Fld Kakko{152, 60};
inline constexpr Fld HondaiEng{212, 120};
inline constexpr Fld FukudaiEng{332, 120};
inline constexpr Fld KakkoEng{452, 120};
inline constexpr Fld Ryakusyo10{572, 20};
inline constexpr Fld Ryakusyo6{592, 12};
inline constexpr Fld Ryakusyo3{604, 6};
inline constexpr Fld Kubun{610, 1};
inline constexpr Fld Nkai{611, 3};
inline constexpr Fld GradeCD{614, 1};
inline constexpr Fld GradeCDBefore{615, 1};
inline constexpr Fld SyubetuCD{616, 2};
inline constexpr Fld KigoCD{618, 3};
inline constexpr Fld JyuryoCD{621, 1};
inline constexpr Fld JyokenCD{622, 3};
inline constexpr Group JyokenCDGroup{622, 3, 5};
inline constexpr Fld JyokenName{637, 60};
inline constexpr Fld Kyori{697, 4};
inline constexpr Fld KyoriBefore{701, 4};
inline constexpr Fld TrackCD{705, 2};
inline constexpr Fld TrackCDBefore{707, 2};
inline constexpr Fld CourseKubunCD{709, 2};
inline constexpr Fld CourseKubunCDBefore{711, 2};
inline constexpr Fld Honsyokin{713, 8};
inline constexpr Group HonsyokinGroup{713, 8, 7};
inline constexpr Fld HonsyokinBefore{769, 8};
inline constexpr Group HonsyokinBeforeGroup{769, 8, 5};
inline constexpr Fld Fukasyokin{809, 8};
inline constexpr Group FukasyokinGroup{809, 8, 5};
inline constexpr Fld FukasyokinBefore{849, 8};
inline constexpr Group FukasyokinBeforeGroup{849, 8, 3};
inline constexpr Fld HassoTime{873, 4};
inline constexpr Fld HassoTimeBefore{877, 4};
inline constexpr Fld TorokuTosu{881, 2};
inline constexpr Fld SyussoTosu{883, 2};
inline constexpr Fld NyusenTosu{885, 2};
inline constexpr Fld TenkoCD{887, 1};
inline constexpr Fld SibaBabaCD{888, 1};
inline constexpr Fld DirtBabaCD{889, 1};
inline constexpr Fld LapTime{890, 3};
inline constexpr Group LapTimeGroup{890, 3, 25};
inline constexpr Fld SyogaiMileTime{965, 4};
inline constexpr Fld HaronTimeS3{969, 3};
inline constexpr Fld HaronTimeS4{972, 3};
inline constexpr Fld HaronTimeL3{975, 3};
inline constexpr Fld HaronTimeL4{978, 3};
inline constexpr Fld CornerInfo{981, 72};
inline constexpr Group CornerInfoGroup{981, 72, 4};
inline constexpr Fld CornerInfoCorner{981, 1};
inline constexpr Fld CornerInfoSyukaisu{982, 1};
inline constexpr Fld CornerInfoJyuni{983, 70};
inline constexpr Fld RecordUpKubun{1269, 1};
inline constexpr Fld RecordDelimiter{1270, 2};
}  // namespace ra

// SE, runner of a race (555).
namespace se {
M8_JV_HEAD
M8_JV_RACEID
inline constexpr Fld Wakuban{27, 1};
inline constexpr Fld Umaban{28, 2};
inline constexpr Fld KettoNum{30, 10};
inline constexpr Fld Bamei{40, 36};
inline constexpr Fld UmaKigoCD{76, 2};
inline constexpr Fld SexCD{78, 1};
inline constexpr Fld HinsyuCD{79, 1};
inline constexpr Fld KeiroCD{80, 2};
inline constexpr Fld Barei{82, 2};
inline constexpr Fld TozaiCD{84, 1};
inline constexpr Fld ChokyosiCode{85, 5};
inline constexpr Fld ChokyosiRyakusyo{90, 8};
inline constexpr Fld BanusiCode{98, 6};
inline constexpr Fld BanusiName{104, 64};
inline constexpr Fld Fukusyoku{168, 60};
inline constexpr Fld Reserved1{228, 60};
inline constexpr Fld Futan{288, 3};
inline constexpr Fld FutanBefore{291, 3};
inline constexpr Fld Blinker{294, 1};
inline constexpr Fld Reserved2{295, 1};
inline constexpr Fld KisyuCode{296, 5};
inline constexpr Fld KisyuCodeBefore{301, 5};
inline constexpr Fld KisyuRyakusyo{306, 8};
inline constexpr Fld KisyuRyakusyoBefore{314, 8};
inline constexpr Fld MinaraiCD{322, 1};
inline constexpr Fld MinaraiCDBefore{323, 1};
inline constexpr Fld BaTaijyu{324, 3};
inline constexpr Fld ZogenFugo{327, 1};
inline constexpr Fld ZogenSa{328, 3};
inline constexpr Fld IJyoCD{331, 1};
inline constexpr Fld NyusenJyuni{332, 2};
inline constexpr Fld KakuteiJyuni{334, 2};
inline constexpr Fld DochakuKubun{336, 1};
inline constexpr Fld DochakuTosu{337, 1};
inline constexpr Fld Time{338, 4};  // SohaTime, m ss t
inline constexpr Fld SohaTime{338, 4};
inline constexpr Fld ChakusaCD{342, 3};
inline constexpr Group ChakusaCDGroup{342, 3, 3};
inline constexpr Fld Jyuni1c{351, 2};  // Jyuni1c..Jyuni4c
inline constexpr Group JyuniCornerGroup{351, 2, 4};
inline constexpr Fld Jyuni2c{353, 2};
inline constexpr Fld Jyuni3c{355, 2};
inline constexpr Fld Jyuni4c{357, 2};
inline constexpr Fld Odds{359, 4};
inline constexpr Fld Ninki{363, 2};
inline constexpr Fld Honsyokin{365, 8};
inline constexpr Fld Fukasyokin{373, 8};
inline constexpr Fld Reserved3{381, 3};
inline constexpr Fld Reserved4{384, 3};
inline constexpr Fld HaronTimeL4{387, 3};
inline constexpr Fld HaronTimeL3{390, 3};
inline constexpr Fld ChakuUmaInfo{393, 46};
inline constexpr Group ChakuUmaInfoGroup{393, 46, 3};
inline constexpr Fld ChakuUmaInfoKettoNum{393, 10};
inline constexpr Fld ChakuUmaInfoBamei{403, 36};
inline constexpr Fld TimeDiff{531, 4};
inline constexpr Fld RecordUpKubun{535, 1};
inline constexpr Fld DMKubun{536, 1};
inline constexpr Fld DMTime{537, 5};
inline constexpr Fld DMGosaP{542, 4};
inline constexpr Fld DMGosaM{546, 4};
inline constexpr Fld DMJyuni{550, 2};
inline constexpr Fld KyakusituKubun{552, 1};
inline constexpr Fld RecordDelimiter{553, 2};
}  // namespace se

// UM, horse (1609).
namespace um {
M8_JV_HEAD
inline constexpr Fld KettoNum{11, 10};
inline constexpr Fld DelKubun{21, 1};
inline constexpr Fld RegDate{22, 8};
inline constexpr Fld DelDate{30, 8};
inline constexpr Fld BirthDate{38, 8};
inline constexpr Fld Bamei{46, 36};
inline constexpr Fld BameiKana{82, 36};
inline constexpr Fld BameiEng{118, 60};
inline constexpr Fld ZaikyuFlag{178, 1};
inline constexpr Fld Reserved1{179, 19};
inline constexpr Fld UmaKigoCD{198, 2};
inline constexpr Fld SexCD{200, 1};
inline constexpr Fld HinsyuCD{201, 1};
inline constexpr Fld KeiroCD{202, 2};
inline constexpr Fld Ketto3Info{204, 46};
inline constexpr Group Ketto3InfoGroup{204, 46, 14};
inline constexpr Fld Ketto3InfoHansyokuNum{204, 10};
inline constexpr Fld Ketto3InfoBamei{214, 36};
// Entry 0 is the sire, entry 1 the dam.
inline constexpr Fld ChichiHanNum{204, 10};
inline constexpr Fld ChichiBamei{214, 36};
inline constexpr Fld HahaHanNum{250, 10};
inline constexpr Fld HahaBamei{260, 36};
inline constexpr Fld TozaiCD{848, 1};
inline constexpr Fld ChokyosiCode{849, 5};
inline constexpr Fld ChokyosiRyakusyo{854, 8};
inline constexpr Fld Syotai{862, 20};
inline constexpr Fld BreederCode{882, 8};
inline constexpr Fld BreederName{890, 72};
inline constexpr Fld SanchiName{962, 20};
inline constexpr Fld BanusiCode{982, 6};
inline constexpr Fld BanusiName{988, 64};
inline constexpr Fld RuikeiHonsyoHeiti{1052, 9};
inline constexpr Fld RuikeiHonsyoSyogai{1061, 9};
inline constexpr Fld RuikeiFukaHeichi{1070, 9};
inline constexpr Fld RuikeiFukaSyogai{1079, 9};
inline constexpr Fld RuikeiSyutokuHeichi{1088, 9};
inline constexpr Fld RuikeiSyutokuSyogai{1097, 9};
inline constexpr Fld ChakuSogo{1106, 3};
inline constexpr Group ChakuSogoGroup{1106, 3, 6};
inline constexpr Fld ChakuChuo{1124, 3};
inline constexpr Group ChakuChuoGroup{1124, 3, 6};
inline constexpr Fld ChakuKaisuBa{1142, 3};
inline constexpr Group ChakuKaisuBaGroup{1142, 3, 42};
inline constexpr Fld ChakuKaisuJyotai{1268, 3};
inline constexpr Group ChakuKaisuJyotaiGroup{1268, 3, 72};
inline constexpr Fld ChakuKaisuKyori{1484, 3};
inline constexpr Group ChakuKaisuKyoriGroup{1484, 3, 36};
inline constexpr Fld Kyakusitu{1592, 3};
inline constexpr Group KyakusituGroup{1592, 3, 4};
inline constexpr Fld TorokuRaceCount{1604, 3};
inline constexpr Fld RecordDelimiter{1607, 2};
}  // namespace um

// KS, jockey: stored 4161 (received 4173, see ks::received).
namespace ks {
M8_JV_HEAD
inline constexpr Fld KisyuCode{11, 5};
inline constexpr Fld DelKubun{16, 1};
inline constexpr Fld IssueDate{17, 8};
inline constexpr Fld DelDate{25, 8};
inline constexpr Fld BirthDate{33, 8};
inline constexpr Fld KisyuName{41, 34};
inline constexpr Fld Reserved1{75, 34};
inline constexpr Fld KisyuNameKana{109, 30};
inline constexpr Fld KisyuRyakusyo{139, 8};
inline constexpr Fld KisyuNameEng{147, 80};
inline constexpr Fld SexCD{227, 1};
inline constexpr Fld SikakuCD{228, 1};
inline constexpr Fld MinaraiCD{229, 1};
inline constexpr Fld TozaiCD{230, 1};
inline constexpr Fld Syotai{231, 20};
inline constexpr Fld ChokyosiCode{251, 5};
inline constexpr Fld ChokyosiRyakusyo{256, 8};
// First rides, flat and hurdle.
inline constexpr Fld HatuKiJyo{264, 67};
inline constexpr Group HatuKiJyoGroup{264, 67, 2};
inline constexpr Fld HatuKiJyoRaceId{264, 16};
inline constexpr Fld HatuKiJyoSyussoTosu{280, 2};
inline constexpr Fld HatuKiJyoKettoNum{282, 10};
inline constexpr Fld HatuKiJyoBamei{292, 36};
inline constexpr Fld HatuKiJyoKakuteiJyuni{328, 2};
inline constexpr Fld HatuKiJyoIJyoCD{330, 1};
// First wins, flat and hurdle.
inline constexpr Fld HatuSyori{398, 64};
inline constexpr Group HatuSyoriGroup{398, 64, 2};
inline constexpr Fld HatuSyoriRaceId{398, 16};
inline constexpr Fld HatuSyoriSyussoTosu{414, 2};
inline constexpr Fld HatuSyoriKettoNum{416, 10};
inline constexpr Fld HatuSyoriBamei{426, 36};
// Latest graded-race wins.
inline constexpr Fld SaikinJyusyo{526, 163};
inline constexpr Group SaikinJyusyoGroup{526, 163, 3};
inline constexpr Fld SaikinJyusyoRaceId{526, 16};
inline constexpr Fld SaikinJyusyoHondai{542, 60};
inline constexpr Fld SaikinJyusyoRyakusyo10{602, 20};
inline constexpr Fld SaikinJyusyoRyakusyo6{622, 12};
inline constexpr Fld SaikinJyusyoRyakusyo3{634, 6};
inline constexpr Fld SaikinJyusyoGradeCD{640, 1};
inline constexpr Fld SaikinJyusyoSyussoTosu{641, 2};
inline constexpr Fld SaikinJyusyoKettoNum{643, 10};
inline constexpr Fld SaikinJyusyoBamei{653, 36};
// This year, last year and career figures.
inline constexpr Fld HonZenRuikei{1015, 1048};
inline constexpr Group HonZenRuikeiGroup{1015, 1048, 3};
inline constexpr Fld HonZenRuikeiSetYear{1015, 4};
inline constexpr Fld HonZenRuikeiHonSyokinHeichi{1019, 9};
inline constexpr Fld HonZenRuikeiHonSyokinSyogai{1028, 9};
inline constexpr Fld HonZenRuikeiFukaSyokinHeichi{1037, 9};
inline constexpr Fld HonZenRuikeiFukaSyokinSyogai{1046, 9};
inline constexpr Fld HonZenRuikeiChakuKaisuHeichi{1055, 6};
inline constexpr Group ChakuKaisuHeichiGroup{0, 6, 6};  // inner, relative stride
inline constexpr Fld HonZenRuikeiChakuKaisuSyogai{1091, 6};
inline constexpr Group ChakuKaisuSyogaiGroup{0, 6, 6};
inline constexpr Fld HonZenRuikeiChakuKaisuJyo{1127, 6};
inline constexpr Group ChakuKaisuJyoGroup{0, 6, 120};
inline constexpr Fld HonZenRuikeiChakuKaisuKyori{1847, 6};
inline constexpr Group ChakuKaisuKyoriGroup{0, 6, 36};
inline constexpr Fld RecordDelimiter{4159, 2};

// The received layout's differing parts: the group entries are 1052 bytes
// and the four money fields 10 bytes each.
namespace received {
inline constexpr Fld HonZenRuikei{1015, 1052};
inline constexpr Group HonZenRuikeiGroup{1015, 1052, 3};
inline constexpr Fld HonZenRuikeiSetYear{1015, 4};
inline constexpr Fld HonZenRuikeiHonSyokinHeichi{1019, 10};
inline constexpr Fld HonZenRuikeiHonSyokinSyogai{1029, 10};
inline constexpr Fld HonZenRuikeiFukaSyokinHeichi{1039, 10};
inline constexpr Fld HonZenRuikeiFukaSyokinSyogai{1049, 10};
inline constexpr Fld HonZenRuikeiChakuKaisuHeichi{1059, 6};
inline constexpr Fld HonZenRuikeiChakuKaisuSyogai{1095, 6};
inline constexpr Fld HonZenRuikeiChakuKaisuJyo{1131, 6};
inline constexpr Fld HonZenRuikeiChakuKaisuKyori{1851, 6};
inline constexpr Fld RecordDelimiter{4171, 2};
}  // namespace received
}  // namespace ks

// HR, payouts of a race (719). Kumi: horse numbers, 2 digits each (bracket
// numbers, 1 digit each, for PayWakuren); Pay: yen per 100-yen ticket.
namespace hr {
M8_JV_HEAD
M8_JV_RACEID
inline constexpr Fld TorokuTosu{27, 2};
inline constexpr Fld SyussoTosu{29, 2};
// Flags per bet type: win, place, bracket quinella, quinella, wide,
// (reserved), exacta, trio, trifecta.
inline constexpr Fld FuseirituFlag{31, 1};
inline constexpr Group FuseirituFlagGroup{31, 1, 9};
inline constexpr Fld TokubaraiFlag{40, 1};
inline constexpr Group TokubaraiFlagGroup{40, 1, 9};
inline constexpr Fld HenkanFlag{49, 1};
inline constexpr Group HenkanFlagGroup{49, 1, 9};
inline constexpr Fld HenkanUma{58, 1};
inline constexpr Group HenkanUmaGroup{58, 1, 28};
inline constexpr Fld HenkanWaku{86, 1};
inline constexpr Group HenkanWakuGroup{86, 1, 8};
inline constexpr Fld HenkanDoWaku{94, 1};
inline constexpr Group HenkanDoWakuGroup{94, 1, 8};
inline constexpr Fld PayTansyo{102, 13};
inline constexpr Group PayTansyoGroup{102, 13, 3};
inline constexpr Fld PayTansyoUmaban{102, 2};
inline constexpr Fld PayTansyoPay{104, 9};
inline constexpr Fld PayTansyoNinki{113, 2};
inline constexpr Fld PayFukusyo{141, 13};
inline constexpr Group PayFukusyoGroup{141, 13, 5};
inline constexpr Fld PayFukusyoUmaban{141, 2};
inline constexpr Fld PayFukusyoPay{143, 9};
inline constexpr Fld PayFukusyoNinki{152, 2};
inline constexpr Fld PayWakuren{206, 13};
inline constexpr Group PayWakurenGroup{206, 13, 3};
inline constexpr Fld PayWakurenKumi{206, 2};
inline constexpr Fld PayWakurenPay{208, 9};
inline constexpr Fld PayWakurenNinki{217, 2};
inline constexpr Fld PayUmaren{245, 16};
inline constexpr Group PayUmarenGroup{245, 16, 3};
inline constexpr Fld PayUmarenKumi{245, 4};
inline constexpr Fld PayUmarenPay{249, 9};
inline constexpr Fld PayUmarenNinki{258, 3};
inline constexpr Fld PayWide{293, 16};
inline constexpr Group PayWideGroup{293, 16, 7};
inline constexpr Fld PayWideKumi{293, 4};
inline constexpr Fld PayWidePay{297, 9};
inline constexpr Fld PayWideNinki{306, 3};
inline constexpr Fld Reserved1{405, 16};
inline constexpr Group Reserved1Group{405, 16, 3};
inline constexpr Fld PayUmatan{453, 16};
inline constexpr Group PayUmatanGroup{453, 16, 6};
inline constexpr Fld PayUmatanKumi{453, 4};
inline constexpr Fld PayUmatanPay{457, 9};
inline constexpr Fld PayUmatanNinki{466, 3};
inline constexpr Fld PaySanrenpuku{549, 18};
inline constexpr Group PaySanrenpukuGroup{549, 18, 3};
inline constexpr Fld PaySanrenpukuKumi{549, 6};
inline constexpr Fld PaySanrenpukuPay{555, 9};
inline constexpr Fld PaySanrenpukuNinki{564, 3};
inline constexpr Fld PaySanrentan{603, 19};
inline constexpr Group PaySanrentanGroup{603, 19, 6};
inline constexpr Fld PaySanrentanKumi{603, 6};
inline constexpr Fld PaySanrentanPay{609, 9};
inline constexpr Fld PaySanrentanNinki{618, 4};
inline constexpr Fld RecordDelimiter{717, 2};
}  // namespace hr

// Head of every odds record.
namespace oddshead {
inline constexpr Fld HappyoTime{27, 8};  // mmddhhmm
inline constexpr Fld TorokuTosu{35, 2};
inline constexpr Fld SyussoTosu{37, 2};
}  // namespace oddshead

#define M8_JV_ODDSHEAD        \
  using oddshead::HappyoTime; \
  using oddshead::TorokuTosu; \
  using oddshead::SyussoTosu;

// O1, win, place and bracket-quinella odds (962). Odds x 10 as digits.
namespace o1 {
M8_JV_HEAD
M8_JV_RACEID
M8_JV_ODDSHEAD
inline constexpr Fld HatubaiFlag{39, 1};
inline constexpr Group HatubaiFlagGroup{39, 1, 3};
inline constexpr Fld FukuChakuBaraiKey{42, 1};
inline constexpr Fld OddsTansyoInfo{43, 8};
inline constexpr Group OddsTansyoInfoGroup{43, 8, 28};
inline constexpr Fld OddsTansyoInfoUmaban{43, 2};
inline constexpr Fld OddsTansyoInfoOdds{45, 4};
inline constexpr Fld OddsTansyoInfoNinki{49, 2};
inline constexpr Fld OddsFukusyoInfo{267, 12};
inline constexpr Group OddsFukusyoInfoGroup{267, 12, 28};
inline constexpr Fld OddsFukusyoInfoUmaban{267, 2};
inline constexpr Fld OddsFukusyoInfoOddsLow{269, 4};
inline constexpr Fld OddsFukusyoInfoOddsHigh{273, 4};
inline constexpr Fld OddsFukusyoInfoNinki{277, 2};
inline constexpr Fld OddsWakurenInfo{603, 9};
inline constexpr Group OddsWakurenInfoGroup{603, 9, 36};
inline constexpr Fld OddsWakurenInfoKumi{603, 2};
inline constexpr Fld OddsWakurenInfoOdds{605, 5};
inline constexpr Fld OddsWakurenInfoNinki{610, 2};
inline constexpr Fld TotalHyosu{927, 11};
inline constexpr Group TotalHyosuGroup{927, 11, 3};
inline constexpr Fld RecordDelimiter{960, 2};
}  // namespace o1

// O2, quinella odds (2042).
namespace o2 {
M8_JV_HEAD
M8_JV_RACEID
M8_JV_ODDSHEAD
inline constexpr Fld HatubaiFlag{39, 1};
inline constexpr Fld OddsUmarenInfo{40, 13};
inline constexpr Group OddsUmarenInfoGroup{40, 13, 153};
inline constexpr Fld OddsUmarenInfoKumi{40, 4};
inline constexpr Fld OddsUmarenInfoOdds{44, 6};
inline constexpr Fld OddsUmarenInfoNinki{50, 3};
inline constexpr Fld TotalHyosu{2029, 11};
inline constexpr Fld RecordDelimiter{2040, 2};
}  // namespace o2

// O4, exacta odds (4031).
namespace o4 {
M8_JV_HEAD
M8_JV_RACEID
M8_JV_ODDSHEAD
inline constexpr Fld HatubaiFlag{39, 1};
inline constexpr Fld OddsUmatanInfo{40, 13};
inline constexpr Group OddsUmatanInfoGroup{40, 13, 306};
inline constexpr Fld OddsUmatanInfoKumi{40, 4};
inline constexpr Fld OddsUmatanInfoOdds{44, 6};
inline constexpr Fld OddsUmatanInfoNinki{50, 3};
inline constexpr Fld TotalHyosu{4018, 11};
inline constexpr Fld RecordDelimiter{4029, 2};
}  // namespace o4

// O5, trio odds (12293).
namespace o5 {
M8_JV_HEAD
M8_JV_RACEID
M8_JV_ODDSHEAD
inline constexpr Fld HatubaiFlag{39, 1};
inline constexpr Fld OddsSanrenInfo{40, 15};
inline constexpr Group OddsSanrenInfoGroup{40, 15, 816};
inline constexpr Fld OddsSanrenInfoKumi{40, 6};
inline constexpr Fld OddsSanrenInfoOdds{46, 6};
inline constexpr Fld OddsSanrenInfoNinki{52, 3};
inline constexpr Fld TotalHyosu{12280, 11};
inline constexpr Fld RecordDelimiter{12291, 2};
}  // namespace o5

// O6, trifecta odds (83285).
namespace o6 {
M8_JV_HEAD
M8_JV_RACEID
M8_JV_ODDSHEAD
inline constexpr Fld HatubaiFlag{39, 1};
inline constexpr Fld OddsSanrentanInfo{40, 17};
inline constexpr Group OddsSanrentanInfoGroup{40, 17, 4896};
inline constexpr Fld OddsSanrentanInfoKumi{40, 6};
inline constexpr Fld OddsSanrentanInfoOdds{46, 7};
inline constexpr Fld OddsSanrentanInfoNinki{53, 4};
inline constexpr Fld TotalHyosu{83272, 11};
inline constexpr Fld RecordDelimiter{83283, 2};
}  // namespace o6

#undef M8_JV_HEAD
#undef M8_JV_RACEID
#undef M8_JV_ODDSHEAD

}  // namespace m8::jv
