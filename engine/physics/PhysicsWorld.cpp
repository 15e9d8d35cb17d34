/*
 * Keeps colliders and bodies in reusable slots addressed by index and generation. Free slots form
 * linked lists through nextFree, and destroying bumps the generation so that old handles stop
 * matching. Changes that end a contact queue End events in pending_, which wait there for
 * TakeQueuedEvents. Changes to a collider's geometry, layer or presence, and to the layer matrix,
 * also raise colliderVersion_.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/physics/WorldDetail.h"

// Handles, slots and setters of the physics world; the step is in WorldStep.cpp, queries in WorldQueries.cpp.
namespace engine {

using namespace phys::detail;

PhysicsWorld::PhysicsWorld() { std::fill(std::begin(layerMasks_), std::end(layerMasks_), kAllLayers); }

PhysicsWorld::~PhysicsWorld() = default;

// Layers serve as array indices and shift counts, so a value outside 0..31 must be stopped before
// either use.
void PhysicsWorld::CheckLayer(int layer, const char* what) {
  if (layer < 0 || layer >= kPhysicsLayerCount) {
    throw std::invalid_argument(std::string("PhysicsWorld::") + what + ": layer " + std::to_string(layer) +
                                " is outside 0..31");
  }
}

// --- slots -----------------------------------------------------------------------------------------------------

void PhysicsWorld::ThrowStale(const char* what, const char* kind) {
  throw std::invalid_argument(std::string("PhysicsWorld::") + what + ": stale or invalid " + kind);
}

// Copies the slot as it is now, so a queued event keeps its user, layer and tag even after the
// slot is reused.
ContactSide PhysicsWorld::BodySide(std::uint32_t index) const {
  const BodySlot& b = bodies_[index];
  ContactSide s;
  s.body = {index, b.generation};
  s.user = b.user;
  s.layer = b.layer;
  s.tag = b.tag;
  return s;
}

ContactSide PhysicsWorld::ColliderSide(std::uint32_t index) const {
  const ColliderSlot& c = colliders_[index];
  ContactSide s;
  s.collider = {index, c.generation};
  s.user = c.user;
  s.layer = c.layer;
  s.tag = c.tag;
  return s;
}

ContactEvent PhysicsWorld::BodyEvent(ContactPhase phase, std::uint32_t body, const BodyContact& c) const {
  ContactEvent e;
  e.phase = phase;
  e.isTrigger = c.trigger;
  e.a = BodySide(body);
  e.b = ColliderSide(c.collider);
  e.point = c.point;
  e.normal = c.normal;
  // A body can bounce several times in a step, so a Begin uses the velocity kept with its contact;
  // an End reports the body's velocity at the moment the event is built.
  e.velocity = phase == ContactPhase::Begin ? c.velocity : bodies_[body].velocity;
  return e;
}

ContactEvent PhysicsWorld::PairEvent(ContactPhase phase, const ColliderPair& p) const {
  ContactEvent e;
  e.phase = phase;
  e.isTrigger = p.trigger;
  e.a = ColliderSide(p.a);
  e.b = ColliderSide(p.b);
  e.point = p.point;
  e.normal = p.normal;
  return e;
}

// --- colliders -------------------------------------------------------------------------------------------------

ColliderHandle PhysicsWorld::CreateCollider(const ColliderDef& def) {
  CheckLayer(def.layer, "CreateCollider");
  phys::ValidateShapeDef(def.shape);
  if (!Finite(def.pose.position) || !Finite(def.pose.scale) || !std::isfinite(def.pose.rotation)) {
    throw std::invalid_argument("PhysicsWorld::CreateCollider: pose is not finite");
  }
  std::uint32_t index;
  // The most recently freed slot is reused first; UINT32_MAX marks an empty list. The slot keeps
  // its bumped generation, so older handles still fail to match.
  if (freeCollider_ != UINT32_MAX) {
    index = freeCollider_;
    freeCollider_ = colliders_[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(colliders_.size());
    colliders_.emplace_back();
  }
  ColliderSlot& c = colliders_[index];
  c.alive = true;
  c.enabled = def.enabled;
  c.isTrigger = def.isTrigger;
  c.reportsOverlaps = def.reportsOverlaps;
  c.layer = def.layer;
  c.tag = def.tag;
  c.user = def.user;
  c.def = def.shape;
  c.pose = def.pose;
  // A reused slot must not hand on its former owner's motion, so both the step stamp and the sum
  // start at zero.
  c.movedForStep = 0;
  c.motion = {0.0f, 0.0f};
  phys::BuildWorldShape(c.def, c.pose, c.shape);
  c.proxy = tree_.CreateProxy(c.shape.aabb, ProxyData(index));
  ++liveColliders_;
  ++colliderVersion_;
  return {index, c.generation};
}

bool PhysicsWorld::DestroyCollider(ColliderHandle h) {
  if (!IsAlive(h)) return false;
  // End the contacts while the generation is unchanged: the events then carry the handle that
  // owners still hold, which PhysicsSystem::OwnerOf compares to find the component.
  EndColliderContacts(h.index);
  ColliderSlot& c = colliders_[h.index];
  tree_.DestroyProxy(c.proxy);
  c.proxy = -1;
  c.alive = false;
  // Generation 0 means an invalid handle, so the counter goes from 4294967295 to 1.
  if (++c.generation == 0) c.generation = 1;
  c.nextFree = freeCollider_;
  freeCollider_ = h.index;
  --liveColliders_;
  ++colliderVersion_;
  return true;
}

// Recomputes the world shape after a change of pose or local shape, moves its tree proxy and
// records how far the centre of its bounds went. Growth about that centre counts as no motion: a
// box going from x 0..2 to -1..3 keeps its centre at 1.
void PhysicsWorld::RebuildShape(std::uint32_t index) {
  ColliderSlot& c = colliders_[index];
  const b2Vec2 before = c.shape.aabb.GetCenter();
  phys::BuildWorldShape(c.def, c.pose, c.shape);
  const b2Vec2 moved = c.shape.aabb.GetCenter() - before;
  tree_.MoveProxy(c.proxy, c.shape.aabb, moved);
  ++colliderVersion_;
  // Moves before a step add up; a ball it runs into during that step is carried along this way.
  if (c.movedForStep != stepCount_ + 1) c.motion = {0.0f, 0.0f};
  // With stepCount_ at 4, moves of 0.2 and 0.3 are both stamped 5 and sum to 0.5; once the count
  // is 5, the next move finds an old stamp and starts from zero.
  c.motion += moved;
  c.movedForStep = stepCount_ + 1;
  lastMoveForStep_ = stepCount_ + 1;
}

void PhysicsWorld::SetColliderPose(ColliderHandle h, const Pose& pose) {
  ColliderSlot& c = Slot(h, "SetColliderPose");
  if (c.pose == pose) return;  // the usual case for static colliders synced every step
  // The early return cannot let a bad pose through: the stored one is finite, so NaN or infinity
  // never equals it.
  if (!Finite(pose.position) || !Finite(pose.scale) || !std::isfinite(pose.rotation)) {
    throw std::invalid_argument("PhysicsWorld::SetColliderPose: pose is not finite");
  }
  c.pose = pose;
  RebuildShape(h.index);
}

const Pose& PhysicsWorld::GetColliderPose(ColliderHandle h) const { return Slot(h, "GetColliderPose").pose; }

void PhysicsWorld::SetColliderShape(ColliderHandle h, const ShapeDef& shape) {
  ColliderSlot& c = Slot(h, "SetColliderShape");
  if (c.def == shape) return;
  // Validate before storing, so that a throw leaves the collider with its old shape.
  phys::ValidateShapeDef(shape);
  c.def = shape;
  RebuildShape(h.index);
}

const ShapeDef& PhysicsWorld::GetColliderShape(ColliderHandle h) const { return Slot(h, "GetColliderShape").def; }

void PhysicsWorld::SetColliderEnabled(ColliderHandle h, bool enabled) {
  ColliderSlot& c = Slot(h, "SetColliderEnabled");
  if (c.enabled == enabled) return;
  if (!enabled) EndColliderContacts(h.index);
  c.enabled = enabled;
  ++colliderVersion_;
}

bool PhysicsWorld::IsColliderEnabled(ColliderHandle h) const { return Slot(h, "IsColliderEnabled").enabled; }

void PhysicsWorld::SetColliderLayer(ColliderHandle h, int layer) {
  CheckLayer(layer, "SetColliderLayer");
  ColliderSlot& c = Slot(h, "SetColliderLayer");
  if (c.layer == layer) return;
  c.layer = layer;
  ++colliderVersion_;
}

int PhysicsWorld::GetColliderLayer(ColliderHandle h) const { return Slot(h, "GetColliderLayer").layer; }
void PhysicsWorld::SetColliderTag(ColliderHandle h, int tag) { Slot(h, "SetColliderTag").tag = tag; }
int PhysicsWorld::GetColliderTag(ColliderHandle h) const { return Slot(h, "GetColliderTag").tag; }

void PhysicsWorld::SetColliderTrigger(ColliderHandle h, bool isTrigger) {
  ColliderSlot& c = Slot(h, "SetColliderTrigger");
  if (c.isTrigger == isTrigger) return;
  // A contact changes its kind: end it so handlers see a clean exit and a fresh enter of the new kind.
  EndColliderContacts(h.index);
  c.isTrigger = isTrigger;
}

bool PhysicsWorld::IsColliderTrigger(ColliderHandle h) const { return Slot(h, "IsColliderTrigger").isTrigger; }

void PhysicsWorld::SetColliderReportsOverlaps(ColliderHandle h, bool reports) {
  Slot(h, "SetColliderReportsOverlaps").reportsOverlaps = reports;
}

void PhysicsWorld::SetColliderUser(ColliderHandle h, UserHandle user) { Slot(h, "SetColliderUser").user = user; }
UserHandle PhysicsWorld::GetColliderUser(ColliderHandle h) const { return Slot(h, "GetColliderUser").user; }

Aabb PhysicsWorld::GetColliderBounds(ColliderHandle h) const {
  const ColliderSlot& c = Slot(h, "GetColliderBounds");
  return {V(c.shape.aabb.lowerBound), V(c.shape.aabb.upperBound)};
}

// Queues an End event for each contact the collider has with a body or another collider, and
// removes those contacts. Body contacts are found by scanning every live body.
void PhysicsWorld::EndColliderContacts(std::uint32_t index) {
  for (std::uint32_t i = 0; i < bodies_.size(); ++i) {
    BodySlot& b = bodies_[i];
    if (!b.alive) continue;
    for (std::uint32_t k = 0; k < b.contactCount;) {
      BodyContact& c = contacts_[b.contactBegin + k];
      if (c.collider == index) {
        // c refers into the array, so the event is built before the last contact overwrites it. k
        // stays put to test the moved one: with 3 contacts and a match at 1, contact 2 moves to 1
        // and index 1 is looked at again.
        pending_.push_back(BodyEvent(ContactPhase::End, i, c));
        c = contacts_[b.contactBegin + --b.contactCount];  // order within a body does not matter
      } else {
        ++k;
      }
    }
  }
  for (std::size_t k = 0; k < pairs_.size();) {
    if (pairs_[k].a == index || pairs_[k].b == index) {
      pending_.push_back(PairEvent(ContactPhase::End, pairs_[k]));
      // Erase in place instead of swapping, because IsTouching searches pairs_ by binary search
      // and needs it sorted.
      pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      ++k;
    }
  }
}

// --- bodies ----------------------------------------------------------------------------------------------------

BodyHandle PhysicsWorld::CreateBody(const BodyDef& def) {
  // All checks come before a slot is taken, so a throw neither loses a slot nor disturbs the free
  // list.
  CheckLayer(def.layer, "CreateBody");
  if (!Finite(def.position) || !Finite(def.velocity)) {
    throw std::invalid_argument("PhysicsWorld::CreateBody: position or velocity is not finite");
  }
  if (!std::isfinite(def.radius) || def.radius <= 0.0f) {
    throw std::invalid_argument("PhysicsWorld::CreateBody: radius must be finite and positive");
  }
  std::uint32_t index;
  if (freeBody_ != UINT32_MAX) {
    index = freeBody_;
    freeBody_ = bodies_[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(bodies_.size());
    bodies_.emplace_back();
  }
  BodySlot& b = bodies_[index];
  b.alive = true;
  b.enabled = def.enabled;
  b.kinematic = def.kinematic;
  b.awake = def.awake;
  b.hitByQueries = def.hitByQueries;
  b.layer = def.layer;
  b.tag = def.tag;
  b.user = def.user;
  b.radius = def.radius;
  b.position = def.position;
  b.velocity = def.velocity;
  // speed caches the length of velocity; code that writes one must write the other, as
  // SetBodyVelocity and SleepBody do.
  b.speed = def.velocity.Length();
  b.contactCount = 0;
  // Changes to position, radius, layer or enabled state clear this flag again; changes to
  // velocity, waking and kinematic state leave it alone.
  b.settled = false;
  ++liveBodies_;
  return {index, b.generation};
}

bool PhysicsWorld::DestroyBody(BodyHandle h) {
  if (!IsAlive(h)) return false;
  EndBodyContacts(h.index);
  BodySlot& b = bodies_[h.index];
  b.alive = false;
  if (++b.generation == 0) b.generation = 1;
  b.nextFree = freeBody_;
  freeBody_ = h.index;
  --liveBodies_;
  return true;
}

void PhysicsWorld::EndBodyContacts(std::uint32_t index) {
  BodySlot& b = bodies_[index];
  for (const BodyContact& c : Contacts(b)) pending_.push_back(BodyEvent(ContactPhase::End, index, c));
  // Setting the count to zero is enough to drop the contacts; their places in contacts_ are not
  // cleared.
  b.contactCount = 0;
}

void PhysicsWorld::SetBodyPosition(BodyHandle h, Vec2 position) {
  BodySlot& b = Slot(h, "SetBodyPosition");
  if (!Finite(position)) throw std::invalid_argument("PhysicsWorld::SetBodyPosition: position is not finite");
  b.position = position;
  b.settled = false;
}

void PhysicsWorld::SetBodyVelocity(BodyHandle h, Vec2 velocity) {
  BodySlot& b = Slot(h, "SetBodyVelocity");
  if (!Finite(velocity)) throw std::invalid_argument("PhysicsWorld::SetBodyVelocity: velocity is not finite");
  b.velocity = velocity;
  b.speed = velocity.Length();
  // A moving body must be awake, but a zero velocity leaves it awake or asleep as it was.
  if (b.speed > 0.0f) b.awake = true;
}

void PhysicsWorld::SetBodyKinematic(BodyHandle h, bool kinematic) { Slot(h, "SetBodyKinematic").kinematic = kinematic; }

// Sleeping discards the velocity, so WakeBody alone gives a body at rest; contacts stay and no
// event is queued.
void PhysicsWorld::SleepBody(BodyHandle h) {
  BodySlot& b = Slot(h, "SleepBody");
  b.awake = false;
  b.velocity = {};
  b.speed = 0.0f;
}

void PhysicsWorld::WakeBody(BodyHandle h) { Slot(h, "WakeBody").awake = true; }

void PhysicsWorld::SetBodyEnabled(BodyHandle h, bool enabled) {
  BodySlot& b = Slot(h, "SetBodyEnabled");
  if (b.enabled == enabled) return;
  if (!enabled) EndBodyContacts(h.index);
  b.enabled = enabled;
  b.settled = false;
}

void PhysicsWorld::SetBodyRadius(BodyHandle h, float radius) {
  BodySlot& b = Slot(h, "SetBodyRadius");
  if (!std::isfinite(radius) || radius <= 0.0f) {
    throw std::invalid_argument("PhysicsWorld::SetBodyRadius: radius must be finite and positive");
  }
  b.radius = radius;
  b.settled = false;
}

void PhysicsWorld::SetBodyLayer(BodyHandle h, int layer) {
  CheckLayer(layer, "SetBodyLayer");
  BodySlot& b = Slot(h, "SetBodyLayer");
  b.layer = layer;
  // Cleared even when the layer is the same, so a caller that runs every step, such as
  // PhysicsSystem::Sync, compares first.
  b.settled = false;
}

void PhysicsWorld::SetBodyTag(BodyHandle h, int tag) { Slot(h, "SetBodyTag").tag = tag; }
void PhysicsWorld::SetBodyUser(BodyHandle h, UserHandle user) { Slot(h, "SetBodyUser").user = user; }
UserHandle PhysicsWorld::GetBodyUser(BodyHandle h) const { return Slot(h, "GetBodyUser").user; }
void PhysicsWorld::SetBodyHitByQueries(BodyHandle h, bool hit) { Slot(h, "SetBodyHitByQueries").hitByQueries = hit; }

// --- layers ----------------------------------------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  CheckLayer(a, "SetLayerCollision");
  CheckLayer(b, "SetLayerCollision");
  // The two masks must mirror each other, so that the order of the layers does not matter. For
  // layers 3 and 5, mask 3 changes by 32 and mask 5 by 8.
  if (collide) {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  } else {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  }
  ++colliderVersion_;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  CheckLayer(a, "GetLayerCollision");
  CheckLayer(b, "GetLayerCollision");
  return Collides(a, b);
}

// Appends to `out` without clearing it, and empties the queue so that no event is handed out
// twice.
void PhysicsWorld::TakeQueuedEvents(std::vector<ContactEvent>& out) {
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

bool PhysicsWorld::IsTouching(BodyHandle body, ColliderHandle collider) const {
  const BodySlot& b = Slot(body, "IsTouching");
  Slot(collider, "IsTouching");
  for (const BodyContact& c : Contacts(b)) {
    if (c.collider == collider.index) return true;
  }
  return false;
}

bool PhysicsWorld::IsTouching(ColliderHandle a, ColliderHandle b) const {
  Slot(a, "IsTouching");
  Slot(b, "IsTouching");
  ColliderPair key;
  // Pairs are stored with the lower index first, so asking for 9 and 4 must look for the pair 4,
  // 9.
  key.a = std::min(a.index, b.index);
  key.b = std::max(a.index, b.index);
  return std::binary_search(pairs_.begin(), pairs_.end(), key);
}

}  // namespace engine
