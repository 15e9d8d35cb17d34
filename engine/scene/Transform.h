#pragma once
// Position, rotation about z and scale of a game object relative to its parent.
// Rotation is kept in degrees exactly as set (turns beyond 360 stay, so a tween to 720 spins twice);
// world rotation is the sum along the parent chain. Scale is per axis; x/y matter for 2D.
// World values are cached: a local change (or a new parent) marks the object and its subtree stale, and
// the next world query recomposes the chain once. Nothing else may write the local values.
#include <cstdint>
#include <string_view>

#include "engine/math/Vec.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkStale();
  }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkStale();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkStale();
  }

  /// World-space values, composed through the parent chain.
  Vec3 position() const { return World().position; }
  void SetPosition(Vec3 world);
  float rotation() const { return World().rotation; }
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const { return World().scale; }

  /// Maps a point from this object's local space into world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// Local "up" direction (0,1) rotated into world space.
  Vec2 up() const;

  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  /// Sets the world x/y and keeps the local z (what a 2D body's write-back needs).
  void SetPositionXY(Vec2 world);

  /// Grows whenever the world pose may have changed; with isFresh() a caller that remembered it can tell
  /// "nothing moved since" without composing the chain (a stale cache may or may not have moved).
  std::uint32_t changeCount() const { return changes_; }
  bool isFresh() const { return !stale_; }

  Transform* parent() const;
  /// Child by path "A/B/C" relative to this object, inactive children included (nullptr if none).
  Transform* Find(std::string_view path) const;
  int childCount() const;
  Transform* GetChild(int index) const;

 private:
  friend class GameObject;  // re-parenting marks the subtree stale

  struct WorldPose {
    Vec3 position{};
    float rotation = 0;  // degrees
    Vec3 scale{1, 1, 1};
    float cos = 1, sin = 0;  // of the world rotation
  };
  const WorldPose& World() const {
    if (stale_) Recompose();
    return world_;
  }
  void Recompose() const;
  void MarkStale() {
    if (!stale_) MarkSubtreeStale();
  }
  void MarkSubtreeStale();

  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  // Invariant: a fresh cache implies fresh caches all the way up; a stale one implies stale ones below.
  mutable WorldPose world_{};
  mutable bool stale_ = true;
  std::uint32_t changes_ = 0;
};

}  // namespace engine
