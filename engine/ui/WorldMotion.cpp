#include "engine/ui/WorldMotion.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WorldRenderer.h"

namespace engine {

namespace {
float Lerp1(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// The same walk as the display list's over the world (UiDisplayList::WalkWorld), recording instead of
// listing.
void WorldMotion::Record(GameObject& object, const Pose2D& parentPose, std::int64_t frame) {
  if (!object.activeSelf() || object.isDestroyed()) return;
  const Transform& t = object.transform();
  const Vec3 p = t.localPosition(), s = t.localScale();
  const Pose2D pose = parentPose.Child({p.x, p.y}, t.localRotation(), {s.x, s.y});
  bool canvas = false;
  for (const auto& c : object.components()) {
    if (c->isDestroyed()) continue;
    if (dynamic_cast<Canvas*>(c.get())) {
      canvas = true;  // its children are UI, not world items (switched off, it hides them)
      continue;
    }
    if (!c->enabled()) continue;
    if (auto* r = dynamic_cast<WorldRenderer*>(c.get())) {
      r->previousPose_ = pose;
      r->previousParent_ = object.parent();
      r->previousFrame_ = frame;
    }
  }
  if (canvas) return;
  for (GameObject* child : object.children()) Record(*child, pose, frame);
}

void WorldMotion::Capture() {
  const std::int64_t frame = Time::frameCount();
  for (GameObject* root : Engine::Get().RootObjects()) Record(*root, Pose2D{}, frame);
}

Pose2D WorldMotion::Between(const WorldRenderer& r, const Pose2D& current, float alpha, const CameraView& view,
                            bool& moved) {
  moved = false;
  if (alpha >= 1 || r.previousFrame_ != Time::frameCount() - 1) return current;
  const Pose2D& from = r.previousPose_;
  if (from.position == current.position && from.rotation == current.rotation && from.scale == current.scale)
    return current;
  if (r.previousParent_ != r.gameObject().parent()) return current;
  const float jump = kJumpFraction * view.screenSize.y / view.pixelsPerUnit;
  if ((current.position - from.position).LengthSquared() > jump * jump) return current;
  // Turns take the short way round (a spin of half a turn or more per frame would not look like one).
  float turn = std::fmod(current.rotation - from.rotation, 360.0f);
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  moved = true;
  return {{Lerp1(from.position.x, current.position.x, alpha), Lerp1(from.position.y, current.position.y, alpha)},
          current.rotation - turn * (1 - alpha),
          {Lerp1(from.scale.x, current.scale.x, alpha), Lerp1(from.scale.y, current.scale.y, alpha)}};
}

}  // namespace engine
