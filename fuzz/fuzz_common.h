// Small helpers shared by the fuzz targets (fuzz_support.cpp).
//
// A target is deterministic: the same input takes the same path through the
// code whatever ran before it, whenever and in whichever process. So a
// target writes its fixed files once, rewrites every file of its input on
// each run, and removes what a run wrote (ClearFolder) before the next run;
// no clock decides a branch (the paced serving of the event loop never
// falls due here), and the data folder's name has the same length in every
// process. The helpers' own code is left out of the fuzzer's coverage
// (coverage-ignore.txt): how much a cleaning removes depends on the run
// before.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/datapath.h"

namespace m8::fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// One data folder per fuzz process, set as DataPath:
// <temp>/m8fuzz-<pid as 10 digits>, removed at exit. Its first call also
// pushes the paced serving of the event loop ten years away, so that
// EventLoop::Pace's comparison of the clock never holds and no run's path
// depends on how long the runs before it took.
const std::filesystem::path& DataFolder();

// Splits the input at a separator line into parts (for inputs made of
// several files).
std::vector<std::string> Parts(std::string_view in, std::size_t count);

// Writes bytes as DataPath/rel (folders made as needed).
void PutFile(const std::filesystem::path& rel, std::string_view bytes);

// Removes DataPath/rel with everything in it (a run's outputs), then makes
// it again as an empty folder when `remake` is set.
void ClearFolder(const std::filesystem::path& rel, bool remake = true);

// Removes a file of DataPath.
void RemoveFile(const std::filesystem::path& rel);

// Removes everything in DataPath but the entries named in keep.
void ClearDataFolderBut(std::initializer_list<std::string_view> keep);

}  // namespace m8::fuzz
