// Writing a horse's extended-record file as a whole.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/fsutil.h"

namespace m8::ex {

// A horse the calculation could not finish, and why (UTF-8).
struct HorseFailure {
  std::string kettoNum;
  std::string reason;
};

// Makes the file hold exactly the records: a new file is written beside it
// and renamed over it when complete (created when missing). On a failure
// (a full disk, a folder in its place) the file is left as it was and the
// caller reports the horse; returns false then.
FileStatus WriteKakudaiRecords(const std::filesystem::path& path, const std::vector<std::string>& records);

// The estimation's rewrite of a file the builder wrote whole in the same
// calculation: its records keep their number and length and only their
// speed values change, so a file of exactly that size is written over in
// place (replacing thousands of files through a rename makes the file
// system flush each one); any other file is replaced as above. A failure
// is returned for the caller to report the horse.
FileStatus RewriteKakudaiRecords(const std::filesystem::path& path, const std::vector<std::string>& records);

}  // namespace m8::ex
