#pragma once
// The pieces of the brick board. Every way a brick leaves the board is announced with Play_Brick_Remove
// (sender: the brick; payload the MessageID Play_Brick_Remove when it leaves without breaking,
// Play_Brick_Destroy when an item or the bottom line breaks it), once per way of leaving: contacts after it
// started leaving are ignored.
//
//   BrickBase → BrickGage → BrickBossGage       hit-point bricks
//   BrickBase → BrickBall → BrickBallMove       ball bricks (still, moving carrier)
// Companions: BrickBallMoveCollison (the carrier), BrickObstacle, BrickColor.
// Bricks are pooled per kind by BrickFactory and re-enabled (fresh gauge, not leaving) on every spawn.
#include "core/GameTypes.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
}  // namespace engine

namespace qb {

class BrickFactory;

class BrickBase : public engine::Component {
 public:
  /// The factory that made it (for returning it).
  BrickFactory* BrickManager = nullptr;
  /// Unique within the run (given by the board).
  int Number = 0;
  /// The board row it was created in.
  int RowIndex = 0;
  qb::BrickType BrickType = qb::BrickType::None;

  bool IsRemove() const { return _isRemove; }

  // ---- operations, in their virtual order
  /// Leaves the board without breaking.
  virtual void RemoveBrick();
  virtual void OnEnableImpl() {}
  virtual void DestroyBrickImpl() {}

  /// Breaks it as an item effect: after `delay` seconds (at least one frame) the break particles are
  /// asked for, the removal is announced when `removeNotice`, and it goes back to its pool.
  void DestroyBrick(bool removeNotice, float delay);

  /// Local position on the board (board units).
  engine::Vec2 LocalPosition() const;

  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  /// Back to the pool after `delay` seconds (at once for 0).
  void ReturnToPool(float delay);

  engine::BoxCollider2D* _collider = nullptr;
  bool _isRemove = false;
  bool _destroying = false;
};

}  // namespace qb
