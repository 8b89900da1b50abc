// The download progress dialog MZLF2THISWEEKNQX.
//
// Opened modally by a download form (the main menu for the weekly download,
// the odds download form for the odds), it polls the opener's JV-Link
// instance every 10 ms, shows the files downloaded against the opener's
// download count, closes at completion or failure, and on cancel sets the
// opener's dialog result to -1. This is the dialog's whole logic; the Qt
// dialog only shows it and drives its timer, and a host without windows
// runs the same polling loop with RunWithoutWindow().
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/uihost.h"
#include "jvlink/jvlink.h"

namespace m8 {

inline constexpr const char* kProgressDialogFormName = "MZLF2THISWEEKNQX";

class DownloadProgressDialog : public ModalForm {
 public:
  static constexpr int kIntervalMs = 10;
  // Without windows nobody can press "キャンセル": a download whose status
  // has not moved for this long is cancelled as the button would.
  static constexpr long long kHeadlessStallMs = 60000;

  DownloadProgressDialog(UiHost& host, jv::JVLink& link, std::int32_t downloadCount, std::int16_t& dialogResult);

  std::string FormName() const override { return kProgressDialogFormName; }
  static std::string Caption() { return "MZLF2THISWEEKN:ダウンロード 2024.8.12A"; }
  static std::string CancelCaption() { return "キャンセル"; }

  // Load event: bar 0..download count at 0, timer on.
  void InitDownloadProgress();
  // Timer tick: polls JvLinkStatus.
  void WatchDownload();
  // "キャンセル" (and the window's close button).
  void CancelDownload();

  // The dialog's clock: advances by ms and fires one tick per full interval
  // while the timer runs and the dialog is open. Tests drive it directly.
  void AdvanceClock(long long ms);

  // The polling loop to its end, sleeping the interval between ticks.
  void RunWithoutWindow() override;
  // Sleeps between the ticks of RunWithoutWindow (tests replace it).
  std::function<void(int ms)> sleeper;

  // What the dialog shows.
  int BarMinimum() const { return barMin_; }
  int BarMaximum() const { return barMax_; }
  int BarValue() const { return barValue_; }
  const std::string& Label1() const { return label1_; }
  bool TimerOn() const { return timerOn_; }
  bool Closed() const { return closed_; }
  std::int32_t DownloadCount() const { return downloadCount_; }

 private:
  void Close();

  UiHost& host_;
  jv::JVLink& link_;
  std::int32_t downloadCount_;
  std::int16_t& dialogResult_;
  int barMin_ = 0, barMax_ = 0, barValue_ = 0;
  std::string label1_;
  bool timerOn_ = false;
  bool closed_ = false;
  bool initialised_ = false;
  long long pendingMs_ = 0;
};

}  // namespace m8
