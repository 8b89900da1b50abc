/*
 * Builds the race-card day file SHUTSUBAHYO mmk.txt or mmkRCM.txt one race at a time. WriteMmk
 * writes the race line, then the K pair lines. In results mode, and only when the payout buffer
 * belongs to the race, it adds the payout, hit and CM lines. The HS runner lines follow in
 * horse-number order, and the S trio lines come last. How many K and S lines carry bets depends on
 * the registered-runner count text, compared as a two-character string, and an exception from any
 * step ends only this race's block.
 */
#include "reports/mmk.h"

#include <cmath>
#include <exception>

#include "common/numtext.h"
#include "common/sjis.h"
#include "jvlink/records.h"
#include "prediction/betfmt.h"
#include "prediction/ranking.h"
#include "prediction/state.h"
#include "reports/dayfile.h"
#include "reports/raceblock.h"

namespace m8 {

namespace {

const char* const kPairDash = "  -  ";
const char* const kTrioDash = "  -  -  ";

// Tiers 1 and 2 have names and every other tier value is 伏兵; ShortTier cuts tier 2 to 準本.
std::string ShortTier(int tier) { return Sj(tier == 1 ? "本線" : tier == 2 ? "準本" : "伏兵"); }
std::string FullTier(int tier) { return Sj(tier == 1 ? "本線" : tier == 2 ? "準本線" : "伏兵"); }

}  // namespace

// Sanrentan labels spell the order as 第n順. Outside tier 1 a blank goes after 的中 for order 1, none
// for order 2, and before 的中 for higher orders; e.g. tier 2, k 3, order 1 gives 準本線3第1順的中 followed
// by a blank.
std::string MmkAtLabel(const Hit& h) {
  switch (h.kind) {
    case HitKind::UmatanOmote:
      return ShortTier(h.tier) + Sj("正順的中");
    case HitKind::UmatanUra:
      return ShortTier(h.tier) + Sj("逆順的中");
    case HitKind::Sanrentan: {
      std::string order = Sj("第") + std::to_string(h.order) + Sj("順");
      if (h.tier == 1) return FullTier(1) + std::to_string(h.k) + order + Sj("的中");
      if (h.order == 1) return FullTier(h.tier) + std::to_string(h.k) + order + Sj("的中 ");
      if (h.order == 2) return FullTier(h.tier) + std::to_string(h.k) + order + Sj("的中");
      return FullTier(h.tier) + std::to_string(h.k) + order + Sj(" 的中");
    }
    default:
      return ShortTier(h.tier) + std::to_string(h.k) + Sj(" 的中");
  }
}

std::vector<ReportLine> MmkPairLines(const BetLists& b, std::string_view t) {
  // played is how many of K1..K3 carry pairs: texts 00 to 05 give one line, 06 gives two, and
  // anything else gives three. The comparison is by characters, so it holds for two-digit texts.
  const int played = t >= "00" && t <= "05" ? 1 : t == "06" ? 2 : 3;
  // The pair list is used from index 1, so its last usable index is size minus 1; have is the
  // smaller of that and UmarenCount, never below 0.
  const int have = std::max(0, std::min(b.UmarenCount, static_cast<int>(b.UmatanKaime.size()) - 1));
  std::vector<ReportLine> out;
  for (int line = 1; line <= 3; ++line) {
    ReportLine l("K" + std::to_string(line));
    l.Str("1");
    // Line n shows items 6n-5 to 6n. Example: count text 06 with have 8 gives K1 items 1-6, K2
    // items 7 and 8 followed by four dashes, and K3 six dashes.
    for (int i = 6 * (line - 1) + 1; i <= 6 * line; ++i) {
      if (line <= played && i <= have)
        l.Str(Item(FmtUmarenKumi(b.UmatanKaime[static_cast<std::size_t>(i)])));
      else
        l.Str(kPairDash);
    }
    out.push_back(std::move(l));
  }
  return out;
}

std::vector<ReportLine> MmkTrioLines(const std::vector<std::string>& trios, int count, std::string_view t,
                                     std::array<std::string, 7>& slots) {
  // With texts 00 to 04, S1 lists only four trios and played is 1.
  const bool four = t >= "00" && t <= "04";
  const int played = four || t == "05" ? 1 : t == "06" ? 2 : 3;
  const int have = std::max(0, std::min(count, static_cast<int>(trios.size()) - 1));
  std::vector<ReportLine> out;
  for (int line = 1; line <= 3; ++line) {
    ReportLine l("S" + std::to_string(line));
    l.Str("1");
    const int width = line == 1 && four ? 4 : 7;
    for (int s = 0; s < 7; ++s) {
      // The index does not shrink with a four-wide S1, so S2 always starts at trio 8 and S3 at
      // trio 15.
      const int i = 7 * (line - 1) + s + 1;
      const bool listed = line <= played && s < width;
      // A listed slot past have gets an empty trio and a dash. Example: count text 05 and count 5
      // give S1 trios 1-5 then two dashes, slots 5 and 6 empty, and S2 and S3 all dashes.
      const std::string trio = listed && i <= have ? trios[static_cast<std::size_t>(i)] : std::string();
      // Only listed slots are written, and each listed line overwrites the last, so slots end with
      // the last listed line's trios; in the four-wide case slots 4 to 6 are left as they were.
      if (listed) slots[static_cast<std::size_t>(s)] = trio;
      l.Str(trio.empty() ? std::string(kTrioDash) : Item(FmtSanrenpukuKumi(trio)));
    }
    out.push_back(std::move(l));
  }
  return out;
}

std::vector<ReportLine> MmkHitLines(const BetLists& b, std::string_view hr) {
  std::vector<ReportLine> out;
  // 3連単 hits are left out here; MmkSanrentanCM reports them.
  for (const Hit& h : FindHits(b, hr, kHitUmaren | kHitWide | kHitUmatan | kHitSanrenpuku)) {
    // Outside the tiers, and a race's fourth and later ワイド hits: no line.
    if (!h.InTier() || (h.kind == HitKind::Wide && h.wideNo > 3)) continue;
    // Code 1 is 馬連, 2 to 4 are the first three ワイド hits by wideNo, 6 is 3連複, and the remaining
    // kind, 馬単, gets 5.
    const std::string code = h.kind == HitKind::Umaren       ? "1"
                             : h.kind == HitKind::Wide       ? std::to_string(h.wideNo + 1)
                             : h.kind == HitKind::Sanrenpuku ? "6"
                                                             : "5";
    // Every kind but 3連複 is shown through FmtUmarenKumi, 馬単 included.
    const auto kumi = h.kind == HitKind::Sanrenpuku ? FmtSanrenpukuKumi(h.kumi) : FmtUmarenKumi(h.kumi);
    ReportLine l("AT");
    l.Str(std::to_string(h.number)).Str(code).Str(MmkAtLabel(h)).Str(Item(kumi)).Str(Item(FmtHaraimodoshi(h.pay)));
    out.push_back(std::move(l));
  }
  return out;
}

std::vector<ReportLine> MmkSanrentanCM(const BetLists& b, std::string_view hr) {
  using namespace jv::hr;
  const std::string_view first = jv::Get(hr, PaySanrentanKumi);
  // A short field or 000000 means the race has no 3連単 payout, so no CM line is written.
  if (first.size() < PaySanrentanKumi.len || first == "000000") return {};
  auto text = [](std::string_view kumi, std::string_view pay) {
    return Item(FmtSanrenpukuKumi(kumi)) + " " + Item(FmtHaraimodoshi(pay)) + Sj("円");
  };
  std::vector<ReportLine> out;
  for (const Hit& h : FindHits(b, hr, kHitSanrentan)) {
    if (!h.InTier()) continue;
    out.push_back(ReportLine("CM"));
    out.back().Str("1").Str(MmkAtLabel(h) + text(h.kumi, h.pay));
  }
  // With no 3連単 hit inside the tiers, one CM line carries the first paid combination and its
  // payout, without a label.
  if (out.empty()) {
    out.push_back(ReportLine("CM"));
    out.back().Str("1").Str(text(first, jv::Get(hr, PaySanrentanPay)));
  }
  return out;
}

namespace {

ReportLine RcLine(const RaceSyosaiRow& row, bool results) {
  ReportLine l("RC");
  // Columns 1 to 11 of the details row by position, plus an empty item in results mode.
  for (int c = 1; c <= 11; ++c) l.Str(row[static_cast<std::size_t>(c)]);
  if (results) l.Str("");
  return l;
}

// Gives empty text past the end of a runner column, so a short column never stops the line.
std::string Col(const std::vector<std::string>& v, std::size_t j) { return j < v.size() ? v[j] : std::string(); }

// One blank and Int(speed x 16.666), cut to the last four characters.
std::string PaceText(const std::vector<float>& v, std::size_t j) {
  const double speed = j < v.size() ? static_cast<double>(v[j]) : 0.0;
  // Clamped like the other rounding helpers: a stored speed can be any bit
  // pattern (infinite, NaN, huge).
  const std::string t = " " + std::to_string(FloorInt(speed * 16.666));
  // Keeps the last four characters: a result of 1024 drops the leading blank, while 999 keeps it
  // as " 999".
  return t.substr(t.size() > 4 ? t.size() - 4 : 0);
}

ReportLine HsLine(const PredictionState& st, std::size_t k, bool results) {
  const auto& R = st.Runners;
  ReportLine l("HS");
  // k is both the line's first item and the horse number, so runners appear in horse-number order
  // rather than by rank.
  l.Str(std::to_string(k)).Str(Col(R.RunnerWakuban, k)).Str(TwoColumn(static_cast<long long>(k))).Str(st.YosoJuni[k]);
  if (results) l.Str(st.RunnerNyusen[k]);
  l.Str(Col(R.RunnerSex, k)).Str(TwoColumnOrBlanks(Col(R.RunnerBarei, k))).Str(SjisLeft(Col(R.RunnerBamei, k), 9));
  l.Str(Col(R.RunnerFutan, k));
  // Four ShinraidoTable cells per runner, each empty when the table has no row for k.
  for (std::size_t g = 0; g < 4; ++g) l.Str(k < st.ShinraidoTable.size() ? st.ShinraidoTable[k][g] : std::string());
  l.Str(SjisLeft(Col(R.RunnerKisyu, k), 4)).Str(Col(R.RunnerSuiteiTime, k));
  if (results) l.Str(Col(R.RunnerJitsuTime, k));
  l.Str(PaceText(R.SokudoScore, k));
  if (results) l.Str(PaceText(R.JitsuSokudo, k));
  return l;
}

ReportLine KkLine(const std::string& hr) {
  using namespace jv::hr;
  ReportLine l("KK");
  l.Str("1");
  // Payouts of five bet groups with 2, 4, 2, 2 and 5 entries. Each entry adds a formatted
  // combination item and a payout item, stepping by the group's stride.
  AddPayEntries(l, hr, PayTansyoUmaban, PayTansyoPay, PayTansyoGroup.stride, 2, &FmtUmaban);
  AddPayEntries(l, hr, PayFukusyoUmaban, PayFukusyoPay, PayFukusyoGroup.stride, 4, &FmtUmaban);
  AddPayEntries(l, hr, PayWakurenKumi, PayWakurenPay, PayWakurenGroup.stride, 2, &FmtWakurenKumi);
  AddPayEntries(l, hr, PayUmarenKumi, PayUmarenPay, PayUmarenGroup.stride, 2, &FmtUmarenKumi);
  AddPayEntries(l, hr, PayWideKumi, PayWidePay, PayWideGroup.stride, 5, &FmtUmarenKumi);
  return l;
}

ReportLine KsLine(const std::string& hr) {
  using namespace jv::hr;
  ReportLine l("KS");
  l.Str("1");
  // KS holds six 馬単 entries, formatted like 馬連 pairs, then three 3連複 entries.
  AddPayEntries(l, hr, PayUmatanKumi, PayUmatanPay, PayUmatanGroup.stride, 6, &FmtUmarenKumi);
  AddPayEntries(l, hr, PaySanrenpukuKumi, PaySanrenpukuPay, PaySanrenpukuGroup.stride, 3, &FmtSanrenpukuKumi);
  return l;
}

void WriteMmk(PredictionState& st) {
  const auto race = RaceInHandOf(st);
  // A race without runner records has no block in the day reports.
  if (!race || st.RunnerCount <= 0) return;
  // Here any nonzero KakuteiFlag selects results mode.
  const bool results = st.KakuteiFlag != 0;
  DayFiles f;
  if (!f.Open(st.Exporters, st.Exporters.LastMmkDayKey, race->day.Key(),
              {{"SHUTSUBAHYO", results ? "mmkRCM.txt" : "mmk.txt"}}))
    return;
  if (f.IsNew(0)) {
    f.Write(0, DyLine(race->day));
    f.Write(0, PlLine(st, race->day));
  }
  f.Write(0, RcLine(SyosaiRowOf(st, race->RaceKey()), results));
  for (const auto& l : MmkPairLines(st.Kaime, race->torokuTosu)) f.Write(0, l);
  // Payout lines need the buffer to hold this race's record; a race without it still gets its
  // runner and trio lines.
  if (results && PayoutIsOfRace(st, *race)) {
    f.Write(0, KkLine(st.RacePayoutBuffer));
    f.Write(0, KsLine(st.RacePayoutBuffer));
    for (const auto& l : MmkHitLines(st.Kaime, st.RacePayoutBuffer)) f.Write(0, l);
    for (const auto& l : MmkSanrentanCM(st.Kaime, st.RacePayoutBuffer)) f.Write(0, l);
  }
  // At most 18 runner lines.
  const int n = std::min(st.RunnerCount, 18);
  for (int k = 1; k <= n; ++k) f.Write(0, HsLine(st, static_cast<std::size_t>(k), results));
  // Results mode takes the trios from the 3連複 list and prediction mode from the 3連単 list; both are
  // cut at SanrenCount.
  const auto& trios = results ? st.Kaime.SanrenpukuKaime : st.Kaime.SanrentanKaime;
  for (const auto& l : MmkTrioLines(trios, st.Kaime.SanrenCount, race->torokuTosu, st.Exporters.TrioLineSlots))
    f.Write(0, l);
}

}  // namespace

void WriteMmkFile(PredictionState& st) {
  try {
    WriteMmk(st);
  } catch (const std::exception&) {
    // The race's block ends here; the file is closed, the run goes on.
  }
}

}  // namespace m8
