#include "prediction/yosokekka.h"

#include <algorithm>
#include <map>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "jvlink/records.h"
#include "prediction/exporters.h"
#include "prediction/kaime.h"
#include "prediction/kaiteki.h"
#include "prediction/raceinhand.h"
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
    DayFileStore& dayFiles = st_.Exporters.Gathered;
    dayFiles.Plan(st_.RaceKeyList, st_.UnbuiltRaces);
    for (st_.RaceIndex = 1; st_.RaceIndex <= st_.RaceCount; ++st_.RaceIndex) {
      EventLoop::Pace();
      // A race whose structure file could not be rebuilt keeps every
      // earlier file of its own (and its day's files theirs).
      const std::string& key = CurrentRaceKey(st_);
      if (std::find(st_.UnbuiltRaces.begin(), st_.UnbuiltRaces.end(), key) == st_.UnbuiltRaces.end()) RaceLoop();
      // The files of a day whose last listed race is done are written.
      dayFiles.WriteFinished(st_.RaceIndex, st_.Failures);
    }
    dayFiles.WriteAll(st_.Failures);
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
    KaimeBuilder(key, st_.RunnerCount, speeds, venue, host_, st_.Kaime, &st_.Failures, st_.KaimeRunnerLines);
    Step("KaimeBuilder");

    for (const auto& e : RaceExporters()) {
      e.run(st_);
      Step(e.name);
    }

    if (st_.KakuteiFlag != 0) WriteRates();
  }

  // ResetKaitekiCounters: every meeting day keeps its own sums for the whole
  // run; they start at zero at its first listed race, and a day that comes
  // back after another day's races goes on with its own sums.
  void ResetDay() {
    const std::string& id = CurrentRaceId(st_);
    if (!IsValidRaceId(id)) return;
    const std::string day = id.substr(0, 14);
    if (day == dayInHand_) return;
    if (!dayInHand_.empty()) daySums_[dayInHand_] = {st_.Tekichu, st_.TekichuPc, st_.Kaiteki};
    dayInHand_ = day;
    const auto it = daySums_.find(day);
    if (it != daySums_.end()) {
      st_.Tekichu = it->second.tekichu;
      st_.TekichuPc = it->second.pc;
      st_.Kaiteki = it->second.rates;
      return;
    }
    ResetKaiteki(st_.Tekichu, st_.TekichuPc, st_.Kaiteki);
    Step("ResetKaitekiCounters");
  }

  // CalcKaiteki and WriteKaitekiFiles for a race with runners: the rates of
  // its day over R = its race number, gathered with the day's files.
  void WriteRates() {
    if (st_.RunnerCount <= 0) return;
    const auto race = RaceInHandOf(st_);
    if (!race) return;
    const int r = static_cast<int>(NumericInt(race->raceNum));
    CalcKaiteki(r, st_.Tekichu, st_.TekichuPc, st_.Kaiteki);
    const std::string venue = st_.Codes.Lookup("2001", race->day.jyoCD, 4);
    const std::string dayKey = race->KaisaiDayKey();
    const std::string scope = race->RaceKey().substr(0, DayFileStore::kMeetingDay);
    DayFileStore& files = st_.Exporters.Gathered;
    files.Replace("TEKICHU/" + dayKey + "kaiteki.txt", scope, KaitekiFileText(race->day, venue, st_.Kaiteki));
    files.Replace("TEKICHU/" + dayKey + "kaitekiPC.txt", scope,
                  KaitekiPcFileText(race->day, venue, st_.TekichuPc, st_.Kaiteki.raceCount));
    Step("WriteKaitekiFiles");
  }

  struct DaySums {
    TekichuStats tekichu;
    TekichuPcStats pc;
    KaitekiRates rates;
  };

  UiHost& host_;
  const YosoKekkaHooks& hooks_;
  PredictionState& st_;
  std::string dayInHand_;
  std::map<std::string, DaySums> daySums_;
};

}  // namespace

std::shared_ptr<YosoKekkaForm> RunYosoKekka(UiHost& host, const YosoKekkaHooks& hooks) {
  auto form = std::make_shared<YosoKekkaForm>();
  Run(host, hooks, form->state).Load();
  return form;
}

}  // namespace m8
