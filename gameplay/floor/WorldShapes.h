#pragma once
// Small world renderers of the play scene: a filled circle, a line of text centred on its object (numbers
// on bricks and badges, with an optional outline so they read on every colour), and a picture that shows
// only its left part as it is made narrower (brick strength gauges). Sizes are world units at scale 1; the
// object's scale applies.
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/ui/SpriteRenderer.h"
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
  /// Longer text is drawn smaller to stay this wide (world units at scale 1; 0: no limit).
  float maxWidth = 0;
  /// Drawn around the glyphs when its alpha is above 0; `outlineWidth` is a share of the text height
  /// (never thinner than about one pixel of the window). Above kThickOutline it is drawn as two rings.
  static constexpr float kThickOutline = 0.1f;
  engine::Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0.06f;
  void DrawWorld(const engine::WorldDrawContext& ctx, const engine::Pose2D& worldPose) override;
};

/// A picture that is cut, not squeezed, when its width shrinks below `fullWidth`: at width w it shows the
/// left w / fullWidth of the picture (pivot at the left edge keeps that edge still). Brick gauges set their
/// width to fill × full width, so this turns that into a horizontal fill of the gauge art.
class FilledSprite : public engine::SpriteRenderer {
 public:
  FilledSprite() = default;
  FilledSprite(std::string sprite, engine::Vec2 worldSize)
      : engine::SpriteRenderer(std::move(sprite), worldSize), fullWidth(worldSize.x) {}
  float fullWidth = 0;
  void DrawWorld(const engine::WorldDrawContext& ctx, const engine::Pose2D& worldPose) override;

 private:
  engine::ImageRef image_ = nullptr;
  const engine::Renderer* imageOwner_ = nullptr;
  std::string imagePath_;
};

}  // namespace qb
