// The data folder: the program's own folder. Every file name of the system
// is DataPath() / relative name.
#pragma once

#include <filesystem>
#include <string>

namespace m8 {

// The data folder. The desktop program sets it from its own executable's
// folder at start; the steps runner and the tests set another folder.
const std::filesystem::path& DataPath();
void SetDataPath(const std::filesystem::path& folder);

// The folder of the running executable (not the working directory).
std::filesystem::path ProgramFolder();

// GetDataPath: on the first call the program's folder (unless a folder was
// set before), then the same value on every call. As text it ends in "/".
std::string GetDataPath();

// DataPath() / rel.
std::filesystem::path DataFile(const std::filesystem::path& rel);

}  // namespace m8
