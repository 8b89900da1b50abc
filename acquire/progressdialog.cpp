/*
 * Runs the download progress dialog's polling. The load event sets the bar to 0..download count
 * and starts the timer; each tick reads the opener's JV-Link status, and Close stops both the
 * timer and any further ticks. AdvanceClock turns elapsed time into ticks, and RunWithoutWindow
 * sleeps and advances that clock itself. The opener's dialog result is written through the
 * reference: 0 at completion, -1 on cancel.
 */
#include "acquire/progressdialog.h"

#include <chrono>
#include <thread>

#include "acquire/downloadsession.h"
#include "common/datapath.h"

namespace m8 {

DownloadProgressDialog::DownloadProgressDialog(UiHost& host, jv::JVLink& link, std::int32_t downloadCount,
                                               std::int16_t& dialogResult)
    : host_(host), link_(link), downloadCount_(downloadCount), dialogResult_(dialogResult) {
  // By default the headless loop really sleeps between ticks.
  sleeper = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

void DownloadProgressDialog::InitDownloadProgress() {
  GetDataPath();
  barMax_ = downloadCount_;
  barMin_ = 0;
  barValue_ = 0;
  timerOn_ = true;
  initialised_ = true;
}

void DownloadProgressDialog::WatchDownload() {
  if (closed_) return;
  const int n = link_.JvLinkStatus();
  // A negative status is a failure code, shown in the message.
  if (n < 0) {
    timerOn_ = false;
    host_.Message(RcText("ダウンロード失敗。RC=", n));
    // The dialog result stays as the opener set it (0): reading follows.
    Close();
    return;
  }
  barValue_ = n;
  label1_ = std::to_string(n) + " / " + std::to_string(downloadCount_);
  // Only an exact match with the download count ends the dialog as complete.
  if (n == downloadCount_) {
    dialogResult_ = 0;
    Close();
  }
}

void DownloadProgressDialog::CancelDownload() {
  if (closed_) return;
  link_.JvLinkCancel();
  dialogResult_ = -1;
  Close();
}

void DownloadProgressDialog::Close() {
  timerOn_ = false;
  closed_ = true;
}

void DownloadProgressDialog::AdvanceClock(long long ms) {
  pendingMs_ += ms;
  // Each full interval fires one tick: for example, 25 ms pending fires two ticks and keeps 5 ms.
  while (pendingMs_ >= kIntervalMs && timerOn_ && !closed_) {
    pendingMs_ -= kIntervalMs;
    WatchDownload();
  }
  // Once stopped, the leftover time is dropped so that it can fire no later tick.
  if (!timerOn_ || closed_) pendingMs_ = 0;
}

void DownloadProgressDialog::RunWithoutWindow() {
  if (!initialised_) InitDownloadProgress();
  long long stalledMs = 0;
  int lastValue = barValue_;
  while (!closed_ && timerOn_) {
    sleeper(kIntervalMs);
    AdvanceClock(kIntervalMs);
    if (closed_) break;
    if (barValue_ != lastValue) {
      lastValue = barValue_;
      stalledMs = 0;
    } else if ((stalledMs += kIntervalMs) >= kHeadlessStallMs) {
      CancelDownload();
    }
  }
}

}  // namespace m8
