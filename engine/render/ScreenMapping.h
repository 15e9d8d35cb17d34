#pragma once
// Maps the logical screen (1080×1920 by default, origin top-left, y down) onto a render target of any
// pixel size: scaled uniformly to fit, centred, the rest left as black bars (letterbox/pillarbox).
// Drawing code transforms every coordinate through this at draw time, so the picture is always
// produced at the target's own resolution. The input layer uses WindowToLogical for the pointer.
#include "engine/math/Vec.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class ScreenMapping {
 public:
  static constexpr Vec2 kDefaultLogicalSize{1080, 1920};

  ScreenMapping() : ScreenMapping(kDefaultLogicalSize, kDefaultLogicalSize) {}
  /// Sizes must be positive; a zero or negative size is treated as 1 (a minimised window).
  ScreenMapping(Vec2 logicalSize, Vec2 targetSize);

  Vec2 LogicalSize() const { return logical_; }
  Vec2 TargetSize() const { return target_; }
  /// Target pixels per logical pixel.
  float Scale() const { return scale_; }
  /// Target position of the logical origin (whole pixels, so edges stay crisp).
  Vec2 Offset() const { return offset_; }

  Vec2 ToTarget(Vec2 logical) const { return {offset_.x + logical.x * scale_, offset_.y + logical.y * scale_}; }
  Vec2 ToLogical(Vec2 target) const { return {(target.x - offset_.x) / scale_, (target.y - offset_.y) / scale_}; }
  RectF RectToTarget(const RectF& r) const;
  RectF RectToLogical(const RectF& r) const;
  /// The part of the target the logical screen covers; outside it are the bars.
  RectF ScreenInTarget() const { return RectToTarget(RectF{0, 0, logical_.x, logical_.y}); }
  /// The covered part rounded to whole target pixels (what clipping uses).
  RectF ScreenInTargetPixels() const;

  /// A point in window coordinates (SDL mouse/touch units) to logical pixels. `windowSize` is the
  /// window size in the same units; on high-DPI displays it differs from the target's pixel size.
  /// Points on the bars come out outside 0..LogicalSize (see InsideScreen).
  Vec2 WindowToLogical(Vec2 windowPoint, Vec2 windowSize) const;
  /// A normalised touch position (0..1 over the window, as SDL touch events give) to logical pixels.
  Vec2 NormalizedToLogical(Vec2 normalized) const { return ToLogical({normalized.x * target_.x, normalized.y * target_.y}); }
  bool InsideScreen(Vec2 logical) const {
    return logical.x >= 0 && logical.y >= 0 && logical.x < logical_.x && logical.y < logical_.y;
  }

  bool operator==(const ScreenMapping&) const = default;

 private:
  Vec2 logical_;
  Vec2 target_;
  float scale_ = 1;
  Vec2 offset_;
};

}  // namespace engine
