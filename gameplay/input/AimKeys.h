#pragma once
// How far held aim keys turn the aim in one frame. A press turns it one step at once; a key held past
// SWEEP_DELAY sweeps at a steady rate on game time. With the fine modifier (Shift) both are smaller.
// Plain arithmetic on the keys' state, so the aim's feel can be tested without a scene.

namespace qb {

class AimKeys {
 public:
  static constexpr float STEP_DEGREES = 1.0f;
  static constexpr float FINE_STEP_DEGREES = 0.2f;
  static constexpr float SWEEP_DEGREES_PER_SECOND = 60.0f;
  static constexpr float FINE_SWEEP_DEGREES_PER_SECOND = 8.0f;
  /// Seconds a key is held before it sweeps.
  static constexpr float SWEEP_DELAY = 0.25f;

  /// `direction`: +1 the left key is held (counter-clockwise), -1 the right one, 0 none or both.
  /// `pressed`: an aim key went down this frame. Returns the degrees to turn (positive: to the left).
  float Advance(int direction, bool pressed, bool fine, float deltaTime);
  void Reset();

 private:
  int _direction = 0;
  float _held = 0;
};

}  // namespace qb
