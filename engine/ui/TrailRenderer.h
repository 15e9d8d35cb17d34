#pragma once
// A fading trail behind a moving object. While `emitting`, the object's world position is recorded
// after every frame's updates (a new point once it moved minVertexDistance); points older than `time`
// seconds of game time disappear. Drawn from the object (startWidth, startColor) to the oldest point
// (endWidth, endColor). Clear() forgets the trail, e.g. when a pooled ball is reused.
// The points live in a fixed ring inside the component (no allocation, hundreds of trails stay cheap); at
// very high frame rates the oldest points give way first. Nothing is recorded while no frame is ever
// drawn (UiSystem::framesDrawn).
#include <array>
#include <cstddef>

#include "engine/ui/WorldRenderer.h"

namespace engine {

class TrailRenderer : public WorldRenderer {
 public:
  float time = 0.3f;
  float startWidth = 0.1f, endWidth = 0;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.02f;
  bool emitting = true;

  static constexpr std::size_t kMaxPoints = 64;

  void Clear() { count_ = 0; }
  /// Recorded points, oldest first (the object's current position is drawn on top of these).
  int positionCount() const { return static_cast<int>(count_); }
  Vec2 GetPosition(int index) const;

  void LateUpdate() override;
  void OnEnable() override { Clear(); }
  void DrawWorld(const WorldDrawContext& ctx, const Pose2D& worldPose) override;

 private:
  struct Point {
    Vec2 position;
    double time;
  };
  void DropOld(double now);
  const Point& At(std::size_t i) const { return points_[(first_ + i) % kMaxPoints]; }
  void Push(Point p);
  std::array<Point, kMaxPoints> points_{};
  std::size_t first_ = 0, count_ = 0;
};

}  // namespace engine
