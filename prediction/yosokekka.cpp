#include "prediction/yosokekka.h"

#include <algorithm>

#include "common/datapath.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "jvlink/records.h"
#include "prediction/exporters.h"
#include "prediction/kaime.h"
#include "prediction/kaiteki.h"
#include "prediction/racekouzou.h"
#include "prediction/racelist.h"
#include "prediction/ranking.h"
#include "prediction/weekprep.h"

namespace m8 {

std::vector<std::string> YosoKekkaForm::ListItems() const {
  std::vector<std::string> out;
  out.reserve(state.List1.size());
  for (const auto& item : state.List1) out.push_back(ToUtf8(item));
  return out;
}

namespace {

// Meeting day of a JV-Data record (Year MonthDay JyoCD Kaiji Nichiji) and its
// race number, from the 16-character race id.
struct RaceIdParts {
  KaisaiDay day;
  std::string raceNum;
  std::string RaceKey() const { return day.year + day.monthDay + day.jyoCD + raceNum; }
};

RaceIdParts SplitRaceId(const std::string& id) {
  RaceIdParts p;
  if (id.size() < 16) return p;
  p.day = {id.substr(0, 4), id.substr(4, 4), id.substr(8, 2), id.substr(10, 2), id.substr(12, 2)};
  p.raceNum = id.substr(14, 2);
  return p;
}

class Run {
 public:
  Run(UiHost& host, const YosoKekkaHooks& hooks, PredictionState& st) : host_(host), hooks_(hooks), st_(st) {}

  void Load() {
    SetDataPath(DataPath());
    if (!PrepareWeekRaces(st_)) {
      host_.Failure(st_.Failures.Text("今週のレコードファイルを読めないため、予想を中止しました。以前の予想ファイルはそのままです。"));
      return;
    }
    ResetKaimeFiles(st_);
    for (st_.RaceIndex = 1; st_.RaceIndex <= st_.RaceCount; ++st_.RaceIndex) {
      // A race whose structure file could not be rebuilt keeps every
      // earlier file of its own.
      const std::string& key = CurrentRaceKey(st_);
      if (std::find(st_.UnbuiltRaces.begin(), st_.UnbuiltRaces.end(), key) != st_.UnbuiltRaces.end()) continue;
      RaceLoop();
    }
    if (!st_.Failures.Empty())
      host_.Failure(st_.Failures.Text("予想･結果で読み書きできなかったファイルがあります。これらは以前のままです。"));
  }

 private:
  void Step(const char* name) {
    if (hooks_.onStep) hooks_.onStep(st_, name);
  }

  void RaceLoop() {
    ReadPayout(st_);
    Step("ReadPayout");
    ResetDay();
    LoadRaceRunners(st_);
    Step("LoadRaceRunners");
    RankRunners(st_);
    Step("RankRunners");
    WriteSortFiles(st_);
    Step("WriteSortFiles");

    const std::string& key = CurrentRaceKey(st_);
    RunnerSpeeds speeds{st_.Runners.SokudoScore, st_.Runners.GoseiSokudo, st_.Runners.RunnerZansaHeikin};
    const std::string venue = key.size() >= 10 ? st_.Codes.Lookup("2001", key.substr(8, 2), 4) : std::string();
    KaimeBuilder(key, st_.RunnerCount, speeds, venue, host_, st_.Kaime, &st_.Failures);
    Step("KaimeBuilder");

    for (const auto& e : RaceExporters()) {
      e.run(st_);
      Step(e.name);
    }

    if (st_.KakuteiFlag != 0) WriteRates(key);
  }

  // ResetKaitekiCounters: the sums of a meeting day start at its race "01",
  // and also at the first listed race of a new meeting day when race "01"
  // is not listed.
  void ResetDay() {
    const RaceIdParts pay = SplitRaceId(jv::RaceId(st_.RacePayoutBuffer));
    const std::string dayKey = pay.day.Key();
    if (pay.raceNum == "01" || (!dayKey.empty() && dayKey != lastResetDay_)) {
      ResetKaiteki(st_.Tekichu, st_.TekichuPc, st_.Kaiteki);
      lastResetDay_ = dayKey;
      Step("ResetKaitekiCounters");
    }
  }

  // CalcKaiteki and WriteKaitekiFiles, only when the structure record in
  // hand belongs to the race (a race without runners leaves every rates
  // file as it is).
  void WriteRates(const std::string& key) {
    if (st_.RunnerCount <= 0) return;
    const RaceIdParts own = SplitRaceId(rk::GetSlot(st_.RaceKouzouBuffer, rk::SlotRaceId, 0));
    if (own.RaceKey() != key) return;
    const int r = static_cast<int>(NumericInt(own.raceNum));
    CalcKaiteki(r, st_.Tekichu, st_.TekichuPc, st_.Kaiteki);
    if (!WriteKaitekiFiles(own.day, st_.Codes.Lookup("2001", own.day.jyoCD, 4), st_.Kaiteki, st_.TekichuPc))
      st_.Failures.Add("TEKICHU/" + own.day.Key() + "kaiteki.txt: 的中率ファイルに書き込めません");
    Step("WriteKaitekiFiles");
  }

  UiHost& host_;
  const YosoKekkaHooks& hooks_;
  PredictionState& st_;
  std::string lastResetDay_;
};

}  // namespace

std::shared_ptr<YosoKekkaForm> RunYosoKekka(UiHost& host, const YosoKekkaHooks& hooks) {
  auto form = std::make_shared<YosoKekkaForm>();
  Run(host, hooks, form->state).Load();
  return form;
}

}  // namespace m8
