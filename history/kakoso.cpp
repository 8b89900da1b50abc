/*
 * Turns a horse's extended-record file into the past-runs grid. A row table, built once, maps each
 * of rows 1..311 to text pieces cut from a record at fixed byte offsets or to a float entry read
 * little-endian. ShowHorseAllRuns splits the file into records of kKakudaiLength bytes and fills
 * one column per record, with row captions in column 0. OpenPastRuns only raises an open view and
 * refuses while the extended-record step is unfinished.
 */
#include "history/kakoso.h"

#include <cmath>
#include <initializer_list>

#include "common/datapath.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "common/keys.h"
#include "raceview/pastruns.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "common/stepmarks.h"
#include "extended/kakudai.h"
#include "prediction/codetable.h"

namespace m8::hist {
namespace {

using ex::kKakudaiLength;

// One piece of a text row.
struct Piece {
  // Field copies bytes at off/len, Blank and Dash add one character, and Jyo and Youbi look their
  // field up in code tables "2001" and "2002".
  enum Kind { Field, Blank, Dash, Jyo, Youbi } kind;
  std::size_t off = 0, len = 0;
};
Piece F(std::size_t off, std::size_t len) { return {Piece::Field, off, len}; }
const Piece kBlank{Piece::Blank};
const Piece kDash{Piece::Dash};

struct RowSpec {
  const char* caption = "";
  std::vector<Piece> pieces;
  // -1 marks a text row; zero or more is the entry number given to FloatEntry, and pieces are then
  // ignored.
  int floatEntry = -1;  // a number row
};

const char* const kFactorNames[31] = {
    "",          " 年度",       " 開催場所距離", " 前走走行情報",   " 負担重量",         " 本賞金",
    " 馬競走記号", " 騎手の複勝率", " 競走馬の複勝率", " 経験レース数",   " 性別馬体重斤量％", " 馬体重",
    " 月齢",     " 騎手アーニング", " 競走間隔",   " 推定支持率（前前走）", " 天候馬場状態", " 調教師アーニング",
    " 騎手年齢見習い", " 調教師の複勝率", " 種牡馬アーニング", " 第何R", " タイム着差（前前走）", " 種牡馬距離複勝率",
    " 馬番",     " 生れ月",     " 前走タイム差",  " 日次",           " 登録数",           " 前後ラップ比",
    " 馬主アーニング"};

std::vector<RowSpec> BuildRows() {
  // Row 0 stays empty because grid row 0 is the header.
  std::vector<RowSpec> rows(kKakosoRows);
  auto text = [&rows](int r, const char* caption, std::initializer_list<Piece> pieces) {
    rows[r].caption = caption;
    rows[r].pieces = pieces;
  };
  auto fld = [&text](int r, const char* caption, std::size_t off, std::size_t len) { text(r, caption, {F(off, len)}); };
  text(1, "レコードスペック", {F(0, 2)});
  fld(2, "データ区分", 2, 1);
  fld(3, "作成年月日", 3, 8);
  text(4, "レース年月日", {F(11, 4), F(15, 4)});
  text(5, "レース開催場所回日R", {{Piece::Jyo, 19, 2}, F(21, 2), F(23, 2), F(25, 2)});
  text(6, "枠馬番血統番号", {F(27, 1), F(28, 2), F(30, 10)});
  fld(7, "馬名", 788, 36);
  fld(8, "生年月日", 206, 8);
  fld(9, "馬招待地区", 214, 20);
  fld(10, "生産者コード", 234, 8);
  fld(11, "生産地", 314, 20);
  fld(12, "父馬繁殖番号", 334, 10);
  fld(13, "父馬生年", 380, 4);
  fld(14, "父馬生産地", 384, 20);
  fld(15, "母馬繁殖番号", 404, 10);
  fld(16, "母馬生年", 414, 4);
  fld(17, "母馬生産地", 418, 20);
  fld(18, "母父馬繁殖番号", 508, 10);
  fld(19, "母父馬生年", 554, 4);
  fld(20, "母父馬生産地", 558, 20);
  fld(21, "馬記号", 825, 2);
  fld(22, "馬性別", 827, 1);
  fld(23, "馬品種", 828, 1);
  fld(24, "馬毛色", 829, 2);
  fld(25, "東西所属", 831, 1);
  fld(26, "調教師コード", 832, 5);
  fld(27, "馬主コード", 845, 6);
  fld(28, "服色表示", 915, 60);
  fld(29, "負担重量", 975, 3);
  fld(30, "変更前負担重量", 978, 3);
  fld(31, "ブリンカー使用区分", 981, 1);
  text(32, "曜日", {{Piece::Youbi, 42, 1}});
  fld(33, "騎手コード", 983, 5);
  fld(34, "騎手略称", 1023, 8);
  fld(35, "騎手生年月日", 988, 8);
  fld(36, "騎手性別", 996, 1);
  fld(37, "騎乗資格区分", 1017, 1);
  fld(38, "騎手招待地区", 997, 20);
  fld(39, "変更前騎手コード", 1018, 5);
  fld(40, "変更前騎手略称", 1031, 8);
  fld(41, "見習い区分", 1039, 1);
  fld(42, "変更前見習い区分", 1040, 1);
  fld(43, "馬体重", 1041, 3);
  fld(44, "前走増減符号", 1044, 1);
  fld(45, "前走増減差", 1045, 3);
  fld(46, "異常区分", 1048, 1);
  text(47, "入線順位　1着との秒差", {F(1049, 2), kBlank, F(1110, 4)});
  fld(48, "確定順位", 1051, 2);
  fld(49, "同着区分", 1053, 1);
  fld(50, "同着頭数", 1054, 1);
  fld(51, "走破タイム", 1055, 4);
  const char* chakusa[3] = {"着差コード", "着差コード+", "着差コード++"};
  // Fields at a fixed stride: k = 2 gives row 54 at offset 1065, three bytes.
  for (int k = 0; k < 3; ++k) fld(52 + k, chakusa[k], 1059 + 3 * k, 3);
  const char* corner[4] = {"第1コーナー順位", "第2コーナー順位", "第3コーナー順位", "第4コーナー順位"};
  for (int k = 0; k < 4; ++k) fld(55 + k, corner[k], 1068 + 2 * k, 2);
  fld(59, "単勝オッズ", 1076, 4);
  fld(60, "単勝人気", 1080, 2);
  fld(61, "本賞金", 1082, 8);
  fld(62, "付加賞金", 1090, 8);
  fld(63, "予備", 1098, 3);
  fld(64, "予備", 1101, 3);
  fld(65, "後半4Fタイム", 1104, 3);
  fld(66, "後半3Fタイム", 1107, 3);
  fld(67, "レースグレイド", 1114, 1);
  fld(68, "変更前レースグレイド", 1115, 1);
  fld(69, "競走条件種別", 1116, 2);
  fld(70, "競走条件記号", 1118, 3);
  fld(71, "競走重量種別", 1121, 1);
  const char* jyoken[5] = {"競走2歳条件", "競走3歳条件", "競走4歳条件", "競走5歳以上条件", "競走最若年条件"};
  for (int k = 0; k < 5; ++k) fld(72 + k, jyoken[k], 1122 + 3 * k, 3);
  fld(77, "距離(m)", 1137, 4);
  fld(78, "変更前距離(m)", 1141, 4);
  fld(79, "トラックコード", 1145, 2);
  fld(80, "変更前トラックコード", 1147, 2);
  fld(81, "コース区分", 1149, 2);
  fld(82, "変更前コース区分", 1151, 2);
  const char* hon[7] = {"本賞金1着", "本賞金2着", "本賞金3着", "本賞金4着", "本賞金5着", "同着本賞金5着", "同着本賞金5着"};
  for (int k = 0; k < 7; ++k) fld(83 + k, hon[k], 1153 + 8 * k, 8);
  const char* honB[5] = {"同着変更前1着本賞金", "同着変更前2着本賞金", "同着変更前3着本賞金", "同着変更前4着本賞金",
                         "同着変更前5着本賞金"};
  for (int k = 0; k < 5; ++k) fld(90 + k, honB[k], 1209 + 8 * k, 8);
  const char* fuka[5] = {"付加賞金1着", "付加賞金2着", "付加賞金3着", "同着付加賞金3着", "同着付加賞金3着"};
  for (int k = 0; k < 5; ++k) fld(95 + k, fuka[k], 1249 + 8 * k, 8);
  const char* fukaB[3] = {"同着変更前1着付加賞金", "同着変更前2着付加賞金", "同着変更前3着付加賞金"};
  for (int k = 0; k < 3; ++k) fld(100 + k, fukaB[k], 1289 + 8 * k, 8);
  fld(103, "発走時刻", 1313, 4);
  fld(104, "変更前発走時刻", 1317, 4);
  fld(105, "登録頭数", 1321, 2);
  fld(106, "出走頭数", 1323, 2);
  fld(107, "入線頭数", 1325, 2);
  fld(108, "天候コード", 1327, 1);
  fld(109, "芝馬場状態", 1328, 1);
  fld(110, "ダート馬場状態", 1329, 1);
  text(111, "ハロン毎先頭馬タイム", {F(1330, 3), kDash, F(1333, 3), kDash, F(1336, 3), kDash, F(1339, 3), kDash});
  fld(112, "障害マイルタイム", 1405, 4);
  fld(113, "前半4Fラップタイム計", 1412, 3);
  fld(114, "前半3Fラップタイム計", 1409, 3);
  fld(115, "後半4Fラップタイム計", 1418, 3);
  fld(116, "後半3Fラップタイム計", 1415, 3);
  const char* pass[4] = {"コ周回各馬通過順位0", "コ周回各馬通過順位1", "コ周回各馬通過順位2", "コ周回各馬通過順位3"};
  for (int k = 0; k < 4; ++k) fld(117 + k, pass[k], 1421 + 72 * k, 72);
  fld(121, "累計本賞金対数", 40, 2);
  const char* jisoku[11] = {"上がり時速",     "ペース時速",       "走破時速",         "予想上がり時速",
                            "予想ペース時速", "予想走破時速",     "騎手サンプル数",   "生産者サンプル数",
                            "調教師サンプル数", "父父馬サンプル数", "母父馬サンプル数"};
  for (int k = 0; k < 11; ++k) fld(122 + k, jisoku[k], 1709 + 7 * k, 7);
  fld(133, "生産者名", 242, 72);
  fld(134, "調教師名", 837, 8);
  fld(135, "父馬名", 344, 36);
  fld(136, "母父馬名", 518, 36);
  fld(137, "市場コード", 53, 6);
  fld(138, "市場主催者", 59, 40);
  fld(139, "市場名", 99, 80);
  text(140, "取引馬齢開終", {F(195, 1), kBlank, F(179, 8), F(187, 8)});
  fld(141, "市場取引価格", 196, 10);
  const char* single[13] = {"上がり時速（単）",       "ペース時速（単）",          "走破時速（単）",
                            "予想上がり時速（単）",   "予想ペース時速（単）",      "予想走破時速（単）",
                            "合成予想走破時速（単）", "実測走破時速-合成走破（単）", "予想走破時速-合成走破（単）",
                            "実測上がり-予想上がり（単）", "実測ペース-予想ペース（単）", "実測走破-予想走破（単）",
                            "100*(sps-spa)/(spp-spa)"};
  // Rows 142..161 read entries 93..112, but only the first 13 get captions, so rows 155..161 show
  // numbers under blank captions.
  for (int k = 0; k < 20; ++k) {
    rows[142 + k].caption = k < 13 ? single[k] : "";
    rows[142 + k].floatEntry = 93 + k;
  }
  // Rows 162..311 in five blocks of 30: label field, four bytes at 2025 + 4i (i = 1 reads 2029),
  // then entries 1..30, 32..61 and 63..92.
  for (int i = 1; i <= 30; ++i) {
    rows[161 + i].pieces = {F(ex::kk::FactorLabel(i).off, ex::kk::FactorLabel(i).len)};
    rows[191 + i].pieces = {F(2025 + 4 * static_cast<std::size_t>(i), 4)};
    rows[221 + i].floatEntry = i;
    rows[251 + i].floatEntry = 31 + i;
    rows[281 + i].floatEntry = 62 + i;
  }
  return rows;
}

const std::vector<RowSpec>& Rows() {
  // A function-local static, so the table is built on first use and shared afterwards.
  static const std::vector<RowSpec> rows = BuildRows();
  return rows;
}

// A field of a record that may be short: the missing bytes are blanks.
std::string TextField(std::string_view rec, std::size_t off, std::size_t len) {
  std::string s(FieldView(rec, off, len));
  // Padding to len keeps each text field its full width when the record is cut short.
  s.resize(len, ' ');
  return s;
}

float FloatEntry(std::string_view rec, int e) {
  const std::size_t off = ex::kk::FloatOffset(e);
  // An entry past the record's end reads as zero.
  if (off + 4 > rec.size()) return 0.0f;
  return GetFloatLE(rec, off);
}

}  // namespace

std::string PastRunsFileName(std::string_view clicked) { return rv::PastRunsFileName(clicked).value_or(std::string()); }

std::string KakosoNumber(float x) {
  // floor cuts toward minus infinity: 1.23456 gives 12345 and then 1.2345, while -1.23456 gives
  // -12346 and then -1.2346.
  const float scaled = std::floor(x * 10000.0f);
  return SingleText(scaled / 10000.0f);
}

std::string KakosoCaption(int row) {
  if (row < 1 || row >= kKakosoRows) return {};
  if (row >= 162) {
    static const char* const kPrefix[5] = {"F", "FC", "AgariFW", "PaceFW", "SohaFW"};
    // Row 200 gives group 1 and i = 9, so the caption is "FC9 経験レース数".
    const int group = (row - 162) / 30;
    const int i = (row - 162) % 30 + 1;
    return std::string(kPrefix[group]) + std::to_string(i) + kFactorNames[i];
  }
  return Rows()[static_cast<std::size_t>(row)].caption;
}

std::string KakosoCellText(int row, std::string_view rec, const CodeTable& codes) {
  if (row < 1 || row >= kKakosoRows) return {};
  const RowSpec& spec = Rows()[static_cast<std::size_t>(row)];
  if (spec.floatEntry >= 0) return KakosoNumber(FloatEntry(rec, spec.floatEntry));
  std::string out;
  for (const Piece& p : spec.pieces) {
    switch (p.kind) {
      case Piece::Field: out += TextField(rec, p.off, p.len); break;
      case Piece::Blank: out += ' '; break;
      case Piece::Dash: out += '-'; break;
      case Piece::Jyo: out += codes.Lookup("2001", TextField(rec, p.off, p.len), 4); break;
      case Piece::Youbi: out += codes.Lookup("2002", TextField(rec, p.off, p.len), 4); break;
    }
  }
  return out;
}

Grid ShowHorseAllRuns(std::string_view clickedText) {
  // One caption column plus one empty run column; the code table loads before the empty-text
  // check.
  Grid g(kKakosoRows, 2, 1, 1);
  CodeTable codes;
  codes.Load();
  if (clickedText.empty()) return g;  // an empty cell: the grid as designed
  std::string bytes;
  const std::string name = PastRunsFileName(clickedText);
  // Read only; a name that is not a horse's file opens nothing.
  if (!name.empty()) ReadFileBytes(DataFile(std::filesystem::path("UMAGOTOEXTHISWEEKN") / name), bytes);
  // Runs: the length over the record length, rounded to the nearest.
  const std::size_t whole = bytes.size() / kKakudaiLength;
  const std::size_t n = whole + (2 * (bytes.size() % kKakudaiLength) > kKakudaiLength ? 1 : 0);
  g.SetCols(static_cast<int>(n) + 1);
  // Walks the file backwards, so the last record lands in column 1 under "前 0走"; with no runs the
  // loop never starts.
  for (std::size_t k = n; k >= 1; --k) {
    const int c = static_cast<int>(n - k + 1);
    std::string_view rec = std::string_view(bytes).substr((k - 1) * kKakudaiLength);
    if (rec.size() > kKakudaiLength) rec = rec.substr(0, kKakudaiLength);
    g.SetText(0, c, "前 " + std::to_string(c - 1) + "走");
    // Cell texts come out as CP932 bytes and are turned into UTF-8 for the grid.
    for (int row = 1; row < kKakosoRows; ++row) g.SetText(row, c, ToUtf8(KakosoCellText(row, rec, codes)));
  }
  g.SetColWidth(0, 2000);
  for (int c = 1; c <= static_cast<int>(n); ++c) {
    g.SetColWidth(c, 1500);
    g.SetAlignLeftTop(c, true);
  }
  for (int row = 1; row < kKakosoRows; ++row)
    if (row <= 154 || row >= 162) g.SetText(row, 0, KakosoCaption(row));
  return g;
}

void OpenPastRuns(UiHost& host, const std::string& clickedText) {
  // An open view is only raised and keeps its horse; the clicked text is then ignored.
  if (host.RaiseIfOpen(KakosoForm::kFormName)) return;
  // The extended records of a calculation that was stopped midway are not
  // shown as if they were finished.
  if (const std::string refusal = UnfinishedInputText({StepId::Kakudai}); !refusal.empty()) {
    host.Failure(refusal);
    return;
  }
  auto form = std::make_shared<KakosoForm>();
  form->Load(clickedText);
  host.ShowForm(form);
}

void OpenPastRunsOfClickedRunner(UiHost& host) { OpenPastRuns(host, ClickedRunnerText()); }

void InstallPastRunsOpener(const std::function<void(PastRunsOpener)>& setOpener) {
  // A null setter is skipped; the function converts to a PastRunsOpener.
  if (setOpener) setOpener(&OpenPastRuns);
}

}  // namespace m8::hist
