// KakudaiKouzoutai, the extended record of one run of one horse: 2603 bytes,
// every field at its byte offset, ending in CR LF.
//
// One file per horse, UMAGOTOEXTHISWEEKN/<KettoNum>EX.dat, record k holding
// run k of the horse's run file (oldest first). The builder fills offsets
// 0..1708 and the CR LF; the speed estimation fills the four computed blocks
// (1709..2600) in place. Fields no step fills hold zero bytes, never blanks.
//
// This header is the one definition of the layout: the builder, the speed
// estimation, the prediction run and the past-runs view all read it.
#pragma once

#include "common/fixed.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace m8::ex {

inline constexpr std::size_t kKakudaiLength = 2603;
inline constexpr int kFactorCount = 30;
inline constexpr int kFloatCount = 113;

using m8::Fld;

namespace kk {

// ---- Run (from the SE record) --------------------------------------------
inline constexpr Fld RecordSpec{0, 2};
inline constexpr Fld DataKubun{2, 1};
inline constexpr Fld MakeDate{3, 8};
inline constexpr Fld Year{11, 4};
inline constexpr Fld MonthDay{15, 4};
inline constexpr Fld JyoCD{19, 2};
inline constexpr Fld Kaiji{21, 2};
inline constexpr Fld Nichiji{23, 2};
inline constexpr Fld RaceNum{25, 2};
inline constexpr Fld Wakuban{27, 1};
inline constexpr Fld Umaban{28, 2};
inline constexpr Fld KettoNum{30, 10};
inline constexpr Fld SankuJun{40, 2};
inline constexpr Fld YoubiCD{42, 1};  // RA 27

// SaleBlock: eight fields, all blanks.
inline constexpr Fld SaleBlock{43, 163};
// Sale field n = 1..8 (widths 10, 6, 40, 80, 8, 8, 1, 10); {0, 0} outside.
constexpr Fld SaleField(int n) {
  constexpr std::size_t w[8] = {10, 6, 40, 80, 8, 8, 1, 10};
  if (n < 1 || n > 8) return {0, 0};
  std::size_t off = 43;
  for (int i = 0; i < n - 1; ++i) off += w[i];
  return {off, w[n - 1]};
}

// ---- Horse (from the UM record) ------------------------------------------
inline constexpr Fld BirthDate{206, 8};
inline constexpr Fld BirthYear{206, 4};
inline constexpr Fld BirthMonth{210, 2};
inline constexpr Fld BirthDay{212, 2};
inline constexpr Fld Syotai{214, 20};
inline constexpr Fld BreederCode{234, 8};
inline constexpr Fld BreederName{242, 72};
inline constexpr Fld SanchiName{314, 20};

// PedigreeBlock: seven groups of number (10), name (36), birth year (4) and
// district (20); group 2 has no name (34 bytes), every other group 70.
inline constexpr Fld PedigreeBlock{334, 454};
constexpr std::size_t PedigreeGroupOffset(int g) { return g <= 1 ? 334 : g == 2 ? 404 : 438 + 70 * (g - 3); }
// Group g = 1..7; {0, 0} outside (and for the name of group 2).
constexpr Fld PedigreeNumber(int g) {
  if (g < 1 || g > 7) return {0, 0};
  return {PedigreeGroupOffset(g), 10};
}
constexpr Fld PedigreeName(int g) {
  if (g < 1 || g > 7 || g == 2) return {0, 0};
  return {PedigreeGroupOffset(g) + 10, 36};
}
constexpr Fld PedigreeBirthYear(int g) {
  if (g < 1 || g > 7) return {0, 0};
  return {PedigreeGroupOffset(g) + (g == 2 ? 10 : 46), 4};
}
constexpr Fld PedigreeDistrict(int g) {
  if (g < 1 || g > 7) return {0, 0};
  return {PedigreeGroupOffset(g) + (g == 2 ? 14 : 50), 20};
}
inline constexpr Fld SireNum{334, 10};      // HansyokuNum of Ketto3Info entry 0 (UM 204)
inline constexpr Fld SireName{344, 36};     // UM 214
inline constexpr Fld HahaHanNum{404, 10};   // the dam, Ketto3Info entry 1 (UM 250)
inline constexpr Fld Ketto3Bamei3{728, 36}; // Bamei of Ketto3Info entry 3 (UM 352)

// ---- Runner (from the SE record) -----------------------------------------
inline constexpr Fld Bamei{788, 36};
inline constexpr Fld Reserved824{824, 1};  // zero byte
inline constexpr Fld UmaKigoCD{825, 2};
inline constexpr Fld SexCD{827, 1};
inline constexpr Fld HinsyuCD{828, 1};
inline constexpr Fld KeiroCD{829, 2};
inline constexpr Fld TozaiCD{831, 1};
inline constexpr Fld ChokyosiCode{832, 5};
inline constexpr Fld ChokyosiRyakusyo{837, 8};
inline constexpr Fld BanusiCode{845, 6};
inline constexpr Fld Reserved851{851, 64};  // zero bytes (the owner name is not carried)
inline constexpr Fld Fukusyoku{915, 60};
inline constexpr Fld Futan{975, 3};
inline constexpr Fld FutanBefore{978, 3};
inline constexpr Fld Blinker{981, 1};
inline constexpr Fld Reserved982{982, 1};  // SE 295
inline constexpr Fld KisyuCode{983, 5};
// Jockey (from the KS record; blanks when the jockey has none).
inline constexpr Fld KisyuBirthDate{988, 8};
inline constexpr Fld KisyuBirthYear{988, 4};
inline constexpr Fld KisyuSexCD{996, 1};
inline constexpr Fld KisyuSyotai{997, 20};
inline constexpr Fld SikakuCD{1017, 1};
inline constexpr Fld KisyuCodeBefore{1018, 5};
inline constexpr Fld KisyuRyakusyo{1023, 8};
inline constexpr Fld KisyuRyakusyoBefore{1031, 8};
inline constexpr Fld MinaraiCD{1039, 1};
inline constexpr Fld MinaraiCDBefore{1040, 1};
inline constexpr Fld BaTaijyu{1041, 3};
inline constexpr Fld ZogenFugo{1044, 1};
inline constexpr Fld ZogenSa{1045, 3};
inline constexpr Fld IJyoCD{1048, 1};
inline constexpr Fld NyusenJyuni{1049, 2};
inline constexpr Fld KakuteiJyuni{1051, 2};
inline constexpr Fld DochakuKubun{1053, 1};
inline constexpr Fld DochakuTosu{1054, 1};
inline constexpr Fld SohaTime{1055, 4};
inline constexpr Fld ChakusaCD{1059, 9};  // three margin codes
constexpr Fld ChakusaCDEntry(int n) { return n < 1 || n > 3 ? Fld{0, 0} : Fld{1059 + 3 * std::size_t(n - 1), 3}; }
inline constexpr Fld Jyuni1c{1068, 8};  // positions at corners 1 to 4
constexpr Fld JyuniCorner(int c) { return c < 1 || c > 4 ? Fld{0, 0} : Fld{1068 + 2 * std::size_t(c - 1), 2}; }
inline constexpr Fld Odds{1076, 4};
inline constexpr Fld Ninki{1080, 2};
inline constexpr Fld Honsyokin{1082, 8};   // prize money won by the runner
inline constexpr Fld Fukasyokin{1090, 8};  // added money won by the runner
inline constexpr Fld Reserved1098{1098, 6};
inline constexpr Fld HaronTimeL4{1104, 3};  // the runner's last 4 furlongs
inline constexpr Fld HaronTimeL3{1107, 3};  // the runner's last 3 furlongs
inline constexpr Fld TimeDiff{1110, 4};

// ---- Race (from the RA record) -------------------------------------------
inline constexpr Fld GradeCD{1114, 1};
inline constexpr Fld GradeCDBefore{1115, 1};
inline constexpr Fld SyubetuCD{1116, 2};
inline constexpr Fld KigoCD{1118, 3};
inline constexpr Fld JyuryoCD{1121, 1};
inline constexpr Fld JyokenCD{1122, 15};  // five condition codes of 3
constexpr Fld JyokenCDEntry(int n) { return n < 1 || n > 5 ? Fld{0, 0} : Fld{1122 + 3 * std::size_t(n - 1), 3}; }
inline constexpr Fld Kyori{1137, 4};
inline constexpr Fld KyoriBefore{1141, 4};
inline constexpr Fld TrackCD{1145, 2};
inline constexpr Fld TrackCDBefore{1147, 2};
inline constexpr Fld CourseKubunCD{1149, 2};
inline constexpr Fld CourseKubunCDBefore{1151, 2};
// The race's prize tables (the runner's own winnings are Honsyokin and
// Fukasyokin above; the record carries both under the same names).
inline constexpr Fld RaceHonsyokin{1153, 56};  // 7 places x 8
constexpr Fld RaceHonsyokinEntry(int n) { return n < 1 || n > 7 ? Fld{0, 0} : Fld{1153 + 8 * std::size_t(n - 1), 8}; }
inline constexpr Fld RaceHonsyokinBefore{1209, 40};  // 5 x 8
constexpr Fld RaceHonsyokinBeforeEntry(int n) { return n < 1 || n > 5 ? Fld{0, 0} : Fld{1209 + 8 * std::size_t(n - 1), 8}; }
inline constexpr Fld RaceFukasyokin{1249, 40};  // 5 x 8
constexpr Fld RaceFukasyokinEntry(int n) { return n < 1 || n > 5 ? Fld{0, 0} : Fld{1249 + 8 * std::size_t(n - 1), 8}; }
inline constexpr Fld RaceFukasyokinBefore{1289, 24};  // 3 x 8
constexpr Fld RaceFukasyokinBeforeEntry(int n) { return n < 1 || n > 3 ? Fld{0, 0} : Fld{1289 + 8 * std::size_t(n - 1), 8}; }
inline constexpr Fld HassoTime{1313, 4};
inline constexpr Fld HassoTimeBefore{1317, 4};
inline constexpr Fld TorokuTosu{1321, 2};
inline constexpr Fld SyussoTosu{1323, 2};
inline constexpr Fld NyusenTosu{1325, 2};
inline constexpr Fld TenkoCD{1327, 1};
inline constexpr Fld SibaBabaCD{1328, 1};
inline constexpr Fld DirtBabaCD{1329, 1};
inline constexpr Fld LapTime{1330, 75};  // 25 x 3
constexpr Fld LapTimeEntry(int n) { return n < 1 || n > 25 ? Fld{0, 0} : Fld{1330 + 3 * std::size_t(n - 1), 3}; }
inline constexpr Fld SyogaiMileTime{1405, 4};
inline constexpr Fld HaronTimeS3{1409, 3};
inline constexpr Fld HaronTimeS4{1412, 3};
inline constexpr Fld RaceHaronTimeL3{1415, 3};  // the race's last 3 furlongs
inline constexpr Fld RaceHaronTimeL4{1418, 3};  // the race's last 4 furlongs
inline constexpr Fld CornerInfo{1421, 288};  // 4 x (corner 1, lap count 1, passing order 70)
constexpr Fld CornerEntry(int c) { return c < 1 || c > 4 ? Fld{0, 0} : Fld{1421 + 72 * std::size_t(c - 1), 72}; }
constexpr Fld CornerNumber(int c) { return c < 1 || c > 4 ? Fld{0, 0} : Fld{1421 + 72 * std::size_t(c - 1), 1}; }
constexpr Fld CornerSyukaisu(int c) { return c < 1 || c > 4 ? Fld{0, 0} : Fld{1422 + 72 * std::size_t(c - 1), 1}; }
constexpr Fld CornerJyuni(int c) { return c < 1 || c > 4 ? Fld{0, 0} : Fld{1423 + 72 * std::size_t(c - 1), 70}; }

// Everything the builder writes from the JV-Data records.
inline constexpr Fld BuiltPart{0, 1709};

// ---- Computed blocks (speed estimation) ----------------------------------
inline constexpr Fld ComputedBlocks{1709, 892};  // 1709..2600

// JisokuBlock: 20 entries of 7 characters.
inline constexpr Fld JisokuBlock{1709, 140};
constexpr Fld JisokuEntry(int e) { return e < 1 || e > 20 ? Fld{0, 0} : Fld{1709 + 7 * std::size_t(e - 1), 7}; }
inline constexpr Fld MeasuredAgari{1709, 7};   // entry 1: measured closing speed
inline constexpr Fld MeasuredPace{1716, 7};    // entry 2
inline constexpr Fld MeasuredSoha{1723, 7};    // entry 3: measured run-through speed
inline constexpr Fld EstimatedAgari{1730, 7};  // entry 4
inline constexpr Fld EstimatedPace{1737, 7};   // entry 5
inline constexpr Fld EstimatedSoha{1744, 7};   // entry 6
// SampleCounts n = 1..5: counts of the matched categories of factors 6, 18,
// 19, 20, 21 in this order (entries 7..11).
constexpr Fld SampleCount(int n) { return n < 1 || n > 5 ? Fld{0, 0} : JisokuEntry(6 + n); }
inline constexpr int kSampleCountFactors[5] = {6, 18, 19, 20, 21};

// FactorLabelBlock: the label of factor n = 1..30 at its width.
inline constexpr Fld FactorLabelBlock{1849, 176};
inline constexpr std::size_t kFactorLabelWidths[kFactorCount] = {9, 11, 9, 4, 5, 6, 5, 4, 3, 3, 4, 3, 6, 6, 6,
                                                                 4, 4, 6, 5, 10, 10, 5, 10, 6, 4, 4, 8, 6, 6, 4};
constexpr Fld FactorLabel(int n) {
  if (n < 1 || n > kFactorCount) return {0, 0};
  std::size_t off = 1849;
  for (int i = 0; i < n - 1; ++i) off += kFactorLabelWidths[i];
  return {off, kFactorLabelWidths[n - 1]};
}

// CategoryIndexBlock: 31 entries of 4 characters, entry i at 2025 + 4 i.
// Entry 0 is never filled; entry i = 1..30 holds factor i's category index.
inline constexpr Fld CategoryIndexBlock{2025, 124};
constexpr Fld CategoryIndex(int i) { return i < 0 || i > kFactorCount ? Fld{0, 0} : Fld{2025 + 4 * std::size_t(i), 4}; }

// EXSingleBlock: 113 little-endian singles, value k = 0..112 at 2149 + 4 k.
inline constexpr Fld EXSingleBlock{2149, 452};
constexpr std::size_t FloatOffset(int k) { return 2149 + 4 * static_cast<std::size_t>(k); }
namespace fv {
// Weights of the matched category of factor i = 1..30.
constexpr int AgariWeight(int factor) { return factor; }
constexpr int PaceWeight(int factor) { return 31 + factor; }
constexpr int SohaWeight(int factor) { return 62 + factor; }
inline constexpr int MeasuredAgari = 93;
inline constexpr int MeasuredPace = 94;
inline constexpr int MeasuredSoha = 95;
inline constexpr int EstimatedAgari = 96;
inline constexpr int EstimatedPace = 97;
inline constexpr int EstimatedSoha = 98;
inline constexpr int RankSoha = 99;           // S again: what the prediction run ranks by
inline constexpr int MeasuredSohaDiff = 100;  // value 95 - value 99
inline constexpr int EstimatedSohaDiff = 101; // value 98 - value 99 (always 0)
inline constexpr int AgariDiff = 102;         // value 93 - value 96
inline constexpr int PaceDiff = 103;          // value 94 - value 97
inline constexpr int SohaDiff = 104;          // value 95 - value 98
inline constexpr int PaceRatio = 105;         // 100 (v95 - v96) / (v97 - v96), or 0
}  // namespace fv

inline constexpr Fld CrLf{2601, 2};

}  // namespace kk

// A new record: 2603 zero bytes with CR LF at the end.
std::string NewKakudaiRecord();

// The bytes of a field (cut at the end of a short record, never past it).
std::string_view Get(std::string_view rec, Fld f);
// Writes value left-aligned into the field, padded with blanks or cut. An
// empty field ({0, 0}) is left alone; a short record grows with zero bytes.
void Put(std::string& rec, Fld f, std::string_view value);
// Fills the field with one byte value (zero bytes or blanks).
void Fill(std::string& rec, Fld f, char c);

// Float value k = 0..112 of the EXSingleBlock; 0 outside (and nothing is
// written).
float GetFloat(std::string_view rec, int k);
void PutFloat(std::string& rec, int k, float v);

// UMAGOTOEXTHISWEEKN/<KettoNum>EX.dat under DataPath, only for a KettoNum of
// exactly 10 digits (anything else never becomes part of a path).
std::optional<std::filesystem::path> KakudaiFile(std::string_view kettoNum);
std::filesystem::path KakudaiFolder();

}  // namespace m8::ex
