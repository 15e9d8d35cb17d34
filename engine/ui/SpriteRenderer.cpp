/*
 * Turns the sprite's world pose into a screen box, drops what cannot be seen, and draws either a
 * plain colour shape or a tinted image, loaded at the first draw that needs it.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string resourcePath) {
  if (resourcePath == sprite_) return;
  sprite_ = std::move(resourcePath);
  image_ = nullptr;
  imageOwner_ = nullptr;
}

void SpriteRenderer::DrawWorld(const WorldDrawContext& ctx, const Pose2D& worldPose) {
  if (color.a <= 0 || size.x == 0 || size.y == 0) return;
  const Pose2D pose = ctx.view.ToScreen(worldPose);
  const UiRect rect = localRect();
  ScreenBox box = MakeScreenBox(pose, rect, ctx.screenHeight);
  // Cheap reject: a bounding circle entirely off screen.
  const float r = 0.5f * (box.dst.w + box.dst.h);
  const float cx = box.dst.x + box.dst.w * 0.5f, cy = box.dst.y + box.dst.h * 0.5f;
  // r is at least half the diagonal (3.5 against 2.5 for a 3 by 4 box), so turning the box cannot
  // bring a rejected one into view.
  if (cx + r < 0 || cy + r < 0 || cx - r > ctx.view.screenSize.x || cy - r > ctx.screenHeight) return;
  Renderer& rd = ctx.renderer;
  if (sprite_.empty()) {
    if (box.rotation == 0) {
      rd.FillRect(box.dst, color);
    } else {
      Vec2 corners[4];
      ScreenCorners(pose, rect, ctx.screenHeight, corners);
      rd.FillQuad(corners, color);
    }
    return;
  }
  // An image belongs to the renderer that loaded it, so another renderer loads its own.
  if (imageOwner_ != &rd || !image_) {
    image_ = rd.LoadImage(sprite_);
    imageOwner_ = &rd;
  }
  ImageStyle style;
  style.tint = color;
  style.rotation = box.rotation;
  style.flipX = box.flipX != flipX;
  style.flipY = box.flipY != flipY;
  rd.DrawImage(image_, box.dst, style);
}

}  // namespace engine
