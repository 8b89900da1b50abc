// Hand-over of a clicked runner to the past-runs view of one horse. The view
// itself belongs to the history views, which install their opener here; the
// race view calls it with the checked name of the horse's extended-record
// file. Until an opener is set, a click hands over its text and opens
// nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/uihost.h"

namespace m8::rv {

using PastRunsOpener = std::function<void(UiHost& host, const std::string& exFileName)>;

// Sets (or, with an empty function, removes) the opener.
void SetPastRunsOpener(PastRunsOpener opener);
const PastRunsOpener& GetPastRunsOpener();

// The extended-record file name a hand-over text ends in: its last 16
// characters when they are 10 digits followed by "EX.dat", else nothing.
std::optional<std::string> PastRunsFileName(std::string_view handOverText);

// The extended records of UMAGOTOEXTHISWEEKN/<exFileName>, newest first,
// read without creating or changing the file; empty for a name that is not
// 10 digits + "EX.dat" or a file that does not exist.
std::vector<std::string> ReadPastRuns(std::string_view exFileName);

}  // namespace m8::rv
