// Hit and return rates of a meeting day (results mode): the accumulators the
// hit checks fill, the rates computed from them after every race, and the
// two rates files TEKICHU/<KaisaiDayKey>kaiteki.txt and kaitekiPC.txt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace m8 {

// Bet types of the tiers, in accumulator order.
enum class KaitekiBet { Umaren = 0, Wide, UmatanOmote, UmatanUra, Sanrenpuku, Sanrentan };
inline constexpr int kKaitekiBets = 6;
inline constexpr int kTiers = 3;  // 本線, 準本線, 伏兵

// Cost of one tier of a bet type per race, yen.
int TierCost(KaitekiBet bet);

struct TekichuStats {
  std::array<std::array<std::int64_t, kTiers>, kKaitekiBets> hits{};
  std::array<std::array<std::int64_t, kTiers>, kKaitekiBets> payout{};
  std::array<std::int64_t, kKaitekiBets> hitTotal{};
  void Clear() { *this = TekichuStats{}; }
};

// The 11 columns of the second bet set, in order 単勝1, 複勝1, 単勝2, 複勝2,
// 馬連F, 馬連B, 馬単F, 3連複B, 3連単12, 3連単23, 3連単13.
inline constexpr int kPcColumns = 11;
inline constexpr int kPcOneTicketColumns = 4;
// The column titles (UTF-8), as the rates file and the hit summary print them.
inline constexpr std::array<const char*, kPcColumns> kPcColumnTitles = {
    "単勝1", "複勝1", "単勝2", "複勝2", "馬連F", "馬連B", "馬単F", "  3連複B", "  3連単12", "  3連単23", "  3連単13"};

struct TekichuPcColumn {
  std::int32_t hits = 0;
  std::int64_t payout = 0;  // yen; 64-bit so a long day cannot overflow
  std::int16_t racePoints = 0;
  std::int16_t dayPoints = 0;
  std::optional<double> hitRate;
  std::optional<double> returnRate;
  std::string hitText;     // the race's hit combination text
  std::string payoutText;  // the race's payout text
};
struct TekichuPcStats {
  std::array<TekichuPcColumn, kPcColumns> columns{};
};

struct KaitekiRates {
  std::array<std::array<std::optional<double>, kTiers>, kKaitekiBets> hitRate{};
  std::array<std::array<std::optional<double>, kTiers>, kKaitekiBets> returnRate{};
  int raceCount = 0;
};

// Clears the sums of a new meeting day together with every rate, so that a
// rate that cannot be computed yet is written empty.
void ResetKaiteki(TekichuStats& t, TekichuPcStats& pc, KaitekiRates& rates);

// Rates over R races (R = the race number of the race in hand). Rates whose
// divisor is zero keep what they held.
void CalcKaiteki(int raceCount, const TekichuStats& t, TekichuPcStats& pc, KaitekiRates& rates);

// The race's slot-0 fields that name the meeting day.
struct KaisaiDay {
  std::string year, monthDay, jyoCD, kaiji, nichiji;
  std::string Key() const { return year + monthDay + jyoCD + kaiji + nichiji; }
};

// The texts of the two files (CP932 bytes). venueName is the course name of
// the code table (CP932).
std::string KaitekiFileText(const KaisaiDay& day, const std::string& venueName, const KaitekiRates& rates);
std::string KaitekiPcFileText(const KaisaiDay& day, const std::string& venueName, const TekichuPcStats& pc,
                              int raceCount);

// Rewrites both files of the meeting day; nothing when the key is not 14
// digits.
bool WriteKaitekiFiles(const KaisaiDay& day, const std::string& venueName, const KaitekiRates& rates,
                       const TekichuPcStats& pc);

}  // namespace m8
