/*
 * Holds the data folder in one function-local static path, filled from the executable's folder on
 * the first read unless SetDataPath stored one before; GetDataPath and DataFile build every name
 * on it.
 */
#include "common/datapath.h"

#include <unistd.h>

#include <system_error>

namespace m8 {
namespace {
std::filesystem::path& Stored() {
  static std::filesystem::path p;
  return p;
}
}  // namespace

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without /proc/self/exe the working directory stands in.
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

const std::filesystem::path& DataPath() {
  if (Stored().empty()) Stored() = ProgramFolder();
  return Stored();
}

void SetDataPath(const std::filesystem::path& folder) {
  std::error_code ec;
  auto abs = std::filesystem::absolute(folder, ec);
  Stored() = (ec ? folder : abs).lexically_normal();
  // Keep no trailing separator in the path object; GetDataPath adds one.
  std::string s = Stored().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  Stored() = s;
}

std::string GetDataPath() {
  std::string s = DataPath().string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

std::filesystem::path DataFile(const std::filesystem::path& rel) { return DataPath() / rel; }

}  // namespace m8
