/*
 * Computes the uniform scale and centring offset once in the constructor; the conversions then
 * only apply them.
 */
#include "engine/render/ScreenMapping.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// NaN fails the comparison too, so the divisions by these sizes never meet zero or NaN.
float Positive(float v) { return v > 0 && std::isfinite(v) ? v : 1.0f; }
}  // namespace

ScreenMapping::ScreenMapping(Vec2 logicalSize, Vec2 targetSize)
    : logical_{Positive(logicalSize.x), Positive(logicalSize.y)}, target_{Positive(targetSize.x), Positive(targetSize.y)} {
  scale_ = std::min(target_.x / logical_.x, target_.y / logical_.y);
  // A 1080x1920 screen on a 1000x1000 target is 562.5 wide, so the left bar of 218.75 is floored
  // to 218.
  offset_ = {std::floor((target_.x - logical_.x * scale_) * 0.5f), std::floor((target_.y - logical_.y * scale_) * 0.5f)};
}

RectF ScreenMapping::RectToTarget(const RectF& r) const {
  const Vec2 p = ToTarget(Vec2{r.x, r.y});
  return {p.x, p.y, r.w * scale_, r.h * scale_};
}

RectF ScreenMapping::RectToLogical(const RectF& r) const {
  const Vec2 p = ToLogical(Vec2{r.x, r.y});
  return {p.x, p.y, r.w / scale_, r.h / scale_};
}

RectF ScreenMapping::ScreenInTargetPixels() const {
  const RectF s = ScreenInTarget();
  // Edges are rounded rather than the size, then limited to the target.
  const float x0 = std::max(0.0f, std::round(s.x)), y0 = std::max(0.0f, std::round(s.y));
  const float x1 = std::min(target_.x, std::round(s.Right())), y1 = std::min(target_.y, std::round(s.Bottom()));
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Vec2 ScreenMapping::WindowToLogical(Vec2 windowPoint, Vec2 windowSize) const {
  const Vec2 w{Positive(windowSize.x), Positive(windowSize.y)};
  // Window units become target pixels first: x = 270 in a 540-wide window on a 1080-wide target is
  // 540.
  return ToLogical({windowPoint.x * target_.x / w.x, windowPoint.y * target_.y / w.y});
}

}  // namespace engine
