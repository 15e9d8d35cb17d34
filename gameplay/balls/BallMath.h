#pragma once
// Angle helpers of the ball rules. Angles are degrees, counter-clockwise positive, applied to straight up.
#include <cmath>

#include "engine/math/Vec.h"

namespace qb::ballmath {

/// Straight up turned counter-clockwise by `degrees`: (−sin a, cos a). 90 is straight left.
inline engine::Vec2 DirectionFromAngle(float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  return {-std::sin(r), std::cos(r)};
}

/// The vertical a velocity is measured against: straight up when it rises, else straight down.
inline engine::Vec2 VerticalReference(engine::Vec2 v) { return v.y > 0 ? engine::Vec2{0, 1} : engine::Vec2{0, -1}; }

/// More than `limitDegrees` away from the vertical, i.e. within 90 − limit of horizontal.
inline bool NearHorizontal(engine::Vec2 v, float limitDegrees) {
  return v.LengthSquared() > 0 && engine::Vec2::Angle(v, VerticalReference(v)) > limitDegrees;
}

/// A unit direction `degreesFromVertical` away from the vertical v is measured against, on v's side.
inline engine::Vec2 OffHorizontal(engine::Vec2 v, float degreesFromVertical) {
  const engine::Vec2 d = VerticalReference(v).Rotated(degreesFromVertical);
  return {std::copysign(std::abs(d.x), v.x), d.y};
}

/// Straight down turned counter-clockwise by `degrees` (to the right for positive angles).
inline engine::Vec2 DownTurned(float degrees) { return engine::Vec2{0, -1}.Rotated(degrees); }

}  // namespace qb::ballmath
