// Qt windows and the program's step lock (common/steplock.h).
//
// Every window with buttons that start a step calls, once the buttons exist:
//
//   m8::ui::FollowStepLock(window, model.get(), {command1, command2});
//
// where model.get() is the object that takes the StepGuard in the buttons'
// handlers. Then:
// - the listed buttons are disabled while any step of the program runs (in
//   this window or any other) and enabled again after it; the button that
//   had the keyboard focus gets it back. They are disabled at the step's
//   first serve of the event loop (common/ui/serveddrawing.h), the first
//   moment a press could reach them: a step that ends before it serves
//   leaves them as they were, instead of drawing every button twice;
// - a close request (title-bar button, Esc, QApplication::closeAllWindows)
//   while a step of `owner` runs is held back: the window stays, the step
//   runs on to its end (its files whole), then the window closes itself.
//   With owner nullptr the window waits for any step (the main menu, whose
//   closing ends the program). While it waits the window shows a wait
//   cursor and a note saying that it closes when the step has ended.
// The handlers take their StepGuard themselves: disabling is what the user
// sees, the guard is what holds (also for a press already queued).
#pragma once

#include <QAbstractButton>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "common/steplock.h"

namespace m8::ui {

class ServedDrawing;

class StepFollower : public QObject {
  Q_OBJECT
 public:
  StepFollower(QWidget* window, const void* owner, QList<QAbstractButton*> stepButtons);

  // More step buttons (e.g. made later).
  void AddButtons(const QList<QAbstractButton*>& buttons);
  // True while a close request waits for the step to end.
  bool ClosePending() const { return closePending_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Update();
  void DisableButtons();
  bool MustWait() const;

  QWidget* window_;
  const void* owner_;
  QList<QPointer<QAbstractButton>> buttons_;
  QPointer<QWidget> savedFocus_;
  ServedDrawing* disabling_;
  bool wasRunning_ = false;
  bool disabled_ = false;
  bool closePending_ = false;
  StepLock::Subscription subscription_;
};

// A sign that a window waits for a running step: a wait cursor over the
// program and a note along the window's bottom edge with the given text.
// Showing it again only changes its text; it goes with HideStepWait or
// with the window.
void ShowStepWait(QWidget* window, const QString& text);
void HideStepWait(QWidget* window);
// The note shown while a close waits for a step.
QString CloseWaitText();

// Creates the follower as a child of the window (it goes with the window).
StepFollower* FollowStepLock(QWidget* window, const void* owner, QList<QAbstractButton*> stepButtons);

}  // namespace m8::ui
