#include "engine/ui/WorldMotion.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/WorldRenderer.h"

namespace engine {

namespace {
float Lerp1(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

std::vector<WorldRenderer*>& WorldMotion::Renderers() {
  // Never freed: renderers may outlive every other static (the engine's own world at exit).
  static auto* all = new std::vector<WorldRenderer*>();
  return *all;
}

// Each renderer's pose is composed from the root down, as the display list's walk composes it
// (UiDisplayList::WalkWorld), so that an item at rest records exactly the pose it is drawn at. Items
// the walk would not reach (under a canvas) are recorded too, harmlessly: they are never drawn.
void WorldMotion::Capture() {
  const std::int64_t frame = Time::frameCount();
  static std::vector<const GameObject*> chain;
  for (WorldRenderer* r : Renderers()) {
    if (r->isDestroyed() || !r->enabled()) continue;
    chain.clear();
    bool shown = true;
    for (const GameObject* o = &r->gameObject(); o; o = o->parent()) {
      if (!o->activeSelf() || o->isDestroyed()) {
        shown = false;
        break;
      }
      chain.push_back(o);
    }
    if (!shown) continue;
    Pose2D pose;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const Transform& t = (*it)->transform();
      const Vec3 p = t.localPosition(), s = t.localScale();
      pose = pose.Child({p.x, p.y}, t.localRotation(), {s.x, s.y});
    }
    r->previousPose_ = pose;
    r->previousParent_ = r->gameObject().parent();
    r->previousFrame_ = frame;
  }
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
