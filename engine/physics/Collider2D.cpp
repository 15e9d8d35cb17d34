/*
 * Keeps each collider's settings and passes changes on to the PhysicsSystem it is registered with.
 * Enabling registers the collider, and disabling or destroying takes it out. Setters validate,
 * store and then notify, while a null system_ means there is no world to tell. Queries go through
 * whichever handle is valid: body_ for a ball moved by the solver, collider_ for the rest.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider2D::~Collider2D() {
  // Normally gone already (OnDisable/OnDestroy); a late exit here tells nobody, its object is half torn down.
  if (system_) system_->Unregister(*this, false);
}

void Collider2D::SetTrigger(bool isTrigger) {
  // Setting the same value again must not reach the system as a change.
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  if (system_) system_->TriggerChanged(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  // Tested before the assignment, so a throw leaves the old offset in place.
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    throw std::invalid_argument("Collider2D::SetOffset: offset is not finite");
  }
  offset_ = offset;
  ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>();
  // A disabled rigidbody counts as none.
  return rb && rb->enabled() ? rb : nullptr;
}

Rigidbody2D* Collision2D::rigidbody() const {
  if (!collider) return nullptr;
  // A ball's rigidbody is known (the body follows it through Refresh); only others need a lookup.
  return collider->body_.IsValid() ? collider->rigidbody_ : collider->attachedRigidbody();
}

Aabb Collider2D::bounds() const {
  if (!system_) return {};
  const PhysicsWorld& w = system_->world();
  // Without a collider handle this is a ball, whose box is built from its centre and radius:
  // centre (2,3) with radius 0.5 spans (1.5,2.5) to (2.5,3.5).
  if (collider_.IsValid()) return w.GetColliderBounds(collider_);
  const Vec2 p = w.GetBodyPosition(body_);
  const float r = w.GetBodyRadius(body_);
  return {{p.x - r, p.y - r}, {p.x + r, p.y + r}};
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  // Handles mean something only within their own world, so both colliders must belong to the same
  // system.
  if (!system_ || other.system_ != system_) return false;
  const PhysicsWorld& w = system_->world();
  if (body_.IsValid() && other.collider_.IsValid()) return w.IsTouching(body_, other.collider_);
  // The world's mixed query takes the body first, so the arguments swap when the other collider is
  // the ball.
  if (collider_.IsValid() && other.body_.IsValid()) return w.IsTouching(other.body_, collider_);
  if (collider_.IsValid() && other.collider_.IsValid()) return w.IsTouching(collider_, other.collider_);
  return false;  // two balls never touch
}

void Collider2D::OnEnable() { Physics2D().Register(*this); }

void Collider2D::OnDisable() {
  if (system_) system_->Unregister(*this);
}

void Collider2D::OnDestroy() {
  // The null test lets this follow OnDisable without leaving the world twice.
  if (system_) system_->Unregister(*this);
}

void Collider2D::ShapeChanged() {
  if (system_) system_->ShapeChanged(*this);
}

void BoxCollider2D::SetSize(Vec2 size) {
  ShapeDef check = ShapeDef::Box(size);
  // Runs before size_ is assigned, so a rejected size that throws leaves the current shape
  // unchanged.
  phys::ValidateShapeDef(check);
  size_ = size;
  ShapeChanged();
}

ShapeDef BoxCollider2D::LocalShape() const { return ShapeDef::Box(size_, offset()); }

void CircleCollider2D::SetRadius(float radius) {
  phys::ValidateShapeDef(ShapeDef::Circle(radius));
  radius_ = radius;
  ShapeChanged();
}

ShapeDef CircleCollider2D::LocalShape() const { return ShapeDef::Circle(radius_, offset()); }

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  // The points are checked while still intact and moved into the member only afterwards; the old
  // outline survives a throw.
  phys::ValidateShapeDef(ShapeDef::Polygon(points));
  points_ = std::move(points);
  ShapeChanged();
}

ShapeDef PolygonCollider2D::LocalShape() const { return ShapeDef::Polygon(points_, offset()); }

}  // namespace engine
