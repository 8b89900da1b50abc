// The marks of unfinished steps (mizola8.steps/) and the data folder's lock
// file, as start-up and every step read them: the lock is taken (its file
// holding any bytes), the marks confirmed by the recorded flush are tidied
// away, and the unfinished steps, the start-up notice and every step's
// refusal are read from the marks left. The input is split at the
// separator line into:
//   0  the names in the marks' folder, one a line (an unfinished mark
//      "<step>", a finished one "<step>.<boot>.<time>", anything else)
//   1  the file "flushed" ("<boot> <time>")
//   2  the lock file mizola8.lock
// A boot part of a finished mark that has the length of the system's boot
// id gets one more character: no run compares an input with the boot id of
// the machine it runs on (a finished mark of the running boot is never
// unfinished; that path is the same for any input).
#include <string>
#include <string_view>

#include "common/steplock.h"
#include "common/stepmarks.h"
#include "fuzz_common.h"

namespace {

// A name the folder can hold as given, else nothing.
bool FileNameOk(std::string_view n) {
  return !n.empty() && n.size() < 200 && n != "." && n != ".." && n.find('/') == std::string_view::npos &&
         n.find('\0') == std::string_view::npos;
}

std::string WithoutBootLength(std::string name) {
  const auto first = name.find('.');
  if (first == std::string::npos) return name;
  const auto second = name.find('.', first + 1);
  if (second == std::string::npos || second - first - 1 != 36) return name;
  return name.substr(0, second) + "-" + name.substr(second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  static const bool ready = [] {
    fuzz::DataFolder();
    SetBackgroundFlush(false);
    return true;
  }();
  (void)ready;
  fuzz::ClearFolder(kStepMarkFolder);
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 3);
  std::string_view names = parts[0];
  for (int n = 0; !names.empty() && n < 64; ++n) {
    const auto nl = names.find('\n');
    const std::string name = WithoutBootLength(std::string(names.substr(0, nl)));
    names = nl == std::string_view::npos ? std::string_view() : names.substr(nl + 1);
    if (FileNameOk(name)) fuzz::PutFile(std::filesystem::path(kStepMarkFolder) / name, "");
  }
  fuzz::PutFile(std::filesystem::path(kStepMarkFolder) / "flushed", parts[1]);
  fuzz::PutFile(kFolderLockFile, parts[2]);

  {
    FolderLockHold hold;
    if (hold) TidyStepMarks();
  }
  (void)UnfinishedNotice();
  for (const auto& step : MarkedSteps()) (void)RefusalOf(step.id);
  (void)UnfinishedInputText({StepId::Download, StepId::Predict});
  return 0;
}
