/*
 * Answers game code's questions about time and supplies the pieces a frame loop needs to measure
 * and divide it. The accessors share the one time state held by the engine, and the two that
 * depend on inFixedStep switch to the fixed values while it is set. The clocks and the stepper
 * keep their own state: a clock yields a frame's seconds, and the stepper turns scaled seconds
 * into whole steps and carries the rest over.
 */
#include "engine/time/Time.h"

#include <chrono>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

namespace Time {
float deltaTime() {
  auto& t = Engine::Get().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float unscaledDeltaTime() { return Engine::Get().time().unscaledDeltaTime; }
float fixedDeltaTime() { return Engine::Get().time().fixedDeltaTime; }
double time() {
  auto& t = Engine::Get().time();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double unscaledTime() { return Engine::Get().time().unscaledTime; }
float timeScale() { return Engine::Get().time().timeScale; }
void SetTimeScale(float scale) { Engine::Get().time().timeScale = scale < 0 ? 0 : scale; }
std::int64_t frameCount() { return Engine::Get().time().frameCount; }
float renderAlpha() { return Engine::Get().time().renderAlpha; }
void SetRenderAlpha(float alpha) { Engine::Get().time().renderAlpha = std::clamp(alpha, 0.0f, 1.0f); }
}  // namespace Time

int FixedStepper::Advance(double scaledDelta) {
  if (scaledDelta > 0) accumulator_ += scaledDelta;
  // A hair of tolerance so that 0.02 + 0.02 + ... lands on whole steps despite rounding.
  int steps = static_cast<int>(std::floor((accumulator_ + 1e-9) / step_));
  if (steps <= 0) return 0;
  accumulator_ -= steps * step_;
  // The tolerance can grant a step up to 1e-9 s early, which leaves a tiny negative remainder.
  if (accumulator_ < 0) accumulator_ = 0;
  // With step 0.02 and a cap of 4, a delta of 0.25 gives 12 steps, cut to 4, and the remaining
  // time is lost.
  if (maxSteps_ > 0 && steps > maxSteps_) {
    steps = maxSteps_;
    accumulator_ = 0;  // drop the backlog
  }
  return steps;
}

namespace {
std::int64_t NowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

void RealClock::Resync() {
  // Before the first NextFrameDelta last_ stays -1, so that call still returns 0.
  if (last_ >= 0) last_ = NowMicroseconds();
}

double RealClock::NextFrameDelta() {
  const std::int64_t now = NowMicroseconds();
  if (last_ < 0) {
    last_ = now;
    return 0;
  }
  const double d = static_cast<double>(now - last_) / 1e6;
  last_ = now;
  return d;
}

double VirtualClock::NextFrameDelta() {
  if (cycle_.empty()) return frame_;
  const double d = cycle_[next_];
  next_ = (next_ + 1) % cycle_.size();
  return d;
}

}  // namespace engine
