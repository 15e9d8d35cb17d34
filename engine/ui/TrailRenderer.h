#pragma once
// A fading trail behind a moving object. While `emitting`, the object's world position is recorded
// after every frame's updates (a new point once it moved minVertexDistance); points older than `time`
// seconds of game time disappear. Drawn from the object (startWidth, startColor) to the oldest point
// (endWidth, endColor). Clear() forgets the trail, e.g. when a pooled ball is reused.
#include <deque>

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

  void Clear() { points_.clear(); }
  /// Recorded points, newest last (the object's current position is drawn on top of these).
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec2 GetPosition(int index) const { return points_.at(static_cast<std::size_t>(index)).position; }

  void LateUpdate() override;
  void OnEnable() override { points_.clear(); }
  void DrawWorld(const WorldDrawContext& ctx, const Pose2D& worldPose) override;

 private:
  struct Point {
    Vec2 position;
    double time;
  };
  void DropOld(double now);
  std::deque<Point> points_;
};

}  // namespace engine
