#include "engine/ui/TrailRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::DropOld(double now) {
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
  const double now = Time::time();
  DropOld(now);
  if (!emitting) return;
  const Vec2 p = transform().position().xy();
  if (points_.empty() || (p - points_.back().position).Length() >= minVertexDistance) points_.push_back({p, now});
}

void TrailRenderer::DrawWorld(const WorldDrawContext& ctx, const Pose2D& worldPose) {
  if (time <= 0) return;
  const double now = Time::time();
  DropOld(now);
  if (points_.empty()) return;
  Renderer& r = ctx.renderer;
  // Walk from the head (the object now) back to the oldest point.
  Vec2 prev = worldPose.position;
  float prevAge = 0;
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    const Vec2 p = it->position;
    const float age = static_cast<float>((now - it->time) / time);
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
