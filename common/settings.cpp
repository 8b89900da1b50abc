/*
 * Looks up a setting by scanning mizola8.ini line by line on each call. Lines without "=" are
 * skipped, and SettingText trims blanks and tabs from key and value.
 */
#include "common/settings.h"

#include "common/datapath.h"
#include "common/textfile.h"

namespace m8 {

std::string SettingText(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return std::string(text);
}

std::string Setting(std::string_view key, std::string_view defaultValue) {
  for (const auto& line : ReadLines(DataFile("mizola8.ini"))) {
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    // The first matching line wins, so a later duplicate key is never seen.
    if (SettingText(std::string_view(line).substr(0, eq)) != key) continue;
    return SettingText(std::string_view(line).substr(eq + 1));
  }
  return std::string(defaultValue);
}

}  // namespace m8
