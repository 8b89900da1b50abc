// A move-only handle of a registration (a listener, an installed function):
// the registration lasts as long as the handle, which gives it back through
// the function it was made with.
#pragma once

namespace m8 {

class RegistrationHandle {
 public:
  using Release = void (*)(int id);
  RegistrationHandle() = default;
  RegistrationHandle(int id, Release release) : id_(id), release_(release) {}
  RegistrationHandle(RegistrationHandle&& o) noexcept : id_(o.id_), release_(o.release_) { o.id_ = 0; }
  RegistrationHandle& operator=(RegistrationHandle&& o) noexcept {
    if (this != &o) {
      Give();
      id_ = o.id_;
      release_ = o.release_;
      o.id_ = 0;
    }
    return *this;
  }
  RegistrationHandle(const RegistrationHandle&) = delete;
  RegistrationHandle& operator=(const RegistrationHandle&) = delete;
  ~RegistrationHandle() { Give(); }

 private:
  void Give() {
    if (id_ != 0 && release_) release_(id_);
    id_ = 0;
  }
  int id_ = 0;
  Release release_ = nullptr;
};

}  // namespace m8
