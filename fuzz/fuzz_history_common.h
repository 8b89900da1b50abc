// Helpers shared by the results-history fuzz targets: one stored day key
// whose files the input becomes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_common.h"

namespace m8::fuzz {

// A meeting day the key scan reaches: 4 August 2024, racecourse 05, kai 02,
// nichi 04.
inline constexpr std::string_view kDayKey = "20240804050204";

// The day file TEKICHU/<key><tail>.
inline void PutDayFile(std::string_view tail, const std::string& bytes) {
  PutFile(std::filesystem::path("TEKICHU") / (std::string(kDayKey) + std::string(tail)), bytes);
}

// A probe that opens only the fuzzed day.
inline bool IsFuzzDay(std::string_view key) { return key == kDayKey; }

}  // namespace m8::fuzz
