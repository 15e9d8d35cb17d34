#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Casts longer than this are cut: the world is a few units across and float fractions stay precise.
constexpr float kMaxCastDistance = 100000.0f;

Pose PoseOf(const Transform& t) {
  Pose p;
  p.position = t.position().xy();
  p.rotation = t.rotation();
  const Vec3 s = t.lossyScale();
  p.scale = {s.x, s.y};
  return p;
}

float BodyRadius(const CircleCollider2D& c) {
  const Vec3 s = c.transform().lossyScale();
  return c.radius() * std::max(std::abs(s.x), std::abs(s.y));
}

// Contact hooks go to every live component of an active object of a loaded scene, enabled or not. `scratch` holds the
// list while the hooks run (they may add components).
template <class F>
void ForEachHook(GameObject& object, std::vector<Component*>& scratch, F&& f) {
  if (object.isDestroyed() || !object.activeInHierarchy() || !detail::InLoadedScene(object)) return;
  scratch.clear();
  for (const auto& c : object.components()) scratch.push_back(c.get());
  for (Component* c : scratch) {
    if (!c->isDestroyed()) f(*c);
  }
}

}  // namespace

GameObject* RaycastHit2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

PhysicsSystem& Physics2D() {
  Engine& e = Engine::Get();
  if (auto* s = e.GetSystem<PhysicsSystem>()) return *s;
  return *e.AddSystem<PhysicsSystem>();
}

PhysicsSystem* PhysicsSystem::Find() { return Engine::Get().GetSystem<PhysicsSystem>(); }

PhysicsSystem::PhysicsSystem() = default;

PhysicsSystem::~PhysicsSystem() {
  for (Collider2D* c : registered_) {
    c->system_ = nullptr;
    c->collider_ = {};
    c->body_ = {};
    if (c->rigidbody_) c->rigidbody_->bodyCollider_ = nullptr;
    c->rigidbody_ = nullptr;
  }
}

// --- registration ----------------------------------------------------------------------------------------------

void PhysicsSystem::Register(Collider2D& c) {
  if (c.system_) return;
  GameObject& object = c.gameObject();
  Rigidbody2D* rb = c.attachedRigidbody();
  auto* circle = dynamic_cast<CircleCollider2D*>(&c);
  const UserHandle user = object.id().value;
  const int layer = std::clamp(object.layer(), 0, kPhysicsLayerCount - 1);
  if (rb && circle && !rb->bodyCollider_) {
    BodyDef d;
    d.position = c.transform().TransformPoint(Vec3(c.offset())).xy();
    d.velocity = rb->velocity_;
    d.radius = std::max(BodyRadius(*circle), 1e-6f);
    d.layer = layer;
    d.user = user;
    d.kinematic = rb->kinematic_;
    d.awake = rb->awake_;
    d.hitByQueries = true;
    c.body_ = world_.CreateBody(d);
    c.lastCentre_ = d.position;
    c.lastChange_ = ~0u;
    c.rigidbody_ = rb;
    rb->bodyCollider_ = &c;
    if (byBody_.size() <= c.body_.index) byBody_.resize(c.body_.index + 1, nullptr);
    byBody_[c.body_.index] = &c;
  } else {
    ColliderDef d;
    d.shape = c.LocalShape();
    d.pose = PoseOf(c.transform());
    d.layer = layer;
    d.user = user;
    d.isTrigger = c.isTrigger();
    d.reportsOverlaps = rb != nullptr;
    c.collider_ = world_.CreateCollider(d);
    c.rigidbody_ = rb;
    if (byCollider_.size() <= c.collider_.index) byCollider_.resize(c.collider_.index + 1, nullptr);
    byCollider_[c.collider_.index] = &c;
  }
  c.system_ = this;
  c.slot_ = registered_.size();
  registered_.push_back(&c);
}

void PhysicsSystem::Unregister(Collider2D& c, bool deliver) {
  if (c.system_ != this) return;
  if (c.body_.IsValid()) {
    // The rigidbody keeps the body's state for when the ball comes back.
    Rigidbody2D* rb = c.rigidbody_;
    if (rb) {
      rb->velocity_ = world_.GetBodyVelocity(c.body_);
      rb->awake_ = world_.IsBodyAwake(c.body_);
      rb->kinematic_ = world_.IsBodyKinematic(c.body_);
      rb->bodyCollider_ = nullptr;
    }
    world_.DestroyBody(c.body_);
  } else {
    world_.DestroyCollider(c.collider_);
  }
  // Its contacts end now, while both sides still exist; owners are looked up before the maps forget this one.
  if (deliver) {
    TakeQueued(lateDeliveries_);
  } else {
    std::vector<ContactEvent> dropped;
    world_.TakeQueuedEvents(dropped);
  }
  if (c.body_.IsValid()) byBody_[c.body_.index] = nullptr;
  if (c.collider_.IsValid()) byCollider_[c.collider_.index] = nullptr;
  c.body_ = {};
  c.collider_ = {};
  c.rigidbody_ = nullptr;
  c.system_ = nullptr;
  // Swap-remove from the registry.
  Collider2D* last = registered_.back();
  registered_[c.slot_] = last;
  last->slot_ = c.slot_;
  registered_.pop_back();
  if (deliver && !delivering_) Deliver(lateDeliveries_);
}

void PhysicsSystem::Refresh(GameObject& object) {
  if (object.isDestroyed()) return;
  for (Collider2D* c : object.GetComponents<Collider2D>()) {
    if (c->system_ != this) continue;
    Rigidbody2D* rb = c->attachedRigidbody();
    const bool wantsBody = rb && dynamic_cast<CircleCollider2D*>(c) && (!rb->bodyCollider_ || rb->bodyCollider_ == c);
    const bool isBody = c->body_.IsValid();
    if (wantsBody == isBody && c->rigidbody_ == rb) continue;
    Unregister(*c);
    Register(*c);
  }
}

void PhysicsSystem::ShapeChanged(Collider2D& c) {
  if (c.collider_.IsValid()) world_.SetColliderShape(c.collider_, c.LocalShape());
  // A body's radius and offset are read at the next sync.
  c.lastChange_ = ~0u;
}

void PhysicsSystem::TriggerChanged(Collider2D& c) {
  if (c.collider_.IsValid()) {
    world_.SetColliderTrigger(c.collider_, c.isTrigger());
    TakeQueued(lateDeliveries_);
    if (!delivering_) Deliver(lateDeliveries_);
  }
}

// --- stepping --------------------------------------------------------------------------------------------------

void PhysicsSystem::Sync() {
  for (Collider2D* c : registered_) {
    GameObject& object = c->gameObject();
    const int layer = std::clamp(object.layer(), 0, kPhysicsLayerCount - 1);
    if (c->collider_.IsValid()) {
      world_.SetColliderPose(c->collider_, PoseOf(c->transform()));
      world_.SetColliderLayer(c->collider_, layer);
      continue;
    }
    const BodyHandle b = c->body_;
    if (world_.GetBodyLayer(b) != layer) world_.SetBodyLayer(b, layer);
    Transform& t = c->transform();
    const bool moving = !world_.IsBodyKinematic(b) && world_.IsBodyAwake(b);
    // A flying ball untouched since the last write-back or sync: neither its centre nor its radius changed.
    if (moving && t.isFresh() && t.changeCount() == c->lastChange_) continue;
    const float r = std::max(BodyRadius(static_cast<const CircleCollider2D&>(*c)), 1e-6f);
    if (world_.GetBodyRadius(b) != r) world_.SetBodyRadius(b, r);
    const Vec2 centre = t.TransformPoint(Vec3(c->offset())).xy();
    // A resting ball sits where its transform is (it may ride on a parent); a moving one only jumps when game
    // code moved the transform since the last step.
    if (moving ? !(centre == c->lastCentre_) : !(centre == world_.GetBodyPosition(b)))
      world_.SetBodyPosition(b, centre);
    c->lastCentre_ = centre;
    c->lastChange_ = t.changeCount();
  }
}

void PhysicsSystem::WriteBack() {
  for (Collider2D* c : registered_) {
    const BodyHandle b = c->body_;
    if (!b.IsValid() || world_.IsBodyKinematic(b) || !world_.IsBodyAwake(b)) continue;
    const Vec2 p = world_.GetBodyPosition(b);
    if (p == c->lastCentre_) continue;
    Transform& t = c->transform();
    if (c->offset() == Vec2{}) {
      t.SetPositionXY(p);
      c->lastCentre_ = p;
    } else {
      const Vec3 now = t.position();
      t.SetPosition({now.x + (p.x - c->lastCentre_.x), now.y + (p.y - c->lastCentre_.y), now.z});
      c->lastCentre_ = t.TransformPoint(Vec3(c->offset())).xy();
    }
    // What we wrote is what the body holds: the next sync has nothing to take back from it.
    c->lastChange_ = t.changeCount();
  }
}

Collider2D* PhysicsSystem::OwnerOf(const ContactSide& side) const {
  if (side.IsBody()) {
    if (side.body.index >= byBody_.size()) return nullptr;
    Collider2D* c = byBody_[side.body.index];
    return c && c->body_ == side.body ? c : nullptr;
  }
  if (side.collider.index >= byCollider_.size()) return nullptr;
  Collider2D* c = byCollider_[side.collider.index];
  return c && c->collider_ == side.collider ? c : nullptr;
}

void PhysicsSystem::TakeQueued(std::vector<Delivery>& into) {
  std::vector<ContactEvent> events;
  world_.TakeQueuedEvents(events);
  for (const ContactEvent& e : events) into.push_back({e, OwnerOf(e.a), OwnerOf(e.b)});
}

void PhysicsSystem::DeliverOne(const Delivery& d) {
  const ContactEvent& e = d.event;
  const bool begin = e.phase == ContactPhase::Begin;
  if (e.isTrigger) {
    if (!d.a || !d.b) return;  // a trigger hook needs both colliders
    ForEachHook(d.a->gameObject(), hookScratch_,
                [&](Component& c) { begin ? c.OnTriggerEnter2D(*d.b) : c.OnTriggerExit2D(*d.b); });
    ForEachHook(d.b->gameObject(), hookScratch_,
                [&](Component& c) { begin ? c.OnTriggerEnter2D(*d.a) : c.OnTriggerExit2D(*d.a); });
    return;
  }
  auto send = [&](Collider2D* self, Collider2D* other, Vec2 normal, Vec2 relative) {
    if (!self) return;
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.gameObject = other ? &other->gameObject() : nullptr;
    col.point = e.point;
    col.normal = normal;
    col.relativeVelocity = relative;
    ForEachHook(self->gameObject(), hookScratch_,
                [&](Component& c) { begin ? c.OnCollisionEnter2D(col) : c.OnCollisionExit2D(col); });
  };
  send(d.a, d.b, e.normal, e.velocity);
  send(d.b, d.a, -e.normal, -e.velocity);
}

void PhysicsSystem::Deliver(std::vector<Delivery>& list) {
  delivering_ = true;
  struct Guard {
    PhysicsSystem& s;
    std::vector<Delivery>& list;
    ~Guard() {
      // Also after a hook threw: what was left is dropped, never handed out twice.
      list.clear();
      s.lateDeliveries_.clear();
      s.delivering_ = false;
    }
  } guard{*this, list};
  // Hooks may end more contacts (a collider switched off inside a hook): those are appended to the late list and
  // go out after the ones already due.
  for (std::size_t i = 0;;) {
    for (; i < list.size(); ++i) {
      const Delivery d = list[i];  // a copy: the list may grow meanwhile
      DeliverOne(d);
    }
    if (&list == &lateDeliveries_ || lateDeliveries_.empty()) break;
    list.insert(list.end(), lateDeliveries_.begin(), lateDeliveries_.end());
    lateDeliveries_.clear();
  }
}

void PhysicsSystem::FixedStep(float dt) {
  Sync();
  const std::vector<ContactEvent>& events = world_.Step(dt);
  WriteBack();
  // Owners first, for the whole step: a hook that switches a collider off must not hide what came before it.
  stepDeliveries_.clear();
  for (const ContactEvent& e : events) stepDeliveries_.push_back({e, OwnerOf(e.a), OwnerOf(e.b)});
  Deliver(stepDeliveries_);
}

// --- queries ---------------------------------------------------------------------------------------------------

float PhysicsSystem::Reach(float distance) const {
  return std::isfinite(distance) ? std::min(distance, kMaxCastDistance) : kMaxCastDistance;
}

std::optional<RaycastHit2D> PhysicsSystem::ToHit(const std::optional<CastHit>& hit) const {
  if (!hit) return std::nullopt;
  RaycastHit2D h;
  h.collider = hit->body.IsValid() ? OwnerOf(ContactSide{hit->body, {}, 0, 0, 0})
                                   : OwnerOf(ContactSide{{}, hit->collider, 0, 0, 0});
  if (!h.collider) return std::nullopt;
  h.rigidbody = h.collider->attachedRigidbody();
  h.point = hit->point;
  h.normal = hit->normal;
  h.centroid = hit->centroid;
  h.distance = hit->distance;
  h.fraction = hit->fraction;
  return h;
}

std::optional<RaycastHit2D> PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                   std::uint32_t layerMask) const {
  return ToHit(world_.RayCast(origin, direction, Reach(distance), layerMask));
}

std::optional<RaycastHit2D> PhysicsSystem::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                      std::uint32_t layerMask) const {
  return ToHit(world_.CircleCast(origin, radius, direction, Reach(distance), layerMask));
}

Collider2D* PhysicsSystem::OverlapPoint(Vec2 point, std::uint32_t layerMask, bool includeTriggers) const {
  QueryFilter f;
  f.layerMask = layerMask;
  f.includeTriggers = includeTriggers;
  const auto hit = world_.OverlapPoint(point, f);
  if (!hit) return nullptr;
  return hit->body.IsValid() ? OwnerOf(ContactSide{hit->body, {}, 0, 0, 0})
                             : OwnerOf(ContactSide{{}, hit->collider, 0, 0, 0});
}

}  // namespace engine
