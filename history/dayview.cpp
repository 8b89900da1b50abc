/*
 * Fills the day results view for one race-day key from that day's files under TEKICHU/.
 * ShowKaisaiDayResults is the entry point: it takes the key from the item's tail, then each filler
 * reads its file through DayFile, writes the CP932 items into a grid as UTF-8, and colours cells
 * from the numbers they show. The race tabs come from lupRCM.txt, which is read once for titles
 * and twice through ForEachRaceLine for runners and hits. ResetRaceTabs must run before those
 * three, because it clears the cells they fill.
 */
#include "history/dayview.h"

#include <array>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "history/kaisaidays.h"

namespace m8::hist {

// Set as text1 beside the rate tables; it explains how the return and hit rates are counted over a
// course-day's races.
const char* const kKaitekiSetsumei =
    "回収率・的中率は一場の全レース（通常12レース）を計算対象としています。馬連・ 馬単表（正順）・馬単裏（逆順）・"
    "ワイドは本線・準本線・伏兵ともに6点均等買い、3連複は7点均等買い、3連単は42点(7点ｘ6順）均等買いを想定して回収"
    "率を求めています。的中率は通常一日一場の全12レースを分母として計算しています。例えば4レース的中していれば4/12"
    "で的中率は 33.3％となります。なお、ワイドの的中率は一レースにつき最大3点を計数しますので、的中率が100％を超え"
    "る事が有りますのでご注意下さい。なお、2008年2月9日と11日の京都2回3日は続行競馬となりましたので計算が不成立と"
    "なり正確な値ではありません。また、1日12レースでない日は計算が少し正しくない場合があります。";

namespace {

// Reads the items of one day file; a missing file reads as no items, and
// every item past the end is empty.
ItemReader DayFile(const std::string& key, const char* tail) {
  // A key that IsDigitKey rejects reads as an empty file, so no path is built from free item text.
  if (!IsDigitKey(key, kKaisaiDayKeyLength)) return ItemReader();
  return ItemReader::FromFile(DataFile("TEKICHU/" + key + tail));
}

std::string U(const std::string& cp932) { return ToUtf8(cp932); }

bool IsNumberItem(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // One sign is allowed after the blanks are trimmed: " -3 " checks "3" with IsPlainNumber.
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  return IsPlainNumber(s);
}

void FillSummary(DayView& v) {
  // TekichuTable rows 1..50, columns 1..8.
  std::string table[51][9];
  {
    // The file holds six items for the header row, then eight for each row up to 50; reading stops
    // at the file's end and leaves the later rows empty.
    ItemReader r = DayFile(v.kaisaiDayKey, "tekichu.txt");
    for (int c = 1; c <= 6; ++c) table[1][c] = r.NextOr();
    for (int row = 2; row <= 50 && !r.AtEnd(); ++row)
      for (int c = 1; c <= 8; ++c) table[row][c] = r.NextOr();
  }
  Grid& g = v.kakoSeiFG;
  g.SetColWidth(2, 1100);
  g.SetColWidth(4, 1200);
  // Rows 2, 6, ..., 46 are whitened here and recoloured once the text is set, each from the cell
  // three rows below: p 5 colours row 2 from row 5's text.
  for (int p = 5; p <= 49; p += 4)
    for (int c = 1; c <= 7; ++c) g.SetBack(p - 3, c, kBrightWhite);
  for (int row = 0; row <= 49; ++row)
    for (int c = 0; c <= 7; ++c) g.SetText(row, c, "");
  // Table row r goes to grid row r-1 and column c to c-1, so the header lands in grid row 0.
  for (int row = 1; row <= 50; ++row)
    for (int c = 1; c <= 8; ++c) g.SetText(row - 1, c - 1, U(table[row][c]));
  for (int p = 5; p <= 49; p += 4)
    for (int c = 1; c <= 7; ++c) g.SetBack(p - 3, c, TierColor(c, g.Text(p, c)));
}

void FillRates(DayView& v) {
  Grid& g = v.tekiKaiFG;
  ItemReader r = DayFile(v.kaisaiDayKey, "kaiteki.txt");
  for (int c = 0; c <= 5; ++c) g.SetText(0, c, U(r.NextOr()));
  for (int row = 1; row <= 8; ++row)
    for (int c = 0; c <= 6; ++c) g.SetText(row, c, U(r.NextOr()));
  // Only rows 3..8 are coloured: columns 4..6 turn blue above 30, and columns 1..3 turn light red
  // above 100.
  for (int row = 3; row <= 8; ++row) {
    for (int c = 4; c <= 6; ++c) g.SetFore(row, c, CellNumber(g.Text(row, c)) > 30 ? kBlue : kStandard);
    for (int c = 1; c <= 3; ++c) g.SetFore(row, c, CellNumber(g.Text(row, c)) > 100 ? kLightRed : kStandard);
  }
}

void SetPcWidths(Grid& g) {
  for (int c = 1; c <= 7; ++c) g.SetColWidth(c, 600);
  for (int c = 9; c <= 11; ++c) g.SetColWidth(c, 950);
}

void FillPcSummary(DayView& v) {
  Grid& g = v.tanFukuFG;
  ItemReader r = DayFile(v.kaisaiDayKey, "tekichuPC.txt");
  SetPcWidths(g);
  for (int c = 0; c <= 5; ++c) g.SetText(0, c, U(r.NextOr()));
  for (int row = 1; row <= 38; ++row)
    for (int c = 0; c <= 11; ++c) g.SetText(row, c, U(r.NextOr()));  // row 38 has no cells
  // Rows come in blocks of three ending at p = 4, 7, ..., 37. A positive number in row p turns all
  // three rows light yellow in that column, and above 10000 it turns row p's text light red; p 4
  // colours rows 2..4.
  for (int p = 4; p <= 37; p += 3) {
    for (int c = 1; c <= 11; ++c) {
      const double pay = CellNumber(g.Text(p, c));
      const int back = pay > 0 ? kLightYellow : kStandard;
      for (int row = p - 2; row <= p; ++row) g.SetBack(row, c, back);
      if (pay > 0) g.SetFore(p, c, pay > 10000 ? kLightRed : kStandard);
    }
  }
}

void FillPcRates(DayView& v) {
  Grid& g = v.tfTekiKaiFG;
  ItemReader r = DayFile(v.kaisaiDayKey, "kaitekiPC.txt");
  SetPcWidths(g);
  // The file's first six items are skipped, and grid row 0 takes the next twelve.
  for (int i = 0; i < 6; ++i) r.NextOr();
  for (int row = 0; row <= 6; ++row)
    for (int c = 0; c <= 11; ++c) g.SetText(row, c, U(r.NextOr()));
  for (int c = 1; c <= 11; ++c) {
    // Row 3 turns blue above 30 and row 6 turns light red above 100.
    g.SetFore(3, c, CellNumber(g.Text(3, c)) > 30 ? kBlue : kStandard);
    g.SetFore(6, c, CellNumber(g.Text(6, c)) > 100 ? kLightRed : kStandard);
  }
}

const char* const kRaceHeadings[14] = {"枠・馬番", "予想順位", "単勝人気", "入線順位", "性別",     "馬齢",   "馬名",
                                       "ハンデKg", "騎手名",   "調教師名", "推定タイム", "実タイム", "推定上3F", "実上3F"};
const char* const kHitRows[8] = {"券種", "馬連", "ワイド1", "ワイド2", "ワイド3", "馬単", "３連複", "３連単"};
const char* const kHitHeadings[4] = {"券種", "的中順位", "当たり目", "配当（円）"};

void ResetRaceTabs(DayView& v) {
  for (RaceTab& t : v.tabs) {
    t.title.clear();
    t.tkFG.SetColWidth(1, 1700);
    t.tkFG.SetColWidth(2, 1700);
    for (int row = 0; row <= 7; ++row) t.tkFG.SetText(row, 0, kHitRows[row]);
    for (int c = 1; c <= 3; ++c) t.tkFG.SetText(0, c, kHitHeadings[c]);
    for (int c = 0; c <= 13; ++c) t.raceFG.SetText(0, c, kRaceHeadings[c]);
    for (int row = 1; row <= 18; ++row)
      for (int c = 0; c <= 13; ++c) {
        t.raceFG.SetText(row, c, "");
        t.raceFG.SetBack(row, c, kBrightWhite);
      }
    for (int row = 1; row <= 7; ++row)
      for (int c = 1; c <= 3; ++c) t.tkFG.SetText(row, c, "");
    t.raceFG.SetRowHeight(0, 500);
    for (int c = 0; c <= 13; ++c) t.raceFG.SetColWidth(c, c == 6 ? 1700 : c >= 8 ? 1000 : 500);
  }
}

void FillRaceTitles(DayView& v, const std::string& prefix) {
  ItemReader r = DayFile(v.kaisaiDayKey, "lupRCM.txt");
  std::string item;
  for (RaceTab& t : v.tabs) {
    // Each tab takes the next race: items are skipped up to the next "RC", then two more, and the
    // third is the race number. An empty number leaves the title as the prefix alone, and once the
    // file ends every later tab gets just the prefix.
    while (r.Next(item) && item != "RC") {
    }
    t.title = prefix;
    r.NextOr();
    r.NextOr();
    const std::string num = r.NextOr();
    if (num.empty()) continue;
    std::string it[12];
    for (int i = 4; i <= 11; ++i) it[i] = r.NextOr();
    // The prefix is already UTF-8; only the appended race text passes through U.
    t.title += U(num + Sj("R ") + it[4] + it[5] + it[6] + it[7] + it[8] + it[9] + Sj("m ") + Sj(" SD=") + it[10] +
                 " " + it[11]);
  }
}

// Reads the lines tagged `tag` of the day's results report whose first item
// is not empty: items[1] is the first item, items[2..N] the ones after it.
// Calls fill(race, items) with the race's tab index, the count of "RR" lines
// before it less one, for the races 0..11 only.
template <std::size_t N, class Fill>
void ForEachRaceLine(const DayView& v, const char* tag, Fill fill) {
  ItemReader r = DayFile(v.kaisaiDayKey, "lupRCM.txt");
  std::string item;
  int n = 0;
  while (r.Next(item)) {
    if (item == "RR") {
      ++n;
      continue;
    }
    if (item != tag) continue;
    std::array<std::string, N + 1> items;
    items[1] = r.NextOr();
    // Only the first item of a line skipped here is consumed, and its later items are then scanned
    // as tags.
    if (items[1].empty()) continue;
    for (std::size_t k = 2; k <= N; ++k) items[k] = r.NextOr();
    // n counts the "RR" items met so far, so lines before the first "RR" are dropped and a line
    // after the third goes to tab 2.
    const int race = n - 1;
    if (race < 0 || race > 11) continue;
    fill(race, items);
  }
}

void FillRaceRunners(DayView& v) {
  ForEachRaceLine<16>(v, "HS", [&v](int i, const std::array<std::string, 17>& hs) {
    if (!IsNumberItem(hs[1])) return;
    const double jd = CellNumber(hs[1]);
    // hs[1] picks the grid row and must be a whole number from 1 to 18; hs[2], with hs[3] appended
    // as two digits, fills column 0.
    if (jd < 1 || jd > 18 || jd != static_cast<int>(jd)) return;
    const int j = static_cast<int>(jd);
    Grid& g = v.tabs[i].raceFG;
    g.SetText(j, 0, U(hs[2]));
    if (IsNumberItem(hs[3])) g.SetText(j, 0, g.Text(j, 0) + "  " + RaceTwoDigit(hs[3]));
    for (int k = 4; k <= 6; ++k) {
      if (!IsNumberItem(hs[k])) continue;
      const std::string two = RaceTwoDigit(hs[k]);
      g.SetText(j, k - 3, two);
      // hs[4..6] go to columns 1..3; a value shown as 01..05 also gets its background from
      // JuniColor.
      if (int color = JuniColor(two)) g.SetBack(j, k - 3, color);
    }
    for (int k = 7; k <= 16; ++k) g.SetText(j, k - 3, U(hs[k]));
  });
}

void FillRaceHits(DayView& v) {
  ForEachRaceLine<5>(v, "AT", [&v](int i, const std::array<std::string, 6>& at) {
    if (!IsNumberItem(at[2])) return;
    const double rd = CellNumber(at[2]);
    // at[2] picks the tkFG row from 1 to 7, matching kHitRows, and at[3..5] fill columns 1..3;
    // at[1] only has to be non-empty.
    if (rd < 1 || rd > 7 || rd != static_cast<int>(rd)) return;
    const int row = static_cast<int>(rd);
    for (int k = 3; k <= 5; ++k) v.tabs[i].tkFG.SetText(row, k - 2, U(at[k]));
  });
}

}  // namespace

double CellNumber(std::string_view text) {
  // A text that does not begin with a number (after blanks) counts 0.
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0.0;
  // The number is read from the text's start up to the first character that is not a blank, sign,
  // dot or digit: "12.5%" reads as 12.5, while "%12" and "" count 0.
  return NumericValue(text.substr(0, text.find_first_not_of(" +-.0123456789")));
}

int TierColor(int column, std::string_view cell) {
  // The point text: up to the first ordinary blank within 10 characters.
  std::string head = SjisLeft(ToCp932(std::string(cell)), 10);
  std::string point;
  if (head.empty() || head[0] == ' ') point = "00";
  else point = head.substr(0, head.find(' '));
  // An empty head or one that starts with a blank counts as point 00, and a point that is not all
  // digits or is longer than 9 counts 0; any point below 1 is white.
  const long long n = IsAllDigits(point) && point.size() <= 9 ? NumericInt(point) : 0;
  struct Band {
    int a, b, c;  // last point of each tier
  };
  Band band{6, 12, 18};
  // Column 3 with point 15 is above 14 and at most 21, so it is light red; 22 or more is white
  // again.
  if (column == 2) band = {12, 24, 36};
  else if (column == 3) band = {7, 14, 21};
  else if (column == 4) band = {42, 84, 126};
  if (n < 1) return kBrightWhite;
  if (n <= band.a) return kLightYellow;
  if (n <= band.b) return kLightCyan;
  if (n <= band.c) return kLightRed;
  return kBrightWhite;
}

std::string RaceTwoDigit(std::string_view item) { return TwoDigits(NumericInt(item)); }

int JuniColor(std::string_view two) {
  if (two == "01") return kLightYellow;
  if (two == "02") return kLightCyan;
  if (two == "03") return kLightGreen;
  if (two == "04") return kLightBlue;
  if (two == "05") return kLightMagenta;
  return kStandard;
}

void ShowKaisaiDayResults(DayView& v, const std::string& item) {
  // The key is the item's last 14 bytes, not characters; a shorter item is used whole.
  v.kaisaiDayKey = item.size() >= 14 ? item.substr(item.size() - 14) : item;
  FillSummary(v);
  FillRates(v);
  v.text1 = kKaitekiSetsumei;
  FillPcSummary(v);
  FillPcRates(v);
  // The race tabs.
  std::string prefix = SjisLeft(item, 20);
  while (SjisCharCount(prefix) < 20) prefix += ' ';
  ResetRaceTabs(v);
  // Every tab's title opens with the item's first 20 characters, padded with blanks to 20.
  FillRaceTitles(v, U(prefix));
  FillRaceRunners(v);
  FillRaceHits(v);
  v.shown = true;
}

}  // namespace m8::hist
