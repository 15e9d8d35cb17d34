/*
 * Derives world poses from local values and converts world-space requests back to local ones.
 * Setters store a local value and mark the subtree stale; the next query goes through World(),
 * which recomposes stale ancestors first. World-space setters convert through the parent and
 * finish in the local setters, so the marking happens in one place.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// A zero scale flattens its axis and has no inverse, so the result is 0 instead of infinity or
// NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

void Transform::Recompose() const {
  const GameObject* p = owner_.parent();
  WorldPose w;
  if (!p) {
    w.position = localPosition_;
    w.rotation = localRotation_;
    w.scale = localScale_;
  } else {
    // Asking the parent for World() refreshes its chain first, which keeps the rule that a fresh
    // cache has fresh ancestors.
    const WorldPose& pw = p->transform().World();
    const Vec3 l = localPosition_;
    const float x = l.x * pw.scale.x, y = l.y * pw.scale.y;
    // Scale, then rotate, then translate: with the parent at (10, 0), scale 2 and rotation 90,
    // local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
    w.position = {pw.position.x + (x * pw.cos - y * pw.sin), pw.position.y + (x * pw.sin + y * pw.cos),
                  pw.position.z + l.z * pw.scale.z};
    w.rotation = pw.rotation + localRotation_;
    w.scale = {pw.scale.x * localScale_.x, pw.scale.y * localScale_.y, pw.scale.z * localScale_.z};
  }
  // Holds on the first call too, since the default pose pairs rotation 0 with cos 1 and sin 0.
  if (w.rotation == world_.rotation) {
    w.cos = world_.cos;  // most objects never turn: skip the trigonometry
    w.sin = world_.sin;
  } else {
    const float r = w.rotation * kDegToRad;
    w.cos = std::cos(r);
    w.sin = std::sin(r);
  }
  world_ = w;
  stale_ = false;
}

void Transform::MarkSubtreeStale() {
  stale_ = true;
  ++changes_;
  // Children go through MarkStale, which stops at one already stale because everything below it is
  // stale too.
  for (GameObject* c : owner_.children()) c->transform().MarkStale();
}

void Transform::SetPosition(Vec3 world) {
  const GameObject* p = owner_.parent();
  SetLocalPosition(p ? p->transform().InverseTransformPoint(world) : world);
}

void Transform::SetPositionXY(Vec2 world) {
  const GameObject* p = owner_.parent();
  // The 0 passed as z cannot affect x or y, as rotation is about z only; the resulting local z is
  // dropped.
  const Vec3 local = p ? p->transform().InverseTransformPoint({world.x, world.y, 0}) : Vec3{world.x, world.y, 0};
  SetLocalPosition({local.x, local.y, localPosition_.z});
}

void Transform::SetRotation(float worldDegrees) {
  const GameObject* p = owner_.parent();
  // World 720 under a parent at 30 gives local 690, so full turns survive.
  SetLocalRotation(p ? worldDegrees - p->transform().rotation() : worldDegrees);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const WorldPose& w = World();
  const float x = local.x * w.scale.x, y = local.y * w.scale.y;
  return {w.position.x + (x * w.cos - y * w.sin), w.position.y + (x * w.sin + y * w.cos),
          w.position.z + local.z * w.scale.z};
}

// Undoes TransformPoint in reverse order: with position (10, 0), scale 2 and rotation 90, world
// (10, 2) gives offset (0, 2), rotated back (2, 0), divided (1, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const WorldPose& w = World();
  const float dx = world.x - w.position.x, dy = world.y - w.position.y;
  // Rotating by minus the world rotation: cos stays, sin changes sign.
  const float rx = dx * w.cos + dy * w.sin, ry = -dx * w.sin + dy * w.cos;
  return {SafeDiv(rx, w.scale.x), SafeDiv(ry, w.scale.y), SafeDiv(world.z - w.position.z, w.scale.z)};
}

// Leaves scale out, so the length stays 1; a rotation of 90 gives (-1, 0).
Vec2 Transform::up() const {
  const WorldPose& w = World();
  return {-w.sin, w.cos};
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* g = owner_.FindChild(path);
  return g ? &g->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(owner_.children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& c = owner_.children();
  // An index out of range yields nullptr, so callers must check the result.
  if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
  return &c[static_cast<std::size_t>(index)]->transform();
}

}  // namespace engine
