#pragma once
// The flight and contact rules every ball shares. A ball object carries exactly one ball component
// (CharacterNormal and its kinds for the player's balls, CharacterItem for pick-ups); the factory adds a
// fresh one each time it hands the pooled object out, and RemoveBall destroys it again.
//
// Player ball: at rest (kinematic, not moving, at the launch point) → Fire (dynamic, moving) → landed
// through a contact with the bottom line (kinematic again). Contacts only count while moving.
// Per-contact work is a few vector operations and, for scoring contacts, message payloads.

#include "core/MessageManager.h"
#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace qb {

class CharacterFactory;

class CharacterBase : public engine::Component {
 public:
  /// World units per second: the ball speed, normal and sped up.
  static constexpr float Shot_Magnitude_Normal = 6.2f;
  static constexpr float Shot_Magnitude_SpeedUp = 12.4f;
  /// Degrees from the vertical beyond which a bounce is steepened, so a ball cannot run flat forever.
  static constexpr float CollisonLimitAngle = 89.0f;
  /// Seconds after a launch before the watchdogs look at the ball.
  static constexpr float CHECK_START_DELAY = 0.1f;

  /// The factory that made the ball (for returning it).
  qb::CharacterFactory* CharacterFactory = nullptr;
  /// Being removed; cleared whenever the object is enabled.
  bool IsRemove = false;

  // ---- operations, in their virtual order
  virtual void AwakeImpe() {}
  virtual void Init() {}
  /// Launches at `angle` degrees (counter-clockwise from straight up): direction (−sin a, cos a).
  virtual void Fire(float angle, int shotNumber);
  /// Active balls only: arms the landing, stops the ball and moves it there.
  virtual void SetBallPosition(engine::Vec3 position);
  virtual void RemoveBall();
  virtual void RemoveBallImpl() {}

  /// Stops the ball: asleep, zero velocity, kinematic, normal speed, no kept random direction.
  void ResetBall();

  float CurrentMagnitude() const { return _currentMagnitude; }
  bool IsMoving() const { return _moving; }
  /// Has touched something other than the bottom line (or was placed by a recall): a landing counts.
  bool HasCollided() const { return _collison; }
  engine::Vec3 ShotDirection() const { return _shotDirection; }
  engine::Vec3 StartPosition() const { return _startPosition; }
  engine::Rigidbody2D* Body() const { return _rigidbody; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

  void MessagePlayBallSetPosition(MessageSender sender, const engine::Vec3& args);

 protected:
  /// Velocity of the body (zero without one).
  engine::Vec2 Velocity() const;
  void SetVelocity(engine::Vec2 v);
  bool IsDynamic() const;
  /// Destroys this object's ball components and returns it to its pool after 0.1 s.
  void DestroyBallComponentsAndDespawn();
  /// The ball left the field or stalled: it rests just below its launch point and lands there.
  void PutBack();
  /// Switches the object's collider off now and on again one frame later (a fresh bottom contact).
  void BlinkCollider();

  engine::Vec3 _shotDirection{0, 1, 0};
  engine::Rigidbody2D* _rigidbody = nullptr;
  bool _moving = false;
  bool _randomDir = false;
  engine::Vec3 _startPosition{};
  bool _collison = false;
  bool _checkStart = false;
  bool _forceMove = false;
  bool _usedItem = false;
  float _currentMagnitude = Shot_Magnitude_Normal;
  int _randomPowerCheckCount = 0;
  engine::Vec3 _currentVelocity{};
  /// Game time at which _checkStart becomes true; negative when no launch is pending.
  double _checkStartAt = -1;
};

}  // namespace qb
