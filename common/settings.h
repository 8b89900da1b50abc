// User settings of the program: "key=value" lines in mizola8.ini in the data
// folder. A missing file or key gives the built-in default.
#pragma once

#include <string>
#include <string_view>

namespace m8 {

// The value of key, or defaultValue when the file or the key is missing.
std::string Setting(std::string_view key, std::string_view defaultValue);

// A key or value of mizola8.ini as it is read: blanks and tabs around it
// removed.
std::string SettingText(std::string_view text);

}  // namespace m8
