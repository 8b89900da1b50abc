// Writing a horse's extended-record file as a whole.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace m8::ex {

// A horse the calculation could not finish, and why (UTF-8).
struct HorseFailure {
  std::string kettoNum;
  std::string reason;
};

// Makes the file hold exactly the records, in one pass: they are written
// over the file from its start and the file is cut to their length (created
// when missing). Writing over the existing bytes rather than deleting the
// file first keeps a repeated calculation from freeing and reallocating
// every horse's blocks. On a failure the file is emptied, so it never holds
// records of an earlier calculation; returns false then.
bool WriteKakudaiRecords(const std::filesystem::path& path, const std::vector<std::string>& records);

}  // namespace m8::ex
