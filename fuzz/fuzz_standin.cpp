// The JV-Link stand-in's record files (JVDATA/), as the steps read them
// through it: the weekly download (①) routing every record it reads into
// the week files, the odds data set read through the download's read loop,
// and a real-time results and odds request. The input is split at the
// separator line into:
//   0, 1  two delivered files of the weekly data set (read in name order)
//   2     a delivered file of the odds data set
//   3     the real-time results of a date, 0B12/<yyyymmdd>.txt
//   4     the real-time odds of a race, 0B30/<race id>.txt
// The progress dialog of the download runs without its pause between
// ticks. The files of a run are removed before the next one.
#include <memory>
#include <string>

#include "acquire/download.h"
#include "acquire/downloadsession.h"
#include "acquire/progressdialog.h"
#include "common/uihost.h"
#include "fuzz_common.h"
#include "jvlink/jvlink.h"
#include "jvlink/standin.h"

namespace {

constexpr const char* kDate = "20261219";
constexpr const char* kRaceId = "2026121906050501";

// A host whose progress dialogs tick without waiting.
class FuzzHost : public m8::NullHost {
 public:
  void ShowModal(std::shared_ptr<m8::ModalForm> form) override {
    if (auto* dialog = dynamic_cast<m8::DownloadProgressDialog*>(form.get())) dialog->sleeper = [](int) {};
    form->RunWithoutWindow();
  }
};

// Reads a real-time request to its end (a bounded number of reads).
void ReadRealtime(m8::jv::JVLink& link, const char* dataspec, const char* key) {
  if (link.JvLinkRealtimeOpen(dataspec, key) == m8::jv::kJvOk) {
    std::string buffer(m8::jv::kReadBufferSize, '\0');
    for (int reads = 0; reads < 100000; ++reads) {
      int size = m8::jv::kReadBufferSize;
      std::string fileName;
      const int res = link.JVRead(buffer, size, fileName);
      if (res == -1) continue;
      if (res <= 0) break;
    }
  }
  link.JvLinkClose();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  fuzz::DataFolder();
  fuzz::ClearFolder("JVDATA", false);
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 5);
  const std::filesystem::path jvdata = "JVDATA";
  fuzz::PutFile(jvdata / jv::kSpecWeekly / "1PAST2020.txt", parts[0]);
  fuzz::PutFile(jvdata / jv::kSpecWeekly / "2THISWEEK.txt", parts[1]);
  fuzz::PutFile(jvdata / jv::kSpecOdds / (std::string("O") + kRaceId + ".txt"), parts[2]);
  fuzz::PutFile(jvdata / jv::kSpecRealtimeResults / (std::string(kDate) + ".txt"), parts[3]);
  fuzz::PutFile(jvdata / jv::kSpecRealtimeOdds / (std::string(kRaceId) + ".txt"), parts[4]);

  FuzzHost host;
  jv::StandInJVLink link;
  DownloadThisWeek(host, link);

  std::int32_t downloadCount = 0, readCount = 0;
  std::int16_t dialogResult = 0;
  DownloadOpener opener{host, link, downloadCount, dialogResult};
  const OpenArgs odds{jv::kSpecOdds};
  std::size_t received = 0;
  if (InitOpenAndWait(opener, jv::JvInitSid(), odds, readCount) && readCount >= 1)
    ReadRecordsLoop(opener, odds, readCount, ReopenOn::Code403Only, [&](std::string_view r) { received += r.size(); });
  link.JvLinkClose();

  ReadRealtime(link, jv::kSpecRealtimeResults, kDate);
  ReadRealtime(link, jv::kSpecRealtimeOdds, kRaceId);
  (void)jv::SplitRecords(parts[0]);
  return 0;
}
