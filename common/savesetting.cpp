/*
 * Rewrites mizola8.ini with one key set, building the whole new text in memory for
 * WriteFileAtomic. Keys are compared after SettingText trims them, the same way Setting reads
 * them.
 */
#include "common/savesetting.h"

#include <string>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/settings.h"
#include "common/textfile.h"

namespace m8 {

bool SaveSetting(std::string_view key, std::string_view value) {
  if (key.empty() || key.find_first_of("=\r\n") != std::string_view::npos ||
      value.find_first_of("\r\n") != std::string_view::npos)
    return false;
  auto path = DataFile("mizola8.ini");
  std::string out;
  bool done = false;
  for (const auto& line : ReadLines(path)) {
    auto eq = line.find('=');
    // done lets only the first matching line change; later duplicates are kept.
    if (!done && eq != std::string::npos && SettingText(line.substr(0, eq)) == key) {
      out += std::string(key) + "=" + std::string(value) + "\r\n";
      done = true;
      continue;
    }
    out += line + "\r\n";
  }
  if (!done) out += std::string(key) + "=" + std::string(value) + "\r\n";
  return WriteFileAtomic(path, out);
}

}  // namespace m8
