/*
 * Checks the fixed-step counter and the coroutine sequences that components run across frames. A
 * Runner writes to a Steps log before and after its waits, so the log's length and last entry show
 * how far a sequence has come. Tests start one, advance frames of 0.02 s and look at the log
 * again; several also check that the scheduler's running count is back at zero.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct Steps {
  std::vector<std::string> log;
};

class Runner : public Component {
 public:
  // Must be set before a sequence starts, because the body runs and logs up to its first wait
  // inside StartSequence.
  Steps* steps = nullptr;
  Sequence Waits(double s, bool unscaled) {
    steps->log.push_back("begin");
    if (unscaled)
      co_await WaitSecondsUnscaled(s);
    else
      co_await WaitSeconds(s);
    steps->log.push_back("end");
  }
  Sequence Child() {
    steps->log.push_back("child");
    co_await NextFrame();
    steps->log.push_back("child done");
  }
  Sequence Parent() {
    co_await Child();
    steps->log.push_back("parent done");
  }
  Sequence StopsItself() {
    steps->log.push_back("before");
    // Stopping cannot cut the body off in mid-run; it goes on to the next co_await and is not
    // resumed from there.
    StopAllSequences();
    co_await NextFrame();
    steps->log.push_back("never");
  }
  Sequence Throws() {
    // Waiting first makes the exception come out of a later frame instead of out of StartSequence.
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
};

class Sequences : public EngineTest {
 protected:
  Runner* MakeRunner() {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->steps = &steps;
    return r;
  }
  Steps steps;
};

TEST(FixedStepper, CapsStepsPerFrameAndDropsBacklog) {
  FixedStepper s(0.02, 4);
  EXPECT_EQ(s.Advance(0.02), 1);
  EXPECT_EQ(s.Advance(0.01), 0);
  // The 0.01 left from the previous call is kept, and together they make one whole step.
  EXPECT_EQ(s.Advance(0.01), 1);
  EXPECT_EQ(s.Advance(1.0), 4);
  EXPECT_EQ(s.Advance(0.0), 0);  // the backlog of a slow frame is dropped
  // A cap of 0 means no limit: 1.0 / 0.02 gives all 50 steps.
  FixedStepper uncapped(0.02, 0);
  EXPECT_EQ(uncapped.Advance(1.0), 50);
}

TEST_F(Sequences, RunsToFirstWaitAtOnceAndResumesAfterScaledTime) {
  auto* r = MakeRunner();
  r->StartSequence(r->Waits(0.1, false));
  EXPECT_EQ(steps.log, (std::vector<std::string>{"begin"}));
  // Four frames make 0.08 s, short of the 0.1 s wait; the fifth reaches it.
  Frames(4);
  EXPECT_EQ(steps.log.size(), 1u);
  Frames(1);
  EXPECT_EQ(steps.log.back(), "end");
}

TEST_F(Sequences, TimeScaleZeroFreezesScaledWaitsPhysicsStepsButNotUnscaled) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* r = MakeRunner();
  auto* c = r->gameObject().AddComponent<Counter>();
  Steps unscaled;
  auto* u = GameObject::Create("U")->AddComponent<Runner>();
  u->steps = &unscaled;
  r->StartSequence(r->Waits(0.05, false));
  u->StartSequence(u->Waits(0.05, true));
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(c->fixed, 0);
  // Only "begin" is there, although ten frames of 0.02 s would have outlasted the 0.05 s wait at
  // normal scale.
  EXPECT_EQ(steps.log.size(), 1u);
  EXPECT_EQ(unscaled.log.back(), "end");
  EXPECT_DOUBLE_EQ(Time::time(), 0.0);
  Time::SetTimeScale(1);
  // Three frames make 0.06 s, the first total past 0.05 s, and bring one fixed step each.
  Frames(3);
  EXPECT_EQ(steps.log.back(), "end");
  EXPECT_EQ(c->fixed, 3);
}

// A window that drops the steps beyond its cap leaves the steps' clock behind the frame's; a wait begun in
// a contact hook or FixedUpdate still lasts its time in frames, not that time less the lag.
TEST_F(Sequences, AScaledWaitBegunInAPhysicsStepLastsItsTimeWhateverTheStepsLag) {
  struct StartsInStep : Component {
    Runner* runner = nullptr;
    bool armed = false;
    void FixedUpdate() override {
      if (!armed) return;
      armed = false;
      runner->StartSequence(runner->Waits(0.1, false));
    }
  };
  for (const double lag : {0.0, 0.01, 0.06, 0.2}) {
    SCOPED_TRACE(lag);
    // A fresh engine for each lag, as a lag left from the previous round would add to this one.
    Engine::Reset();
    steps.log.clear();
    auto* r = MakeRunner();
    auto* starter = r->gameObject().AddComponent<StartsInStep>();
    starter->runner = r;
    auto& eng = Engine::Get();
    eng.SetMaxFixedStepsPerFrame(1);
    Frames(1, 0.02 + lag);  // one step; the rest of the frame is dropped
    // Discards a remainder shorter than a step, such as the 0.01 of the second case, so it cannot
    // count towards later frames.
    eng.ResetFixedAccumulator();
    ASSERT_NEAR(Time::time() - eng.time().fixedTime, lag, 1e-9);
    starter->armed = true;
    Frames(1);
    ASSERT_EQ(steps.log, (std::vector<std::string>{"begin"}));
    // Counted from the frame's clock, 0.08 s have passed and the wait must still hold. Counted
    // from the steps' clock, a lag of 0.06 would have ended it after two frames.
    Frames(4);
    EXPECT_EQ(steps.log.size(), 1u);
    Frames(1);
    EXPECT_EQ(steps.log.back(), "end");
  }
}

TEST_F(Sequences, NestedSequenceRunsToItsEndBeforeParentContinues) {
  auto* r = MakeRunner();
  r->StartSequence(r->Parent());
  EXPECT_EQ(steps.log, (std::vector<std::string>{"child"}));
  Frames(1);
  // The parent goes on in the same frame in which its child ends, without losing a frame in
  // between.
  EXPECT_EQ(steps.log, (std::vector<std::string>{"child", "child done", "parent done"}));
  EXPECT_EQ(eng().sequences().running(), 0u);
}

TEST_F(Sequences, StopOneStopAllAndSelfStop) {
  auto* r = MakeRunner();
  auto a = r->StartSequence(r->Waits(0.04, false));
  r->StartSequence(r->Waits(0.04, false));
  r->StopSequence(a);
  Frames(3);
  // Both waits of 0.04 s would be over by now, so a single "end" shows that only the sequence
  // behind the handle was stopped.
  EXPECT_EQ(std::count(steps.log.begin(), steps.log.end(), "end"), 1);
  steps.log.clear();
  r->StartSequence(r->StopsItself());
  Frames(2);
  EXPECT_EQ(steps.log, (std::vector<std::string>{"before"}));
  EXPECT_EQ(eng().sequences().running(), 0u);
}

TEST_F(Sequences, EndWithTheirComponentOrObjectDeactivation) {
  auto* r = MakeRunner();
  r->StartSequence(r->Waits(0.04, false));
  r->gameObject().SetActive(false);
  EXPECT_EQ(eng().sequences().running(), 0u);
  // Reactivation does not revive the ended sequence; a new one is started to test destruction of
  // the component alone.
  r->gameObject().SetActive(true);
  r->StartSequence(r->Waits(0.04, false));
  GameObject::Destroy(r);
  EXPECT_EQ(eng().sequences().running(), 0u);
  Frames(5);
  EXPECT_EQ(std::count(steps.log.begin(), steps.log.end(), "end"), 0);
}

TEST_F(Sequences, FramesUntilAndFailure) {
  auto* r = MakeRunner();
  bool flag = false;
  int reached = 0;
  struct Local {
    // The coroutine keeps these pointers across its waits, so the variables behind them must
    // outlive it.
    static Sequence WaitFlag(bool* f, int* out) {
      co_await WaitUntil([f] { return *f; });
      ++*out;
      co_await WaitFrames(3);
      ++*out;
    }
  };
  r->StartSequence(Local::WaitFlag(&flag, &reached));
  Frames(5);
  EXPECT_EQ(reached, 0);
  flag = true;
  Frames(1);
  EXPECT_EQ(reached, 1);
  // The three frames count from the one in which the flag was seen: two more change nothing, the
  // third resumes.
  Frames(2);
  EXPECT_EQ(reached, 1);
  Frames(1);
  EXPECT_EQ(reached, 2);
  r->StartSequence(r->Throws());
  EXPECT_THROW(Frames(1), std::runtime_error);
  // The failed sequence is removed even though its exception left the frame.
  EXPECT_EQ(eng().sequences().running(), 0u);
}

}  // namespace
