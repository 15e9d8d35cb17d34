/*
 * Exercises single tweens: delays, eases, loops, pausing, killing, callbacks and the handles that
 * refer to them. Each test starts tweens through Tweens(), advances the engine by whole frames and
 * compares the animated value with one worked out by hand. Setters and callbacks write to local
 * variables captured by reference, so these must outlive the frames that run the tween. Handles
 * are kept where a test asks later whether the tween is still active.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/tween/TweenSystem.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A UI-like element: a fill amount and a colour behind accessors, like pictures and gauges.
class Gauge : public Component {
 public:
  // The getter and setter pairs are passed as member pointers to ToMember and FadeMember, so their
  // signatures have to suit those calls.
  float fillAmount() const { return fill_; }
  void SetFillAmount(float f) { fill_ = f; }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }

 private:
  float fill_ = 0;
  // White starts with alpha 1, which is why a fade to 0 reads 0.5 half way.
  Color color_ = Color::White();
};

class Tweening : public EngineTest {
 protected:
  // Frames of 0.05 s: times in the tests are multiples of it.
  void Run(double seconds) { Frames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }
};

TEST_F(Tweening, DelayWaitsOnceAndStartValueIsReadWhenItEnds) {
  auto* o = GameObject::Create("O");
  int completed = 0;
  float xAtComplete = -1;
  Tween t = Tweens().MoveLocal(o, {10, 0, 0}, 1.0f).SetEase(EaseType::Linear).SetDelay(0.5f).OnComplete([&] {
    ++completed;
    xAtComplete = o->transform().localPosition().x;
  });
  Run(0.4);
  EXPECT_EQ(o->transform().localPosition().x, 0.0f);
  o->transform().SetLocalPosition({2, 0, 0});  // moved by someone else during the delay
  Run(0.6);                                    // 0.5 s into the pass
  // The pass runs from 2 to 10, so half of it gives 2 + 8 * 0.5 = 6. A start value taken when the
  // tween was made would give 5 here.
  EXPECT_NEAR(o->transform().localPosition().x, 6.0f, 1e-3f);
  EXPECT_TRUE(t.IsPlaying());
  Run(0.6);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(xAtComplete, 10.0f);  // the callback sees the final value
  EXPECT_FALSE(t.IsActive());
  // Running on past the end shows that completion is reported a single time.
  Run(1.0);
  EXPECT_EQ(completed, 1);
}

TEST_F(Tweening, DefaultEaseIsOutQuad) {
  float v = 0;
  Tweens().Number(0.0f, 1.0f, 1.0f, [&](float x) { v = x; });
  Run(0.5);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear tween would be at 0.5.
  EXPECT_NEAR(v, 0.75f, 1e-3f);
}

TEST_F(Tweening, LoopsRestartJumpBackYoyoComesBack) {
  struct Sample {
    double at;
    float value;
  };
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    EaseType ease;
    std::vector<Sample> samples;
    float final;  // NaN: never completes
  };
  // NaN serves as the marker because any ordinary number could be a real final value. It never
  // equals itself, so it is tested with isnan below.
  const float endless = std::numeric_limits<float>::quiet_NaN();
  // A yoyo ends at 10 after an odd number of passes and at 0 after an even number. For InQuad,
  // 0.25 s out gives 10 * 0.0625 = 0.625, and 0.25 s into the return gives 10 * 0.75 * 0.75 =
  // 5.625. At 11.25 s the endless yoyo is in its twelfth pass, a return, so it reads 7.5.
  const Case cases[] = {
      {"restart x3", 3, LoopType::Restart, EaseType::Linear, {{0.25, 2.5f}, {1.25, 2.5f}, {2.25, 2.5f}}, 10.0f},
      {"yoyo x2", 2, LoopType::Yoyo, EaseType::Linear, {{0.25, 2.5f}, {1.25, 7.5f}}, 0.0f},
      {"yoyo x3", 3, LoopType::Yoyo, EaseType::Linear, {{0.25, 2.5f}, {1.25, 7.5f}, {2.25, 2.5f}}, 10.0f},
      // The way back mirrors the curve in time: 0.25 s into the return equals 0.75 s out.
      {"yoyo InQuad", 2, LoopType::Yoyo, EaseType::InQuad, {{0.25, 0.625f}, {1.25, 5.625f}}, 0.0f},
      {"endless yoyo", -1, LoopType::Yoyo, EaseType::Linear, {{10.25, 2.5f}, {11.25, 7.5f}}, endless},
      {"endless restart", -1, LoopType::Restart, EaseType::Linear, {{7.75, 7.5f}}, endless},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the tweens of the previous case. The endless ones would otherwise go on writing to
    // variables of an iteration that is over.
    Engine::Reset();
    float v = -1;
    int completes = 0, steps = 0;
    Tween t = Tweens()
                  .Number(0.0f, 10.0f, 1.0f, [&](float x) { v = x; })
                  .SetEase(c.ease)
                  .SetLoops(c.loops, c.type)
                  .OnComplete([&] { ++completes; })
                  .OnStepComplete([&] { ++steps; });
    double now = 0;
    for (const Sample& s : c.samples) {
      // Sample times count from the start of the tween while Run takes a duration, so only the
      // difference is run.
      Run(s.at - now);
      now = s.at;
      EXPECT_NEAR(v, s.value, 1e-3f) << "at " << s.at;
    }
    // Goes half a second past the last pass: for three loops last sampled at 2.25 that is 1.25 s
    // more. For endless loops the sum is negative and max turns it into no frames at all.
    Run(std::max(0.0, c.loops + 0.5 - now));
    if (std::isnan(c.final)) {
      EXPECT_TRUE(t.IsActive());
      EXPECT_EQ(completes, 0);
    } else {
      EXPECT_EQ(v, c.final);
      EXPECT_EQ(completes, 1);
      // The last pass counts as a step too, so three loops give three steps and one completion.
      EXPECT_EQ(steps, c.loops);
      EXPECT_FALSE(t.IsActive());
    }
  }
}

TEST_F(Tweening, RotationKeepsTurnsBeyondOneRevolution) {
  struct Case {
    // Angles are interpolated as plain numbers, not along the shortest way: 350 to 10 passes
    // through 180 and turns back through 340 degrees.
    float from, to, half;
  } cases[] = {{0, 720, 360}, {350, 10, 180}, {0, -450, -225}};
  for (const Case& c : cases) {
    Engine::Reset();
    auto* o = GameObject::Create("Spinner");
    o->transform().SetLocalRotation(c.from);
    Tweens().RotateLocal(o, c.to, 1.0f).SetEase(EaseType::Linear);
    Run(0.5);
    EXPECT_NEAR(o->transform().localRotation(), c.half, 1e-2f) << c.from << " -> " << c.to;
    Run(0.6);
    // Compared exactly and unwrapped: a spin to 720 must read 720 afterwards, not 0.
    EXPECT_EQ(o->transform().localRotation(), c.to);
  }
}

TEST_F(Tweening, UnscaledTweensRunWhileTimeIsStopped) {
  float scaled = 0, unscaled = 0;
  Tween a = Tweens().Number(0.0f, 1.0f, 0.5f, [&](float x) { scaled = x; }).SetEase(EaseType::Linear);
  Tween b = Tweens().Number(0.0f, 1.0f, 0.5f, [&](float x) { unscaled = x; }).SetEase(EaseType::Linear).SetUnscaled();
  Time::SetTimeScale(0);
  Run(0.25);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
  Run(0.5);
  EXPECT_FALSE(b.IsActive());
  // The scaled tween is still waiting at its start, not lost, and carries on once the time scale
  // is back at 1.
  EXPECT_TRUE(a.IsActive());
  Time::SetTimeScale(1);
  Run(0.25);
  EXPECT_NEAR(scaled, 0.5f, 1e-3f);
}

TEST_F(Tweening, KillByTargetStopsOnlyThatTargetsTweensWhereTheyAre) {
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B");
  int callbacks = 0;
  Tweens().MoveLocal(a, {10, 0, 0}, 1.0f).SetEase(EaseType::Linear).OnComplete([&] { ++callbacks; });
  Tweens().Scale(a, 3.0f, 1.0f).SetEase(EaseType::Linear).OnComplete([&] { ++callbacks; });
  Tween other = Tweens().MoveLocal(b, {10, 0, 0}, 1.0f).SetEase(EaseType::Linear);
  int owner = 0;  // any address can be a target
  // The setter does nothing, because this tween is only here to be found by its key. A number
  // tween gets its target from SetTarget.
  Tween keyed = Tweens().Number(0, 5, 1.0f, [](int) {}).SetTarget(&owner);
  Run(0.5);
  // The result counts the tweens that were stopped, here the move and the scale of A.
  EXPECT_EQ(Tweens().Kill(a), 2);
  EXPECT_FALSE(Tweens().IsTweening(a));
  Run(1.0);
  EXPECT_NEAR(a->transform().localPosition().x, 5.0f, 1e-3f);
  // Half way from 1 to 3 when it was killed, and kept there.
  EXPECT_NEAR(a->transform().localScale().x, 2.0f, 1e-3f);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(b->transform().localPosition().x, 10.0f);
  EXPECT_FALSE(other.IsActive());

  // Started afresh because the first keyed tween ran out during the frames above. It is the one
  // tween that the next Kill can count.
  keyed = Tweens().Number(0, 5, 1.0f, [](int) {}).SetTarget(&owner);
  EXPECT_EQ(Tweens().Kill(&owner), 1);
  EXPECT_FALSE(keyed.IsActive());
}

TEST_F(Tweening, KillWithCompleteJumpsToTheEndAndRunsTheCallback) {
  auto* a = GameObject::Create("A");
  int callbacks = 0;
  Tweens().MoveLocal(a, {10, 0, 0}, 1.0f).SetDelay(0.5f).OnComplete([&] { ++callbacks; });
  // An endless tween has no last pass to jump to, so this is the case that shows what completing
  // one means.
  Tween spin = Tweens().RotateLocal(a, 90, 1.0f).SetEase(EaseType::Linear).SetLoops(-1, LoopType::Yoyo);
  Run(1.25);  // the spin is on its way back
  // By now the move is 0.75 s into its pass, with its delay over, and the spin is in its second
  // pass, heading from 90 to 0.
  EXPECT_EQ(Tweens().Kill(a, true), 2);
  EXPECT_EQ(a->transform().localPosition().x, 10.0f);
  EXPECT_EQ(a->transform().localRotation(), 0.0f);  // end of the pass it was in
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(spin.IsActive());
}

TEST_F(Tweening, DestroyedTargetsEndTheirTweensSilently) {
  auto* a = GameObject::Create("A");
  auto* gaugeObject = GameObject::Create("Gauge");
  auto* gauge = gaugeObject->AddComponent<Gauge>();
  int callbacks = 0;
  Tween move = Tweens().Move(a, {5, 5, 0}, 1.0f).OnComplete([&] { ++callbacks; });
  Tween fill =
      Tweens().ToMember(*gauge, &Gauge::fillAmount, &Gauge::SetFillAmount, 1.0f, 1.0f).OnComplete([&] { ++callbacks; });
  Tween fade = Tweens().FadeMember(*gauge, &Gauge::color, &Gauge::SetColor, 0.0f, 1.0f).SetEase(EaseType::Linear);
  Run(0.5);
  EXPECT_NEAR(gauge->color().a, 0.5f, 1e-3f);
  // A fade changes alpha alone and writes the other channels back as they were.
  EXPECT_EQ(gauge->color().r, 1.0f);
  GameObject::Destroy(a);
  GameObject::Destroy(gauge);  // the component alone: its object stays
  Run(1.0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fill.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(callbacks, 0);
  // Nothing may linger: the tweens of destroyed targets leave the system's count and do not just
  // turn inactive.
  EXPECT_EQ(Tweens().activeCount(), 0u);
  EXPECT_NE(Engine::Get().Resolve(gaugeObject->id()), nullptr);
}

TEST_F(Tweening, CallbacksMayStartAndKillTweensIncludingTheirOwn) {
  std::vector<std::string> log;
  float second = 0, third = 0, selfKilled = 0;
  // Declared ahead of the first tween, whose callback captures it, and assigned afterwards. The
  // order of creation matters: the first tween must come up before this one in the shared frame
  // for the kill to stop its last step.
  Tween third_;
  Tweens().Number(0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&] {
    log.push_back("first done");
    third_.Kill();  // completes in this same frame, later in the list
    Tweens().Number(0.0f, 1.0f, 0.5f, [&](float x) { second = x; }).SetEase(EaseType::Linear).OnComplete([&] {
      log.push_back("second done");
    });
  });
  third_ = Tweens().Number(0.0f, 1.0f, 0.5f, [&](float x) { third = x; }).OnComplete([&] { log.push_back("third"); });
  Tween self;
  self = Tweens()
             .Number(0.0f, 1.0f, 1.0f, [&](float x) { selfKilled = x; })
             .SetEase(EaseType::Linear)
             .OnUpdate([&] {
               // The limit lies between two frames, 0.15 and 0.20, so rounding cannot shift the
               // kill to a neighbouring frame. The value then stays at 0.2.
               if (selfKilled > 0.18f) self.Kill();
             })
             .OnComplete([&] { log.push_back("self"); });
  Run(0.45);
  const float thirdBefore = third;
  Run(0.05);                      // first and third reach their end in this frame
  EXPECT_EQ(third, thirdBefore);  // killed before its last step
  EXPECT_EQ(second, 0.0f);        // made from a callback: moves from the next frame on
  Run(0.25);
  EXPECT_NEAR(second, 0.5f, 1e-3f);
  Run(0.5);
  // Neither "third" nor "self" appears, since a plain Kill does not run OnComplete.
  EXPECT_EQ(log, (std::vector<std::string>{"first done", "second done"}));
  EXPECT_NEAR(selfKilled, 0.2f, 1e-3f);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(Tweening, PauseCompleteAndHandlesOfGoneTweens) {
  float v = 0;
  Tween t = Tweens().Number(0.0f, 10.0f, 1.0f, [&](float x) { v = x; }).SetEase(EaseType::Linear);
  Run(0.25);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Run(1.0);
  // A full second passes while paused, yet the value stays at the 2.5 reached after 0.25 s, and
  // Play continues from there.
  EXPECT_NEAR(v, 2.5f, 1e-3f);
  t.Play();
  Run(0.25);
  EXPECT_NEAR(v, 5.0f, 1e-3f);
  int done = 0;
  t.OnComplete([&] { ++done; });
  // Takes effect at once: the final value and the callback are checked without running another
  // frame.
  t.Complete();
  EXPECT_EQ(v, 10.0f);
  EXPECT_EQ(done, 1);
  // Every operation on a finished tween is harmless.
  t.SetEase(EaseType::OutBack).SetDelay(1).SetLoops(3).OnComplete([&] { ++done; });
  t.Play();
  t.Complete();
  t.Kill(true);
  Run(0.5);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Tween().IsActive());

  // A handle from before a reset names nothing in the new world.
  Tween old = Tweens().Number(0.0f, 1.0f, 1.0f, [](float) {});
  Engine::Reset();
  Tween fresh = Tweens().Number(0.0f, 1.0f, 1.0f, [](float) {});
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  // If ids started over after a reset, the old handle would refer to the new tween.
  EXPECT_NE(old.id(), fresh.id());
}

TEST_F(Tweening, IntegerCountersRoundAndKeepSixtyFourBits) {
  std::vector<int> seen;
  std::int64_t big = 0;
  Tweens().Number(0, 4, 1.0f, [&](int x) { seen.push_back(x); }).SetEase(EaseType::Linear);
  // One frame per quarter of the range, so each step lands on a whole number.
  Frames(4, 0.25);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
  // The type is named so that both ends are 64 bits wide. Half of the range, five billion, does
  // not fit in 32 bits, so narrowing on the way would show.
  Tweens().Number<std::int64_t>(0, 10'000'000'000LL, 1.0f, [&](std::int64_t x) { big = x; }).SetEase(EaseType::Linear);
  Frames(2, 0.25);
  EXPECT_EQ(big, 5'000'000'000LL);
}

TEST_F(Tweening, RelativeMoveAddsToTheStart) {
  auto* o = GameObject::Create("Panel");
  o->transform().SetLocalPosition({5, 5, 0});
  // With SetRelative the vector is an offset: y goes from 5 to 5 + 400 = 405, and x keeps its 5
  // instead of going to 0.
  Tweens().MoveLocal(o, {0, 400, 0}, 0.5f).SetRelative();
  Run(0.6);
  EXPECT_EQ(o->transform().localPosition(), (Vec3{5, 405, 0}));
}

}  // namespace
