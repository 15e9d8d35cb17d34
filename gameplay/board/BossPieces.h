#pragma once
// The objects of a boss stage, built from the placements of its layout (boss/BossLayout.h):
//   Boss, Gauge_<N>  BrickBossGage, tag Brick, layer Brick: a box that loses a point per ball contact
//   Block            a box collider, layer Brick, tag Obstacle (Obstacle_Move when animated)
//   Pillar           a circle collider, layer Brick, tag Obstacle (Obstacle_Move when animated)
//   Ball             CharacterBossItem on a trigger circle: struck, it falls and adds balls
// Every piece carries a BossPiece with its placement and its animation, and sits under the boss board's node,
// whose origin is the top-left corner of the field; a layout unit is one slot across and one row down.
#include <string>
#include <vector>

#include "boss/BossLayout.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace qb {

/// Where a placement is at a moment of the board's clock. Positions are layout units (x right, y down).
class BossPiece : public engine::Component {
 public:
  int Index = 0;  // placement index
  bosslayout::Kind Kind = bosslayout::Kind::Block;
  engine::Vec2 Home{};  // layout units
  /// The corners of the move loop, relative to Home, starting and ending at (0, 0); empty: it stays.
  std::vector<engine::Vec2> Path;
  float MoveDuration = 0;
  /// Seconds per turn, counter-clockwise when positive; 0: it does not turn.
  float RotateDuration = 0;

  bool Animated() const { return !Path.empty() || RotateDuration != 0; }
  /// Offset from Home at `clock` seconds (layout units).
  engine::Vec2 OffsetAt(double clock) const;
  /// Degrees, counter-clockwise, at `clock` seconds.
  float AngleAt(double clock) const;
};

/// Layout units to the board node's local space (world units).
engine::Vec3 BossLocalPosition(engine::Vec2 layoutPosition);

/// Builds the object of one placement under `board`. `plusBalls` is what a Ball pick-up grants; `bossFace` is
/// the picture of the Boss brick (the plain boss frame when empty).
engine::GameObject* BuildBossPiece(const bosslayout::Placement& placement, int plusBalls, engine::GameObject* board,
                                   const std::string& bossFace = {});

}  // namespace qb
