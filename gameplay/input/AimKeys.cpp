/*
 * Turns the per-frame key state into degrees, with _held counting from the last press or change of
 * direction.
 */
#include "gameplay/input/AimKeys.h"

#include <algorithm>

namespace qb {

float AimKeys::Advance(int direction, bool pressed, bool fine, float deltaTime) {
  if (direction == 0) {
    Reset();
    return 0;
  }
  if (pressed || direction != _direction) {
    _direction = direction;
    _held = 0;
    return static_cast<float>(direction) * (fine ? FINE_STEP_DEGREES : STEP_DEGREES);
  }
  // From 0.24 s held, a frame of 0.02 s reaches 0.26 s; only 0.01 s lies past the delay, which
  // gives 0.6 degrees at the normal rate.
  const float before = _held;
  _held += deltaTime;
  // Only the part of this frame beyond the delay sweeps.
  const float sweeping = std::max(0.0f, _held - std::max(before, SWEEP_DELAY));
  return static_cast<float>(direction) * sweeping * (fine ? FINE_SWEEP_DEGREES_PER_SECOND : SWEEP_DEGREES_PER_SECOND);
}

void AimKeys::Reset() {
  _direction = 0;
  _held = 0;
}

}  // namespace qb
