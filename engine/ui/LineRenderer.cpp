/*
 * Converts the points to render coordinates on each draw, then strokes them as one polyline or,
 * with a texture path set, as one textured quad per segment. SetTexture only stores the path and
 * drops the old picture; the next textured draw loads the new one and remembers which renderer it
 * came from.
 */
#include "engine/ui/LineRenderer.h"

#include <spdlog/spdlog.h>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { points_.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    spdlog::error("LineRenderer '{}': SetPosition index {} out of range (count {})", gameObject().name(), index,
                  positionCount());
    return;
  }
  points_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) { points_.assign(positions.begin(), positions.end()); }

void LineRenderer::SetTexture(std::string resourcePath) {
  if (resourcePath == texture_) return;
  texture_ = std::move(resourcePath);
  image_ = nullptr;
  imageOwner_ = nullptr;
}

void LineRenderer::DrawWorld(const WorldDrawContext& ctx, const Pose2D& worldPose) {
  if (points_.size() < 2 || color.a <= 0 || width <= 0) return;
  scratch_.clear();
  for (const Vec3& p : points_) scratch_.push_back(ctx.ToRender(useWorldSpace ? p.xy() : worldPose.Apply(p.xy())));
  const float thickness = width * ctx.view.pixelsPerUnit;
  Renderer& r = ctx.renderer;
  if (texture_.empty()) {
    r.DrawPolyline(scratch_, thickness, color, loop);
    return;
  }
  // The cached picture goes with the renderer that loaded it, so a different renderer needs its
  // own load.
  if (imageOwner_ != &r || !image_) {
    image_ = r.LoadImage(texture_);
    imageOwner_ = &r;
  }
  const std::size_t n = scratch_.size();
  // Four points give three segments, or four in a loop, where the modulo below wraps index 4 back
  // to 0.
  const std::size_t segments = loop ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const Vec2 a = scratch_[i], b = scratch_[(i + 1) % n];
    const Vec2 d = b - a;
    const float len = d.Length();
    // Coinciding points have no direction, and the next line divides by len.
    if (len <= 0) continue;
    // A quarter turn of d scaled to half the thickness: d = (10, 0) with thickness 4 gives (0, 2).
    const Vec2 side = Vec2{-d.y, d.x} * (thickness * 0.5f / len);
    // The picture's left edge at the start, its right edge at the end.
    const Vec2 quad[4] = {a - side, b - side, b + side, a + side};
    r.DrawImageQuad(image_, quad, color);
  }
}

}  // namespace engine
