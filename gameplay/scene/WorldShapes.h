#pragma once
// Two small world renderers for the placeholder looks of the play scene: a filled circle (balls) and a
// line of text centred on its object (numbers on bricks). Sizes are world units at scale 1; the object's
// scale applies.
#include <string>

#include "engine/ui/WorldRenderer.h"

namespace qb {

class DotRenderer : public engine::WorldRenderer {
 public:
  DotRenderer() = default;
  DotRenderer(float radiusWorld, engine::Color c) : radius(radiusWorld), color(c) {}
  float radius = 0.1f;
  engine::Color color = engine::Color::White();
  void DrawWorld(const engine::WorldDrawContext& ctx, const engine::Pose2D& worldPose) override;
};

class WorldText : public engine::WorldRenderer {
 public:
  std::string text;
  /// Height of the text in world units at scale 1.
  float size = 0.35f;
  bool bold = true;
  engine::Color color = engine::Color::White();
  /// Centre of the text in the object's local space.
  engine::Vec2 offset{};
  void DrawWorld(const engine::WorldDrawContext& ctx, const engine::Pose2D& worldPose) override;
};

}  // namespace qb
