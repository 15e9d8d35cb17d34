/*
 * Keeps velocity, kinematic and awake state on the component and forwards every change to the
 * physics world while a circle collider is linked as the body. Velocity and sleep are read from
 * the world first, since stepping changes them there. Enabling, disabling and destroying leave the
 * re-registration to PhysicsSystem::Refresh.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

PhysicsWorld* Rigidbody2D::World() const {
  // Only a collider registered as a body is linked here, and it knows its system: no engine lookup.
  if (!bodyCollider_ || !bodyCollider_->system_) return nullptr;
  return &bodyCollider_->system_->world();
}

Vec2 Rigidbody2D::velocity() const {
  if (PhysicsWorld* w = World()) return w->GetBodyVelocity(bodyCollider_->body_);
  return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  // Checked before anything is written, so a rejected velocity leaves both the component and the
  // world unchanged.
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
    throw std::invalid_argument("Rigidbody2D::SetVelocity: velocity is not finite");
  }
  velocity_ = velocity;
  // A zero velocity leaves the awake flag as it is; it does not put the body to sleep.
  if (velocity.LengthSquared() > 0.0f) awake_ = true;
  if (PhysicsWorld* w = World()) w->SetBodyVelocity(bodyCollider_->body_, velocity);
}

bool Rigidbody2D::isKinematic() const { return kinematic_; }

void Rigidbody2D::SetKinematic(bool kinematic) {
  kinematic_ = kinematic;
  if (PhysicsWorld* w = World()) w->SetBodyKinematic(bodyCollider_->body_, kinematic);
}

void Rigidbody2D::Sleep() {
  awake_ = false;
  velocity_ = {};
  if (PhysicsWorld* w = World()) w->SleepBody(bodyCollider_->body_);
}

void Rigidbody2D::WakeUp() {
  awake_ = true;
  if (PhysicsWorld* w = World()) w->WakeBody(bodyCollider_->body_);
}

bool Rigidbody2D::IsSleeping() const {
  if (PhysicsWorld* w = World()) return !w->IsBodyAwake(bodyCollider_->body_);
  return !awake_;
}

Vec2 Rigidbody2D::position() const { return transform().position().xy(); }

void Rigidbody2D::SetPosition(Vec2 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
    throw std::invalid_argument("Rigidbody2D::SetPosition: position is not finite");
  }
  const Vec3 now = transform().position();
  transform().SetPosition({position.x, position.y, now.z});
  if (PhysicsWorld* w = World()) {
    // Needs the transform already moved: the collider's offset goes through its rotation and scale
    // to give the circle's centre.
    const Vec2 centre = transform().TransformPoint(Vec3(bodyCollider_->offset())).xy();
    w->SetBodyPosition(bodyCollider_->body_, centre);
    bodyCollider_->lastCentre_ = centre;
    bodyCollider_->lastChange_ = transform().changeCount();
  }
}

void Rigidbody2D::OnEnable() {
  if (gameObject().activeInHierarchy()) {
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->Refresh(gameObject());
  }
}

void Rigidbody2D::OnDisable() {
  if (gameObject().activeInHierarchy()) {
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->Refresh(gameObject());
  }
}

void Rigidbody2D::OnDestroy() {
  // Depends on a linked body rather than on the active state that OnEnable and OnDisable test.
  if (PhysicsSystem* s = PhysicsSystem::Find(); s && bodyCollider_) s->Refresh(gameObject());
}

}  // namespace engine
