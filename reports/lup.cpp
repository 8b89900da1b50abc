/*
 * Writes a race's block of the day report: lup.txt, or lupRCM.txt plus tekichu.txt once results
 * are in. With results it also checks the race's bet lists against its payout record.
 * WriteLupTekichuFiles guards WriteLup, which opens the day files through DayFiles and writes the
 * day's head lines once per day file. It then writes the race header, the runner table in
 * predicted order, the rank rows and the two bet-list sections. With results, CheckKaimeTekichu
 * turns FindHits into AT lines, per-kind statistics and seven slots, which TekichuRaceLines lays
 * out as four rows.
 */
#include "reports/lup.h"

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

// The label of a slot that holds no hit.
const std::string kTenBlanks(10, ' ');

// Gives the words for tiers 1 to 3; shortForm shortens only the tier-2 word, which slot labels
// use. Any other tier gives an empty word, so an out-of-tier label starts directly with its
// number.
std::string TierWord(int tier, bool shortForm) {
  switch (tier) {
    case 1:
      return Sj("本線");
    case 2:
      return Sj(shortForm ? "準本" : "準本線");
    case 3:
      return Sj("伏兵");
    default:
      return {};
  }
}

std::string OrderDigit(int m) { return std::to_string(m); }

}  // namespace

// Value-initialises every slot, then sets each label to ten blanks; the combination, payout and
// point fields stay empty.
TekichuSlots BlankTekichuSlots() {
  TekichuSlots s{};
  for (auto& slot : s) slot.Label = kTenBlanks;
  return s;
}

// Builds the text of an AT line: the tier word, the position within the tier and how the bet hit.
// A 3連単 hit with tier 2, k 3 and order 5 reads 準本線3第5順 的中. For tier 1 with order 3 or more, the
// blank moves to the end.
std::string AtLabel(const Hit& h) {
  const std::string k = std::to_string(h.k);
  switch (h.kind) {
    case HitKind::UmatanOmote:
      return TierWord(h.tier, false) + k + Sj("正順 的中");
    case HitKind::UmatanUra:
      return TierWord(h.tier, false) + k + Sj("逆順 的中");
    case HitKind::Sanrentan:
      if (h.tier == 1 && h.order >= 3) return TierWord(1, false) + k + Sj("第") + OrderDigit(h.order) + Sj("順的中 ");
      return TierWord(h.tier, false) + k + Sj("第") + OrderDigit(h.order) + Sj("順 的中");
    default:
      return TierWord(h.tier, false) + k + Sj("点目 的中");
  }
}

std::string SlotLabel(const Hit& h) {
  const std::string k = std::to_string(h.k);
  const std::string t = TierWord(h.tier, true);
  switch (h.kind) {
    case HitKind::UmatanOmote:
      return t + k + Sj("点目表");
    case HitKind::UmatanUra:
      return t + k + Sj("点目裏");
    case HitKind::Sanrentan:
      return t + k + Sj("第") + OrderDigit(h.order) + Sj("順目");
    default:
      return t + k + Sj("点目");
  }
}

// Gives the bet-code column of an AT line. ワイド codes count on from 2 by wideNo, so the race's
// first, second and third ワイド hits give 2, 3 and 4.
std::string AtBetCode(const Hit& h) {
  switch (h.kind) {
    case HitKind::Umaren:
      return "1";
    case HitKind::Wide:
      return std::to_string(h.wideNo + 1);
    case HitKind::UmatanOmote:
    case HitKind::UmatanUra:
      return "5";
    case HitKind::Sanrenpuku:
      return "6";
    case HitKind::Sanrentan:
      return "7";
  }
  return {};
}

// Gives the hit's point number over the expanded list. 馬単 counts two points per index, 表 odd and 裏
// even, and 3連単 counts six per index. 馬単 裏 at index 3 gives 6; 3連単 index 2 with order 4 gives
// 6·1+4 = 10.
int HitPointNumber(const Hit& h) {
  switch (h.kind) {
    case HitKind::UmatanOmote:
      return 2 * h.index - 1;
    case HitKind::UmatanUra:
      return 2 * h.index;
    case HitKind::Sanrentan:
      return 6 * (h.index - 1) + h.order;
    default:
      return h.index;
  }
}

// Formats the entry's combination with the formatter of its bet type; nullopt comes only for a
// kind outside the enum.
std::optional<std::string> FmtHitKumi(const Hit& h) {
  switch (h.kind) {
    case HitKind::Umaren:
    case HitKind::Wide:
      return FmtUmarenKumi(h.kumi);
    case HitKind::UmatanOmote:
    case HitKind::UmatanUra:
      return FmtUmatanKumi(h.kumi);
    case HitKind::Sanrenpuku:
      return FmtSanrenpukuKumi(h.kumi);
    case HitKind::Sanrentan:
      return FmtSanrentanKumi(h.kumi);
  }
  return std::nullopt;
}

namespace {

// Finds the slot of a hit. ワイド hits take Wide1 to Wide3 by wideNo, and -1 marks a hit without a
// slot.
int SlotOf(const Hit& h) {
  switch (h.kind) {
    case HitKind::Umaren:
      return kSlotUmaren;
    case HitKind::Wide:
      return h.wideNo <= 3 ? kSlotWide1 + h.wideNo - 1 : -1;
    case HitKind::UmatanOmote:
    case HitKind::UmatanUra:
      return kSlotUmatan;
    case HitKind::Sanrenpuku:
      return kSlotSanrenpuku;
    case HitKind::Sanrentan:
      return kSlotSanrentan;
  }
  return -1;
}

}  // namespace

// Resets slots, then adds each hit of FindHits to the per-kind totals. Hits in a tier also give an
// AT line and are counted, with their payout, per tier. Every slotted hit writes its slot, whether
// in a tier or not, so a later hit of the same slot replaces an earlier one. The AT lines come
// back in check order.
std::vector<ReportLine> CheckKaimeTekichu(const BetLists& b, std::string_view hr, TekichuSlots& slots,
                                          TekichuStats& stats) {
  slots = BlankTekichuSlots();
  std::vector<ReportLine> at;
  for (const Hit& h : FindHits(b, hr)) {
    const auto block = static_cast<std::size_t>(h.kind);  // same order as the sums
    ++stats.hitTotal[block];
    // A race's fourth and later ワイド hits have no slot and no code of their
    // own: they count in the ワイド hit total only.
    const int slot = SlotOf(h);
    if (slot < 0) continue;
    const std::string kumi = Item(FmtHitKumi(h));
    const auto payText = FmtHaraimodoshi(h.pay);
    const std::string pay = Item(payText);
    if (h.InTier()) {
      at.push_back(ReportLine("AT"));
      at.back().Str(std::to_string(h.number)).Str(AtBetCode(h)).Str(AtLabel(h)).Str(kumi).Str(pay);
      const auto tier = static_cast<std::size_t>(h.tier - 1);
      ++stats.hits[block][tier];
      // A payout that formats to nothing adds no amount, but its hit is still counted above.
      if (payText && !payText->empty()) stats.payout[block][tier] += NumericInt(*payText);
    }
    auto& s = slots[static_cast<std::size_t>(slot)];
    // An out-of-tier hit gets a blank label: 11 blanks for 馬単 表, 10 for every other kind.
    s.Label = h.InTier() ? SlotLabel(h) : std::string(h.kind == HitKind::UmatanOmote ? 11 : 10, ' ');
    s.Combination = kumi;
    s.Payout = pay;
    // The point number, a space, and the formatted popularity.
    s.PointPopularity = std::to_string(HitPointNumber(h)) + " " + Item(FmtHaraimodoshi(h.ninki));
  }
  return at;
}

// Uses the default Q and ATQ tags, enough for four lines of five horses each.
std::vector<ReportLine> LupJuniRows(std::string_view torokuTosu, const std::vector<std::string>& yosoJuniUmaban,
                                    int runnerCount, const std::array<std::string, 19>& kekkaJuni, bool results) {
  static const JuniRowTags kTags{{"Q1", "Q2", "Q3", "Q4"}, {"ATQ1", "ATQ2", "ATQ3", "ATQ4"}};
  return LupJuniRows(torokuTosu, yosoJuniUmaban, runnerCount, kekkaJuni, results, kTags);
}

// Lists the predicted top horses in lines of five, first as horse numbers and then, with results,
// as their finishing positions. The count comes from the registered-runner text: 1 to 4 shows
// four, a whole 5 to 18 shows that many, and anything else gives no lines. The number of ranked
// runners then caps that count.
std::vector<ReportLine> LupJuniRows(std::string_view torokuTosu, const std::vector<std::string>& yosoJuniUmaban,
                                    int runnerCount, const std::array<std::string, 19>& kekkaJuni, bool results,
                                    const JuniRowTags& tags) {
  const double n = NumericValue(torokuTosu);
  int last = 0;
  if (n >= 1 && n <= 4) {
    last = 4;
  } else if (n >= 5 && n <= 18 && n == static_cast<int>(n)) {
    last = static_cast<int>(n);
  } else {
    return {};
  }
  // Only ranked runners are listed: a scratched horse leaves fewer ranked
  // runners than the registered count.
  int ranked = std::min<int>(runnerCount, static_cast<int>(yosoJuniUmaban.size()) - 1);
  // The max with 0 keeps an empty rank list from giving a negative count.
  last = std::min(last, std::max(ranked, 0));
  std::vector<int> horses;
  for (int p = 1; p <= last; ++p)
    horses.push_back(static_cast<int>(NumericInt(yosoJuniUmaban[static_cast<std::size_t>(p)])));

  std::vector<ReportLine> out;
  // Five horses per line, rounded up: 12 horses give (12+4)/5 = 3 lines. With no horses there is
  // still one line, holding only its tag.
  const int lines = horses.empty() ? 1 : (static_cast<int>(horses.size()) + 4) / 5;
  // Pass 0 writes the group tags with horse numbers. Pass 1 writes the result tags with each
  // horse's kekkaJuni entry, or ** for a number outside 0 to 18.
  for (int pass = 0; pass < (results ? 2 : 1); ++pass) {
    for (int k = 0; k < lines; ++k) {
      ReportLine l(pass ? tags.result[static_cast<std::size_t>(k)] : tags.group[static_cast<std::size_t>(k)]);
      for (std::size_t i = static_cast<std::size_t>(5 * k);
           i < horses.size() && i < static_cast<std::size_t>(5 * k + 5); ++i) {
        const int h = horses[i];
        if (pass == 0)
          l.Str(TwoColumn(h));
        else
          l.Str(h >= 0 && h <= 18 ? kekkaJuni[static_cast<std::size_t>(h)] : std::string("**"));
      }
      out.push_back(std::move(l));
    }
  }
  return out;
}

namespace {

// The fixed numbers of pair and trio lines by the registered-runner count.
int PairLines(std::string_view t) { return t >= "00" && t <= "05" ? 6 : t == "06" ? 12 : 18; }
// Both counts are compared as text. "06" gives 12 pair lines and 14 trio lines, and any text past
// the listed ones gives the largest counts, 18 and 21.
int TrioLines(std::string_view t) { return t >= "00" && t <= "04" ? 4 : t == "05" ? 7 : t == "06" ? 14 : 21; }

// Index 0 of the lists is unused, so a list of size s holds s-1 bets. Size 5 with count 10 gives
// 4, and an empty list gives 0.
int Available(const std::vector<std::string>& list, int count) {
  return std::max(0, std::min(count, static_cast<int>(list.size()) - 1));
}

// Builds the tag from a letter of "HJF" by tier and the position within the tier, six pairs per
// tier. With pair tier 2, index 8 gives MUJ2. The tier must be 1 to 3.
std::string PairTag(const char* kind, int i) {
  const int tier = PairTier(i);
  return std::string(kind) + "HJF"[tier - 1] + std::to_string(i - 6 * (tier - 1));
}
// Works like PairTag, but with seven trios per tier: with trio tier 3, index 16 gives MSF2.
std::string TrioTag(const char* kind, int i) {
  const int tier = TrioTier(i);
  return std::string(kind) + "HJF"[tier - 1] + std::to_string(i - 7 * (tier - 1));
}

// Reverses a 4-character pair; any other length is returned unchanged.
std::string Swap(const std::string& p) { return p.size() == 4 ? p.substr(2, 2) + p.substr(0, 2) : p; }

}  // namespace

// Builds the MU/MS section with the default tags.
std::vector<ReportLine> LupKaimeKumi(const BetLists& b, std::string_view t, std::string_view raceNum) {
  return LupKaimeKumi(b, t, raceNum, {[](int i) { return PairTag("MU", i); }, [](int i) { return TrioTag("MS", i); }});
}

// Builds the PU/PS section with the default tags.
std::vector<ReportLine> LupKaimeJunban(const BetLists& b, std::string_view t, std::string_view raceNum) {
  return LupKaimeJunban(b, t, raceNum,
                        {[](int i) { return PairTag("PU", i); }, [](int i) { return TrioTag("PS", i); }});
}

std::vector<ReportLine> LupKaimeKumi(const BetLists& b, std::string_view t, std::string_view raceNum,
                                     const KaimeSectionTags& tags) {
  std::vector<ReportLine> out;
  const int pairs = std::min({PairLines(t), b.UmarenCount, Available(b.UmatanKaime, b.UmarenCount)});
  for (int i = 1; i <= pairs; ++i) {
    out.push_back(ReportLine(tags.pair(i)));
    out.back().Str(std::to_string(i)).Str(Item(FmtUmarenKumi(b.UmatanKaime[static_cast<std::size_t>(i)])));
  }
  const int trios =
      std::min({TrioLines(t), Available(b.SanrenpukuKaime, b.SanrenCount), Available(b.SanrentanKaime, b.SanrenCount)});
  const bool ordered = raceNum >= "01" && raceNum <= "12";
  const bool orderedOutsiders = raceNum >= "09" && raceNum <= "12";
  for (int i = 1; i <= trios; ++i) {
    const auto I = static_cast<std::size_t>(i);
    const bool useTan = i <= 14 ? ordered : orderedOutsiders;
    out.push_back(ReportLine(tags.trio(i)));
    out.back().Str(std::to_string(i)).Str(Item(FmtSanrenpukuKumi(useTan ? b.SanrentanKaime[I] : b.SanrenpukuKaime[I])));
  }
  return out;
}

// Each pair line lists the 馬連 bet and the 馬単 bet in both orders. Each trio line lists the 3連複 bet
// and, for races 01 to 12, the six orders of the 3連単 bet via SanrentanJun.
std::vector<ReportLine> LupKaimeJunban(const BetLists& b, std::string_view t, std::string_view raceNum,
                                       const KaimeSectionTags& tags) {
  std::vector<ReportLine> out;
  const int pairs =
      std::min({PairLines(t), Available(b.UmarenKaime, b.UmarenCount), Available(b.UmatanKaime, b.UmarenCount)});
  for (int i = 1; i <= pairs; ++i) {
    const auto I = static_cast<std::size_t>(i);
    out.push_back(ReportLine(tags.pair(i)));
    out.back()
        .Str(std::to_string(i))
        .Str(Item(FmtUmarenKumi(b.UmarenKaime[I])))
        .Str(Item(FmtUmatanKumi(b.UmatanKaime[I])))
        .Str(Item(FmtUmatanKumi(Swap(b.UmatanKaime[I]))));
  }
  const int trios =
      std::min({TrioLines(t), Available(b.SanrenpukuKaime, b.SanrenCount), Available(b.SanrentanKaime, b.SanrenCount)});
  const bool ordered = raceNum >= "01" && raceNum <= "12";
  for (int i = 1; i <= trios; ++i) {
    const auto I = static_cast<std::size_t>(i);
    out.push_back(ReportLine(tags.trio(i)));
    out.back().Str(std::to_string(i)).Str(Item(FmtSanrenpukuKumi(b.SanrenpukuKaime[I])));
    if (ordered)
      for (int m = 1; m <= 6; ++m) out.back().Str(Item(SanrentanJun(m, b.SanrentanKaime[I])));
  }
  return out;
}

// Builds four rows: a label row, then combination, payout and point/popularity rows. Each row has
// one column per slot, in the order of TekichuColumns: 馬連, 馬単, 3連複, 3連単, ワイド1 to 3.
std::vector<ReportLine> TekichuRaceLines(std::string_view raceNum, const TekichuSlots& slots) {
  static constexpr int kColumns[] = {kSlotUmaren, kSlotUmatan, kSlotSanrenpuku, kSlotSanrentan,
                                     kSlotWide1,  kSlotWide2,  kSlotWide3};
  std::vector<ReportLine> out(4);
  out[0].Str(std::string(raceNum) + "R" + Sj(" 的中"));
  out[1].Str(Sj("    当目"));
  out[2].Str(Sj("    配当"));
  out[3].Str(Sj("    予人"));
  for (int c : kColumns) {
    const auto& s = slots[static_cast<std::size_t>(c)];
    out[0].Str(s.Label);
    out[1].Str(s.Combination);
    out[2].Str(s.Payout);
    out[3].Str(s.PointPopularity);
  }
  return out;
}

namespace {

// An index past a column gives empty text. Left also cuts the text to a number of characters
// through SjisLeft.
std::string Left(const std::vector<std::string>& col, std::size_t j, std::size_t chars) {
  return j < col.size() ? SjisLeft(col[j], chars) : std::string();
}
std::string At(const std::vector<std::string>& col, std::size_t j) { return j < col.size() ? col[j] : std::string(); }

// Builds the header of the runner table, whose columns must match HsLine's. Results add four
// columns: popularity, finish, actual time and actual pace. A hurdle race changes the labels of
// the pace columns.
ReportLine RrLine(bool results, bool hurdle) {
  ReportLine l("RR");
  l.Str("n").Str("w").Str(Sj("馬")).Str(Sj("予"));
  if (results) l.Str(Sj("人")).Str(Sj("入"));
  l.Str(Sj("性")).Str(Sj("齢")).Str(Sj("馬名　　　　　　　")).Str(Sj("負担")).Str(Sj("騎手名　")).Str(Sj("調教師名"));
  l.Str(Sj("推定タイム"));
  if (results) l.Str(Sj("実タイム"));
  l.Str(Sj(hurdle ? "推定平1F" : "推定上3F"));
  if (results) l.Str(Sj(hurdle ? "実平1F" : "実上3F"));
  return l;
}

// Builds one runner row. r is the predicted rank and j the horse number, which indexes every
// per-runner column. The trainer name is cut to 4 characters with results and to 3 without.
ReportLine HsLine(const PredictionState& st, int r, std::size_t j, bool results) {
  const auto& R = st.Runners;
  ReportLine l("HS");
  l.Str(std::to_string(r)).Str(At(R.RunnerWakuban, j)).Str(TwoColumn(static_cast<long long>(j))).Str(st.YosoJuni[j]);
  if (results) l.Str(st.RunnerNinki[j]).Str(st.RunnerNyusen[j]);
  l.Str(At(R.RunnerSex, j)).Str(TwoColumnOrBlanks(At(R.RunnerBarei, j))).Str(Left(R.RunnerBamei, j, 9));
  l.Str(At(R.RunnerFutan, j)).Str(Left(R.RunnerKisyu, j, 4)).Str(Left(R.RunnerChokyosi, j, results ? 4 : 3));
  l.Str(At(R.RunnerSuiteiTime, j));
  if (results) l.Str(At(R.RunnerJitsuTime, j));
  l.Str(At(R.RunnerSuitei3F, j));
  if (results) l.Str(At(R.RunnerJitsu3F, j));
  return l;
}

// Builds the day head of tekichu.txt. Year, month and day come from monthDay; meeting and day
// numbers are written without leading zeros. The course name is looked up in the code table by
// jyoCD.
ReportLine TekichuHeader(const PredictionState& st, const KaisaiDay& d) {
  ReportLine l;
  l.Str(d.year + Sj("年")).Str(d.monthDay.substr(0, 2) + Sj("月")).Str(d.monthDay.substr(2, 2) + Sj("日"));
  l.Str(NoZeros(d.kaiji) + Sj("回")).Value(st.Codes.Find("2001", d.jyoCD, 4)).Str(NoZeros(d.nichiji) + Sj("日目"));
  return l;
}

ReportLine TekichuColumns() {
  ReportLine l;
  for (const char* c : {"R番号", "馬連", "馬単", "3連複", "3連単", "ワイド1", "ワイド2", "ワイド3"}) l.Str(Sj(c));
  return l;
}

// Writes the race's payout lines to file 0. KK 1 to 5 and KS 1 to 2 are always written, each built
// by AddPayEntries from its block. KS 3 is written only when the first 3連単 combination field reads
// as a nonzero number.
void PayoutLines(const std::string& hr, DayFiles& f) {
  using namespace jv::hr;
  auto line = [&](const char* tag, const char* no) {
    ReportLine l(tag);
    l.Str(no);
    return l;
  };
  ReportLine kk1 = line("KK", "1");
  AddPayEntries(kk1, hr, PayTansyoUmaban, PayTansyoPay, PayTansyoGroup.stride, 2, &FmtUmaban);
  ReportLine kk2 = line("KK", "2");
  AddPayEntries(kk2, hr, PayFukusyoUmaban, PayFukusyoPay, PayFukusyoGroup.stride, 4, &FmtUmaban);
  ReportLine kk3 = line("KK", "3");
  AddPayEntries(kk3, hr, PayWakurenKumi, PayWakurenPay, PayWakurenGroup.stride, 2, &FmtWakurenKumi);
  ReportLine kk4 = line("KK", "4");
  AddPayEntries(kk4, hr, PayUmarenKumi, PayUmarenPay, PayUmarenGroup.stride, 2, &FmtUmarenKumi);
  ReportLine kk5 = line("KK", "5");
  AddPayEntries(kk5, hr, PayWideKumi, PayWidePay, PayWideGroup.stride, 5, &FmtUmarenKumi);
  ReportLine ks1 = line("KS", "1");
  AddPayEntries(ks1, hr, PayUmatanKumi, PayUmatanPay, PayUmatanGroup.stride, 6, &FmtUmatanKumi);
  ReportLine ks2 = line("KS", "2");
  AddPayEntries(ks2, hr, PaySanrenpukuKumi, PaySanrenpukuPay, PaySanrenpukuGroup.stride, 3, &FmtSanrenpukuKumi);
  for (const auto* l : {&kk1, &kk2, &kk3, &kk4, &kk5, &ks1, &ks2}) f.Write(0, *l);
  if (NumericValue(jv::Get(hr, PaySanrentanKumi)) != 0) {
    ReportLine ks3 = line("KS", "3");
    AddPayEntries(ks3, hr, PaySanrentanKumi, PaySanrentanPay, PaySanrentanGroup.stride, 6, &FmtSanrentanKumi);
    f.Write(0, ks3);
  }
}

// Writes one race's block. KakuteiFlag selects results mode, which adds tekichu.txt as file 1, the
// result columns and the hit check. Head lines go only into a file this race started. DayFiles
// hands everything over on return, early returns included.
void WriteLup(PredictionState& st) {
  const auto race = RaceInHandOf(st);
  // A race without runner records has no block in the day reports.
  if (!race || st.RunnerCount <= 0) return;
  const bool results = st.KakuteiFlag != 0;
  std::vector<DayFiles::Name> names{{"TEKICHU", results ? "lupRCM.txt" : "lup.txt"}};
  if (results) names.push_back({"TEKICHU", "tekichu.txt"});
  DayFiles f;
  // The day key from the record becomes a file name only when it is digits.
  if (!f.Open(st.Exporters, st.Exporters.LastLupDayKey, race->day.Key(), names)) return;
  const KaisaiDay& d = race->day;
  if (results && f.IsNew(1)) {
    f.Write(1, TekichuHeader(st, d));
    f.Write(1, TekichuColumns());
  }
  if (f.IsNew(0)) {
    f.Write(0, DyLine(d));
    f.Write(0, PlLine(st, d));
  }
  f.Write(0, RaceRcLine(SyosaiRowOf(st, race->RaceKey())));
  f.Write(0, RrLine(results, race->Hurdle()));
  // Writes at most 18 runners. The double loop writes rows in predicted-rank order; each horse
  // whose YosoJuni equals r gets a row, and a horse ranked outside 1 to n gets none.
  const int n = std::min(st.RunnerCount, 18);
  for (int r = 1; r <= n; ++r)
    for (int j = 1; j <= n; ++j)
      if (NumericValue(st.YosoJuni[static_cast<std::size_t>(j)]) == r)
        f.Write(0, HsLine(st, r, static_cast<std::size_t>(j), results));
  for (const auto& l : LupJuniRows(race->torokuTosu, st.Runners.YosoJuniUmaban, st.RunnerCount, st.KekkaJuni, results))
    f.Write(0, l);
  for (const auto& l : LupKaimeKumi(st.Kaime, race->torokuTosu, race->raceNum)) f.Write(0, l);
  for (const auto& l : LupKaimeJunban(st.Kaime, race->torokuTosu, race->raceNum)) f.Write(0, l);
  if (!results) return;
  // A race whose hit check does not run shows blank slots, never the hits of
  // an earlier race.
  TekichuSlots slots = BlankTekichuSlots();
  if (PayoutIsOfRace(st, *race)) {
    for (const auto& l : CheckKaimeTekichu(st.Kaime, st.RacePayoutBuffer, slots, st.Tekichu)) f.Write(0, l);
    PayoutLines(st.RacePayoutBuffer, f);
  }
  for (const auto& l : TekichuRaceLines(race->raceNum, slots)) f.Write(1, l);
}

}  // namespace

// Entry point for the exporter chain. If WriteLup throws, the DayFiles destructor runs during
// unwinding, so the lines written before the exception stay in the day's text.
void WriteLupTekichuFiles(PredictionState& st) {
  try {
    WriteLup(st);
  } catch (const std::exception&) {
    // The race's block ends here; the files are closed, the run goes on.
  }
}

}  // namespace m8
