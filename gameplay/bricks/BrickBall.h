#pragma once
// Ball bricks. A still ball brick frees its pick-up at the first ball contact and leaves. A moving ball
// brick loses only its body at the first contact (IsSideRemove): its carrier (the `Ball` anchor, with a
// BrickBallMoveCollison) keeps sliding sideways with the pick-up until a ball touches it, or reaches the
// bottom line. A ball brick never ends the run: whichever part of it (body or carrier) reaches the bottom
// line first breaks it and grants its ball.
#include "core/GameTypes.h"
#include "engine/tween/Tween.h"
#include "gameplay/bricks/BrickBase.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace qb {

class BrickBall : public BrickBase {
 public:
  /// The anchor that holds the pick-up.
  engine::GameObject* Ball = nullptr;

  /// Asks the ball factory for a pick-up of that kind under `Ball`.
  void SetBall(CharacterID ballID);
  /// Frees the pick-up (it starts falling) and leaves the board.
  void GetBall();
  /// It met the bottom line: break and grant the ball.
  void ReachedBottom();

  void DestroyBrickImpl() override;
  void OnEnableImpl() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  /// Takes the pick-up off the anchor (nullptr when there is none).
  engine::GameObject* DetachPickUp();
};

class BrickBallMove : public BrickBall {
 public:
  /// The carrier slides between its template position and local x = EndPos (board units) in Duration s.
  float EndPos = 0;
  float Duration = 1;
  /// Its body was knocked away; the carrier stays.
  bool IsSideRemove = false;
  /// The body's picture.
  engine::SpriteRenderer* bodyImage = nullptr;

  /// A resumed board: one frame later the body goes, without a sound.
  void ForceRemoveOnlyBrick();

  void Awake() override;
  void OnEnableImpl() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void RemoveBody(bool withSound);
  void StartCarrier();

  float _carrierStartX = 0;
  engine::Tween _carrierMove;
};

/// The carrier of a moving ball brick: a trigger that frees the pick-up when a ball touches it.
class BrickBallMoveCollison : public engine::Component {
 public:
  BrickBallMove* brick = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void Touch(engine::GameObject& other);
};

/// A fixed obstacle: a sound when a ball hits it.
class BrickObstacle : public engine::Component {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace qb
