// Display texts of bets and payouts: combinations, horse numbers, payouts,
// bracket pairs, and the six orders of a 3連単 trio.
//
// Each field formatter returns the empty text for a field of exactly its
// width in blanks (an absent JV-Data entry) and nothing (std::nullopt) when
// a group of the field is not a number; the caller then skips what it was
// going to print. Zeros are numbers ("0000" gives " 0- 0"). Results are
// Shift-JIS bytes (the arrow is its two-byte CP932 form), ready for files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace m8 {

// A whole number right-aligned in two characters (" 5", "12").
std::string TwoColumn(long long n);

std::optional<std::string> FmtSanrenpukuKumi(std::string_view kumi);  // "010512" -> " 1- 5-12"
std::optional<std::string> FmtSanrentanKumi(std::string_view kumi);   // "010512" -> " 1→ 5→12"
std::optional<std::string> FmtUmarenKumi(std::string_view kumi);      // "0105" -> " 1- 5"
std::optional<std::string> FmtUmatanKumi(std::string_view kumi);      // "1203" -> "12→ 3"
std::optional<std::string> FmtUmaban(std::string_view umaban);        // "07" -> " 7"
std::optional<std::string> FmtHaraimodoshi(std::string_view pay);     // "000012340" -> "12340"
std::optional<std::string> FmtWakurenKumi(std::string_view kumi);     // "36" -> "3-6"

// The 3連単 orders of a trio entry ABC (fastest first), order 1..6:
// 1 A B C, 2 A C B, 3 B A C, 4 B C A, 5 C A B, 6 C B A; joined by "→".
std::optional<std::string> SanrentanJun(int order, std::string_view entry);

// The same for position i of a 1-based list (SanrentanKaime, element 0
// unused); nothing for a position outside the list or an entry that is not
// a trio key.
std::optional<std::string> SanrentanJun1(const std::vector<std::string>& kaime, std::size_t i);
std::optional<std::string> SanrentanJun2(const std::vector<std::string>& kaime, std::size_t i);
std::optional<std::string> SanrentanJun3(const std::vector<std::string>& kaime, std::size_t i);
std::optional<std::string> SanrentanJun4(const std::vector<std::string>& kaime, std::size_t i);
std::optional<std::string> SanrentanJun5(const std::vector<std::string>& kaime, std::size_t i);
std::optional<std::string> SanrentanJun6(const std::vector<std::string>& kaime, std::size_t i);

}  // namespace m8
