/*
 * Matches a race's bet lists against the payout blocks of an HR record and numbers each hit.
 * Entries cuts a payout block into its complete entries. FindHits then walks the lists block by
 * block and records each match through one lambda. The lambda assigns the running number and the
 * ワイド count, and through Tier it sets the tier and the position within the tier. PayoutRaceKey
 * builds the race key of a record so the record can be matched to its race.
 */
#include "reports/hits.h"

#include <algorithm>
#include <array>

#include "jvlink/records.h"

namespace m8 {

namespace {

// One payout entry, with its three fields copied out of the record.
struct Entry {
  std::string kumi, pay, ninki;
};

// The complete entries of a payout block.
std::vector<Entry> Entries(std::string_view hr, Fld kumi, Fld pay, Fld ninki, jv::Group g) {
  std::vector<Entry> out;
  for (std::size_t i = 0; i < g.count; ++i) {
    const Fld n = jv::Nth(ninki, g, i);
    // An entry counts only if its popularity field ends inside the record. The first entry that
    // does not ends the block, so a short record yields only its leading complete entries.
    if (n.off + n.len > hr.size()) break;
    out.push_back({std::string(jv::Get(hr, jv::Nth(kumi, g, i))), std::string(jv::Get(hr, jv::Nth(pay, g, i))),
                   std::string(jv::Get(hr, n))});
  }
  return out;
}

// Lists are 1-based with index 0 unused, so the last usable index is the count capped at size-1. A
// count of 10 on a list of size 8 gives 7. An empty list, or a count of 0 or less, gives 0, and
// the caller's loops then do not run.
std::size_t Last(const std::vector<std::string>& list, int count) {
  if (list.empty() || count <= 0) return 0;
  return std::min(static_cast<std::size_t>(count), list.size() - 1);
}

// Pairs have six bets per tier and trios seven, and k is the position within the tier. For
// example, trio index 10 in tier 2 gives k = 10-7 = 3, and a tier of 0 gives k 0.
void Tier(Hit& h, bool trio) {
  const int size = trio ? 7 : 6;
  h.tier = trio ? TrioTier(h.index) : PairTier(h.index);
  h.k = h.tier ? h.index - size * (h.tier - 1) : 0;
}

// Reverses a 4-character pair, so "0103" gives "0301"; any other length gives empty text.
std::string Swapped(std::string_view pair) {
  return pair.size() == 4 ? std::string(pair.substr(2, 2)).append(pair.substr(0, 2)) : std::string();
}

// The six orders of trio ABC: ABC, ACB, BAC, BCA, CAB, CBA.
std::array<std::string, 6> Orders(std::string_view t) {
  if (t.size() != 6) return {};
  const std::string a(t.substr(0, 2)), b(t.substr(2, 2)), c(t.substr(4, 2));
  // Each order is a concatenation of the three 2-character horse fields; "010203" gives "010302"
  // as its second order.
  return {a + b + c, a + c + b, b + a + c, b + c + a, c + a + b, c + b + a};
}

}  // namespace

std::vector<Hit> FindHits(const BetLists& b, std::string_view hr, unsigned kinds) {
  using namespace jv::hr;
  std::vector<Hit> hits;
  int wide = 0;
  // Each call numbers the hit by its position in the result. A ワイド hit also gets the next wideNo.
  auto add = [&](HitKind kind, int i, int e, const Entry& en, bool trio, int order = 0) {
    Hit h;
    h.kind = kind;
    h.number = static_cast<int>(hits.size()) + 1;
    h.index = i;
    h.entry = e;
    h.order = order;
    h.kumi = en.kumi;
    h.pay = en.pay;
    h.ninki = en.ninki;
    if (kind == HitKind::Wide) h.wideNo = ++wide;
    Tier(h, trio);
    hits.push_back(std::move(h));
  };
  // 馬連 and ワイド are both checked against the 馬連 list, and both are bounded by UmarenCount.
  auto pairPass = [&](HitKind kind, const std::vector<std::string>& list, const std::vector<Entry>& entries) {
    const std::size_t last = Last(list, b.UmarenCount);
    for (std::size_t i = 1; i <= last; ++i)
      for (std::size_t e = 0; e < entries.size(); ++e)
        if (list[i] == entries[e].kumi) add(kind, static_cast<int>(i), static_cast<int>(e), entries[e], false);
  };

  if (kinds & kHitUmaren)
    pairPass(HitKind::Umaren, b.UmarenKaime, Entries(hr, PayUmarenKumi, PayUmarenPay, PayUmarenNinki, PayUmarenGroup));
  if (kinds & kHitWide)
    pairPass(HitKind::Wide, b.UmarenKaime, Entries(hr, PayWideKumi, PayWidePay, PayWideNinki, PayWideGroup));
  if (kinds & kHitUmatan) {
    const auto entries = Entries(hr, PayUmatanKumi, PayUmatanPay, PayUmatanNinki, PayUmatanGroup);
    const std::size_t last = Last(b.UmatanKaime, b.UmarenCount);
    for (std::size_t i = 1; i <= last; ++i) {
      for (std::size_t e = 0; e < entries.size(); ++e) {
        const auto& bet = b.UmatanKaime[i];
        // Each bet is compared with the entry both as paid (表) and reversed (裏), so a bet written
        // in the other order still hits.
        if (bet == entries[e].kumi)
          add(HitKind::UmatanOmote, static_cast<int>(i), static_cast<int>(e), entries[e], false);
        if (bet == Swapped(entries[e].kumi))
          add(HitKind::UmatanUra, static_cast<int>(i), static_cast<int>(e), entries[e], false);
      }
    }
  }
  if (kinds & kHitSanrenpuku) {
    const auto entries = Entries(hr, PaySanrenpukuKumi, PaySanrenpukuPay, PaySanrenpukuNinki, PaySanrenpukuGroup);
    const std::size_t last = Last(b.SanrenpukuKaime, b.SanrenCount);
    for (std::size_t i = 1; i <= last; ++i)
      for (std::size_t e = 0; e < entries.size(); ++e)
        if (b.SanrenpukuKaime[i] == entries[e].kumi)
          add(HitKind::Sanrenpuku, static_cast<int>(i), static_cast<int>(e), entries[e], true);
  }
  if (kinds & kHitSanrentan) {
    auto entries = Entries(hr, PaySanrentanKumi, PaySanrentanPay, PaySanrentanNinki, PaySanrentanGroup);
    // Entries from the first "000000" on are dropped, so only the combinations before it are
    // scanned.
    const auto stop = std::find_if(entries.begin(), entries.end(), [](const Entry& en) { return en.kumi == "000000"; });
    entries.erase(stop, entries.end());
    const std::size_t last = Last(b.SanrentanKaime, b.SanrenCount);
    // An empty 3連単 block ends the loop at once.
    for (std::size_t i = 1; i <= last && !entries.empty(); ++i) {
      // Orders gives six empty strings for a bet that is not six characters long. The check on
      // orders[0] keeps those empty strings from matching an empty combination. m is recorded as
      // the hit's order.
      const auto orders = Orders(b.SanrentanKaime[i]);
      for (std::size_t e = 0; e < entries.size(); ++e)
        for (int m = 1; m <= 6; ++m)
          if (!orders[0].empty() && orders[static_cast<std::size_t>(m - 1)] == entries[e].kumi)
            add(HitKind::Sanrentan, static_cast<int>(i), static_cast<int>(e), entries[e], true, m);
    }
  }
  return hits;
}

std::string PayoutRaceKey(std::string_view hr) {
  using namespace jv::hr;
  // A record that ends before the RaceNum field does gives an empty key.
  if (hr.size() < RaceNum.off + RaceNum.len) return {};
  return std::string(jv::Get(hr, Year)) + std::string(jv::Get(hr, MonthDay)) + std::string(jv::Get(hr, JyoCD)) +
         std::string(jv::Get(hr, RaceNum));
}

}  // namespace m8
