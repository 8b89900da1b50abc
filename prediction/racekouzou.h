// The runner structure record: one 24022-byte record per runner of a race in
// RACE/<RaceKey>.dat, record number = horse number.
//
// Layout: 4976 bytes of fixed-width Shift-JIS text, three blocks of
// little-endian single-precision floats, one more float (ZansaHeikin), CR LF.
// Per-slot fields hold 65 slots (slot 0 = this race, slot s = the run s
// places before it); a per-slot field of width w at offset o holds slot s at
// o + stride x s (stride = w except for the weather/going triple).
//
// Header-only constants (the real-time results rewrite slot-0 fields of
// existing records and include this without linking the prediction run).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/fixed.h"

namespace m8::rk {

inline constexpr std::size_t kRaceKouzouLength = 24022;
inline constexpr std::size_t kSlots = 65;        // slots of the text fields
inline constexpr std::size_t kFloatSlots = 70;   // slots of the float blocks (65..69 unused)
inline constexpr std::size_t kTextLength = 4976; // bytes before the float blocks

using m8::Fld;

// A per-slot field: slot s lies at off + stride x s, len bytes.
struct SlotFld {
  std::size_t off;
  std::size_t len;
  std::size_t stride;
};

constexpr Fld SlotField(SlotFld f, std::size_t slot) { return Fld{f.off + f.stride * slot, f.len}; }
constexpr std::size_t SlotOffset(SlotFld f, std::size_t slot) { return f.off + f.stride * slot; }

// Per-slot text fields.
inline constexpr SlotFld SlotRaceId{0, 16, 16};         // Year MonthDay JyoCD Kaiji Nichiji RaceNum
inline constexpr SlotFld Wakuban{1040, 1, 1};
inline constexpr SlotFld Umaban{1105, 2, 2};
inline constexpr SlotFld KettoNum{1235, 10, 10};
inline constexpr SlotFld KisyuRyakusyo{1921, 8, 8};
inline constexpr SlotFld Kyori{2441, 4, 4};
inline constexpr SlotFld TrackCD{2701, 2, 2};
inline constexpr SlotFld TorokuTosu{2831, 2, 2};
inline constexpr SlotFld NyusenJyuni{2961, 2, 2};
inline constexpr SlotFld KakuteiJyuni{3091, 2, 2};
inline constexpr SlotFld SohaTime{3221, 4, 4};
inline constexpr SlotFld Ninki{3481, 2, 2};
inline constexpr SlotFld Odds{3611, 4, 4};
inline constexpr SlotFld HaronTimeL3{3871, 3, 3};
inline constexpr SlotFld ChokyosiRyakusyo{4066, 8, 8};
// Weather and going: three bytes per slot at 4735 + 3 x s.
inline constexpr SlotFld TenkoCD{4735, 1, 3};
inline constexpr SlotFld SibaBabaCD{4736, 1, 3};
inline constexpr SlotFld DirtBabaCD{4737, 1, 3};

// Every per-slot text field, in record order (for copying slot by slot).
inline constexpr SlotFld kSlotFields[] = {
    SlotRaceId, Wakuban, Umaban, KettoNum, KisyuRyakusyo, Kyori, TrackCD, TorokuTosu, NyusenJyuni,
    KakuteiJyuni, SohaTime, Ninki, Odds, HaronTimeL3, ChokyosiRyakusyo, TenkoCD, SibaBabaCD,
    DirtBabaCD};

// Single fields (of this race).
inline constexpr Fld Bamei{1885, 36};
inline constexpr Fld SireBamei{4586, 36};
inline constexpr Fld BreederName{4622, 70};
inline constexpr Fld DamSireBamei{4692, 36};  // never filled: zero bytes
inline constexpr Fld Barei{4728, 2};
inline constexpr Fld SexCD{4730, 1};
inline constexpr Fld HassoTime{4731, 4};
inline constexpr Fld Futan{4930, 3};
inline constexpr Fld BaTaijyu{4933, 3};
inline constexpr Fld ZogenFugo{4936, 1};
inline constexpr Fld ZogenSa{4937, 3};
inline constexpr Fld IJyoCD{4940, 1};

// Sample counts 0..4 (factors 6, 19, 20, 21, 18 in this order), 7 bytes each.
inline constexpr std::size_t kSampleCounts = 5;
inline constexpr SlotFld SampleCounts{4941, 7, 7};
constexpr Fld SampleCount(std::size_t c) { return SlotField(SampleCounts, c); }

// Float blocks.
inline constexpr std::size_t kAgariWeightBlock = 4976;  // 70 slots x 24 values
inline constexpr std::size_t kPaceWeightBlock = 11696;  // 70 slots x 24 values
inline constexpr std::size_t kSokudoBlock = 18416;      // 70 slots x 20 values
inline constexpr std::size_t kWeightValues = 24;
inline constexpr std::size_t kSokudoValues = 20;
inline constexpr std::size_t kZansaHeikin = 24016;
inline constexpr std::size_t kCrLf = 24020;

constexpr std::size_t AgariWeightOffset(std::size_t slot, std::size_t v) {
  return kAgariWeightBlock + 4 * kWeightValues * slot + 4 * v;
}
constexpr std::size_t PaceWeightOffset(std::size_t slot, std::size_t v) {
  return kPaceWeightBlock + 4 * kWeightValues * slot + 4 * v;
}
constexpr std::size_t SokudoOffset(std::size_t slot, std::size_t v) {
  return kSokudoBlock + 4 * kSokudoValues * slot + 4 * v;
}

// Values of the SokudoBlock.
namespace sokudo {
inline constexpr std::size_t AgariJisoku = 0;    // measured closing speed
inline constexpr std::size_t PaceJisoku = 1;     // measured pace
inline constexpr std::size_t SohaJisoku = 2;     // measured run-through speed
inline constexpr std::size_t AgariSuitei = 3;    // estimated closing speed
inline constexpr std::size_t PaceSuitei = 4;     // estimated pace
inline constexpr std::size_t SohaSuitei = 5;     // estimated run-through speed
inline constexpr std::size_t GoseiSokudo = 6;    // the ranking speed
inline constexpr std::size_t SohaZansa = 7;      // measured - ranking speed
inline constexpr std::size_t SuiteiZansa = 8;    // estimated - ranking speed (0)
inline constexpr std::size_t AgariSa = 9;        // measured - estimated closing speed
inline constexpr std::size_t PaceSa = 10;        // measured - estimated pace
inline constexpr std::size_t SohaSa = 11;        // measured - estimated run-through speed
inline constexpr std::size_t Ichi = 12;          // position of the run-through speed between the estimates
}  // namespace sokudo

static_assert(SlotOffset(SlotRaceId, kSlots) == Wakuban.off);
static_assert(SlotOffset(Wakuban, kSlots) == Umaban.off);
static_assert(SlotOffset(Umaban, kSlots) == KettoNum.off);
static_assert(SlotOffset(KettoNum, kSlots) == Bamei.off);
static_assert(Bamei.off + Bamei.len == KisyuRyakusyo.off);
static_assert(SlotOffset(KisyuRyakusyo, kSlots) == Kyori.off);
static_assert(SlotOffset(Kyori, kSlots) == TrackCD.off);
static_assert(SlotOffset(TrackCD, kSlots) == TorokuTosu.off);
static_assert(SlotOffset(TorokuTosu, kSlots) == NyusenJyuni.off);
static_assert(SlotOffset(NyusenJyuni, kSlots) == KakuteiJyuni.off);
static_assert(SlotOffset(KakuteiJyuni, kSlots) == SohaTime.off);
static_assert(SlotOffset(SohaTime, kSlots) == Ninki.off);
static_assert(SlotOffset(Ninki, kSlots) == Odds.off);
static_assert(SlotOffset(Odds, kSlots) == HaronTimeL3.off);
static_assert(SlotOffset(HaronTimeL3, kSlots) == ChokyosiRyakusyo.off);
static_assert(SlotOffset(ChokyosiRyakusyo, kSlots) == SireBamei.off);
static_assert(SireBamei.off + SireBamei.len == BreederName.off);
static_assert(BreederName.off + BreederName.len == DamSireBamei.off);
static_assert(DamSireBamei.off + DamSireBamei.len == Barei.off);
static_assert(HassoTime.off + HassoTime.len == TenkoCD.off);
static_assert(SlotOffset(TenkoCD, kSlots) == Futan.off);
static_assert(IJyoCD.off + IJyoCD.len == SampleCounts.off);
static_assert(SlotOffset(SampleCounts, kSampleCounts) == kTextLength);
static_assert(AgariWeightOffset(kFloatSlots, 0) == kPaceWeightBlock);
static_assert(PaceWeightOffset(kFloatSlots, 0) == kSokudoBlock);
static_assert(SokudoOffset(kFloatSlots, 0) == kZansaHeikin);
static_assert(kCrLf + 2 == kRaceKouzouLength);

// Accessors on a record held as bytes (a short record reads as cut/0.0).
inline std::string Get(std::string_view rec, Fld f) { return GetField(rec, f.off, f.len); }
inline std::string GetSlot(std::string_view rec, SlotFld f, std::size_t slot) {
  return Get(rec, SlotField(f, slot));
}
// Writes left-aligned, padded with blanks or cut to the width.
inline void Put(std::string& rec, Fld f, std::string_view value) { PutField(rec, f.off, f.len, value); }
inline void PutSlot(std::string& rec, SlotFld f, std::size_t slot, std::string_view value) {
  Put(rec, SlotField(f, slot), value);
}
inline float AgariWeight(std::string_view rec, std::size_t slot, std::size_t v) {
  return GetFloatLE(rec, AgariWeightOffset(slot, v));
}
inline float PaceWeight(std::string_view rec, std::size_t slot, std::size_t v) {
  return GetFloatLE(rec, PaceWeightOffset(slot, v));
}
inline float Sokudo(std::string_view rec, std::size_t slot, std::size_t v) {
  return GetFloatLE(rec, SokudoOffset(slot, v));
}
inline float ZansaHeikin(std::string_view rec) { return GetFloatLE(rec, kZansaHeikin); }

// A record of zero bytes ending in CR LF.
inline std::string EmptyRecord() {
  std::string rec(kRaceKouzouLength, '\0');
  rec[kCrLf] = '\r';
  rec[kCrLf + 1] = '\n';
  return rec;
}

}  // namespace m8::rk

namespace m8 {
using rk::kRaceKouzouLength;
}  // namespace m8
