// The prediction run: the load work of the prediction-and-result form
// YOSOKEKKATHISWEEKNQX.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/uihost.h"
#include "prediction/state.h"

namespace m8 {

// The form: its caption, its race list and the state the run leaves for
// the race view.
class YosoKekkaForm : public FormModel {
 public:
  std::string FormName() const override { return "YOSOKEKKATHISWEEKNQX"; }
  static constexpr const char* kCaption = "予想・結果  Ver.2024.8.12A";
  // Items of List1 as display text (UTF-8).
  std::vector<std::string> ListItems() const;
  PredictionState state;
};

// Per-race hooks of the run (tests use them to watch the order of calls).
struct YosoKekkaHooks {
  // Called after each step of the race loop with the step's name.
  std::function<void(const PredictionState&, const std::string&)> onStep;
};

// RunYosoKekka: runs the whole batch in a new form state and returns the
// form. host receives the per-race progress texts.
std::shared_ptr<YosoKekkaForm> RunYosoKekka(UiHost& host, const YosoKekkaHooks& hooks = {});

}  // namespace m8
