#pragma once
// The bot's aim on a boss board. The board is copied into plain shapes (walls, bricks with their points,
// fixed and moving obstacles as they stand at the moment of the shot, pick-ups), and every candidate angle is
// played out in that copy: the volley's balls go in a few groups along the reflected path of one ball, each
// group wearing down the bricks it meets, a worn-out brick letting the next groups through. The angle whose
// neighbourhood does the most damage (plus a little for every pick-up struck) wins.
#include <vector>

#include "engine/math/Vec.h"

namespace app::bossaim {

/// A box, turned `degrees` counter-clockwise about its centre. `brick` indexes Field::brickPoints, or is
/// -1 for an obstacle that never breaks.
struct Box {
  engine::Vec2 centre{};
  engine::Vec2 half{};
  float degrees = 0;
  int brick = -1;
};

struct Circle {
  engine::Vec2 centre{};
  float radius = 0;
};

/// The field in world units: inner faces of the walls (the bottom is the line the balls come back to).
struct Field {
  float left = 0, right = 0, top = 0, bottom = 0;
  std::vector<Box> boxes;
  std::vector<Circle> pillars;
  std::vector<Circle> pickups;
  std::vector<float> brickPoints;  // points still to take, per brick
};

struct Shot {
  engine::Vec2 origin{};  // centre of the launch ball
  float ballRadius = 0.1f;
  int balls = 1;
  /// What striking a pick-up is worth, in brick points.
  float pickupWorth = 0;
};

/// Brick points the volley is expected to take at `degrees` (counter-clockwise from straight up), plus the
/// worth of the pick-ups its first path strikes.
float VolleyValue(const Field& field, const Shot& shot, float degrees);

/// The best angle in [minDegrees, maxDegrees], tried every `step` degrees; each candidate is rated with its
/// neighbours, so that an angle which only works to the hundredth of a degree loses to a broad good one.
/// Ties go to the angle closest to straight up.
float BestAngle(const Field& field, const Shot& shot, float minDegrees, float maxDegrees, float step = 0.5f);

}  // namespace app::bossaim
