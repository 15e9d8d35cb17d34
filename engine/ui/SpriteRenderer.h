#pragma once
// A picture in the world: `size` world units at scale 1 (the object's scale and rotation apply), placed
// around `pivot` (0..1, 0.5 = centre) at the object's position. Without a sprite it is a plain colour
// rectangle (bricks and bars drawn as boxes).
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/ui/WorldRenderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string sprite, Vec2 worldSize = {1, 1}) : size(worldSize), sprite_(std::move(sprite)) {}

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string resourcePath);

  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  Color color = Color::White();
  bool flipX = false, flipY = false;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  /// World-space bounds of the drawn rectangle (rotation ignored).
  UiRect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

  void DrawWorld(const WorldDrawContext& ctx, const Pose2D& worldPose) override;

 private:
  std::string sprite_;
  ImageRef image_ = nullptr;
  const Renderer* imageOwner_ = nullptr;
};

}  // namespace engine
