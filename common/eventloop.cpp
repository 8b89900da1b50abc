/*
 * Keeps one process-wide list of serve functions and observers, each removed when its handle is
 * dropped. Serve runs the latest installed serve function under a depth guard, then Served counts
 * the serve, calls the observers and sets the next due time; NestedLoop raises the same depth, so
 * paced calls skip serving while a dialog runs.
 */
#include "common/eventloop.h"

#include <algorithm>
#include <future>
#include <utility>
#include <vector>

#include "common/steplock.h"

namespace m8 {

namespace {

struct Registration {
  int id;
  bool serve;  // an installed serve function, else an observer
  std::function<void()> fn;
};

std::vector<Registration>& Registrations() {
  static std::vector<Registration> all;
  return all;
}

int nextId = 0;

void Unregister(int id) {
  auto& all = Registrations();
  all.erase(std::remove_if(all.begin(), all.end(), [id](const Registration& r) { return r.id == id; }), all.end());
}

EventLoop::Hook Register(bool serve, std::function<void()> fn) {
  Registrations().push_back({++nextId, serve, std::move(fn)});
  // Ids rise from 1, so Unregister removes only the entry with this handle's id.
  return EventLoop::Hook(nextId, &Unregister);
}

// Marks a serve under way for its lifetime, also when the serve throws.
struct Depth {
  int& depth;
  explicit Depth(int& d) : depth(d) { ++depth; }
  ~Depth() { --depth; }
};

}  // namespace

EventLoop::Hook EventLoop::Install(std::function<void()> serve) { return Register(true, std::move(serve)); }

EventLoop::Hook EventLoop::Observe(std::function<void()> fn) { return Register(false, std::move(fn)); }

std::chrono::milliseconds EventLoop::SetInterval(std::chrono::milliseconds next) {
  const auto previous = interval_;
  interval_ = next;
  due_ = Clock::now() + interval_;
  return previous;
}

void EventLoop::PaceDue() {
  if (depth_ > 0) return;  // due again at the serve's end
  if (!StepLock::Running()) {
    // Outside a step nothing is served; the due time only moves one interval on, so Pace stays a
    // clock check.
    due_ = Clock::now() + interval_;
    return;
  }
  Serve();
}

bool EventLoop::Serve() {
  if (depth_ > 0) return false;
  {
    Depth serving(depth_);
    std::function<void()> serve;
    for (const auto& r : Registrations())
      if (r.serve) serve = r.fn;
    if (serve) serve();
  }
  Served();
  return true;
}

EventLoop::NestedLoop::NestedLoop() {
  // Only the outermost loop notifies, with depth already 1, so observers see Serving() true at its
  // start and false at its end.
  if (depth_++ == 0) Served();
}

EventLoop::NestedLoop::~NestedLoop() {
  if (--depth_ == 0) Served();
}

void EventLoop::Served() {
  ++serves_;
  // Observers may come and go while they are called.
  std::vector<std::function<void()>> observers;
  for (const auto& r : Registrations())
    if (!r.serve) observers.push_back(r.fn);
  for (const auto& fn : observers) fn();
  due_ = Clock::now() + interval_;
}

void EventLoop::WhileServing(const std::function<void()>& blocking) {
  auto done = std::async(std::launch::async, blocking);
  while (done.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) Pace();
  done.get();
}

}  // namespace m8
