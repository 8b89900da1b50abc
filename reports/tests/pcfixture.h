// A race in hand for the report writers' tests: the run state that the
// prediction run fills before it calls the exporters, built by hand.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/sjis.h"
#include "jvlink/records.h"
#include "prediction/kaime.h"
#include "prediction/racekouzou.h"
#include "prediction/state.h"

namespace m8::test {

inline std::string Two(int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); }

// Writes the day files the exporters gathered (the run does so when a day
// is over); a later race of the same day goes on from what was written.
inline void WriteDayFiles(PredictionState& st) { st.Exporters.Gathered.WriteAll(st.Failures); }

struct PcRace {
  PredictionState st;
  std::string raceId = "2024081205030805";  // Year MonthDay JyoCD Kaiji Nichiji RaceNum

  // n runner records; order[p - 1] is the horse at predicted position p
  // (identity when empty); toroku is the registered count field.
  explicit PcRace(int n, std::vector<int> order = {}, std::string toroku = "", std::string spread = "20") {
    if (order.empty())
      for (int h = 1; h <= n; ++h) order.push_back(h);
    if (toroku.empty()) toroku = Two(n);
    st.RunnerCount = n;
    st.RaceIndex = 1;
    st.RaceCount = 1;
    st.RaceKeyList.push_back(raceId.substr(0, 10) + raceId.substr(14, 2));
    st.RaceIdList.push_back(raceId);
    RaceSyosaiRow row{};
    row[syosai::RaceKey] = raceId.substr(0, 10) + raceId.substr(14, 2);
    row[syosai::RaceNo] = "5";
    row[syosai::HassoTime] = "1225";
    row[syosai::RaceNum] = "05";
    row[syosai::RaceName] = "";
    row[syosai::RaceType] = Sj("３歳");
    row[syosai::Condition] = Sj("未勝利");
    row[syosai::Grade] = "";
    row[syosai::TrackLetter] = Sj("芝");
    row[syosai::Kyori] = "1600";
    row[syosai::SokudoSD] = spread;
    row[syosai::TenkoBaba] = Sj("晴良");
    st.RaceSyosai.push_back(row);
    st.RaceKouzouBuffer = rk::EmptyRecord();
    rk::PutSlot(st.RaceKouzouBuffer, rk::SlotRaceId, 0, raceId);
    rk::PutSlot(st.RaceKouzouBuffer, rk::TorokuTosu, 0, toroku);
    rk::PutSlot(st.RaceKouzouBuffer, rk::TrackCD, 0, "17");

    auto& R = st.Runners;
    for (auto* v : {&R.RunnerWakuban, &R.RunnerBamei, &R.RunnerChokyosi, &R.RunnerKisyu, &R.RunnerFutan, &R.RunnerSex,
                    &R.RunnerBarei, &R.RunnerJitsuTime, &R.RunnerJitsu3F, &R.RunnerSuiteiTime, &R.RunnerSuitei3F})
      v->assign(static_cast<std::size_t>(n) + 1, std::string());
    R.YosoJuniUmaban.assign(static_cast<std::size_t>(n) + 1, std::string());
    for (int p = 1; p <= n && p <= static_cast<int>(order.size()); ++p) {
      R.YosoJuniUmaban[static_cast<std::size_t>(p)] = Two(order[static_cast<std::size_t>(p - 1)]);
      st.YosoJuni[static_cast<std::size_t>(order[static_cast<std::size_t>(p - 1)])] =
          (p < 10 ? " " : "") + std::to_string(p);
    }
    for (int h = 1; h <= n; ++h) {
      const auto H = static_cast<std::size_t>(h);
      R.RunnerWakuban[H] = std::to_string((h + 1) / 2);
      R.RunnerBamei[H] = Sj("ウマ") + Two(h) + std::string(30, ' ');
      R.RunnerChokyosi[H] = Sj("調教") + "T" + Two(h) + " ";
      R.RunnerKisyu[H] = Sj("騎手") + "K" + Two(h) + " ";
      R.RunnerFutan[H] = "55.0";
      R.RunnerSex[H] = Sj("牡");
      R.RunnerBarei[H] = "04";
      R.RunnerSuiteiTime[H] = "1.34.5";
      R.RunnerSuitei3F[H] = "34.1";
      R.RunnerJitsuTime[H] = "1.35.0 ";
      R.RunnerJitsu3F[H] = "34.5 ";
      if (h <= 18) {
        st.RunnerNinki[H] = (h < 10 ? " " : "") + std::to_string(h);
        st.RunnerNyusen[H] = "  ";
        st.KekkaJuni[H] = "**";
      }
    }
    // Bet lists from speeds that follow the predicted order.
    RunnerSpeeds speeds;
    speeds.SokudoScore.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    speeds.GoseiSokudo = speeds.RunnerZansaHeikin = speeds.SokudoScore;
    for (int p = 1; p <= n; ++p) {
      const auto h = static_cast<std::size_t>(order[static_cast<std::size_t>(p - 1)]);
      speeds.SokudoScore[h] = speeds.GoseiSokudo[h] = 70.0f - static_cast<float>(p);
    }
    st.Kaime.Reset(n);
    BuildUmarenLists(speeds, n, st.Kaime);
    BuildUmatanList(speeds, st.Kaime);
    BuildSanrenpukuLists(speeds, n, st.Kaime);
    BuildSanrentanList(speeds, st.Kaime);
    st.RacePayoutBuffer = Payout();
  }

  // Moves the race to another race id (race list, details row, structure
  // record and an empty payout record follow).
  void SetRaceId(const std::string& id) {
    raceId = id;
    const std::string key = id.substr(0, 10) + id.substr(14, 2);
    st.RaceKeyList[1] = key;
    st.RaceIdList[1] = id;
    st.RaceSyosai[1][syosai::RaceKey] = key;
    rk::PutSlot(st.RaceKouzouBuffer, rk::SlotRaceId, 0, id);
    st.RacePayoutBuffer = Payout();
  }

  // Horse at predicted position p.
  int At(int p) const { return std::stoi(st.Runners.YosoJuniUmaban[static_cast<std::size_t>(p)]); }

  // An empty payout record of this race (or of another race number).
  std::string Payout(const std::string& raceNum = "") const {
    std::string hr = jv::BlankRecord(jv::kHRLength, "HR");
    jv::Put(hr, jv::raceid::RaceIdFld, raceId);
    if (!raceNum.empty()) jv::Put(hr, jv::raceid::RaceNum, raceNum);
    return hr;
  }
  // Entry i of a payout block: combination (or horse) and payout field.
  void Pay(jv::Fld kumi, jv::Fld pay, jv::Group g, std::size_t i, const std::string& k, const std::string& p) {
    jv::Put(st.RacePayoutBuffer, jv::Nth(kumi, g, i), k);
    jv::Put(st.RacePayoutBuffer, jv::Nth(pay, g, i), p);
  }
  static std::string Yen(long long y) {
    std::string s = std::to_string(y);
    return std::string(9 - s.size(), '0') + s;
  }

  // Final placings by predicted position ("01".."05"); the payout record's
  // win, place and first combination entries follow them.
  void Finish(const std::map<int, std::string>& byPosition) {
    std::vector<std::pair<std::string, int>> placed;  // placing, horse
    for (const auto& [p, placing] : byPosition) {
      st.KekkaJuni[static_cast<std::size_t>(At(p))] = placing;
      placed.push_back({placing, At(p)});
    }
    std::stable_sort(placed.begin(), placed.end());
    auto horse = [&](std::size_t i) { return i < placed.size() ? Two(placed[i].second) : std::string("  "); };
    using namespace jv::hr;
    Pay(PayTansyoUmaban, PayTansyoPay, PayTansyoGroup, 0, horse(0), Yen(310));
    for (std::size_t i = 0; i < 3; ++i)
      Pay(PayFukusyoUmaban, PayFukusyoPay, PayFukusyoGroup, i, horse(i), Yen(150 + 10 * static_cast<long long>(i)));
    const std::string a = horse(0), b = horse(1), c = horse(2);
    std::vector<std::string> three{a, b, c};
    std::sort(three.begin(), three.end());
    Pay(PayUmarenKumi, PayUmarenPay, PayUmarenGroup, 0, std::min(a, b) + std::max(a, b), Yen(1230));
    Pay(PayUmatanKumi, PayUmatanPay, PayUmatanGroup, 0, a + b, Yen(2460));
    Pay(PaySanrenpukuKumi, PaySanrenpukuPay, PaySanrenpukuGroup, 0, three[0] + three[1] + three[2], Yen(5670));
    Pay(PaySanrentanKumi, PaySanrentanPay, PaySanrentanGroup, 0, a + b + c, Yen(34560));
  }
};

}  // namespace m8::test
