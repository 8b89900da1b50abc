// Serving the event loop during long work.
//
// The program has one thread. While a step works, its windows repaint,
// answer the window manager and take a close or a click only when the step
// hands control to the event loop. Long loops of the steps therefore call
//
//   EventLoop::Pace();
//
// a clock check, cheap enough for every record of a loop: once the interval
// has passed since the event loop was last served, it serves it. A serve
// happens only while a step runs (StepLock::Running()) and never from
// inside a serve (nor from inside a nested loop of a modal dialog or a
// message box, see NestedLoop); the paced call is then a clock check only.
// A single operation between two calls must itself stay short: a sort over
// a whole file serves from its partitions (common/quicksort.h), a large file
// is read in pieces (ReadFilePaced, common/fsutil.h).
//
// What a serve does is installed by the host with windows (the desktop's
// processEvents, app/ui/qthost.cpp); without one a serve does nothing but is
// counted and observed (tests, the benchmark bench/eventloop.sh).
// UiHost::Yield is a serve too: it serves at once, also outside a step.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "common/handle.h"

namespace m8 {

class EventLoop {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{30};

  // Serves the event loop when it is due (see above).
  static void Pace() {
    if (Clock::now() >= due_) PaceDue();
  }

  // Serves the event loop now, unless a serve or a nested loop is under
  // way. Returns true when it served.
  static bool Serve();

  // True while a serve or a nested loop is under way.
  static bool Serving() { return depth_ > 0; }

  // Serves counted since the program started (nested loops included).
  static std::uint64_t Serves() { return serves_; }

  // A registration (of a serve function or an observer) that lasts as long
  // as this handle.
  using Hook = RegistrationHandle;

  // What a serve does. The latest installation still held is used.
  [[nodiscard]] static Hook Install(std::function<void()> serve);
  // Called after every serve, and when the outermost nested loop begins
  // (Serving() is then true) and when it ends.
  [[nodiscard]] static Hook Observe(std::function<void()> fn);

  // A nested event loop of its own (a modal dialog's exec, a message box)
  // serves the loop while this object lives: its start and its end count as
  // serves, and paced calls meanwhile do not serve.
  class NestedLoop {
   public:
    NestedLoop();
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;
  };

  // Runs blocking (a system call that waits for the disk, such as an
  // fsync) on a thread of its own while this thread serves the event loop,
  // paced; returns when it is done. Nothing else runs on that thread.
  static void WhileServing(const std::function<void()>& blocking);

  // The event loop has just been served outside this class (a step starts
  // from a press the event loop handed over): the next paced serve is one
  // interval away.
  static void Restart() { due_ = Clock::now() + interval_; }

  // The pacing interval (tests set it to zero so that every paced call of
  // a step serves); returns the previous one.
  static std::chrono::milliseconds SetInterval(std::chrono::milliseconds interval);

 private:
  static void PaceDue();
  static void Served();

  static inline Clock::time_point due_{};
  static inline std::chrono::milliseconds interval_ = kInterval;
  static inline int depth_ = 0;
  static inline std::uint64_t serves_ = 0;
};

}  // namespace m8
