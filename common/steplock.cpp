#include "common/steplock.h"

#include <map>
#include <vector>

namespace m8 {

namespace {

struct LockState {
  const void* owner = nullptr;
  int nextId = 1;
  std::map<int, std::shared_ptr<std::function<void()>>> listeners;
};

LockState& State() {
  static LockState s;
  return s;
}

}  // namespace

bool StepLock::Running() { return State().owner != nullptr; }

bool StepLock::RunningFor(const void* owner) { return owner && State().owner == owner; }

const void* StepLock::Owner() { return State().owner; }

bool StepLock::Acquire(const void* owner) {
  if (!owner || State().owner) return false;
  State().owner = owner;
  Notify();
  return true;
}

void StepLock::Release() {
  State().owner = nullptr;
  Notify();
}

void StepLock::Notify() {
  // A listener may subscribe or unsubscribe: call a copy, and skip those
  // that were removed meanwhile.
  std::vector<std::pair<int, std::shared_ptr<std::function<void()>>>> calls(State().listeners.begin(),
                                                                           State().listeners.end());
  for (auto& [id, fn] : calls) {
    if (State().listeners.count(id) && *fn) (*fn)();
  }
}

StepLock::Subscription StepLock::Subscribe(std::function<void()> fn) {
  const int id = State().nextId++;
  State().listeners.emplace(id, std::make_shared<std::function<void()>>(std::move(fn)));
  return Subscription(id);
}

StepLock::Subscription& StepLock::Subscription::operator=(Subscription&& o) noexcept {
  if (this != &o) {
    if (id_) State().listeners.erase(id_);
    id_ = o.id_;
    o.id_ = 0;
  }
  return *this;
}

StepLock::Subscription::~Subscription() {
  if (id_) State().listeners.erase(id_);
}

}  // namespace m8
