/*
 * Checks the fixed layout of the 24022-byte race structure record. Each text field stores its 65
 * slots back to back, so slot 64 of the 16-byte id starts at 64 × 16 = 1024; the float tables hold
 * 70 slots of 96 bytes for weights and 80 bytes for speeds, and 4 bytes of residual mean plus CR
 * LF end the record.
 */
#include "prediction/racekouzou.h"

#include <gtest/gtest.h>

namespace m8 {
namespace {

TEST(RaceKouzouLayout, OffsetsOfTheRecord) {
  EXPECT_EQ(kRaceKouzouLength, 24022u);
  struct Case {
    rk::SlotFld f;
    std::size_t slot;
    std::size_t off;
    std::size_t len;
  };
  const Case cases[] = {
      {rk::SlotRaceId, 0, 0, 16},         {rk::SlotRaceId, 64, 1024, 16},
      {rk::Wakuban, 64, 1104, 1},         {rk::Umaban, 1, 1107, 2},
      {rk::KettoNum, 0, 1235, 10},        {rk::KettoNum, 64, 1875, 10},
      {rk::KisyuRyakusyo, 2, 1937, 8},    {rk::Kyori, 0, 2441, 4},
      {rk::TrackCD, 0, 2701, 2},          {rk::TorokuTosu, 0, 2831, 2},
      {rk::NyusenJyuni, 0, 2961, 2},      {rk::KakuteiJyuni, 0, 3091, 2},
      {rk::SohaTime, 0, 3221, 4},         {rk::Ninki, 0, 3481, 2},
      {rk::Odds, 0, 3611, 4},             {rk::HaronTimeL3, 0, 3871, 3},
      {rk::ChokyosiRyakusyo, 64, 4578, 8}, {rk::TenkoCD, 1, 4738, 1},
      {rk::SibaBabaCD, 0, 4736, 1},       {rk::DirtBabaCD, 64, 4929, 1},
      {rk::SampleCounts, 4, 4969, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rk::SlotField(c.f, c.slot).off, c.off) << c.off;
    EXPECT_EQ(rk::SlotField(c.f, c.slot).len, c.len) << c.off;
  }
  EXPECT_EQ(rk::AgariWeightOffset(1, 2), 4976u + 96 + 8);
  EXPECT_EQ(rk::PaceWeightOffset(69, 23), 11696u + 96 * 69 + 92);
  EXPECT_EQ(rk::SokudoOffset(0, 6), 18416u + 24);
  // The last speed, slot 69 index 19, ends where the residual mean begins: 18416 + 69 × 80 + 19 ×
  // 4 + 4 = 24016.
  EXPECT_EQ(rk::SokudoOffset(69, 19) + 4, rk::kZansaHeikin);
}

TEST(RaceKouzouLayout, EmptyRecordEndsInCrLf) {
  const std::string rec = rk::EmptyRecord();
  ASSERT_EQ(rec.size(), kRaceKouzouLength);
  EXPECT_EQ(rec.substr(24020), "\r\n");
  // Everything before the final CR LF is zero bytes.
  EXPECT_EQ(rec.find_first_not_of('\0'), 24020u);
  std::string r = rec;
  rk::PutSlot(r, rk::KettoNum, 3, "2019100001");
  EXPECT_EQ(rk::GetSlot(r, rk::KettoNum, 3), "2019100001");
  // Slot 3 of KettoNum sits at 1235 + 3 × 10.
  EXPECT_EQ(r.substr(1265, 10), "2019100001");
  EXPECT_EQ(r.size(), kRaceKouzouLength);
}

}  // namespace
}  // namespace m8
