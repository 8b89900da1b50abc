#include "reports/sections.h"

#include "common/numtext.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "prediction/betfmt.h"
#include "prediction/kaime.h"
#include "prediction/racekouzou.h"
#include "prediction/state.h"

namespace m8 {

namespace {

std::string Slot0(const PredictionState& st, rk::SlotFld f) { return rk::GetSlot(st.RaceKouzouBuffer, f, 0); }

// Slot-0 RaceNum (the last two characters of the race id).
std::string RaceNumOf(const PredictionState& st) {
  const std::string id = Slot0(st, rk::SlotRaceId);
  return id.size() >= 16 ? id.substr(14, 2) : std::string();
}

// Lines of the pair and trio sections by the registered count, compared
// as two characters.
struct SectionLines {
  int pairs, trios;
};
SectionLines LinesFor(const std::string& toroku) {
  if (toroku >= "00" && toroku <= "04") return {6, 4};
  if (toroku == "05") return {6, 7};
  if (toroku == "06") return {12, 14};
  return {18, 21};
}

// 本線n / 準本線n / 伏兵n of list index i (tier size 6 for pairs, 7 for
// trios).
std::string TierTag(int i, int tierSize) {
  static const char* const kWords[] = {"本線", "準本線", "伏兵"};
  const int tier = (i - 1) / tierSize;
  return Sj(kWords[tier]) + std::to_string(i - tier * tierSize);
}

// Entry i of a 1-based list, or nothing past its end.
const std::string* At(const std::vector<std::string>& list, int count, int i) {
  if (i < 1 || i > count || static_cast<std::size_t>(i) >= list.size() || list[static_cast<std::size_t>(i)].empty())
    return nullptr;
  return &list[static_cast<std::size_t>(i)];
}

bool Put(std::ostream& out, const TextLine& l) {
  out << l.Line();
  return static_cast<bool>(out);
}

std::string Text(const std::optional<std::string>& s) { return s.value_or(std::string()); }

std::string Reversed(const std::string& pair) { return pair.size() >= 4 ? pair.substr(2, 2) + pair.substr(0, 2) : pair; }

}  // namespace

bool WriteLupKaimeJunbanJp(const PredictionState& st, std::ostream& out) {
  const auto lines = LinesFor(Slot0(st, rk::TorokuTosu));
  const std::string raceNum = RaceNumOf(st);
  const auto& k = st.Kaime;
  for (int i = 1; i <= lines.pairs && i <= 18; ++i) {
    const std::string* umaren = At(k.UmarenKaime, k.UmarenCount, i);
    const std::string* umatan = At(k.UmatanKaime, k.UmarenCount, i);
    if (!umaren || !umatan) break;
    TextLine l;
    l.Str(TierTag(i, 6)).Str(std::to_string(i));
    l.Str(Text(FmtUmarenKumi(*umaren))).Str(Text(FmtUmatanKumi(*umatan))).Str(Text(FmtUmatanKumi(Reversed(*umatan))));
    if (!Put(out, l)) return false;
  }
  const bool orders = raceNum >= "01" && raceNum <= "12";
  for (int i = 1; i <= lines.trios && i <= 21; ++i) {
    const std::string* puku = At(k.SanrenpukuKaime, k.SanrenCount, i);
    const std::string* tan = At(k.SanrentanKaime, k.SanrenCount, i);
    if (!puku || !tan) break;
    TextLine l;
    l.Str(TierTag(i, 7)).Str(std::to_string(i)).Str(Text(FmtSanrenpukuKumi(*puku)));
    if (orders)
      for (int m = 1; m <= 6; ++m) l.Str(Text(SanrentanJun(m, *tan)));
    if (!Put(out, l)) return false;
  }
  return true;
}

bool WriteLupKaimeKumiJp(const PredictionState& st, std::ostream& out) {
  const auto lines = LinesFor(Slot0(st, rk::TorokuTosu));
  const std::string raceNum = RaceNumOf(st);
  const auto& k = st.Kaime;
  for (int i = 1; i <= lines.pairs && i <= 18; ++i) {
    const std::string* umatan = At(k.UmatanKaime, k.UmarenCount, i);
    if (!umatan) break;
    if (!Put(out, TextLine().Str(TierTag(i, 6)).Str(std::to_string(i)).Str(Text(FmtUmarenKumi(*umatan)))))
      return false;
  }
  for (int i = 1; i <= lines.trios && i <= 21; ++i) {
    const std::string* puku = At(k.SanrenpukuKaime, k.SanrenCount, i);
    const std::string* tan = At(k.SanrentanKaime, k.SanrenCount, i);
    if (!puku || !tan) break;
    const bool outsider = i >= 15;
    const bool speedOrder = outsider ? (raceNum >= "09" && raceNum <= "12") : (raceNum >= "01" && raceNum <= "12");
    const std::string& trio = speedOrder ? *tan : *puku;
    if (!Put(out, TextLine().Str(TierTag(i, 7)).Str(std::to_string(i)).Str(Text(FmtSanrenpukuKumi(trio)))))
      return false;
  }
  return true;
}

const YosoGroupTags& YosoJuniGroupTags() {
  static const YosoGroupTags tags{{Sj("上位5頭"), Sj("中位5頭"), Sj("下位5頭"), Sj("最下位")},
                                  {Sj("上位結果"), Sj("中位結果"), Sj("中位結果"), Sj("最下結果")}};
  return tags;
}

bool WriteYosoJuniGroups(const PredictionState& st, std::ostream& out, const YosoGroupTags& tags) {
  const long long n = NumericInt(Slot0(st, rk::TorokuTosu));
  if (n < 1 || n > 18) return true;
  // Groups of positions: 1-4 for counts up to 4, else fives up to n.
  struct Group {
    int from, to;
  };
  std::vector<Group> groups;
  if (n <= 4) {
    groups.push_back({1, 4});
  } else {
    for (int g = 0; 5 * g + 1 <= n; ++g) groups.push_back({5 * g + 1, std::min<int>(5 * g + 5, static_cast<int>(n))});
  }
  const auto& order = st.Runners.YosoJuniUmaban;
  auto horseAt = [&](int p) -> std::optional<long long> {
    if (p > st.RunnerCount || static_cast<std::size_t>(p) >= order.size()) return std::nullopt;
    return NumericInt(order[static_cast<std::size_t>(p)]);
  };
  for (std::size_t g = 0; g < groups.size(); ++g) {
    TextLine l;
    l.Str(tags.group[g]);
    for (int p = groups[g].from; p <= groups[g].to; ++p) {
      const auto h = horseAt(p);
      if (!h) return false;
      l.Str(TwoColumn(*h));
    }
    if (!Put(out, l)) return false;
  }
  if (st.KakuteiFlag == 0) return true;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    TextLine l;
    l.Str(tags.result[g]);
    for (int p = groups[g].from; p <= groups[g].to; ++p) {
      const auto h = horseAt(p);
      if (!h) return false;
      const bool known = *h >= 0 && static_cast<std::size_t>(*h) < st.KekkaJuni.size();
      l.Str(known ? st.KekkaJuni[static_cast<std::size_t>(*h)] : std::string("**"));
    }
    if (!Put(out, l)) return false;
  }
  return true;
}

}  // namespace m8
