// Program-wide values shared between the steps.
#pragma once

#include <cstdint>
#include <string>

namespace m8 {

// The main menu's public variables.
struct MenuPublic {
  std::int16_t ZansaFlag = 0;       // 0: cancellation option chosen
  std::int16_t DialogResult = 0;    // 0: go on reading, -1: cancelled
  std::int32_t DownloadCount = 0;   // files JV-Link downloads for the week
};
MenuPublic& Menu();

// 0: the odds set reads this week's odds files; 1: the real-time ones.
std::int16_t& RialtimeFlag();

// The text of the runner cell clicked in the race view, handed to the
// past-runs view.
std::string& ClickedRunnerText();

// Resets every program-wide value to its start value (tests).
void ResetGlobals();

}  // namespace m8
