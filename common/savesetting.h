// Writing a user setting into mizola8.ini (common/settings.h reads them).
#pragma once

#include <string_view>

namespace m8 {

// Sets key=value in mizola8.ini of the data folder: the first line of the
// key is replaced, other lines are kept as they are, a missing key is added
// at the end. The file is replaced whole (never left half-written). False
// when it cannot be written or when key or value holds a line break or key
// an "=".
bool SaveSetting(std::string_view key, std::string_view value);

}  // namespace m8
