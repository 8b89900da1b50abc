/*
 * Hands out JV-Link instances: CreateJVLink calls the factory set by SetJVLinkFactory when it
 * holds a callable, and otherwise makes a StandInJVLink.
 */
#include "jvlink/jvlink.h"

#include "common/settings.h"
#include "jvlink/standin.h"

namespace m8::jv {
namespace {
std::function<std::unique_ptr<JVLink>()>& Factory() {
  // Empty until a factory is set.
  static std::function<std::unique_ptr<JVLink>()> f;
  return f;
}
}  // namespace

std::unique_ptr<JVLink> CreateJVLink() {
  if (Factory()) return Factory()();
  return std::make_unique<StandInJVLink>();
}

void SetJVLinkFactory(std::function<std::unique_ptr<JVLink>()> factory) {
  Factory() = std::move(factory);
}

std::string JvInitSid() { return Setting("JvInitSid", "MZ08 MIZOLA8/ver.20261201"); }

}  // namespace m8::jv
