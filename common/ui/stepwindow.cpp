#include "common/ui/stepwindow.h"

#include <QCloseEvent>
#include <QMetaObject>

namespace m8::ui {

StepFollower::StepFollower(QWidget* window, const void* owner, QList<QAbstractButton*> stepButtons)
    : QObject(window), window_(window), owner_(owner) {
  window_->installEventFilter(this);
  subscription_ = StepLock::Subscribe([this] { Update(); });
  AddButtons(stepButtons);
}

void StepFollower::AddButtons(const QList<QAbstractButton*>& buttons) {
  for (auto* b : buttons)
    if (b) buttons_.append(b);
  const bool running = StepLock::Running();
  for (auto& b : buttons_)
    if (b) b->setEnabled(!running);
}

bool StepFollower::MustWait() const { return owner_ ? StepLock::RunningFor(owner_) : StepLock::Running(); }

void StepFollower::Update() {
  const bool running = StepLock::Running();
  if (running && !wasRunning_) {
    // Disabling the focused button moves the focus on; remember it.
    QWidget* f = window_->focusWidget();
    savedFocus_ = nullptr;
    for (auto& b : buttons_)
      if (b && b == f) savedFocus_ = f;
  }
  wasRunning_ = running;
  for (auto& b : buttons_)
    if (b) b->setEnabled(!running);
  if (running) return;

  if (savedFocus_ && savedFocus_->isEnabled()) {
    QWidget* now = window_->focusWidget();
    if (!now || now == savedFocus_ || !(now->focusPolicy() & Qt::TabFocus) || !now->isEnabled())
      savedFocus_->setFocus(Qt::OtherFocusReason);
  }
  savedFocus_ = nullptr;
  if (closePending_) {
    closePending_ = false;
    // After the step's handler has returned to the event loop.
    QMetaObject::invokeMethod(window_, "close", Qt::QueuedConnection);
  }
}

bool StepFollower::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Close && MustWait()) {
    closePending_ = true;
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

StepFollower* FollowStepLock(QWidget* window, const void* owner, QList<QAbstractButton*> stepButtons) {
  return new StepFollower(window, owner, std::move(stepButtons));
}

}  // namespace m8::ui
