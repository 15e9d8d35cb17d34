#pragma once
// Collider components. While enabled on an active object a collider is part of the physics world (through the
// PhysicsSystem, added on first use):
// - a CircleCollider2D on an object with an enabled Rigidbody2D is a ball body moved by the solver;
// - any other collider follows its object's transform every physics step (static or moved by game code); with a
//   Rigidbody2D on the same object it also gets contacts with other colliders (a kinematic brick entering a
//   trigger zone), like a kinematic rigidbody.
// The physics layer is the object's layer; tags are read from the objects when contacts are handed out.
// Subclasses that override OnEnable/OnDisable/OnDestroy must call these versions.
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger);
  /// Centre of the shape in the object's local space.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  /// The enabled Rigidbody2D on the same object, if any.
  Rigidbody2D* attachedRigidbody() const;
  /// World bounds of the placed shape; empty (all zero) while not in the world.
  Aabb bounds() const;
  /// Both in the world and touching after the last physics step.
  bool IsTouching(const Collider2D& other) const;
  /// The shape in the object's local space, offset included.
  virtual ShapeDef LocalShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Subclasses call this after changing their size.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  friend class Rigidbody2D;
  friend struct Collision2D;
  bool isTrigger_ = false;
  Vec2 offset_{};
  // Set by the PhysicsSystem while this collider is in its world.
  PhysicsSystem* system_ = nullptr;
  ColliderHandle collider_{};
  BodyHandle body_{};
  Rigidbody2D* rigidbody_ = nullptr;
  Vec2 lastCentre_{};  // body centre as the transform had it after the last sync
  std::uint32_t lastChange_ = ~0u;  // the transform's change count when lastCentre_ was taken
  std::size_t slot_ = 0;
};

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  ShapeDef LocalShape() const override;

 private:
  Vec2 size_{1.0f, 1.0f};
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  ShapeDef LocalShape() const override;

 private:
  float radius_ = 0.5f;
};

class PolygonCollider2D final : public Collider2D {
 public:
  /// Convex outline, 3 to 8 points (a concave one is replaced by its hull). Throws std::invalid_argument and
  /// keeps the old points for anything else.
  void SetPoints(std::vector<Vec2> points);
  const std::vector<Vec2>& points() const { return points_; }
  ShapeDef LocalShape() const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
