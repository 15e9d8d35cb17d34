// Owning values around waits must be released exactly once (the sanitizer build checks it): a named
// predicate with owning captures, and a nested sequence taking owning arguments by value.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/EngineTest.h"

namespace {

using namespace engine;

struct Owner : Component {
  int done = 0;
  Sequence Child(std::string s, std::shared_ptr<int> p) {
    co_await NextFrame();
    if (s.size() == 100 && *p == 3) ++done;
  }
  Sequence Run() {
    auto sp = std::make_shared<int>(1);
    auto ready = [sp, big = std::string(100, 'x')] { return *sp > 0 && !big.empty(); };
    co_await WaitUntil(ready);
    ++done;
    co_await Child(std::string(100, 'y'), std::make_shared<int>(3));
    ++done;
  }
};

class SequenceOwnership : public testing_support::EngineTest {};

TEST_F(SequenceOwnership, OwningCapturesAndArgumentsAreReleasedOnce) {
  auto* o = GameObject::Create("O")->AddComponent<Owner>();
  o->StartSequence(o->Run());
  Frames(3);
  EXPECT_EQ(o->done, 3);
}

}  // namespace
