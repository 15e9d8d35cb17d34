#pragma once
// Pick-ups: balls held by ball bricks. Struck (Get), a pick-up leaves its brick and falls to y −5; when it
// meets the bottom line it grants its balls (Play_Ball_Item_Get). Destroyed with its brick by an item, it
// grants them at once (Play_Ball_ItemDestroy_Get). One that reaches the bottom without being struck
// does nothing.
//
// A pick-up is a kinematic ball body (balls never touch balls), so player balls pass it; boss-stage
// pick-ups may instead carry a trigger collider and take balls' contacts as triggers.
#include "engine/tween/Tween.h"
#include "gameplay/balls/CharacterBase.h"

namespace qb {

class CharacterItem : public CharacterBase {
 public:
  /// Balls granted (1).
  int BallCount() const { return _ballCount; }
  void SetBallCount(int count) { _ballCount = count; }
  /// Struck and falling.
  bool IsGot() const { return _get; }

  /// Struck by a ball (through its brick): starts falling.
  void Get();
  /// Its brick was destroyed by an item: grants the balls now.
  void DestroyBallItem();

  void Fire(float, int) override {}
  void SetBallPosition(engine::Vec3 position) override;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D&) override {}
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  /// A contact with `other` (a collision or a trigger).
  virtual void Touch(engine::GameObject& other);
  void StopFall();
  void Landed();

  bool _get = false;
  int _ballCount = 1;
  engine::Tween _fall;
};

/// A pick-up placed on a boss stage: struck by a ball's own contact, not pooled.
class CharacterBossItem final : public CharacterItem {
 public:
  /// Its index on the boss stage (run save).
  int Number = 0;

  void RemoveBall() override;

 protected:
  void Touch(engine::GameObject& other) override;
};

}  // namespace qb
