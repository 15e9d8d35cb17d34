#pragma once
// Frame and physics time as game code sees it. All values in seconds.
// Scaled time stops at timeScale 0; unscaled time always runs. Inside FixedUpdate and contact hooks
// deltaTime() is the fixed step.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

struct TimeState {
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // real (or virtual) seconds since start
  double fixedTime = 0;     // scaled time of the last physics step
  float deltaTime = 0;      // scaled seconds of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.25f;  // a frame longer than this counts as this long
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  /// How far the picture drawn now lies between the previous frame and this one (1 = this frame as it is).
  /// Only the window's host sets it below 1; nothing in a frame reads it.
  float renderAlpha = 1;
};

namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
double time();
double unscaledTime();
float timeScale();
void SetTimeScale(float scale);
std::int64_t frameCount();
/// See TimeState::renderAlpha. SetRenderAlpha clamps to 0..1.
float renderAlpha();
void SetRenderAlpha(float alpha);
}  // namespace Time

/// Turns frame durations into a number of fixed physics steps. Pure: the caller feeds the clock.
class FixedStepper {
 public:
  /// maxSteps caps the steps of one frame (0 = no cap); leftover time beyond the cap is dropped so a
  /// slow frame cannot snowball.
  explicit FixedStepper(double step = 0.02, int maxSteps = 4) : step_(step), maxSteps_(maxSteps) {}
  int Advance(double scaledDelta);
  double step() const { return step_; }
  void set_max_steps(int n) { maxSteps_ = n; }
  void Reset() { accumulator_ = 0; }
  /// The part of a step that the frames so far left over (0..1).
  double fraction() const { return std::clamp(accumulator_ / step_, 0.0, 1.0); }

 private:
  double step_;
  int maxSteps_;
  double accumulator_ = 0;
};

/// Source of "now" for the frame loop: a real monotonic clock in a window, virtual time headless.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  /// Seconds elapsed since the previous call (the first call returns 0).
  virtual double NextFrameDelta() = 0;
  /// The time since the previous call does not count (the frame ran frames of its own meanwhile).
  virtual void Resync() {}
};

class RealClock final : public FrameClock {
 public:
  double NextFrameDelta() override;
  void Resync() override;

 private:
  std::int64_t last_ = -1;
};

/// Advances by a fixed amount per frame, as fast as the CPU allows; or by the lengths of a cycle in turn
/// (frames of uneven length, for runs that must not depend on them).
class VirtualClock final : public FrameClock {
 public:
  explicit VirtualClock(double frameSeconds = 0.02) : frame_(frameSeconds) {}
  double NextFrameDelta() override;
  void set_frame_seconds(double s) { frame_ = s; }
  void set_frame_cycle(std::vector<double> lengths) {
    cycle_ = std::move(lengths);
    next_ = 0;
  }

 private:
  double frame_;
  std::vector<double> cycle_;
  std::size_t next_ = 0;
};

}  // namespace engine
