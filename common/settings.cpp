#include "common/settings.h"

#include "common/datapath.h"
#include "common/textfile.h"

namespace m8 {

std::string Setting(std::string_view key, std::string_view defaultValue) {
  for (const auto& line : ReadLines(DataFile("mizola8.ini"))) {
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string k = line.substr(0, eq);
    while (!k.empty() && (k.back() == ' ' || k.back() == '\t')) k.pop_back();
    while (!k.empty() && (k.front() == ' ' || k.front() == '\t')) k.erase(0, 1);
    if (k != key) continue;
    std::string v = line.substr(eq + 1);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.erase(0, 1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.pop_back();
    return v;
  }
  return std::string(defaultValue);
}

}  // namespace m8
