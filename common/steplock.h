// One step at a time, across every window of the program.
//
// The program has one thread; a step that hands control to the event loop
// (to repaint its progress, or while a message box is up) lets the user
// press other buttons meanwhile. Steps share the data folder's files, so a
// second step must never start while one runs. This lock is the one place
// that knows whether a step runs; the windows follow it.
//
// Starting a step (in the core handler, so that it holds with or without
// windows):
//
//   void MyForm::RunSomething(UiHost& host) {
//     StepGuard step(this);  // the owner: the object whose step this is
//     if (!step) return;     // another step runs: the press is ignored
//     ...                    // the work, yields included
//   }                        // released here, also on an exception
//
// A guard taken while a step runs does not own the lock and releases
// nothing; nested calls of the running step's own handlers are therefore
// ignored too.
//
// Across programs: a step also holds the data folder's lock, an advisory
// lock on kFolderLockFile in the data folder that the system releases when
// the process ends, however it ends. So two programs (two desktop programs,
// or one and mizola8-steps) on one data folder never run steps at the same
// time. A step that finds the folder locked by another program does not
// run: the guard does not own the lock, and the busy notice (set by the
// program at start, see SetBusyNotice) tells the user once. A lock file that
// cannot be opened refuses the step the same way, with its own text.
//
// Windows (see common/ui/stepwindow.h for the Qt side, FollowStepLock):
// - disable their step buttons while Running() is true; Subscribe gives a
//   call at every change of the lock;
// - do not close while RunningFor(their owner) is true: the close waits
//   until the step has ended (its files are whole), then the window closes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/handle.h"
#include "common/stepmarks.h"
#include "common/uihost.h"

namespace m8 {

// The lock file in the data folder (its content is never used).
inline constexpr const char* kFolderLockFile = "mizola8.lock";

// What a step refused because another program works on the data folder says.
inline constexpr const char* kFolderBusyText =
    "別のプログラムがこのデータフォルダで処理中です。その処理が終わってからもう一度実行して下さい。";

class StepLock {
 public:
  // True while any step runs.
  static bool Running();
  // True while a step of this owner runs.
  static bool RunningFor(const void* owner);
  // The owner of the running step (nullptr when none runs).
  static const void* Owner();

  // Calls fn after every change of the lock (taken or released), until the
  // returned subscription is destroyed. fn may subscribe or unsubscribe.
  using Subscription = RegistrationHandle;
  [[nodiscard]] static Subscription Subscribe(std::function<void()> fn);

  // Called with the text to show when a step is refused because the data
  // folder's lock could not be taken (kFolderBusyText, or the lock file and
  // the reason it cannot be opened). Empty function: refused silently.
  static void SetBusyNotice(std::function<void(const std::string&)> fn);

 private:
  friend class StepGuard;
  static bool Acquire(const void* owner);
  static void Release();
  static void Notify();
};

// Holds the data folder's lock (only that, not the one of the windows) for
// its lifetime when no other program holds it: the steps runner keeps it
// from start-up to its last step, start-up keeps it while it tidies the
// data folder. Holds nest within one process. A hold that fails gives the
// text for the user in Refusal() and does not call the busy notice.
class FolderLockHold {
 public:
  FolderLockHold();
  ~FolderLockHold();
  FolderLockHold(const FolderLockHold&) = delete;
  FolderLockHold& operator=(const FolderLockHold&) = delete;
  explicit operator bool() const { return held_; }
  const std::string& Refusal() const { return refusal_; }

 private:
  bool held_ = false;
  std::string refusal_;
};

// Holds the lock for its lifetime when it was free at construction and the
// data folder's lock could be taken; see above. The owner must not be null.
//
// A guard that names its step (every step that changes the data folder
// does) also keeps the step's mark (common/stepmarks.h): when a step whose
// outputs it reads is unfinished, it tells the user through the host in one
// message and does not own the lock (the step does not run); otherwise its
// StepMarkScope marks the step at its first change and unmarks it when the
// guard goes, before the lock is released.
class StepGuard {
 public:
  explicit StepGuard(const void* owner) : owned_(StepLock::Acquire(owner)) {}
  StepGuard(const void* owner, UiHost& host, StepId step);
  ~StepGuard() {
    marks_.reset();
    if (owned_) StepLock::Release();
  }
  StepGuard(const StepGuard&) = delete;
  StepGuard& operator=(const StepGuard&) = delete;

  // True when this guard holds the lock (the step may run).
  bool Owner() const { return owned_; }
  explicit operator bool() const { return owned_; }

 private:
  bool owned_;
  std::optional<StepMarkScope> marks_;
};

}  // namespace m8
