// The past prediction results view KakoSeisekiQX: its load scans the stored
// meeting days and rewrites the TGF files; a pick in its day list shows the
// day.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/uihost.h"
#include "history/dayview.h"
#include "history/kaisaidays.h"

namespace m8::hist {

class KakoSeisekiForm : public FormModel {
 public:
  static constexpr const char* kFormName = "KakoSeisekiQX";
  static constexpr const char* kCaption = "過去の予想成績 Ver.2024.8.12A";
  std::string FormName() const override { return kFormName; }

  // LoadKakoSeiseki: the scan of the stored days, then the TGF export. The
  // probe defaults to one listing of TEKICHU. Files that could not be read
  // or written are told in one failure message.
  void Load(UiHost& host);
  void Load(UiHost& host, const DayFileProbe& probe);

  // List1: the stored days (CP932 bytes and their display text).
  const std::vector<std::string>& ListItems() const { return items_; }
  std::vector<std::string> ListTexts() const;

  // Click on List1 item `index`; out-of-range picks do nothing.
  void ShowKaisaiDayResults(int index);
  const DayView& View() const { return view_; }

 private:
  std::vector<std::string> items_;
  DayView view_;
};

// OpenKakoSeiseki's show: raises an open view; otherwise loads a new one
// and hands it to the host. A load already running (the menu yielded to
// the event loop) is never started a second time.
void OpenKakoSeisekiForm(UiHost& host);

}  // namespace m8::hist
