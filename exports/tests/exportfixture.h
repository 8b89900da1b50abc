// A race of the prediction run as the exporters see it, built from a few
// readable values: identity, details row, runners (ranked by their speed,
// bet lists built by the run's own list code), code table rows and payout
// records.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/fixed.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "jvlink/records.h"
#include "prediction/betfmt.h"
#include "prediction/kaime.h"
#include "prediction/racekouzou.h"
#include "prediction/state.h"

namespace m8::test {

// Texts in UTF-8; stored as Shift-JIS like the run's own.
struct FxRunner {
  float speed = 60.0f;
  std::string bamei = "テストホース";
  std::string waku = "1";
  std::string sex = "牡";
  std::string barei = "03";
  std::string futan = "55.0";
  std::string kisyu = "騎手甲";
  std::string chokyosi = "調教師乙";
  std::string nyusen = "  ";
  std::string ninki = "  ";
};

struct FxRace {
  std::string raceId = "2024081005030201";  // Year MonthDay JyoCD Kaiji Nichiji RaceNum
  std::string hasso = "1005";
  std::string raceName = "";
  std::string raceType = "サラ系３歳";
  std::string condition = "未勝利";
  std::string grade = "";
  std::string track = "芝";
  std::string kyori = "1800";
  std::vector<FxRunner> runners;
};

// Runners with the given speeds and default texts.
inline std::vector<FxRunner> Runners(const std::vector<float>& speeds) {
  std::vector<FxRunner> out;
  for (float s : speeds) {
    FxRunner r;
    r.speed = s;
    out.push_back(r);
  }
  return out;
}

// Makes race f the race in hand at race list position `index` (the list
// and the details table grow as needed). Ranks: descending speed, equal
// speeds by horse number.
inline void LoadRace(PredictionState& st, const FxRace& f, int index = 1) {
  const auto I = static_cast<std::size_t>(index);
  const std::string key = f.raceId.substr(0, 10) + f.raceId.substr(14, 2);
  if (st.RaceKeyList.size() <= I) st.RaceKeyList.resize(I + 1);
  if (st.RaceIdList.size() <= I) st.RaceIdList.resize(I + 1);
  if (st.RaceSyosai.size() <= I) st.RaceSyosai.resize(I + 1);
  st.RaceCount = std::max(st.RaceCount, index);
  st.RaceIndex = index;
  st.RaceKeyList[I] = key;
  st.RaceIdList[I] = f.raceId;
  auto& row = st.RaceSyosai[I];
  row = {};
  row[syosai::RaceKey] = key;
  row[syosai::RaceNo] = std::to_string(std::stoi(f.raceId.substr(14, 2)));
  row[syosai::HassoTime] = f.hasso;
  row[syosai::RaceNum] = f.raceId.substr(14, 2);
  row[syosai::RaceName] = Sj(f.raceName);
  row[syosai::RaceType] = Sj(f.raceType);
  row[syosai::Condition] = Sj(f.condition);
  row[syosai::Grade] = Sj(f.grade);
  row[syosai::TrackLetter] = Sj(f.track);
  row[syosai::Kyori] = f.kyori;

  const int n = static_cast<int>(f.runners.size());
  const auto N = static_cast<std::size_t>(n);
  st.RunnerCount = n;
  std::string rec = rk::EmptyRecord();
  rk::PutSlot(rec, rk::SlotRaceId, 0, f.raceId);
  st.RaceKouzouBuffer = n > 0 ? rec : st.RaceKouzouBuffer;

  auto& R = st.Runners;
  R = RunnerTable{};
  R.SokudoScore.assign(N + 1, 0.0f);
  for (auto* v : {&R.RunnerWakuban, &R.RunnerBamei, &R.RunnerSex, &R.RunnerBarei, &R.RunnerFutan, &R.RunnerKisyu,
                  &R.RunnerChokyosi})
    v->assign(N + 1, std::string());
  st.YosoJuni.fill("");
  st.RunnerNyusen.fill("");
  st.RunnerNinki.fill("");
  for (int h = 1; h <= n; ++h) {
    const auto H = static_cast<std::size_t>(h);
    const FxRunner& x = f.runners[H - 1];
    R.SokudoScore[H] = x.speed;
    R.RunnerWakuban[H] = x.waku;
    R.RunnerBamei[H] = PadRight(Sj(x.bamei), 36);
    R.RunnerSex[H] = Sj(x.sex);
    R.RunnerBarei[H] = x.barei;
    R.RunnerFutan[H] = x.futan;
    R.RunnerKisyu[H] = PadRight(Sj(x.kisyu), 8);
    R.RunnerChokyosi[H] = PadRight(Sj(x.chokyosi), 8);
    int rank = 1;
    for (int o = 1; o <= n; ++o) {
      const float so = f.runners[static_cast<std::size_t>(o - 1)].speed;
      if (so > x.speed || (so == x.speed && o < h)) ++rank;
    }
    if (h <= 18) {
      st.YosoJuni[H] = TwoColumn(rank);
      st.RunnerNyusen[H] = x.nyusen;
      st.RunnerNinki[H] = x.ninki;
    }
  }
  RunnerSpeeds sp{R.SokudoScore, R.SokudoScore, std::vector<float>(N + 1, 0.0f)};
  st.Kaime = BetLists{};
  BuildUmarenLists(sp, n, st.Kaime);
  BuildUmatanList(sp, st.Kaime);
  BuildSanrenpukuLists(sp, n, st.Kaime);
  BuildSanrentanList(sp, st.Kaime);
}

// One row of the code table (8 quoted items, Shift-JIS).
inline std::string CodeRow(const std::string& table, const std::string& code, const std::string& name,
                           const std::string& roman) {
  return Sj("\"" + table + "\",\"" + code + "\",\"\",\"\",\"" + name + "\",\"\",\"" + roman + "\",\"\"\r\n");
}

// A payout record of the race: win entries (horse, pay) and place entries.
inline std::string PayoutRecord(const std::string& raceId,
                                const std::vector<std::pair<std::string, std::string>>& win,
                                const std::vector<std::pair<std::string, std::string>>& place) {
  std::string r = jv::BlankRecord(jv::kHRLength, "HR");
  jv::Put(r, jv::raceid::RaceIdFld, raceId);
  for (std::size_t i = 0; i < win.size(); ++i) {
    jv::Put(r, jv::Nth(jv::hr::PayTansyoUmaban, jv::hr::PayTansyoGroup, i), win[i].first);
    jv::Put(r, jv::Nth(jv::hr::PayTansyoPay, jv::hr::PayTansyoGroup, i), win[i].second);
  }
  for (std::size_t i = 0; i < place.size(); ++i) {
    jv::Put(r, jv::Nth(jv::hr::PayFukusyoUmaban, jv::hr::PayFukusyoGroup, i), place[i].first);
    jv::Put(r, jv::Nth(jv::hr::PayFukusyoPay, jv::hr::PayFukusyoGroup, i), place[i].second);
  }
  return r;
}

// Writes the day files the exporters gathered (the run does so when a day
// is over); a later race of the same day goes on from what was written.
inline void WriteDayFiles(PredictionState& st) { st.Exporters.Gathered.WriteAll(st.Failures); }

// The output folders of the run.
inline void MakeOutputFolders(const TempDataDir& dir) {
  for (const char* f : {"TANFUKU", "TANFUKU2", "TANSHO", "FUKUSHO", "SOKUDO", "lumio_yosou", "lumio_wp"})
    std::filesystem::create_directory(dir / f);
}

// A file's lines (CR LF removed), Shift-JIS converted to UTF-8 when asked.
inline std::vector<std::string> FileLines(const std::filesystem::path& p, bool fromSjis) {
  std::string bytes = FileBytes(p);
  if (fromSjis) bytes = ToUtf8(bytes);
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t e = bytes.find("\r\n", pos);
    if (e == std::string::npos) {
      out.push_back(bytes.substr(pos));
      break;
    }
    out.push_back(bytes.substr(pos, e - pos));
    pos = e + 2;
  }
  return out;
}

}  // namespace m8::test
