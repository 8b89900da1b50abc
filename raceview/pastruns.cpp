/*
 * Keeps the single opener that clicked runners are handed to, and finds and reads a horse's
 * extended-record file. The opener sits in a function-local static, so it exists before the first
 * set or get. PastRunsFileName takes the name from the end of a longer text, while ReadPastRuns
 * accepts only the bare name.
 */
#include "raceview/pastruns.h"

#include <algorithm>

#include "common/datapath.h"
#include "common/fixed.h"
#include "common/keys.h"

namespace m8::rv {

namespace {
// Each record of an EX.dat file is this many bytes long.
constexpr std::size_t kExtendedRecordLength = 2603;
constexpr std::string_view kSuffix = "EX.dat";

PastRunsOpener& Opener() {
  static PastRunsOpener opener;
  return opener;
}
}  // namespace

void SetPastRunsOpener(PastRunsOpener opener) { Opener() = std::move(opener); }
const PastRunsOpener& GetPastRunsOpener() { return Opener(); }

std::optional<std::string> PastRunsFileName(std::string_view text) {
  constexpr std::size_t n = kKettoNumLength + kSuffix.size();
  if (text.size() < n) return std::nullopt;
  const std::string_view name = text.substr(text.size() - n);
  if (!IsValidKettoNum(name.substr(0, kKettoNumLength)) || name.substr(kKettoNumLength) != kSuffix)
    return std::nullopt;
  return std::string(name);
}

std::vector<std::string> ReadPastRuns(std::string_view exFileName) {
  const auto name = PastRunsFileName(exFileName);
  // A text with anything in front of the name, such as a horse name, fails this size comparison
  // and gives no records.
  if (!name || name->size() != exFileName.size()) return {};
  // ReadRecords opens the file for reading only; a missing file gives none.
  auto records = ReadRecords(DataFile("UMAGOTOEXTHISWEEKN") / *name, kExtendedRecordLength);
  // Reversed so that the last record of the file comes first.
  std::reverse(records.begin(), records.end());
  return records;
}

}  // namespace m8::rv
