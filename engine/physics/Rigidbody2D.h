#pragma once
// A rigidbody component. With a CircleCollider2D on the same object it is a ball: the physics world moves it by
// its velocity (no gravity, bounces without loss, never touches other balls) and writes its position back to
// the transform after each step. Kinematic or asleep, it stays where its transform puts it and still reports
// what it touches. With other collider shapes it only makes them report contacts with other colliders; they
// follow their transform and the velocity is kept but not applied.
// State set while the object is inactive is kept and applied when its collider joins the world.
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

class Rigidbody2D final : public Component {
 public:
  Vec2 velocity() const;
  /// The speed given here is kept exactly through bounces; a non-zero velocity wakes the body.
  void SetVelocity(Vec2 velocity);
  /// Kept for callers that clear spin; balls never rotate.
  float angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }
  bool isKinematic() const;
  void SetKinematic(bool kinematic);
  /// Sleeping drops the velocity; the body is not moved until woken (or given a velocity).
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  /// World position of the object; setting it moves the transform at once and the body with it (a teleport:
  /// nothing is swept on the way).
  Vec2 position() const;
  void SetPosition(Vec2 position);
  /// A ball body exists for it in the world right now.
  bool HasBody() const { return bodyCollider_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  PhysicsWorld* World() const;

  Vec2 velocity_{};
  float angularVelocity_ = 0.0f;
  bool kinematic_ = false;
  bool awake_ = true;
  Collider2D* bodyCollider_ = nullptr;  // the circle collider that is its body in the world
};

}  // namespace engine
