#pragma once
// Connects the collider and rigidbody components to the physics world. One per engine; Physics2D() finds it or
// adds it (colliders do so when they are first enabled).
//
// Every fixed step (FixedStep, after the components' FixedUpdate):
//   1. colliders take their pose (position, rotation, scale) and layer from their objects; kinematic and sleeping
//      balls take their position from their transform, moving balls only when game code moved the transform;
//   2. the world steps;
//   3. moving balls write their positions back to their transforms;
//   4. the step's contacts are handed to the components of both objects: OnCollisionEnter2D/Exit2D for solid
//      pairs, OnTriggerEnter2D/Exit2D when either side is a trigger. Every component of an active object in a
//      loaded scene gets them, enabled or not, as in the engine the game was written for.
// A collider that is disabled or destroyed while touching something ends those contacts at once: the exit hooks
// run right then (or, from inside a contact hook, after the hooks already due), while both sides still exist.
// Re-enabling reports them afresh at the next step.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point{};
  Vec2 normal{};
  Vec2 centroid{};  // circle casts: centre of the circle at the hit
  float distance = 0.0f;
  float fraction = 0.0f;
  GameObject* gameObject() const;
};

class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  static PhysicsSystem* Find();

  PhysicsWorld& world() { return world_; }
  const PhysicsWorld& world() const { return world_; }

  void FixedStep(float dt) override;

  /// Layer matrix (all pairs collide by default).
  void IgnoreLayerCollision(int a, int b, bool ignore = true) { world_.SetLayerCollision(a, b, !ignore); }
  bool GetIgnoreLayerCollision(int a, int b) const { return !world_.GetLayerCollision(a, b); }

  /// Nearest collider along the ray on the masked layers (triggers ignored). A ray starting inside a collider
  /// does not hit that one.
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction,
                                      float distance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = kAllLayers) const;
  /// The same for a circle of the given radius moving along the ray.
  std::optional<RaycastHit2D> CircleCast(Vec2 origin, float radius, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity(),
                                         std::uint32_t layerMask = kAllLayers) const;
  /// A collider (or ball) containing the point; triggers only when asked for (pointer hits want them).
  Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers, bool includeTriggers = false) const;

  /// Colliders in the world right now.
  std::size_t ColliderCount() const { return registered_.size(); }

  // From the components.
  void Register(Collider2D& collider);
  /// With `deliver` the contacts it had end with exit hooks at once.
  void Unregister(Collider2D& collider, bool deliver = true);
  /// A rigidbody came or went: its object's colliders change kind.
  void Refresh(GameObject& object);
  void ShapeChanged(Collider2D& collider);
  void TriggerChanged(Collider2D& collider);

 private:
  struct Delivery {
    ContactEvent event;
    Collider2D* a;
    Collider2D* b;
  };

  Collider2D* OwnerOf(const ContactSide& side) const;
  void Sync();
  void WriteBack();
  void Deliver(std::vector<Delivery>& list);
  void DeliverOne(const Delivery& d);
  void TakeQueued(std::vector<Delivery>& into);
  std::optional<RaycastHit2D> ToHit(const std::optional<CastHit>& hit) const;
  float Reach(float distance) const;

  PhysicsWorld world_;
  std::vector<Collider2D*> registered_;
  std::vector<Collider2D*> byCollider_;  // world collider slot -> component
  std::vector<Collider2D*> byBody_;      // world body slot -> component
  std::vector<Delivery> stepDeliveries_;
  std::vector<Delivery> lateDeliveries_;  // ended by a disable from inside a contact hook
  std::vector<Component*> hookScratch_;   // hooks never nest: endings from inside a hook wait in lateDeliveries_
  bool delivering_ = false;
};

/// The engine's physics system, added on first use.
PhysicsSystem& Physics2D();

}  // namespace engine
