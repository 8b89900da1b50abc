// What a step needs of the main menu and the windowing system.
//
// The steps are plain C++; they write their progress into the menu's status
// boxes and Label1, show OK-only message boxes, yield to the event loop so
// that texts repaint, and hand finished forms to the host to be shown. The
// desktop program implements this with Qt windows; the steps runner prints
// the texts; tests record them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/eventloop.h"

namespace m8 {

enum class StatusBox { Text1 = 1, Text2, Text3, Text4, Text5, Text6 };

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Label1 colours of the main menu.
inline constexpr Rgb kLabelNotInstalled{255, 128, 255};
inline constexpr Rgb kLabelInstalled{128, 255, 128};

// A form whose load work is done; the host shows it as a window bound to
// this model. Each subsystem derives its own form models.
class FormModel {
 public:
  virtual ~FormModel() = default;
  // The form's name, e.g. "KOUZOUTAIQX".
  virtual std::string FormName() const = 0;
};

// A modal dialog (e.g. the download progress dialog). Its logic is core code;
// a host with windows shows it and drives it, a host without windows calls
// RunWithoutWindow(), which runs the same logic to its end.
class ModalForm : public FormModel {
 public:
  virtual void RunWithoutWindow() = 0;
};

class UiHost {
 public:
  virtual ~UiHost() = default;

  // All texts are UTF-8.
  virtual void SetStatus(StatusBox box, const std::string& text) = 0;
  virtual void SetLabel1(const std::string& text, Rgb back) = 0;
  // An OK-only message box; returns when the user has answered.
  virtual void Message(const std::string& text) = 0;
  // A failure of a step (an input it cannot read, an output it cannot
  // write): shown as a message box; the host counts it so that a caller
  // can tell a failed run from a good one.
  void Failure(const std::string& text) {
    ++failures_;
    Message(text);
  }
  int Failures() const { return failures_; }
  // Hands control to the event loop once so that texts repaint: a serve of
  // common/eventloop.h (the desktop's installs processEvents; without
  // windows the serve is only counted).
  virtual void Yield() { EventLoop::Serve(); }

  // Single-instance forms: true when the named form is open (the host then
  // raises it and its load work must not run again).
  virtual bool RaiseIfOpen(std::string_view formName) {
    (void)formName;
    return false;
  }
  // Shows a form whose load work has run.
  virtual void ShowForm(std::shared_ptr<FormModel> form) { (void)form; }

  // Shows a modal dialog and returns when it has closed.
  virtual void ShowModal(std::shared_ptr<ModalForm> form) { form->RunWithoutWindow(); }

  // Ends the program at once (the picture of the menu; ③ without model).
  virtual void Quit() {}
  // Opens a web address with the desktop's URL opener.
  virtual void OpenUrl(const std::string& url) { (void)url; }

 private:
  int failures_ = 0;
};

// A host that does nothing; for code run without a menu.
class NullHost : public UiHost {
 public:
  void SetStatus(StatusBox, const std::string&) override {}
  void SetLabel1(const std::string&, Rgb) override {}
  void Message(const std::string&) override {}
};

}  // namespace m8
