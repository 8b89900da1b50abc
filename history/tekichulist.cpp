#include "history/tekichulist.h"

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "prediction/codetable.h"

namespace m8::hist {
namespace {

const char* const kHeadings[20] = {"年  本数", "月",       "日",       "場所",     "回次", "日次",    "R",
                                   "レース名", "券種",     "配当(円)", "的中状況", "当たり目", "馬齢条件", "収得条件",
                                   "G",        "芝ダ",     "距離(m)",  "SD",       "天場",     "本数"};

// The scan state: texts as CP932 bytes, kept across lines and day files.
struct ScanState {
  std::string year, month, day, venue, kai, nichi;
  std::string raceNumLabel, raceName;
  std::string race[12];  // race items 5..11
  std::string betName, hitLabel, combination, payout;
  std::string payKind, pay2, pay3;
  bool umarenHit = false;
};

std::string BetName(const std::string& code, const std::string& previous) {
  static const char* const kNames[8] = {nullptr, "馬連", "ワイド1", "ワイド2", "ワイド3", "馬単", "３連複", "３連単"};
  if (code.size() == 1 && code[0] >= '1' && code[0] <= '7') return Sj(kNames[code[0] - '0']);
  return previous;
}

TextLine HitLine(const ScanState& s) {
  TextLine l;
  l.Str(s.year).Str(s.month).Str(s.day).Str(s.venue).Str(s.kai).Str(s.nichi).Str(s.raceNumLabel).Str(s.raceName);
  for (int i = 5; i <= 11; ++i) l.Str(s.race[i]);
  l.Str(s.betName).Str(s.hitLabel).Str(s.combination).Str(s.payout);
  return l;
}

}  // namespace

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

void TekichuListForm::Load(UiHost& host, const DayFileProbe& probe) {
  GetDataPath();
  grid_.rows.clear();
  count_ = 0;
  std::string list;  // ATARILIST.txt, written whole at the end
  const auto listPath = DataFile(kAtariListFile);
  const bool listOk = WriteFileBytes(listPath, "");
  CodeTable codes;
  codes.Load();

  ScanState s;
  YieldPacer pacer(host);
  EnumKaisaiDayKeys(
      DaySearchProgress(host, pacer),
      [&](std::string_view key) {
        s.umarenHit = false;
        if (!probe || !probe(key)) return;
        std::string bytes;
        if (!ReadFileBytes(DataFile("TEKICHU/" + std::string(key) + "lupRCM.txt"), bytes)) return;
        // The day labels, only for a day that has a file.
        const std::string k(key);
        s.year = k.substr(0, 4) + Sj("年");
        s.month = k.substr(4, 2) + Sj("月");
        s.day = k.substr(6, 2) + Sj("日");
        s.venue = codes.Lookup("2001", k.substr(8, 2), 4);
        s.kai = k.substr(10, 2) + Sj("回");
        s.nichi = k.substr(12, 2) + Sj("日");
        ItemReader r(std::move(bytes));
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
            list += HitLine(s).Line();
            if (NumericInt(s.payout) > kManbakenThreshold) {
              ++count_;
              if (static_cast<int>(grid_.rows.size()) < kLongshotGridRows - 1) {
                LongshotGrid::Row row;
                const std::string n = std::to_string(count_);
                row[0] = " " + ToUtf8(s.year) + " " + n;
                row[1] = ToUtf8(s.month);
                row[2] = ToUtf8(s.day);
                row[3] = ToUtf8(s.venue);
                row[4] = ToUtf8(s.kai);
                row[5] = ToUtf8(s.nichi);
                row[6] = ToUtf8(s.raceNumLabel);
                row[7] = ToUtf8(s.raceName);
                row[8] = ToUtf8(s.betName);
                row[9] = ToUtf8(s.payout);
                row[10] = ToUtf8(s.hitLabel);
                row[11] = " " + ToUtf8(s.combination);
                for (int i = 5; i <= 11; ++i) row[static_cast<std::size_t>(i + 7)] = ToUtf8(s.race[i]);
                row[19] = n;
                grid_.rows.push_back(std::move(row));
              }
            }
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
            list += HitLine(s).Str(s.payKind).Str(s.pay2).Str(s.pay3).Line();
          }
        }
      });
  if (listOk) WriteFileBytes(listPath, list);
}

void OpenTekichuListForm(UiHost& host) {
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
