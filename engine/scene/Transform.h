#pragma once
// Position, rotation about z and scale of a game object relative to its parent.
// Rotation is kept in degrees exactly as set (turns beyond 360 stay, so a tween to 720 spins twice);
// world rotation is the sum along the parent chain. Scale is per axis; x/y matter for 2D.
#include <string_view>

#include "engine/math/Vec.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  /// World-space values, composed through the parent chain.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;

  /// Maps a point from this object's local space into world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// Local "up" direction (0,1) rotated into world space.
  Vec2 up() const;

  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  Transform* parent() const;
  /// Child by path "A/B/C" relative to this object, inactive children included (nullptr if none).
  Transform* Find(std::string_view path) const;
  int childCount() const;
  Transform* GetChild(int index) const;

 private:
  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
