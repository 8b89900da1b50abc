/*
 * Turns a meeting day's hit and payout totals into rates and writes them to two text files.
 * ResetKaiteki clears the totals and empties every rate at the start of a day. CalcKaiteki
 * recomputes each rate from the running totals after a race. KaitekiFileText and KaitekiPcFileText
 * lay the rates out line by line, and WriteKaitekiFiles writes both files under the day's 14-digit
 * key.
 */
#include "prediction/kaiteki.h"

#include <cmath>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "common/textfile.h"

namespace m8 {

// The pair types cost 600 yen, 3連複 700 and 3連単 4200. These equal 100 yen a line over a
// six-position pair tier, over a seven-position trio tier, and over seven trios in six orders
// each.
int TierCost(KaitekiBet bet) {
  switch (bet) {
    case KaitekiBet::Sanrenpuku:
      return 700;
    case KaitekiBet::Sanrentan:
      return 4200;
    default:
      return 600;
  }
}

// Every rate becomes an empty optional, which prints as an empty field until CalcKaiteki can fill
// it; racePoints and the two text fields of each column are left as they are.
void ResetKaiteki(TekichuStats& t, TekichuPcStats& pc, KaitekiRates& rates) {
  t.Clear();
  for (auto& c : pc.columns) {
    c.hits = 0;
    c.payout = 0;
    c.dayPoints = 0;
    c.hitRate.reset();
    c.returnRate.reset();
  }
  rates = KaitekiRates{};
}

namespace {
// floor(num / den) x 0.1 in double precision.
double Rate(double num, double den) { return std::floor(num / den) * 0.1; }
}  // namespace

// A zero race count stores the count but leaves every race-based rate as it was. Hit rates are
// hits × 1000 / R cut to tenths of a percent: 3 hits in 7 races give floor(428.57) = 428, times
// 0.1, so 42.8.
void CalcKaiteki(int r, const TekichuStats& t, TekichuPcStats& pc, KaitekiRates& rates) {
  rates.raceCount = r;
  const double R = r;
  for (int c = 0; c < kPcColumns; ++c) {
    auto& col = pc.columns[static_cast<std::size_t>(c)];
    if (r != 0) col.hitRate = Rate(static_cast<double>(col.hits) * 1000.0, R);
    if (c < kPcOneTicketColumns) {
      // One-ticket columns buy one 100-yen ticket per race, so payout × 10 / R is a percentage:
      // 350 yen back over 2 races gives 1750 × 0.1 = 175.0.
      if (r != 0) col.returnRate = Rate(static_cast<double>(col.payout) * 10.0, R);
    } else if (col.dayPoints != 0) {
      // Multi-point columns divide by the day's bought points instead, and keep their old rate
      // while none have been bought.
      col.returnRate = Rate(static_cast<double>(col.payout) * 10.0, static_cast<double>(col.dayPoints));
    }
  }
  if (r == 0) return;
  for (int b = 0; b < kKaitekiBets; ++b) {
    const double cost = TierCost(static_cast<KaitekiBet>(b));
    for (int k = 0; k < kTiers; ++k) {
      rates.hitRate[static_cast<std::size_t>(b)][static_cast<std::size_t>(k)] =
          Rate(static_cast<double>(t.hits[static_cast<std::size_t>(b)][static_cast<std::size_t>(k)]) * 1000.0, R);
      // cost × R is the yen spent on the tier, so the result is again in tenths of a percent:
      // 1,200 yen back on 馬連 over 2 races gives 1,200,000 / 1,200 = 1000, printed as 100.0.
      rates.returnRate[static_cast<std::size_t>(b)][static_cast<std::size_t>(k)] =
          Rate(static_cast<double>(t.payout[static_cast<std::size_t>(b)][static_cast<std::size_t>(k)]) * 1000.0,
               cost * R);
    }
  }
}

namespace {

// Drops leading zeros by parsing, so "02" becomes "2".
std::string NoLeadingZeros(const std::string& s) { return std::to_string(NumericInt(s)); }

// The month is the first two characters of monthDay and the day its last two; a monthDay shorter
// than two characters prints the day mark alone.
TextLine DayHeader(const KaisaiDay& d, const std::string& venueName) {
  TextLine l;
  l.Str(d.year + Sj("年"))
      .Str(d.monthDay.substr(0, 2) + Sj("月"))
      .Str(d.monthDay.size() >= 2 ? d.monthDay.substr(d.monthDay.size() - 2) + Sj("日") : Sj("日"))
      .Str(NoLeadingZeros(d.kaiji) + Sj("回"))
      .Str(venueName)
      .Str(NoLeadingZeros(d.nichiji) + Sj("日目"));
  return l;
}

// A rate not yet computed gives an empty field.
std::string RateText(const std::optional<double>& v) { return v ? DoubleText(*v) : std::string(); }

}  // namespace

std::string KaitekiFileText(const KaisaiDay& day, const std::string& venueName, const KaitekiRates& rates) {
  std::string out = DayHeader(day, venueName).Line();
  out += TextLine()
             .Str(Sj("　　"))
             .Str(Sj("回収率"))
             .Str(Sj("％"))
             .Str(Sj("　　"))
             .Str(Sj("的中率"))
             .Str(Sj("％"))
             .Str(Sj("　　"))
             .Line();
  out += TextLine()
             .Str(Sj("券種"))
             .Str(Sj("本線"))
             .Str(Sj("準本線"))
             .Str(Sj("伏兵"))
             .Str(Sj("本線"))
             .Str(Sj("準本線"))
             .Str(Sj("伏兵"))
             .Line();
  struct Row {
    const char* label;
    KaitekiBet bet;
  } rows[] = {{"馬連", KaitekiBet::Umaren},         {"馬単表", KaitekiBet::UmatanOmote},
              {"馬単裏", KaitekiBet::UmatanUra},    {"３連複", KaitekiBet::Sanrenpuku},
              {"３連単", KaitekiBet::Sanrentan},    {"ワイド", KaitekiBet::Wide}};
  // Rows print in this order, with ワイド last although it is index 1 of the accumulators; each row
  // gives the three tier return rates and then the three tier hit rates.
  for (const auto& r : rows) {
    const auto b = static_cast<std::size_t>(r.bet);
    TextLine l;
    l.Str(Sj(r.label));
    for (int k = 0; k < kTiers; ++k) l.Num(RateText(rates.returnRate[b][static_cast<std::size_t>(k)]));
    for (int k = 0; k < kTiers; ++k) l.Num(RateText(rates.hitRate[b][static_cast<std::size_t>(k)]));
    out += l.Line();
  }
  return out;
}

std::string KaitekiPcFileText(const KaisaiDay& day, const std::string& venueName, const TekichuPcStats& pc,
                              int raceCount) {
  std::string out = DayHeader(day, venueName).Line();
  TextLine head;
  head.Str(Sj("券種"));
  for (const char* c : kPcColumnTitles) head.Str(Sj(c));
  out += head.Line();
  auto line = [&](const char* label, auto value) {
    TextLine l;
    l.Str(Sj(label));
    for (int c = 0; c < kPcColumns; ++c) l.Num(value(c));
    out += l.Line();
  };
  const auto& cols = pc.columns;
  line("予想R数", [&](int) { return std::to_string(raceCount); });
  line("的中R数", [&](int c) { return std::to_string(cols[static_cast<std::size_t>(c)].hits); });
  line("的中率", [&](int c) { return RateText(cols[static_cast<std::size_t>(c)].hitRate); });
  // One-ticket columns buy one point per race, so their point count is the race count.
  line("購入点数", [&](int c) {
    return c < kPcOneTicketColumns ? std::to_string(raceCount)
                                   : std::to_string(cols[static_cast<std::size_t>(c)].dayPoints);
  });
  line("回収金額", [&](int c) { return std::to_string(cols[static_cast<std::size_t>(c)].payout); });
  line("回収率", [&](int c) { return RateText(cols[static_cast<std::size_t>(c)].returnRate); });
  return out;
}

bool WriteKaitekiFiles(const KaisaiDay& day, const std::string& venueName, const KaitekiRates& rates,
                       const TekichuPcStats& pc) {
  const std::string key = day.Key();
  // A key that is not 14 digits writes neither file.
  if (!IsDigitKey(key, 14)) return false;
  bool ok = WriteFileBytes(DataFile("TEKICHU") / (key + "kaiteki.txt"), KaitekiFileText(day, venueName, rates));
  // The write comes before && ok, so the second file is written even when the first failed; the
  // result is true only if both writes succeed.
  ok = WriteFileBytes(DataFile("TEKICHU") / (key + "kaitekiPC.txt"),
                      KaitekiPcFileText(day, venueName, pc, rates.raceCount)) &&
       ok;
  return ok;
}

}  // namespace m8
