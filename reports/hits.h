// The hits of a race's bet lists against its payout record.
//
// Every pair and every trio of the race stands somewhere in the lists, so
// each paid combination is found exactly once: 馬単 in one of its two orders,
// 3連単 in one of its six. The enumeration runs over the whole lists, not
// only the tiers, in check order: 馬連, ワイド, 馬単, 3連複, 3連単; within a
// bet type by list index, and for one index by payout entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "prediction/kaime.h"

namespace m8 {

enum class HitKind { Umaren, Wide, UmatanOmote, UmatanUra, Sanrenpuku, Sanrentan };

struct Hit {
  HitKind kind = HitKind::Umaren;
  int number = 0;     // 1-based in check order over every kind
  int index = 0;      // 1-based list index
  int tier = 0;       // 1 本線, 2 準本線, 3 伏兵, 0 outside the tiers
  int k = 0;          // position within the tier (0 outside)
  int entry = 0;      // 0-based payout entry of its block
  int order = 0;      // 3連単 order 1..6 (第1順..第6順), else 0
  int wideNo = 0;     // ワイド hits: 1 for the race's first, 2 for the second, ...
  std::string kumi;   // the entry's combination as in the record (finishing order)
  std::string pay;    // the entry's 9-character payout field
  std::string ninki;  // the entry's popularity field

  bool InTier() const { return tier != 0; }
  // 馬単 表 and 裏 are one bet type.
  bool IsUmatan() const { return kind == HitKind::UmatanOmote || kind == HitKind::UmatanUra; }
};

// Which bet types to look for (bit per HitKind; 馬単 covers both orders).
inline constexpr unsigned kHitUmaren = 1u << 0, kHitWide = 1u << 1, kHitUmatan = 1u << 2, kHitSanrenpuku = 1u << 3,
                          kHitSanrentan = 1u << 4;
inline constexpr unsigned kHitAll = kHitUmaren | kHitWide | kHitUmatan | kHitSanrenpuku | kHitSanrentan;

// All hits of the lists against the HR record hr, in check order. The 3連単
// entries are scanned up to the first one that reads "000000". A short or
// empty record gives what its complete entries give.
std::vector<Hit> FindHits(const BetLists& b, std::string_view hr, unsigned kinds = kHitAll);

// The race key (Year MonthDay JyoCD RaceNum) of an HR record; empty when the
// record is too short.
std::string PayoutRaceKey(std::string_view hr);

}  // namespace m8
