#include "engine/scene/Transform.h"

#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

Vec3 Transform::position() const {
  const GameObject* p = owner_.parent();
  return p ? p->transform().TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const GameObject* p = owner_.parent();
  localPosition_ = p ? p->transform().InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  const GameObject* p = owner_.parent();
  return p ? p->transform().rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
  const GameObject* p = owner_.parent();
  localRotation_ = p ? worldDegrees - p->transform().rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
  const GameObject* p = owner_.parent();
  if (!p) return localScale_;
  Vec3 s = p->transform().lossyScale();
  return {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec3 s = lossyScale();
  const Vec2 r = Vec2{local.x * s.x, local.y * s.y}.Rotated(rotation());
  const Vec3 o = position();
  return {o.x + r.x, o.y + r.y, o.z + local.z * s.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 o = position();
  const Vec3 s = lossyScale();
  const Vec2 r = Vec2{world.x - o.x, world.y - o.y}.Rotated(-rotation());
  return {SafeDiv(r.x, s.x), SafeDiv(r.y, s.y), SafeDiv(world.z - o.z, s.z)};
}

Vec2 Transform::up() const { return Vec2{0, 1}.Rotated(rotation()); }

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
  if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
  return &c[static_cast<std::size_t>(index)]->transform();
}

}  // namespace engine
