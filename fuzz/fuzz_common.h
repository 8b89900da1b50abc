// Small helpers shared by the fuzz targets.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/datapath.h"

namespace m8::fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// One data folder per fuzz process, set as DataPath.
inline const std::filesystem::path& DataFolder() {
  static const std::filesystem::path dir = [] {
    auto p = std::filesystem::temp_directory_path() / ("m8fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    SetDataPath(p);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                      ("m8fuzz-" + std::to_string(::getpid())),
                                  ec);
    });
    return p;
  }();
  return dir;
}

// Splits the input at a separator line into parts (for inputs made of
// several files).
inline std::vector<std::string> Parts(std::string_view in, std::size_t count) {
  static constexpr std::string_view kSep = "\n--8<--\n";
  std::vector<std::string> out;
  while (out.size() + 1 < count) {
    auto at = in.find(kSep);
    if (at == std::string_view::npos) break;
    out.emplace_back(in.substr(0, at));
    in.remove_prefix(at + kSep.size());
  }
  out.emplace_back(in);
  out.resize(count);
  return out;
}

}  // namespace m8::fuzz
