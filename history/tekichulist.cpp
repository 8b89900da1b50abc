/*
 * Builds the long-shot hit list from the stored days' lupRCM reports. Each day key the probe
 * accepts has its report read and fed to one LongshotScan. The scan carries day labels, the
 * current race and the last bet across items and across days. It writes one list line per AT item,
 * and per KK item after a 馬連 hit, and turns AT payouts above kManbakenThreshold into 20-column
 * grid rows. The form then takes those rows and the count, replaces ATARILIST.txt with the list,
 * and reports read and write failures in one message.
 */
#include "history/tekichulist.h"

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "prediction/codetable.h"

namespace m8::hist {
namespace {

// Grid row 0 in column order, matching the indices AddLongshot fills; columns 12 to 18 take race
// items 5 to 11.
const char* const kHeadings[20] = {"年  本数", "月",       "日",       "場所",     "回次", "日次",    "R",
                                   "レース名", "券種",     "配当(円)", "的中状況", "当たり目", "馬齢条件", "収得条件",
                                   "G",        "芝ダ",     "距離(m)",  "SD",       "天場",     "本数"};

// Only a single character '1' to '7' is mapped, so index 0 of kNames is never read. Any other
// code, such as "", "0", "8" or "12", keeps the previous AT item's bet name.
std::string BetName(const std::string& code, const std::string& previous) {
  static const char* const kNames[8] = {nullptr, "馬連", "ワイド1", "ワイド2", "ワイド3", "馬単", "３連複", "３連単"};
  if (code.size() == 1 && code[0] >= '1' && code[0] <= '7') return Sj(kNames[code[0] - '0']);
  return previous;
}

}  // namespace

// Row 0 serves the headings and rows 1 to rows.size() serve rows[r-1]. Every other row, and any
// column outside 0 to 19, returns a static empty string, so the returned reference stays valid.
// With three long shots, Text(4, 0) is already empty although Rows() reports 5000.
const std::string& LongshotGrid::Text(int r, int c) const {
  static const std::string kEmpty;
  static const std::array<std::string, 20> kHead = [] {
    std::array<std::string, 20> h;
    for (int i = 0; i < 20; ++i) h[i] = kHeadings[i];
    return h;
  }();
  if (c < 0 || c >= 20) return kEmpty;
  if (r == 0) return kHead[c];
  if (r < 1 || r > static_cast<int>(rows.size())) return kEmpty;
  return rows[static_cast<std::size_t>(r - 1)][c];
}

int LongshotGrid::ColWidth(int c) const {
  switch (c) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 14: case 15: case 17: case 18: return 600;
    case 7: return 2200;
    case 0: case 10: case 11: case 12: case 13: return 1700;
    default: return 0;
  }
}

void TekichuListForm::Load(UiHost& host) {
  Load(host, ProbeOf(ListDayKeys(DataFile("TEKICHU"), "lupRCM.txt")));
}

std::string LongshotScan::HitLine() const {
  TextLine l;
  l.Str(s_.year).Str(s_.month).Str(s_.day).Str(s_.venue).Str(s_.kai).Str(s_.nichi).Str(s_.raceNumLabel).Str(s_.raceName);
  for (int i = 5; i <= 11; ++i) l.Str(s_.race[i]);
  l.Str(s_.betName).Str(s_.hitLabel).Str(s_.combination).Str(s_.payout);
  return l.Body();
}

// The count rises for every long shot, but rows stop at kLongshotGridRows - 1 = 4999 because grid
// row 0 holds the headings, so Count() can exceed Rows().size(). The running number appears twice:
// after the year in column 0 and alone in column 19.
void LongshotScan::AddLongshot() {
  ++count_;
  if (static_cast<int>(rows_.size()) >= kLongshotGridRows - 1) return;
  LongshotGrid::Row row;
  const std::string n = std::to_string(count_);
  row[0] = " " + ToUtf8(s_.year) + " " + n;
  row[1] = ToUtf8(s_.month);
  row[2] = ToUtf8(s_.day);
  row[3] = ToUtf8(s_.venue);
  row[4] = ToUtf8(s_.kai);
  row[5] = ToUtf8(s_.nichi);
  row[6] = ToUtf8(s_.raceNumLabel);
  row[7] = ToUtf8(s_.raceName);
  row[8] = ToUtf8(s_.betName);
  row[9] = ToUtf8(s_.payout);
  row[10] = ToUtf8(s_.hitLabel);
  row[11] = " " + ToUtf8(s_.combination);
  for (int i = 5; i <= 11; ++i) row[static_cast<std::size_t>(i + 7)] = ToUtf8(s_.race[i]);
  row[19] = n;
  rows_.push_back(std::move(row));
}

void LongshotScan::AddDay(std::string_view key, std::string lupBytes) {
  State& s = s_;
  s.umarenHit = false;
  // The day labels, only for a day that has a report.
  const std::string k(key);
  // The key is read by position: year 0-3, month 4-5, day 6-7, venue code 8-9 (looked up in table
  // "2001"), kai 10-11, nichi 12-13.
  s.year = k.substr(0, 4) + Sj("年");
  s.month = k.substr(4, 2) + Sj("月");
  s.day = k.substr(6, 2) + Sj("日");
  s.venue = codes_.Lookup("2001", k.substr(8, 2), 4);
  s.kai = k.substr(10, 2) + Sj("回");
  s.nichi = k.substr(12, 2) + Sj("日");
  ItemReader r(std::move(lupBytes));
  std::string item;
  while (r.Next(item)) {
    if (item == "RC") {
      s.umarenHit = false;  // a race's payout lines follow its own hits only
      std::string it[12];
      for (int i = 1; i <= 11; ++i) it[i] = r.NextOr();
      s.raceNumLabel = it[3] + "R";
      s.raceName = it[4];
      s.race[5] = it[5];
      if (s.raceName.empty()) s.raceName = it[5];
      for (int i = 6; i <= 11; ++i) s.race[i] = it[i];
    } else if (item == "AT") {
      std::string it[6];
      for (int i = 1; i <= 5; ++i) it[i] = r.NextOr();
      s.betName = BetName(it[2], s.betName);
      if (it[2] == "1") s.umarenHit = true;
      s.hitLabel = it[3];
      s.combination = it[4];
      s.payout = it[5];
      list_.append(HitLine()).append("\r\n");
      // The test is strictly greater, so a payout of exactly 10000 is written to the list but does
      // not become a long shot.
      if (NumericInt(s.payout) > kManbakenThreshold) AddLongshot();
    } else if (item == "KK" && s.umarenHit) {
      std::string it[5];
      for (int i = 1; i <= 4; ++i) it[i] = r.NextOr();
      if (it[1] == "1") s.payKind = Sj("単勝");
      else if (it[1] == "2") s.payKind = Sj("複勝");
      else if (it[1] == "3") {
        s.payKind = Sj("枠連");
        s.umarenHit = false;
      }
      s.pay2 = it[2];
      s.pay3 = it[3];
      TextLine pay;
      pay.Str(s.payKind).Str(s.pay2).Str(s.pay3);
      list_.append(HitLine()).append(",").append(pay.Body()).append("\r\n");
    }
  }
}

void TekichuListForm::Load(UiHost& host, const DayFileProbe& probe) {
  GetDataPath();
  grid_.rows.clear();
  count_ = 0;
  FileFailures failures;
  CodeTable codes;
  codes.Load();
  LongshotScan scan(codes);
  EnumKaisaiDayKeys(DaySearchProgress(host), [&](std::string_view key) {
    if (!probe || !probe(key)) return;
    std::string bytes;
    const FileStatus read = ReadFileChecked(DataFile("TEKICHU/" + std::string(key) + "lupRCM.txt"), bytes);
    if (!read) {
      failures.Add(read);  // listed, yet gone or unreadable
      return;
    }
    scan.AddDay(key, std::move(bytes));
  });
  grid_.rows = std::move(scan.Rows());
  count_ = scan.Count();
  // Replaced whole, never emptied first; without a TEKICHU folder there is
  // no stored day and nothing to write.
  if (const FileStatus w = ReplaceFileChecked(DataFile(kAtariListFile), scan.List()); !w && !w.missing)
    failures.Add(w);
  if (!failures.Empty())
    host.Failure(failures.Text("過去の的中リストで読み書きできなかったファイルがあります。これらは以前のままです。"));
}

void OpenTekichuListForm(UiHost& host) {
  // The flag is set by an RAII guard, so a call that arrives while Load is running returns at
  // once, and the flag clears again even if Load throws.
  static bool loading = false;
  if (host.RaiseIfOpen(TekichuListForm::kFormName) || loading) return;
  struct Loading {
    Loading() { loading = true; }
    ~Loading() { loading = false; }
  };
  auto form = std::make_shared<TekichuListForm>();
  {
    Loading during;
    form->Load(host);
  }
  host.ShowForm(form);
}

}  // namespace m8::hist
