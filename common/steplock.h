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
// Windows (see common/ui/stepwindow.h for the Qt side, FollowStepLock):
// - disable their step buttons while Running() is true; Subscribe gives a
//   call at every change of the lock;
// - do not close while RunningFor(their owner) is true: the close waits
//   until the step has ended (its files are whole), then the window closes.
#pragma once

#include <functional>
#include <memory>

namespace m8 {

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
  class Subscription {
   public:
    Subscription() = default;
    explicit Subscription(int id) : id_(id) {}
    Subscription(Subscription&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    Subscription& operator=(Subscription&& o) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

   private:
    int id_ = 0;
  };
  [[nodiscard]] static Subscription Subscribe(std::function<void()> fn);

 private:
  friend class StepGuard;
  static bool Acquire(const void* owner);
  static void Release();
  static void Notify();
};

// Holds the lock for its lifetime when it was free at construction; see
// above. The owner must not be null.
class StepGuard {
 public:
  explicit StepGuard(const void* owner) : owned_(StepLock::Acquire(owner)) {}
  ~StepGuard() {
    if (owned_) StepLock::Release();
  }
  StepGuard(const StepGuard&) = delete;
  StepGuard& operator=(const StepGuard&) = delete;

  // True when this guard holds the lock (the step may run).
  bool Owner() const { return owned_; }
  explicit operator bool() const { return owned_; }

 private:
  bool owned_;
};

}  // namespace m8
