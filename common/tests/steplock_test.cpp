#include "common/steplock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace m8 {
namespace {

TEST(StepLock, OneStepAtATimeNestedPressesIgnoredReleasedOnException) {
  int a = 0, b = 0;
  std::vector<std::string> ran;
  // A step that, from inside, tries every other step and its own again (as a
  // press during a yield to the event loop would).
  auto step = [&](const void* owner, const std::string& name, auto&& inside) {
    StepGuard g(owner);
    if (!g) return;
    ran.push_back(name);
    EXPECT_TRUE(StepLock::Running());
    EXPECT_TRUE(StepLock::RunningFor(owner));
    inside();
  };
  step(&a, "a", [&] {
    step(&b, "b", [] {});
    step(&a, "a-again", [] {});
    EXPECT_FALSE(StepLock::RunningFor(&b));
    EXPECT_EQ(StepLock::Owner(), &a);
  });
  EXPECT_FALSE(StepLock::Running());
  step(&b, "b", [] {});
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));

  // A step that throws still releases the lock.
  EXPECT_THROW(step(&a, "a-throws", [] { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_FALSE(StepLock::Running());
  EXPECT_FALSE(StepLock::RunningFor(nullptr));
  StepGuard nullOwner(nullptr);
  EXPECT_FALSE(nullOwner.Owner());
}

TEST(StepLock, SubscribersHearEveryChangeUntilTheirSubscriptionEnds) {
  int owner = 0;
  std::vector<bool> seen;
  std::vector<bool> seen2;
  StepLock::Subscription second;
  {
    auto sub = StepLock::Subscribe([&] {
      seen.push_back(StepLock::Running());
      // Subscribing from inside a notification is allowed; it hears from
      // the next change on.
      if (seen.size() == 1) second = StepLock::Subscribe([&] { seen2.push_back(StepLock::Running()); });
    });
    { StepGuard g(&owner); StepGuard ignored(&owner); }
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(seen2, (std::vector<bool>{false}));
    StepLock::Subscription moved = std::move(sub);
    { StepGuard g(&owner); }
    EXPECT_EQ(seen.size(), 4u);
  }
  second = StepLock::Subscription();
  { StepGuard g(&owner); }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen2.size(), 3u);
}

}  // namespace
}  // namespace m8
