// A small race of the prediction run's state for the report tests: n
// runners, horse 1 the fastest, bet lists built as the run builds them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/sjis.h"
#include "common/textfile.h"
#include "jvlink/records.h"
#include "prediction/betfmt.h"
#include "prediction/racekouzou.h"
#include "prediction/state.h"

namespace m8::test {

// Horse numbers in a payout entry.
inline std::string Kumi(std::initializer_list<int> horses) {
  std::string k;
  for (int h : horses) k += UmaKey(h);
  return k;
}

// Lists of given entries, 1-based.
inline BetLists ListsOf(const std::vector<std::string>& pairs, const std::vector<std::string>& umatan,
                        const std::vector<std::string>& trios, const std::vector<std::string>& sanrentan) {
  BetLists b;
  b.UmarenCount = static_cast<int>(pairs.size());
  b.SanrenCount = static_cast<int>(trios.size());
  b.UmarenKaime = {""};
  b.UmatanKaime = {""};
  b.SanrenpukuKaime = {""};
  b.SanrentanKaime = {""};
  b.UmarenKaime.insert(b.UmarenKaime.end(), pairs.begin(), pairs.end());
  b.UmatanKaime.insert(b.UmatanKaime.end(), umatan.begin(), umatan.end());
  b.SanrenpukuKaime.insert(b.SanrenpukuKaime.end(), trios.begin(), trios.end());
  b.SanrentanKaime.insert(b.SanrentanKaime.end(), sanrentan.begin(), sanrentan.end());
  return b;
}

// 25 pairs of horses (i, i + 20) with the slower horse first in the 馬単 list,
// and 40 trios (i, i + 30, i + 60) held fastest-first as C A B.
inline BetLists WideLists() {
  std::vector<std::string> pairs, umatan, trios, tan;
  for (int i = 1; i <= 25; ++i) {
    pairs.push_back(Kumi({i, i + 20}));
    umatan.push_back(Kumi({i + 20, i}));
  }
  for (int i = 1; i <= 40; ++i) {
    trios.push_back(Kumi({i, i + 30, i + 60}));
    tan.push_back(Kumi({i + 60, i, i + 30}));
  }
  return ListsOf(pairs, umatan, trios, tan);
}

inline std::string BlankHr(const std::string& raceId = "2026010306010101") {
  std::string hr = jv::BlankRecord(jv::kHRLength, "HR");
  jv::Put(hr, jv::hr::RaceIdFld, raceId);
  return hr;
}

inline void PutPay(std::string& hr, Fld kumi, Fld pay, jv::Group g, int e, const std::string& k, const std::string& p) {
  jv::Put(hr, jv::Nth(kumi, g, static_cast<std::size_t>(e)), k);
  jv::Put(hr, jv::Nth(pay, g, static_cast<std::size_t>(e)), p);
}

// Fills the state with race raceIndex of day `day` (14 digits): n ranked
// runners of a registered count `toroku`, horse j with speed 100 - j.
inline void SetRace(PredictionState& st, const std::string& day, const std::string& raceNum, int n,
                    const std::string& toroku, int raceIndex = 1, const std::string& trackCD = "11") {
  const std::string raceKey = day.substr(0, 10) + raceNum;
  st.RaceIndex = raceIndex;
  if (static_cast<int>(st.RaceKeyList.size()) <= raceIndex)
    st.RaceKeyList.resize(static_cast<std::size_t>(raceIndex) + 1);
  st.RaceKeyList[static_cast<std::size_t>(raceIndex)] = raceKey;
  if (static_cast<int>(st.RaceIdList.size()) <= raceIndex) st.RaceIdList.resize(static_cast<std::size_t>(raceIndex) + 1);
  st.RaceIdList[static_cast<std::size_t>(raceIndex)] = day + raceNum;
  st.RaceCount = std::max(st.RaceCount, raceIndex);
  RaceSyosaiRow row{};
  row[syosai::RaceKey] = raceKey;
  row[syosai::RaceNo] = std::to_string(std::stoi(raceNum));
  row[syosai::HassoTime] = "1010";
  row[syosai::RaceNum] = raceNum;
  row[syosai::RaceName] = "";
  row[syosai::RaceType] = Sj("3歳");
  row[syosai::Condition] = Sj("未勝利");
  row[syosai::Kyori] = "1600";
  row[syosai::SokudoSD] = " 3";
  // The details table in another order than the list: rows are found by key.
  st.RaceSyosai.insert(st.RaceSyosai.begin() + 1, row);

  std::string rec(rk::kRaceKouzouLength, ' ');
  rk::PutSlot(rec, rk::SlotRaceId, 0, day + raceNum);
  rk::PutSlot(rec, rk::TrackCD, 0, trackCD);
  rk::PutSlot(rec, rk::TorokuTosu, 0, toroku);
  st.RaceKouzouBuffer = rec;
  st.RunnerCount = n;
  auto& R = st.Runners;
  R = RunnerTable{};
  auto col = [&](std::vector<std::string>& v, auto f) {
    v.assign(static_cast<std::size_t>(n) + 1, "");
    for (int j = 1; j <= n; ++j) v[static_cast<std::size_t>(j)] = f(j);
  };
  col(R.RunnerWakuban, [](int j) { return std::to_string((j + 1) / 2); });
  col(R.RunnerBamei, [](int j) { return Sj("アイウエオカキクケコ") + std::to_string(j); });
  col(R.RunnerKisyu, [](int) { return Sj("騎手名前長い"); });
  col(R.RunnerChokyosi, [](int) { return Sj("調教師名前"); });
  col(R.RunnerFutan, [](int) { return "55.0"; });
  col(R.RunnerSex, [](int) { return Sj("牡"); });
  col(R.RunnerBarei, [](int) { return "03"; });
  col(R.RunnerSuiteiTime, [](int) { return "1.35.20"; });
  col(R.RunnerSuitei3F, [](int) { return "34.5 "; });
  col(R.RunnerJitsuTime, [](int) { return "1.35.4 "; });
  col(R.RunnerJitsu3F, [](int) { return "34.9 "; });
  col(R.YosoJuniUmaban, [](int j) { return UmaKey(j); });
  RunnerSpeeds sp;
  sp.SokudoScore.assign(static_cast<std::size_t>(n) + 1, 0.0f);
  sp.GoseiSokudo = sp.SokudoScore;
  sp.RunnerZansaHeikin = sp.SokudoScore;
  R.SokudoScore = sp.SokudoScore;
  R.JitsuSokudo = sp.SokudoScore;
  st.ShinraidoTable.assign(static_cast<std::size_t>(n) + 1, {"A", "B", "C", "D", "E"});
  for (int j = 1; j <= 18; ++j) {
    const auto J = static_cast<std::size_t>(j);
    st.YosoJuni[J] = j <= n ? TwoColumn(j) : "";
    st.RunnerNinki[J] = j <= n ? TwoColumn(j) : "";
    st.RunnerNyusen[J] = j <= n ? TwoColumn(j) : "";
    st.KekkaJuni[J] = j <= 5 ? UmaKey(j) : "**";
  }
  for (int j = 1; j <= n; ++j) {
    sp.SokudoScore[static_cast<std::size_t>(j)] = 100.0f - static_cast<float>(j);
    sp.GoseiSokudo[static_cast<std::size_t>(j)] = 100.0f - static_cast<float>(j);
    R.SokudoScore[static_cast<std::size_t>(j)] = 100.0f - static_cast<float>(j);
    R.JitsuSokudo[static_cast<std::size_t>(j)] = 99.0f - static_cast<float>(j);
  }
  BuildUmarenLists(sp, n, st.Kaime);
  BuildUmatanList(sp, st.Kaime);
  BuildSanrenpukuLists(sp, n, st.Kaime);
  BuildSanrentanList(sp, st.Kaime);
  st.RacePayoutBuffer = BlankHr(day + raceNum);
}

// Writes the day files the exporters gathered (the run does so when a day
// is over); a later race of the same day goes on from what was written.
inline void WriteDayFiles(PredictionState& st) { st.Exporters.Gathered.WriteAll(st.Failures); }

// The lines of a file as lists of items.
inline std::vector<std::vector<std::string>> FileLines(const std::filesystem::path& p) {
  std::vector<std::vector<std::string>> out;
  for (const auto& line : ReadLines(p)) out.push_back(ItemReader(line + "\r\n").All());
  return out;
}

}  // namespace m8::test
