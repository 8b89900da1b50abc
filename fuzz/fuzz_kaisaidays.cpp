// The stored-days scan and the speed-file rewrite, in memory: the input is
// the day's header file tekichu.txt, its results line-up lupRCM.txt and
// extra lines of the day index (parts split at the separator line). The
// header gives the day's label; the export then takes the day's key and
// every index line that is a day key, each with the input's report, in
// order. Then the same export from the files, as the step runs it: the
// day's lupRCM.txt is the report, the other keys have none, and the race-id
// list and the speed files are written into SOKUDO (emptied before each
// run).
#include <string>
#include <vector>

#include "common/uihost.h"
#include "fuzz_history_common.h"
#include "history/tgfexport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 3);
  const std::string label = hist::KaisaiDayLabelOf(parts[0]);
  std::vector<std::string> keys;
  if (!label.empty()) keys.emplace_back(fuzz::kDayKey);
  std::string_view rest = parts[2];
  while (!rest.empty()) {
    const auto nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() == hist::kKaisaiDayKeyLength && line.find_first_not_of("0123456789") == std::string_view::npos)
      keys.emplace_back(line);
  }
  hist::TgfExport ex;
  for (const auto& key : keys) ex.AddDay(key, parts[1]);

  fuzz::ClearFolder("SOKUDO");
  fuzz::PutDayFile("lupRCM.txt", parts[1]);
  NullHost host;
  FileFailures failures;
  hist::ExportTgfGaibuShisu(host, keys, failures);
  return 0;
}
