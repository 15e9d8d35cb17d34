/*
 * Records the object's path in a fixed ring and draws it as a chain of quads. LateUpdate drops
 * expired points and adds new ones at the end, so the ring stays in time order; DrawWorld drops
 * expired points again, then walks from the object's drawn position back to the oldest point.
 */
#include "engine/ui/TrailRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Vec2 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= count_) throw std::out_of_range("TrailRenderer::GetPosition");
  return At(static_cast<std::size_t>(index)).position;
}

void TrailRenderer::DropOld(double now) {
  // Points are in time order, so the first one young enough ends the search.
  while (count_ > 0 && now - points_[first_].time > time) {
    first_ = (first_ + 1) % kMaxPoints;
    --count_;
  }
}

void TrailRenderer::Push(Point p) {
  if (count_ == kMaxPoints) {
    first_ = (first_ + 1) % kMaxPoints;
    --count_;
  }
  // In a full ring this is the slot just freed: with first_ 0 it moves to 1, count_ falls to 63,
  // and (1 + 63) % 64 is 0.
  points_[(first_ + count_) % kMaxPoints] = p;
  ++count_;
}

void TrailRenderer::LateUpdate() {
  if (!UiSystem::Get().framesDrawn()) return;  // nobody will ever see the trail
  const double now = Time::time();
  DropOld(now);
  if (!emitting) return;
  const Vec2 p = transform().position().xy();
  // The distance is taken from the last recorded point, not the last frame, so slow movement adds
  // up until it earns a point.
  if (count_ == 0 || (p - At(count_ - 1).position).Length() >= minVertexDistance) Push({p, now});
}

void TrailRenderer::DrawWorld(const WorldDrawContext& ctx, const Pose2D& worldPose) {
  if (time <= 0) return;
  const double now = Time::time();
  DropOld(now);
  if (count_ == 0) return;
  Renderer& r = ctx.renderer;
  // Walk from the head (the object as drawn) back to the oldest point. Drawn between two frames, the
  // trail stands as it did then: points recorded after that moment are not there yet.
  const double shown = std::min(now, ctx.time);
  std::size_t newest = count_;
  while (newest > 0 && At(newest - 1).time > shown + 1e-9) --newest;
  Vec2 prev = worldPose.position;
  float prevAge = 0;
  for (std::size_t i = newest; i-- > 0;) {
    const Point& pt = At(i);
    const Vec2 p = pt.position;
    const float age = static_cast<float>((shown - pt.time) / time);
    // A segment of no length has no direction to normalize, so it is skipped, though its age still
    // carries over.
    if ((p - prev).LengthSquared() > 0) {
      const float w0 = Lerp(startWidth, endWidth, prevAge) * 0.5f, w1 = Lerp(startWidth, endWidth, age) * 0.5f;
      const Color c = Lerp(startColor, endColor, 0.5f * (prevAge + age));
      if (c.a > 0) {
        const Vec2 d = (p - prev).Normalized();
        const Vec2 n{-d.y, d.x};
        const Vec2 quad[4] = {ctx.ToRender(prev + n * w0), ctx.ToRender(p + n * w1), ctx.ToRender(p - n * w1),
                              ctx.ToRender(prev - n * w0)};
        r.FillQuad(quad, c);
      }
    }
    prev = p;
    prevAge = age;
  }
}

}  // namespace engine
