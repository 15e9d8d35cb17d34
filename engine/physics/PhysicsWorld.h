#pragma once
// The game's 2D physics world: static and game-moved colliders in a Box2D dynamic tree, and dynamic circles
// (balls) moved by an exact swept-circle solver. Bodies never collide with each other. The solver finds the
// colliders near each ball in a uniform grid rebuilt from the colliders' bounds whenever one changes (thousands of
// small lookups a step cost less there than down the tree); ray casts, queries and collider pairs use the tree.
//
// Contract
// - One thread. Handles carry a generation: every call with a stale or invalid handle throws
//   std::invalid_argument, except Destroy*, which returns false, and IsAlive, which just answers.
// - Colliders are moved only by their owner (SetColliderPose); the world never moves them.
// - Step(dt) integrates awake, enabled, non-kinematic bodies: earliest time of impact against the solid colliders
//   their layers collide with, reflect v' = v - 2(v.n)n keeping the speed exactly, continue with the time left,
//   at most SolverSettings::maxIterations bounces. A ball that a collider moved into since the last step is first
//   carried out along the way that collider moved; any overlap left is pushed out along the minimum translation
//   vector (out of both when squeezed between two).
// - Contacts are pairs (body, collider) and (collider, collider). A body touches a collider during a step if it
//   hit it (solid), passed through it (trigger), or touches or overlaps it at the end of the step (within
//   contactSkin for solids, unless it is still closing in: then the hit of the next step begins it). Kinematic and
//   sleeping bodies are checked by overlap only. Collider pairs need one side
//   flagged reportsOverlaps and are checked by b2TestOverlap after the step (touching counts).
// - Events are collected during Step and returned after it, so a handler sees the velocity after the bounce.
//   Disabling or destroying a body or collider ends its contacts at once: the end events are queued and handed
//   out at the front of the next Step's list (or at once through TakeQueuedEvents), and re-enabling gives a
//   fresh begin at the next step.
// - Do not call Step from inside a handler of its own events; everything else may be called at any time
//   (the returned event list stays valid until the next Step).
#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/ColliderGrid.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

class PhysicsWorld {
 public:
  static constexpr float kFixedStep = 0.02f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- colliders -------------------------------------------------------------------------------------------
  /// Throws std::invalid_argument on a bad shape or layer.
  ColliderHandle CreateCollider(const ColliderDef& def);
  /// Ends its contacts (queued end events). Returns false for a stale handle.
  bool DestroyCollider(ColliderHandle h);
  bool IsAlive(ColliderHandle h) const;

  void SetColliderPose(ColliderHandle h, const Pose& pose);
  const Pose& GetColliderPose(ColliderHandle h) const;
  void SetColliderShape(ColliderHandle h, const ShapeDef& shape);
  const ShapeDef& GetColliderShape(ColliderHandle h) const;
  /// Disabling ends its contacts at once; enabling lets the next step report them afresh.
  void SetColliderEnabled(ColliderHandle h, bool enabled);
  bool IsColliderEnabled(ColliderHandle h) const;
  void SetColliderLayer(ColliderHandle h, int layer);
  int GetColliderLayer(ColliderHandle h) const;
  void SetColliderTag(ColliderHandle h, int tag);
  int GetColliderTag(ColliderHandle h) const;
  void SetColliderTrigger(ColliderHandle h, bool isTrigger);
  bool IsColliderTrigger(ColliderHandle h) const;
  void SetColliderReportsOverlaps(ColliderHandle h, bool reports);
  void SetColliderUser(ColliderHandle h, UserHandle user);
  UserHandle GetColliderUser(ColliderHandle h) const;
  /// Tight world bounds of the placed shape.
  Aabb GetColliderBounds(ColliderHandle h) const;

  // --- bodies ----------------------------------------------------------------------------------------------
  BodyHandle CreateBody(const BodyDef& def);
  bool DestroyBody(BodyHandle h);
  bool IsAlive(BodyHandle h) const;

  /// Teleports: no sweep, contacts follow at the next step.
  void SetBodyPosition(BodyHandle h, Vec2 position);
  Vec2 GetBodyPosition(BodyHandle h) const;
  /// The speed given here is kept exactly through bounces. A non-zero velocity wakes the body.
  void SetBodyVelocity(BodyHandle h, Vec2 velocity);
  Vec2 GetBodyVelocity(BodyHandle h) const;
  void SetBodyKinematic(BodyHandle h, bool kinematic);
  bool IsBodyKinematic(BodyHandle h) const;
  /// Sleeping bodies are not integrated and lose their velocity (still report overlaps).
  void SleepBody(BodyHandle h);
  void WakeBody(BodyHandle h);
  bool IsBodyAwake(BodyHandle h) const;
  void SetBodyEnabled(BodyHandle h, bool enabled);
  bool IsBodyEnabled(BodyHandle h) const;
  void SetBodyRadius(BodyHandle h, float radius);
  float GetBodyRadius(BodyHandle h) const;
  void SetBodyLayer(BodyHandle h, int layer);
  int GetBodyLayer(BodyHandle h) const;
  void SetBodyTag(BodyHandle h, int tag);
  void SetBodyUser(BodyHandle h, UserHandle user);
  UserHandle GetBodyUser(BodyHandle h) const;
  void SetBodyHitByQueries(BodyHandle h, bool hit);

  // --- layers ----------------------------------------------------------------------------------------------
  /// Symmetric; all pairs collide by default. Throws std::invalid_argument for a layer outside 0..31.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // --- stepping --------------------------------------------------------------------------------------------
  /// Advances by dt (normally kFixedStep) and returns the events of the step (plus the end events queued since
  /// the last step, first). The list stays valid until the next Step.
  const std::vector<ContactEvent>& Step(float dt = kFixedStep);
  const std::vector<ContactEvent>& LastEvents() const { return events_; }
  /// Moves the end events queued by disables and destroys since the last step into `out` (appended), so a
  /// caller can hand them out while the objects they name still exist. Step would otherwise return them.
  void TakeQueuedEvents(std::vector<ContactEvent>& out);

  void SetSolverSettings(const SolverSettings& s) { settings_ = s; }
  const SolverSettings& GetSolverSettings() const { return settings_; }

  /// Registered contact after the last step (or since a pair was ended by a disable).
  bool IsTouching(BodyHandle body, ColliderHandle collider) const;
  bool IsTouching(ColliderHandle a, ColliderHandle b) const;

  // --- queries ---------------------------------------------------------------------------------------------
  /// Nearest hit along direction (normalised here) within maxDistance; a ray starting inside a shape does not
  /// hit that shape. Sees colliders on layers in layerMask (triggers only if filter.includeTriggers) and bodies
  /// flagged hitByQueries.
  std::optional<CastHit> RayCast(Vec2 origin, Vec2 direction, float maxDistance, std::uint32_t layerMask,
                                 const QueryFilter& filter = {}) const;
  /// Like RayCast for a circle of the given radius (the path of a ball). A circle starting in contact only hits
  /// what it moves into.
  std::optional<CastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                    std::uint32_t layerMask, const QueryFilter& filter = {}) const;
  /// First collider (or queryable body) containing the point.
  std::optional<OverlapHit> OverlapPoint(Vec2 point, const QueryFilter& filter = {}) const;
  /// Everything overlapping the axis-aligned box; `out` is cleared first.
  void OverlapBox(const Aabb& box, const QueryFilter& filter, std::vector<OverlapHit>& out) const;

  std::size_t ColliderCount() const { return liveColliders_; }
  std::size_t BodyCount() const { return liveBodies_; }

 private:
  struct BodyContact {
    std::uint32_t collider = 0;
    Vec2 point{}, normal{};
    Vec2 velocity{};
    bool trigger = false;
  };
  struct ColliderSlot {
    std::uint32_t generation = 1;
    bool alive = false;
    bool enabled = true;
    bool isTrigger = false;
    bool reportsOverlaps = false;
    int layer = 0;
    int tag = 0;
    UserHandle user = 0;
    std::int32_t proxy = -1;
    std::uint32_t nextFree = 0;
    std::uint64_t movedForStep = 0;  // the step its last moves came before
    b2Vec2 motion{0.0f, 0.0f};       // how far its centre moved before that step
    ShapeDef def{};
    Pose pose{};
    phys::WorldShape shape{};
  };
  struct BodySlot {
    std::uint32_t generation = 1;
    bool alive = false;
    bool enabled = true;
    bool kinematic = false;
    bool awake = true;
    bool hitByQueries = false;
    int layer = 0;
    int tag = 0;
    UserHandle user = 0;
    float radius = 0.1f;
    float speed = 0.0f;  // kept through bounces
    Vec2 position{}, velocity{};
    std::uint32_t nextFree = 0;
    std::uint32_t contactBegin = 0, contactCount = 0;  // its range in contacts_
    bool settled = false;  // ended its last step clear of everything and has not been moved since
  };
  struct ColliderPair {
    std::uint32_t a = 0, b = 0;  // a < b
    Vec2 point{}, normal{};
    bool trigger = false;
    bool operator<(const ColliderPair& o) const { return a != o.a ? a < o.a : b < o.b; }
  };

  // Checked access by handle, inline (every accessor goes through it); a stale handle throws.
  ColliderSlot& Slot(ColliderHandle h, const char* what) {
    return const_cast<ColliderSlot&>(std::as_const(*this).Slot(h, what));
  }
  const ColliderSlot& Slot(ColliderHandle h, const char* what) const {
    if (!IsAlive(h)) [[unlikely]]
      ThrowStale(what, "collider");
    return colliders_[h.index];
  }
  BodySlot& Slot(BodyHandle h, const char* what) { return const_cast<BodySlot&>(std::as_const(*this).Slot(h, what)); }
  const BodySlot& Slot(BodyHandle h, const char* what) const {
    if (!IsAlive(h)) [[unlikely]]
      ThrowStale(what, "body");
    return bodies_[h.index];
  }
  [[noreturn]] static void ThrowStale(const char* what, const char* kind);

  void RebuildShape(std::uint32_t index);
  void EndColliderContacts(std::uint32_t index);
  void EndBodyContacts(std::uint32_t index);
  ContactEvent BodyEvent(ContactPhase phase, std::uint32_t body, const BodyContact& c) const;
  ContactEvent PairEvent(ContactPhase phase, const ColliderPair& p) const;
  void PairContact(std::uint32_t a, std::uint32_t b, Vec2& point, Vec2& normal) const;

  void RebuildGridIfStale();
  void GatherCandidates(double cx, double cy, double reach, int layer);
  void StepDynamic(std::uint32_t bodyIndex, float dt);
  /// Move a ball of radius r at (px, py) out of the solid candidates; return how far it moved.
  double CarryAlong(double& px, double& py, double r) const;
  double PushOut(double& px, double& py, double r) const;
  void CollectTouching(std::uint32_t bodyIndex, bool pushOut);
  void AddContact(std::uint32_t collider, Vec2 point, Vec2 normal, Vec2 velocity, bool trigger);
  void DiffBodyContacts(std::uint32_t bodyIndex);
  bool HadContact(const BodySlot& b, std::uint32_t collider) const;
  std::span<const BodyContact> Contacts(const BodySlot& b) const {
    return {contacts_.data() + b.contactBegin, b.contactCount};
  }
  void StepColliderPairs();

  ContactSide BodySide(std::uint32_t index) const;
  ContactSide ColliderSide(std::uint32_t index) const;
  bool Collides(int layerA, int layerB) const { return (layerMasks_[layerA] >> layerB) & 1u; }
  static void CheckLayer(int layer, const char* what);

  b2DynamicTree tree_;
  std::vector<ColliderSlot> colliders_;
  std::vector<BodySlot> bodies_;
  std::uint32_t freeCollider_ = UINT32_MAX;
  std::uint32_t freeBody_ = UINT32_MAX;
  std::size_t liveColliders_ = 0;
  std::size_t liveBodies_ = 0;
  std::uint32_t layerMasks_[kPhysicsLayerCount];
  std::uint64_t colliderVersion_ = 1;  // bumped whenever a collider or the layer matrix changes
  std::uint64_t gridVersion_ = 0;
  std::uint64_t stepCount_ = 0;
  std::uint64_t lastMoveForStep_ = 0;  // the step the latest collider move came before
  std::uint64_t settledVersion_ = 0;   // colliderVersion_ at the end of the last step
  phys::ColliderGrid grid_;            // colliders near a ball, for the solver; rebuilt when colliderVersion_ moves
  SolverSettings settings_{};

  std::vector<ContactEvent> events_;
  std::vector<ContactEvent> pending_;
  std::vector<ColliderPair> pairs_;        // sorted
  std::vector<ColliderPair> newPairs_;     // scratch
  std::vector<std::uint32_t> candidates_;  // scratch, per body
  std::vector<BodyContact> newContacts_;   // scratch, per body
  std::vector<BodyContact> contacts_;      // every body's contacts after the last step, in body order
  std::vector<BodyContact> nextContacts_;  // the same, being written by the current step
};

inline bool PhysicsWorld::IsAlive(ColliderHandle h) const {
  return h.generation != 0 && h.index < colliders_.size() && colliders_[h.index].alive &&
         colliders_[h.index].generation == h.generation;
}

inline bool PhysicsWorld::IsAlive(BodyHandle h) const {
  return h.generation != 0 && h.index < bodies_.size() && bodies_[h.index].alive &&
         bodies_[h.index].generation == h.generation;
}

// The body getters every step reads for each ball.
inline Vec2 PhysicsWorld::GetBodyPosition(BodyHandle h) const { return Slot(h, "GetBodyPosition").position; }
inline Vec2 PhysicsWorld::GetBodyVelocity(BodyHandle h) const { return Slot(h, "GetBodyVelocity").velocity; }
inline bool PhysicsWorld::IsBodyKinematic(BodyHandle h) const { return Slot(h, "IsBodyKinematic").kinematic; }
inline bool PhysicsWorld::IsBodyAwake(BodyHandle h) const { return Slot(h, "IsBodyAwake").awake; }
inline bool PhysicsWorld::IsBodyEnabled(BodyHandle h) const { return Slot(h, "IsBodyEnabled").enabled; }
inline float PhysicsWorld::GetBodyRadius(BodyHandle h) const { return Slot(h, "GetBodyRadius").radius; }
inline int PhysicsWorld::GetBodyLayer(BodyHandle h) const { return Slot(h, "GetBodyLayer").layer; }

}  // namespace engine
