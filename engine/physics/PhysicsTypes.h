#pragma once
// Value types of the 2D physics world: handles, shape and body definitions, contact events, query results.
// Units are world units and seconds; angles are degrees, counter-clockwise.
#include <array>
#include <cstdint>
#include <span>

#include "engine/math/Vec.h"

namespace engine {

/// Opaque id of the owning game object (its stable id, never a pointer). 0 means "none".
using UserHandle = std::uint64_t;

/// Number of physics layers; layers are 0..31.
inline constexpr int kPhysicsLayerCount = 32;
/// Layer mask that selects every layer.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
/// Maximum vertex count of a convex polygon collider.
inline constexpr int kMaxPolygonVertices = 8;

/// A slot index plus a generation counter: a handle to a destroyed object is detected, never confused with the
/// object that later reuses its slot. A default-constructed handle is invalid.
struct ColliderHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr bool IsValid() const { return generation != 0; }
  constexpr bool operator==(const ColliderHandle&) const = default;
};

struct BodyHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr bool IsValid() const { return generation != 0; }
  constexpr bool operator==(const BodyHandle&) const = default;
};

/// Where a collider's owner stands: the collider's local shape is scaled, rotated, then moved by this.
struct Pose {
  Vec2 position{};
  float rotation = 0.0f;  // degrees, counter-clockwise
  Vec2 scale{1.0f, 1.0f};
  constexpr bool operator==(const Pose&) const = default;
};

enum class ShapeKind : std::uint8_t { Box, Circle, Polygon };

/// A collider's shape in its owner's local space.
struct ShapeDef {
  ShapeKind kind = ShapeKind::Box;
  Vec2 size{1.0f, 1.0f};  // box: full width and height
  float radius = 0.5f;    // circle
  Vec2 offset{};          // centre of the shape in local space (all kinds; added to polygon vertices)
  std::array<Vec2, kMaxPolygonVertices> vertices{};  // polygon, convex, any winding
  int vertexCount = 0;
  /// Box only: false keeps the box axis-aligned whatever the owner's rotation.
  bool rotateWithOwner = true;

  static ShapeDef Box(Vec2 size, Vec2 offset = {});
  static ShapeDef Circle(float radius, Vec2 offset = {});
  /// 3..8 vertices of a convex polygon; a non-convex list is replaced by its convex hull.
  static ShapeDef Polygon(std::span<const Vec2> vertices, Vec2 offset = {});

  bool operator==(const ShapeDef&) const = default;
};

/// A static or game-moved collider (walls, bricks, triggers, carriers, item bars).
struct ColliderDef {
  ShapeDef shape{};
  Pose pose{};
  int layer = 0;
  int tag = 0;  // passed through to events untouched
  UserHandle user = 0;
  bool isTrigger = false;
  bool enabled = true;
  /// Gets begin/end events against other colliders it overlaps (like a kinematic rigidbody): a brick entering a
  /// trigger zone, an item bar sweeping over bricks. Pairs are checked after each step by overlap.
  bool reportsOverlaps = false;
};

/// A dynamic circle (a ball). No gravity, restitution 1, friction 0; bodies never collide with each other.
struct BodyDef {
  Vec2 position{};
  Vec2 velocity{};
  float radius = 0.1f;
  int layer = 0;
  int tag = 0;
  UserHandle user = 0;
  /// Kinematic bodies are not moved by the world but still report what they touch.
  bool kinematic = false;
  bool awake = true;
  bool enabled = true;
  /// Ray casts, circle casts and overlap queries see this body (they ignore bodies otherwise).
  bool hitByQueries = false;
};

enum class ContactPhase : std::uint8_t { Begin, End };

/// One side of a contact: a body or a collider.
struct ContactSide {
  BodyHandle body{};          // valid when this side is a body
  ColliderHandle collider{};  // valid when this side is a collider
  UserHandle user = 0;
  int layer = 0;
  int tag = 0;
  bool IsBody() const { return body.IsValid(); }
};

/// A contact begin or end, collected during a step and handed out after it.
/// Side `a` is the body for body/collider pairs (or the collider with the lower index for collider pairs);
/// side `b` is always a collider. `normal` points from b towards a (the direction that pushes a out of b).
struct ContactEvent {
  ContactPhase phase = ContactPhase::Begin;
  bool isTrigger = false;  // either side is a trigger
  ContactSide a{};
  ContactSide b{};
  Vec2 point{};
  Vec2 normal{};
  /// Velocity of body a right after this contact (after the bounce); zero for collider pairs.
  Vec2 velocity{};
};

/// What a query may see.
struct QueryFilter {
  std::uint32_t layerMask = kAllLayers;
  bool includeTriggers = false;
  bool includeBodies = true;  // only bodies flagged hitByQueries are ever seen
};

/// Nearest hit of a ray cast or a circle cast.
struct CastHit {
  Vec2 point{};     // on the surface that was hit
  Vec2 normal{};    // surface normal at the hit, facing the caster
  Vec2 centroid{};  // circle cast: centre of the circle at the hit; ray cast: same as point
  float distance = 0.0f;
  float fraction = 0.0f;  // distance / maxDistance
  ColliderHandle collider{};
  BodyHandle body{};
  UserHandle user = 0;
  int layer = 0;
  int tag = 0;
};

/// One result of an overlap query.
struct OverlapHit {
  ColliderHandle collider{};
  BodyHandle body{};
  UserHandle user = 0;
};

struct Aabb {
  Vec2 min{};
  Vec2 max{};
};

/// Solver tuning. The defaults suit the game's scale (board about 7 units wide, balls about 0.1 in radius).
struct SolverSettings {
  int maxIterations = 8;      // bounces handled per body per step; time left after that is dropped
  float skin = 1e-4f;         // a bouncing ball backs off this far along its path from the surface
  float contactSkin = 1e-3f;  // a ball this close to a solid collider at the end of a step is touching it
};

}  // namespace engine
