/*
 * Decides how deep each second-bet-set ticket group reaches into the predicted order, writes those
 * groups as fifteen lines and scores eleven columns against the payout record. DecidePcBreadth
 * turns the count and speed spread into a PcBreadth. PcBreadthOfRace accepts it only when every
 * position up to Deepest holds a two-digit horse number, and KaimeLinesPcText and CalcTekichuPc
 * both take that same breadth. Hits come from the final placings in st.KekkaJuni of the horses at
 * predicted positions, while payout texts come from st.RacePayoutBuffer.
 */
#include "reports/pcbets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "common/numtext.h"
#include "common/textfile.h"
#include "jvlink/records.h"
#include "prediction/betfmt.h"
#include "prediction/racekouzou.h"
#include "prediction/ranking.h"
#include "prediction/state.h"
#include "reports/raceblock.h"

namespace m8 {

// 3 is the floor because TF, UF1 and the S lines name positions up to 3 whatever the breadth.
int PcBreadth::Deepest() const { return std::max({3, pairF, box, umatanF, trifecta}); }

std::optional<int> ParseSpreadCell(std::string_view cell) {
  while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
  // At most nine digits, so the value fits in an int; e.g. "  25" gives 25, while "2.5" or an
  // empty cell gives nothing.
  if (cell.empty() || cell.size() > 9 || !IsAllDigits(cell)) return std::nullopt;
  return static_cast<int>(NumericInt(cell));
}

std::optional<PcBreadth> DecidePcBreadth(long long count, std::optional<int> spread) {
  // Fields in order: pairF, box, umatanF, trifecta.
  if (count >= 1 && count <= 4) return PcBreadth{4, 4, 4, 4};
  if (count == 5) return PcBreadth{5, 5, 5, 5};
  if (count == 6) return PcBreadth{6, 5, 5, 6};
  if (count == 7) return PcBreadth{6, 5, 5, 7};
  // Counts 8 and up, and 0 and below, all need the spread. Example: count 10 with spread 25 gives
  // {7,6,7,9}, and count 8 with spread 20 gives {7,6,7,8}, with the trifecta cut to the eight
  // runners.
  if (!spread) return std::nullopt;
  const bool close = *spread <= 30;
  PcBreadth b = close ? PcBreadth{7, 6, 7, 9} : PcBreadth{6, 5, 6, 8};
  if (count == 8) b.trifecta = 8;
  return b;
}

namespace {

// The horse number at predicted position p (two digits), or nothing when
// the race has no such position.
std::optional<std::string> HorseAt(const PredictionState& st, int p) {
  const auto& order = st.Runners.YosoJuniUmaban;
  // Positions beyond RunnerCount or the order list, and texts that are not two digits, count as
  // missing.
  if (p < 1 || p > st.RunnerCount || static_cast<std::size_t>(p) >= order.size()) return std::nullopt;
  const std::string& h = order[static_cast<std::size_t>(p)];
  if (!IsDigits(h, 2)) return std::nullopt;
  return h;
}

}  // namespace

std::optional<PcBreadth> PcBreadthOfRace(const PredictionState& st) {
  // The registered count of the race's own runner records, also when its
  // highest-numbered runner has no extended records.
  const auto race = RaceInHandOf(st);
  // Without a race the count is 0, which falls in the class that needs the spread.
  const long long count = race ? NumericInt(race->torokuTosu) : 0;
  const auto spread = ParseSpreadCell(SyosaiRowOf(st, CurrentRaceKey(st))[syosai::SokudoSD]);
  auto b = DecidePcBreadth(count, spread);
  if (!b) return std::nullopt;
  // Example: count 3 gives breadth 4 everywhere, so a race whose predicted order has only three
  // positions fails at position 4 and gets nothing.
  for (int p = 1; p <= b->Deepest(); ++p)
    if (!HorseAt(st, p)) return std::nullopt;
  return b;
}

std::string KaimeLinesPcText(const PredictionState& st, const PcBreadth& b) {
  struct Line {
    const char* tag;
    int from, to;
  };
  // Each line names the horses at positions from..to. With breadth {6,5,5,7}, UF2 lists positions
  // 1-6, UBX and SBX list 1-5, S1A lists 3-7, and S2A and S3A list 4-7.
  const Line lines[] = {{"TF1", 1, 1},     {"TF2", 2, 2},          {"UF1", 1, 3},          {"UF2", 1, b.pairF},
                        {"UBX", 1, b.box}, {"S11", 1, 1},          {"S12", 2, 2},          {"S1A", 3, b.trifecta},
                        {"S21", 2, 2},     {"S22", 3, 3},          {"S2A", 4, b.trifecta}, {"S31", 1, 1},
                        {"S32", 3, 3},     {"S3A", 4, b.trifecta}, {"SBX", 1, b.box}};
  std::string out;
  for (const auto& l : lines) {
    TextLine t;
    t.Str(l.tag);
    // value_or only satisfies the type; PcBreadthOfRace has already found every position up to
    // Deepest.
    for (int p = l.from; p <= l.to; ++p) t.Str(TwoColumn(NumericInt(HorseAt(st, p).value_or(""))));
    out += t.Line();
  }
  return out;
}

bool WriteKaimeLinesPc(const PredictionState& st, std::string& out) {
  const auto b = PcBreadthOfRace(st);
  if (!b) return false;
  out += KaimeLinesPcText(st, *b);
  return true;
}

namespace {

// Indices 0 to 10 of st.TekichuPc.columns: four single-horse columns, then the seven combination
// columns.
enum Col { Tan1, Fuku1, Tan2, Fuku2, UmarenF, UmarenB, UmatanF, SanrenpukuB, Sanrentan12, Sanrentan23, Sanrentan13 };

// Number of three-horse sets from n; e.g. 5 gives 10.
long long Trios(long long n) { return n * (n - 1) * (n - 2) / 6; }

}  // namespace

int PcColumnPoints(int column, const PcBreadth& b) {
  switch (column) {
    case UmarenF:
      // Pairs inside positions 1-3 (3) plus each of those with 4..pairF gives 3 + 3(pairF-3);
      // pairF 6 gives 12, matching pairFHit.
      return 3 * b.pairF - 6;
    case UmarenB:
      return b.box * (b.box - 1) / 2;
    case UmatanF:
      // The first leg is one of positions 1-3 and the second any other of 1..umatanF; umatanF 5
      // gives 12.
      return 3 * (b.umatanF - 1);
    case SanrenpukuB:
      return static_cast<int>(Trios(b.box));
    case Sanrentan12:
      // Six orders for each added horse from 3 to trifecta, so trifecta 7 gives 30; the two sets
      // below add from 4 and give 24.
      return 6 * (b.trifecta - 2);
    case Sanrentan23:
    case Sanrentan13:
      return 6 * (b.trifecta - 3);
    default:
      return 1;
  }
}

namespace {

// The final placing of the horse at predicted position p ("01".."05"), ""
// for a position the race does not have or a horse without a placing.
std::string PlacingAt(const PredictionState& st, int p) {
  const auto h = HorseAt(st, p);
  if (!h) return {};
  const long long horse = NumericInt(*h);
  if (horse < 1 || horse >= static_cast<long long>(st.KekkaJuni.size())) return {};
  const std::string& k = st.KekkaJuni[static_cast<std::size_t>(horse)];
  // ** counts as no placing.
  return k == "**" ? std::string() : k;
}

int CountPlaced(const PredictionState& st, int from, int to, std::initializer_list<const char*> placings) {
  int c = 0;
  for (int p = from; p <= to; ++p) {
    const std::string k = PlacingAt(st, p);
    for (const char* want : placings)
      if (k == want) ++c;
  }
  return c;
}

// Two axis horses and the added horses from..to, each trio in all six
// orders: the axis must hold two of the first three, the added horses the
// third.
bool TrifectaHit(const PredictionState& st, int axis1, int axis2, int from, int to) {
  // Axis placings 02 and 01 join to 0201, so 03 must be found among the added horses; any join not
  // listed leaves missing null, which means no hit.
  const std::string join = PlacingAt(st, axis1) + PlacingAt(st, axis2);
  const char* missing = nullptr;
  if (join == "0102" || join == "0201")
    missing = "03";
  else if (join == "0203" || join == "0302")
    missing = "01";
  else if (join == "0103" || join == "0301")
    missing = "02";
  if (!missing) return false;
  // A hit only when exactly one added horse holds the missing placing.
  return 2 + CountPlaced(st, from, to, {missing}) == 3;
}

struct PayEntry {
  std::string_view kumi, pay;
};

PayEntry Entry(std::string_view hr, jv::Fld kumi, jv::Fld pay, jv::Group g, std::size_t i) {
  return {jv::Get(hr, jv::Nth(kumi, g, i)), jv::Get(hr, jv::Nth(pay, g, i))};
}

// A hit of a column: its combination text and payout. A payout field
// without a number pays 0 and shows an empty payout text.
void Score(TekichuPcColumn& c, std::string hitText, std::string_view pay) {
  // A payout that FmtHaraimodoshi cannot format, or formats as empty, still counts as a hit with 0
  // paid.
  const auto text = FmtHaraimodoshi(pay);
  const bool number = text && !text->empty();
  // Texts are overwritten, so a column scored twice shows the last entry, while hits and payout
  // add both.
  c.hitText = std::move(hitText);
  c.payoutText = number ? *text : std::string();
  c.hits += 1;
  c.payout += number ? NumericInt(*text) : 0;
}

}  // namespace

void CalcTekichuPc(PredictionState& st, const PcBreadth& b) {
  auto& cols = st.TekichuPc.columns;
  // Only the race texts are cleared; hits, payout and dayPoints carry the day's sums.
  for (auto& c : cols) {
    c.hitText.clear();
    c.payoutText.clear();
  }
  const std::string& hr = st.RacePayoutBuffer;

  // Win and place of the first two predicted horses.
  struct Single {
    int column, position;
    jv::Fld umaban, pay;
    jv::Group group;
  };
  const Single singles[] = {
      {Tan1, 1, jv::hr::PayTansyoUmaban, jv::hr::PayTansyoPay, jv::hr::PayTansyoGroup},
      {Fuku1, 1, jv::hr::PayFukusyoUmaban, jv::hr::PayFukusyoPay, jv::hr::PayFukusyoGroup},
      {Tan2, 2, jv::hr::PayTansyoUmaban, jv::hr::PayTansyoPay, jv::hr::PayTansyoGroup},
      {Fuku2, 2, jv::hr::PayFukusyoUmaban, jv::hr::PayFukusyoPay, jv::hr::PayFukusyoGroup},
  };
  for (const auto& s : singles) {
    const auto horse = HorseAt(st, s.position);
    if (!horse) continue;
    // Every entry of the win or place group that names the horse is scored, so a horse listed
    // twice is scored twice.
    for (std::size_t e = 0; e < s.group.count; ++e) {
      const auto entry = Entry(hr, s.umaban, s.pay, s.group, e);
      if (!IsDigits(entry.kumi, 2) || NumericInt(entry.kumi) != NumericInt(*horse)) continue;
      Score(cols[static_cast<std::size_t>(s.column)], *horse, entry.pay);
    }
  }

  // The combination columns, each against the first entry of its bet type.
  const auto first = [&](jv::Fld kumi, jv::Fld pay, jv::Group g) { return Entry(hr, kumi, pay, g, 0); };
  const PayEntry umaren = first(jv::hr::PayUmarenKumi, jv::hr::PayUmarenPay, jv::hr::PayUmarenGroup);
  const PayEntry umatan = first(jv::hr::PayUmatanKumi, jv::hr::PayUmatanPay, jv::hr::PayUmatanGroup);
  const PayEntry sanrenpuku = first(jv::hr::PaySanrenpukuKumi, jv::hr::PaySanrenpukuPay, jv::hr::PaySanrenpukuGroup);
  const PayEntry sanrentan = first(jv::hr::PaySanrentanKumi, jv::hr::PaySanrentanPay, jv::hr::PaySanrentanGroup);

  // Both of the first two finishers must be found: at least one inside positions 1-3 and, when
  // exactly one is there, the other among 4..pairF. Two top-two horses both in 4..pairF give no
  // hit.
  const auto pairFHit = [&] {
    int c = CountPlaced(st, 1, 3, {"01", "02"});
    if (c == 1) c += CountPlaced(st, 4, b.pairF, {"01", "02"});
    return c == 2;
  };
  // The winner must be at positions 1-3, while the runner-up may be at any position 1..umatanF;
  // e.g. a winner at 2 and a runner-up at 5 hit with umatanF 5.
  const auto umatanFHit = [&] {
    int c = CountPlaced(st, 1, 3, {"01"});
    if (c == 1) c += CountPlaced(st, 1, b.umatanF, {"02"});
    return c == 2;
  };
  struct Combo {
    int column;
    bool hit;
    PayEntry entry;
    std::optional<std::string> (*fmt)(std::string_view);
  };
  const Combo combos[] = {
      {UmarenF, pairFHit(), umaren, FmtUmarenKumi},
      {UmarenB, CountPlaced(st, 1, b.box, {"01", "02"}) == 2, umaren, FmtUmarenKumi},
      {UmatanF, umatanFHit(), umatan, FmtUmatanKumi},
      {SanrenpukuB, CountPlaced(st, 1, b.box, {"01", "02", "03"}) == 3, sanrenpuku, FmtSanrenpukuKumi},
      {Sanrentan12, TrifectaHit(st, 1, 2, 3, b.trifecta), sanrentan, FmtSanrentanKumi},
      {Sanrentan23, TrifectaHit(st, 2, 3, 4, b.trifecta), sanrentan, FmtSanrentanKumi},
      {Sanrentan13, TrifectaHit(st, 1, 3, 4, b.trifecta), sanrentan, FmtSanrentanKumi},
  };
  for (const auto& c : combos) {
    auto& col = cols[static_cast<std::size_t>(c.column)];
    // Points are set for the combination columns only, whether or not they hit, and are stored as
    // 16-bit values.
    col.racePoints = static_cast<std::int16_t>(PcColumnPoints(c.column, b));
    col.dayPoints = static_cast<std::int16_t>(col.dayPoints + col.racePoints);
    // A hit whose combination cannot be formatted is scored with an empty combination text.
    if (c.hit) Score(col, c.fmt(c.entry.kumi).value_or(""), c.entry.pay);
  }
}

bool CalcTekichuPc(PredictionState& st) {
  const auto b = PcBreadthOfRace(st);
  if (!b) return false;
  CalcTekichuPc(st, *b);
  return true;
}

}  // namespace m8
