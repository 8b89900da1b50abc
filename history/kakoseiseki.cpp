/*
 * Loads the past-results form by scanning the stored days through a probe, then exporting TGF
 * files for the listed days. Read and write failures from both steps gather into one message.
 * Later list clicks show a day in the form's DayView.
 */
#include "history/kakoseiseki.h"

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/sjis.h"
#include "history/tgfexport.h"

namespace m8::hist {

void KakoSeisekiForm::Load(UiHost& host) {
  GetDataPath();
  Load(host, ProbeOf(ListDayKeys(DataFile("TEKICHU"), "tekichu.txt")));
}

void KakoSeisekiForm::Load(UiHost& host, const DayFileProbe& probe) {
  GetDataPath();
  FileFailures failures;
  items_ = ScanKaisaiDays(host, probe, &failures);
  // The export takes the days the scan listed (and wrote to the index).
  std::vector<std::string> keys;
  keys.reserve(items_.size());
  // Each list item ends with its 14-byte day key, which is cut off its end here.
  for (const auto& i : items_) keys.push_back(i.substr(i.size() - kKaisaiDayKeyLength));
  ExportTgfGaibuShisu(host, keys, failures);
  if (!failures.Empty())
    host.Failure(failures.Text("過去の予想成績で読み書きできなかったファイルがあります。これらは以前のままです。"));
}

std::vector<std::string> KakoSeisekiForm::ListTexts() const {
  std::vector<std::string> out;
  out.reserve(items_.size());
  for (const auto& i : items_) out.push_back(ToUtf8(i));
  return out;
}

void KakoSeisekiForm::ShowKaisaiDayResults(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  hist::ShowKaisaiDayResults(view_, items_[static_cast<std::size_t>(index)]);
}

void OpenKakoSeisekiForm(UiHost& host) {
  // The static flag stays set only for the length of Load through the guard's destructor, so it
  // resets even when Load throws; an open while loading returns at once.
  static bool loading = false;
  if (host.RaiseIfOpen(KakoSeisekiForm::kFormName) || loading) return;
  struct Loading {
    Loading() { loading = true; }
    ~Loading() { loading = false; }
  };
  auto form = std::make_shared<KakoSeisekiForm>();
  {
    Loading during;
    form->Load(host);
  }
  host.ShowForm(form);
}

}  // namespace m8::hist
