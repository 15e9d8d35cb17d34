#pragma once
// From a local rectangle under a pose to what the renderer takes (top-left origin, y down, clockwise
// degrees). Every UI and sprite draw goes through here.
#include <cmath>

#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

/// A rotated rectangle on the screen in renderer terms.
struct ScreenBox {
  RectF dst;           // the rectangle before rotation, centred where the box is
  float rotation = 0;  // renderer degrees (clockwise on screen), about the centre of dst
  bool flipX = false, flipY = false;
  Vec2 pixelsPerUnit{1, 1};  // |scale| of the pose
};

inline ScreenBox MakeScreenBox(const Pose2D& pose, const UiRect& local, float screenHeight) {
  ScreenBox b;
  const Vec2 c = pose.Apply(local.center());
  b.pixelsPerUnit = {std::fabs(pose.scale.x), std::fabs(pose.scale.y)};
  const float w = local.w * b.pixelsPerUnit.x, h = local.h * b.pixelsPerUnit.y;
  b.dst = {c.x - w * 0.5f, (screenHeight - c.y) - h * 0.5f, w, h};
  b.rotation = -pose.rotation;
  b.flipX = pose.scale.x < 0;
  b.flipY = pose.scale.y < 0;
  return b;
}

/// The rectangle's corners in renderer coordinates: top-left, top-right, bottom-right, bottom-left of
/// the picture (as DrawImageQuad and FillQuad take them).
inline void ScreenCorners(const Pose2D& pose, const UiRect& local, float screenHeight, Vec2 out[4]) {
  const Vec2 tl = pose.Apply({local.x, local.y + local.h});
  const Vec2 tr = pose.Apply({local.x + local.w, local.y + local.h});
  const Vec2 br = pose.Apply({local.x + local.w, local.y});
  const Vec2 bl = pose.Apply({local.x, local.y});
  out[0] = {tl.x, screenHeight - tl.y};
  out[1] = {tr.x, screenHeight - tr.y};
  out[2] = {br.x, screenHeight - br.y};
  out[3] = {bl.x, screenHeight - bl.y};
}

/// Axis-aligned screen bounds (bottom-left origin) of a rectangle under a pose.
inline UiRect ScreenBounds(const Pose2D& pose, const UiRect& local) {
  const Vec2 p[4] = {pose.Apply({local.x, local.y}), pose.Apply({local.x + local.w, local.y}),
                     pose.Apply({local.x, local.y + local.h}), pose.Apply({local.x + local.w, local.y + local.h})};
  Vec2 lo = p[0], hi = p[0];
  for (const Vec2& q : p) {
    lo = {std::fmin(lo.x, q.x), std::fmin(lo.y, q.y)};
    hi = {std::fmax(hi.x, q.x), std::fmax(hi.y, q.y)};
  }
  return UiRect::FromMinMax(lo, hi);
}

}  // namespace engine
