/*
 * Builds sequences of tweens and callbacks, advances the engine in frames of 0.05 s and checks
 * positions, scale and the order of logged callbacks at chosen times. The moves made by the
 * fixture are linear, so an expected position is simply the elapsed share of the move. Callbacks
 * append to a shared log, which shows both that they fired and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenSystem.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Sequences : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    a = GameObject::Create("A");
    b = GameObject::Create("B");
  }
  // Adding 0.5 rounds to the nearest frame count. A plain cast could lose a frame: 0.15 / 0.05
  // comes out just below 3 in doubles and would be cut to 2.
  void Run(double seconds) { Frames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }
  float X(GameObject* o) const { return o->transform().localPosition().x; }
  // Linear is set here because the default ease is OutQuad, which would bend the expected values.
  Tween MoveX(GameObject* o, float x, float d) { return Tweens().MoveLocalX(o, x, d).SetEase(EaseType::Linear); }

  GameObject* a = nullptr;
  GameObject* b = nullptr;
  std::vector<std::string> log;
};

TEST_F(Sequences, AppendJoinInsertIntervalAndCallbacksOnOneTimeline) {
  // 0 ........ 1 ... 1.5 ....... 2.5
  // A.x 0->10  |     | A.x 10->0 |
  // A.scale 1->2 (0..0.5)
  //   B.x 0->4 (0.2..1.2)
  //            mid             end
  TweenSequence s = Tweens().NewSequence();
  // Insert and InsertCallback take absolute times and leave the end of the timeline alone when
  // they fit inside it. B's move ends at 1.2, so "end", appended after it, still lands at 2.5.
  s.Append(MoveX(a, 10, 1.0f).OnComplete([&] { log.push_back("A out"); }))
      .Join(Tweens().Scale(a, 2.0f, 0.5f).SetEase(EaseType::Linear))
      .AppendInterval(0.5f)
      .Append(MoveX(a, 0, 1.0f))
      .Insert(0.2f, MoveX(b, 4, 1.0f))
      .AppendCallback([&] { log.push_back("end"); })
      .InsertCallback(1.0f, [&] { log.push_back("mid"); })
      .OnComplete([&] {
        log.push_back("complete");
        // Checked inside the callback, because the final values must be written before completion
        // is reported.
        EXPECT_EQ(X(a), 0.0f);
      });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

  // At 0.25 s A has done a quarter of 10, its scale half of the way from 1 to 2, and B has moved
  // for 0.05 s: 4 * 0.05 = 0.2.
  Run(0.25);
  EXPECT_NEAR(X(a), 2.5f, 1e-3f);
  EXPECT_NEAR(a->transform().localScale().x, 1.5f, 1e-3f);
  EXPECT_NEAR(X(b), 0.2f, 1e-3f);
  Run(1.0);  // 1.25: inside the interval
  EXPECT_EQ(X(a), 10.0f);
  EXPECT_EQ(a->transform().localScale().x, 2.0f);
  EXPECT_EQ(X(b), 4.0f);
  // Both entries belong to 1.0 s. The tween that ends there reports before the callback inserted
  // at the same time.
  EXPECT_EQ(log, (std::vector<std::string>{"A out", "mid"}));
  b->transform().SetLocalPosition({7, 0, 0});  // B's part is over: the sequence leaves it alone
  Run(0.75);                                   // 2.0: the second move started from where the first one ended
  EXPECT_NEAR(X(a), 5.0f, 1e-3f);
  EXPECT_EQ(X(b), 7.0f);
  Run(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"A out", "mid", "end", "complete"}));
  EXPECT_FALSE(s.IsActive());
}

// Both callbacks sit at time 0 and the timeline has no length. It must still fire them in order
// and complete once, although ten frames are run.
TEST_F(Sequences, ACallbackOnlySequenceFiresOnceAndEnds) {
  TweenSequence s = Tweens().NewSequence();
  s.AppendCallback([&] { log.push_back("one"); }).AppendCallback([&] { log.push_back("two"); }).OnComplete([&] {
    log.push_back("complete");
  });
  Run(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"one", "two", "complete"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, RestartLoopsRewindToTheFirstStartValue) {
  // Nothing moves in the first 0.5 s of a pass, so what is seen there is what the rewind left.
  int atZero = 0;
  TweenSequence s = Tweens().NewSequence();
  s.AppendInterval(0.5f)
      .Append(MoveX(a, 10, 1.0f))
      .Append(MoveX(a, 20, 1.0f))
      .InsertCallback(0, [&] { ++atZero; })
      .SetLoops(2, LoopType::Restart)
      .OnComplete([&] { log.push_back("complete"); });
  // A pass lasts 2.5 s, with the second move from 1.5 to 2.5. At 2.0 s it is half way between 10
  // and 20.
  Run(2.0);
  EXPECT_NEAR(X(a), 15.0f, 1e-3f);
  Run(0.75);  // 0.25 s into the second pass
  // Must be 0 and not 10: both moves write the same x, so the rewind has to go back past the
  // second move's start to the first one's.
  EXPECT_EQ(X(a), 0.0f);
  EXPECT_EQ(atZero, 2);
  Run(0.75);  // 1.0 s into the second pass
  EXPECT_NEAR(X(a), 5.0f, 1e-3f);
  Run(2.0);
  EXPECT_EQ(X(a), 20.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
}

TEST_F(Sequences, YoyoLoopsPlayTheTimelineBackwards) {
  TweenSequence s = Tweens().NewSequence();
  // Two passes of 2 s each. After an even number of yoyo passes the object is back at its start,
  // so the end value is 0 and not 20.
  s.Append(MoveX(a, 10, 1.0f)).Append(MoveX(a, 20, 1.0f)).SetLoops(2, LoopType::Yoyo);
  Run(2.25);  // 0.25 s into the return: the second move at 0.75
  EXPECT_NEAR(X(a), 17.5f, 1e-3f);
  Run(1.5);  // 0.25 s from the end of the return: the first move at 0.25
  EXPECT_NEAR(X(a), 2.5f, 1e-3f);
  Run(0.5);
  EXPECT_EQ(X(a), 0.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, DelayUnscaledTimeAndTimeScaleZero) {
  TweenSequence scaled = Tweens().NewSequence();
  scaled.Append(MoveX(a, 10, 1.0f)).SetDelay(0.5f);
  TweenSequence unscaled = Tweens().NewSequence();
  unscaled.Append(MoveX(b, 10, 1.0f)).SetDelay(0.5f).SetUnscaled();
  Time::SetTimeScale(0);
  Run(1.0);
  EXPECT_EQ(X(a), 0.0f);
  EXPECT_NEAR(X(b), 5.0f, 1e-3f);
  Time::SetTimeScale(1);
  Run(1.0);
  // 5 and not 10: the delay stood still as well while time was stopped, so this second is spent on
  // 0.5 s of delay and half of the move.
  EXPECT_NEAR(X(a), 5.0f, 1e-3f);
  EXPECT_EQ(X(b), 10.0f);
}

TEST_F(Sequences, KillingASequenceStopsEverythingInIt) {
  Tween inner = MoveX(a, 10, 1.0f).OnComplete([&] { log.push_back("inner"); });
  TweenSequence s = Tweens().NewSequence();
  s.Append(inner).Append(MoveX(b, 10, 1.0f)).OnComplete([&] { log.push_back("complete"); });
  Run(0.5);
  // The handle of a tween stays usable after the tween joins a sequence, and reports it as running
  // while its part plays.
  EXPECT_TRUE(inner.IsActive());
  EXPECT_TRUE(inner.IsPlaying());
  s.Kill();
  Run(2.0);
  // Killing leaves A where it was at 0.5 s instead of jumping to the end, and B's move never
  // begins.
  EXPECT_NEAR(X(a), 5.0f, 1e-3f);
  EXPECT_EQ(X(b), 0.0f);
  EXPECT_FALSE(inner.IsActive());
  EXPECT_TRUE(log.empty());

  // A callback may kill the sequence it belongs to: nothing after it runs.
  TweenSequence t = Tweens().NewSequence();
  // The lambda holds t by reference, so t has to stay in scope while frames are run.
  t.AppendCallback([&] { t.Kill(); }).Append(MoveX(b, 10, 1.0f)).OnComplete([&] { log.push_back("complete"); });
  Run(2.0);
  EXPECT_EQ(X(b), 0.0f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Tweens().activeCount(), 0u);
}

TEST_F(Sequences, AKeptSequenceReplaysFromItsStart) {
  // A show animation built once and replayed: put back, then out by 400 units.
  int shown = 0;
  TweenSequence s = Tweens().NewSequence();
  // Placed at time 0, ahead of the relative move, so that move reads its start after the reset and
  // ends at 400 on a replay rather than at 800.
  s.AppendCallback([&] {
     ++shown;
     a->transform().SetLocalPosition({0, 0, 0});
   })
      .Append(Tweens().MoveLocal(a, {0, 400, 0}, 0.5f).SetRelative().SetEase(EaseType::Linear))
      .SetDelay(0.25f)
      .SetAutoKill(false);
  Run(1.0);
  EXPECT_EQ(a->transform().localPosition().y, 400.0f);
  EXPECT_TRUE(s.IsActive());
  // With auto-kill off, a finished sequence stays active but no longer plays, which is what lets
  // Restart use it again.
  EXPECT_FALSE(s.IsPlaying());
  s.Restart();
  // Restart puts the start value back at once, before another frame runs.
  EXPECT_EQ(a->transform().localPosition().y, 0.0f);
  Run(0.1);
  EXPECT_EQ(shown, 1);  // the delay comes first again
  Run(0.4);
  // 0.5 s after the restart: 0.25 s of delay, then half of the 0.5 s move.
  EXPECT_NEAR(a->transform().localPosition().y, 200.0f, 1e-2f);
  EXPECT_EQ(shown, 2);
  Run(0.5);
  EXPECT_EQ(a->transform().localPosition().y, 400.0f);
  s.Kill();
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, ATweenAlreadyRunningStaysOnItsOwn) {
  Tween running = MoveX(a, 10, 1.0f);
  Run(0.5);
  TweenSequence s = Tweens().NewSequence();
  s.Append(running);
  // A tween that has already started is not taken over, so it adds no length and finishes on its
  // own clock.
  EXPECT_EQ(s.Duration(), 0.0f);
  Run(0.75);
  EXPECT_EQ(X(a), 10.0f);
}

TEST_F(Sequences, NestedSequencePlaysInsideItsParent) {
  TweenSequence inner = Tweens().NewSequence();
  inner.Append(MoveX(a, 10, 1.0f)).AppendCallback([&] { log.push_back("inner end"); });
  TweenSequence outer = Tweens().NewSequence();
  outer.AppendInterval(0.5f).Append(inner).Append(MoveX(b, 10, 1.0f));
  Run(1.0);
  // The inner sequence waits for its place at 0.5 s. Had it kept running by itself, A would
  // already be at 10.
  EXPECT_NEAR(X(a), 5.0f, 1e-3f);
  Run(1.0);
  EXPECT_EQ(X(a), 10.0f);
  EXPECT_NEAR(X(b), 5.0f, 1e-3f);
  EXPECT_EQ(log, (std::vector<std::string>{"inner end"}));
}

}  // namespace
