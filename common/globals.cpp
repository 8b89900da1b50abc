/*
 * Function-local statics hold each program-wide value from its first call, and ResetGlobals
 * returns all three to their start values.
 */
#include "common/globals.h"

namespace m8 {

MenuPublic& Menu() {
  static MenuPublic m;
  return m;
}

std::int16_t& RialtimeFlag() {
  static std::int16_t f = 0;
  return f;
}

std::string& ClickedRunnerText() {
  static std::string s;
  return s;
}

void ResetGlobals() {
  Menu() = MenuPublic{};
  RialtimeFlag() = 0;
  ClickedRunnerText().clear();
}

}  // namespace m8
