/*
 * Writes three line-up sections of the race in hand to a stream the caller holds open: two forms
 * of the bet lists, and the runners in predicted order in groups. Each writer reads the registered
 * count and the race id from slot 0 of the race structure buffer. It hands these, with the kaime
 * lists or the ranking, to the lup builders along with the tier tags. It then streams the built
 * lines in order and stops at the first failed write.
 */
#include "reports/sections.h"

#include "common/numtext.h"
#include "common/sjis.h"
#include "prediction/kaime.h"
#include "prediction/racekouzou.h"
#include "prediction/state.h"

namespace m8 {

namespace {

std::string Slot0(const PredictionState& st, rk::SlotFld f) { return rk::GetSlot(st.RaceKouzouBuffer, f, 0); }

// Slot-0 RaceNum (the last two characters of the race id).
std::string RaceNumOf(const PredictionState& st) {
  const std::string id = Slot0(st, rk::SlotRaceId);
  // Takes characters 14 and 15 of an id that has at least 16 characters; a shorter id gives an
  // empty race number.
  return id.size() >= 16 ? id.substr(14, 2) : std::string();
}

// 本線n / 準本線n / 伏兵n of list index i (tiers of 6 pairs or 7 trios).
std::string TierTag(int i, int tierSize) {
  static const char* const kWords[] = {"本線", "準本線", "伏兵"};
  // kWords has three entries, so i runs from 1 to 3 × tierSize; for example i = 8 with tierSize 6
  // gives tier 1 and the tag 準本線2.
  const int tier = (i - 1) / tierSize;
  return Sj(kWords[tier]) + std::to_string(i - tier * tierSize);
}

const KaimeSectionTags& TierTags() {
  // Built once and shared: pair lists are tagged in tiers of 6 and trio lists in tiers of 7.
  static const KaimeSectionTags tags{[](int i) { return TierTag(i, 6); }, [](int i) { return TierTag(i, 7); }};
  return tags;
}

bool Put(std::ostream& out, const std::vector<ReportLine>& lines) {
  for (const auto& l : lines) {
    out << l.Text();
    // Lines already written before a failure stay in the stream.
    if (!out) return false;
  }
  return true;
}

}  // namespace

bool WriteLupKaimeJunbanJp(const PredictionState& st, std::ostream& out) {
  return Put(out, LupKaimeJunban(st.Kaime, Slot0(st, rk::TorokuTosu), RaceNumOf(st), TierTags()));
}

bool WriteLupKaimeKumiJp(const PredictionState& st, std::ostream& out) {
  return Put(out, LupKaimeKumi(st.Kaime, Slot0(st, rk::TorokuTosu), RaceNumOf(st), TierTags()));
}

const JuniRowTags& YosoJuniGroupTags() {
  static const JuniRowTags tags{{Sj("上位5頭"), Sj("中位5頭"), Sj("下位5頭"), Sj("最下位")},
                                {Sj("上位結果"), Sj("中位結果"), Sj("中位結果"), Sj("最下結果")}};
  return tags;
}

bool WriteYosoJuniGroups(const PredictionState& st, std::ostream& out) {
  const std::string toroku = Slot0(st, rk::TorokuTosu);
  const long long n = NumericInt(toroku);
  // An out-of-range count writes nothing but still reports success.
  if (n < 1 || n > 18) return true;
  // Every named position is checked before a line is written.
  const long long last = n <= 4 ? 4 : n;
  // Counts 1 to 4 still name position 4, so toroku "03" needs RunnerCount ≥ 4 and YosoJuniUmaban
  // to have an entry at index 4.
  if (last > st.RunnerCount || static_cast<std::size_t>(last) >= st.Runners.YosoJuniUmaban.size()) return false;
  return Put(out, LupJuniRows(toroku, st.Runners.YosoJuniUmaban, st.RunnerCount, st.KekkaJuni, st.KakuteiFlag != 0,
                              YosoJuniGroupTags()));
}

}  // namespace m8
