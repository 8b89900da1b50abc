// The desktop's UiHost: the main menu's status boxes and Label1, OK-only
// message boxes, the event loop for repaints, and the windows of the forms.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "common/eventloop.h"
#include "common/steplock.h"
#include "common/uihost.h"

class QLineEdit;
class QLabel;

namespace m8::ui {

class MainMenuWindow;
class ServedDrawing;

class QtHost : public UiHost {
 public:
  explicit QtHost(MainMenuWindow& window);
  ~QtHost() override;

  void SetStatus(StatusBox box, const std::string& text) override;
  void SetLabel1(const std::string& text, Rgb back) override;
  void Message(const std::string& text) override;
  bool RaiseIfOpen(std::string_view formName) override;
  void ShowForm(std::shared_ptr<FormModel> form) override;
  void ShowModal(std::shared_ptr<ModalForm> form) override;
  void Quit() override;
  void OpenUrl(const std::string& url) override;

  // True once Quit was called (the program ends when control returns to
  // the event loop; while a step runs, once it has ended).
  bool QuitRequested() const { return quitRequested_; }

  // Tests: called instead of showing a message box.
  std::function<void(const std::string&)> messageHook;
  // Tests: called instead of handing an address to the desktop.
  std::function<void(const std::string&)> urlHook;

  // The open window of a form, or nullptr.
  QWidget* OpenForm(std::string_view formName) const;

 private:
  // The menu's status boxes and Label1 as the steps set them; the menu
  // draws them once per serve (common/ui/serveddrawing.h).
  void DrawMenu();
  struct Shown {
    std::string text;
    bool changed = false;
  };
  Shown status_[7];
  Shown label1_;
  Rgb label1Back_;

  MainMenuWindow& window_;
  ServedDrawing* drawing_ = nullptr;
  std::multimap<std::string, QPointer<QWidget>, std::less<>> forms_;
  bool quitRequested_ = false;
  bool quitPending_ = false;
  StepLock::Subscription stepSubscription_;
  // A serve of the event loop (common/eventloop.h, UiHost::Yield included)
  // draws the windows' changes and processes the pending events.
  EventLoop::Hook serveHook_;
};

}  // namespace m8::ui
