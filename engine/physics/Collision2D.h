#pragma once
// What a contact hook receives about the other side of a collision.
#include "engine/math/Vec.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
  Collider2D* collider = nullptr;       // the other side's collider
  Collider2D* otherCollider = nullptr;  // this object's collider in the contact
  GameObject* gameObject = nullptr;     // the other side's object
  Vec2 point{};                         // where the two touch
  Vec2 normal{};                        // from the other side towards this object
  /// This object's velocity minus the other side's, right after the contact (after the bounce): for a ball
  /// hitting a wall, the ball's new velocity; for the wall, its negation.
  Vec2 relativeVelocity{};

  /// The other side's rigidbody, if it has one (looked up when asked: most hooks never do).
  Rigidbody2D* rigidbody() const;
};

}  // namespace engine
