#include "common/steplock.h"

#include "common/eventloop.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "common/datapath.h"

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

// The data folder's lock: one open file with an exclusive flock, shared by
// the nested holds of this process.
struct FolderLockState {
  int fd = -1;
  int holds = 0;
  std::function<void(const std::string&)> busyNotice;
};

FolderLockState& Folder() {
  static FolderLockState s;
  return s;
}

// Takes (or nests) the folder lock; on failure returns false with the text
// for the user in why.
bool TakeFolderLock(std::string& why) {
  auto& f = Folder();
  if (f.holds > 0) {
    ++f.holds;
    return true;
  }
  const std::filesystem::path path = DataFile(kFolderLockFile);
  auto cannot = [&](const std::string& reason) {
    why = "データフォルダのロックファイルを開けませんでした。\n" + path.string() + ": " + reason;
    return false;
  };
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return cannot(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return cannot("通常のファイルではありません");
  }
  int r;
  do {
    r = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) {
      why = kFolderBusyText;
      return false;
    }
    return cannot(std::strerror(e));
  }
  f.fd = fd;
  f.holds = 1;
  return true;
}

void ReleaseFolderLock() {
  auto& f = Folder();
  if (f.holds <= 0) return;
  if (--f.holds == 0) {
    ::close(f.fd);  // releases the flock
    f.fd = -1;
  }
}

}  // namespace

bool StepLock::Running() { return State().owner != nullptr; }

bool StepLock::RunningFor(const void* owner) { return owner && State().owner == owner; }

const void* StepLock::Owner() { return State().owner; }

bool StepLock::Acquire(const void* owner) {
  if (!owner || State().owner) return false;
  std::string why;
  if (!TakeFolderLock(why)) {
    if (Folder().busyNotice) Folder().busyNotice(why);
    return false;
  }
  State().owner = owner;
  // The press that starts the step came through the event loop just now.
  EventLoop::Restart();
  Notify();
  return true;
}

void StepLock::Release() {
  State().owner = nullptr;
  ReleaseFolderLock();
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

void StepLock::SetBusyNotice(std::function<void(const std::string&)> fn) { Folder().busyNotice = std::move(fn); }

StepGuard::StepGuard(const void* owner, UiHost& host, StepId step) : owned_(StepLock::Acquire(owner)) {
  if (!owned_) return;
  if (const std::string refusal = RefusalOf(step); !refusal.empty()) {
    host.Failure(refusal);
    StepLock::Release();
    owned_ = false;
    return;
  }
  marks_.emplace(step, host);
}

FolderLockHold::FolderLockHold() { held_ = TakeFolderLock(refusal_); }

FolderLockHold::~FolderLockHold() {
  if (held_) ReleaseFolderLock();
}

StepLock::Subscription StepLock::Subscribe(std::function<void()> fn) {
  const int id = State().nextId++;
  State().listeners.emplace(id, std::make_shared<std::function<void()>>(std::move(fn)));
  return Subscription(id, [](int gone) { State().listeners.erase(gone); });
}

}  // namespace m8
