/*
 * Draws circles, centred text and left-cropped pictures for world objects. Sizes pass from world
 * units through the object's scale and the view's pixels per unit, and the result goes to the
 * context's renderer. Only the cropped picture keeps state between draws, namely its loaded image.
 */
#include "gameplay/floor/WorldShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/UiGeometry.h"

namespace qb {

void DotRenderer::DrawWorld(const engine::WorldDrawContext& ctx, const engine::Pose2D& worldPose) {
  if (color.a <= 0 || radius <= 0) return;
  // A circle has one radius, so the larger axis scale wins; the absolute values keep a mirrored
  // object's radius positive.
  const float scale = std::max(std::abs(worldPose.scale.x), std::abs(worldPose.scale.y));
  const float r = radius * scale * ctx.view.pixelsPerUnit;
  const engine::Vec2 c = ctx.ToRender(worldPose.position);
  if (c.x + r < 0 || c.y + r < 0 || c.x - r > ctx.view.screenSize.x || c.y - r > ctx.screenHeight) return;
  ctx.renderer.FillCircle(c, r, color);
}

void WorldText::DrawWorld(const engine::WorldDrawContext& ctx, const engine::Pose2D& worldPose) {
  if (text.empty() || color.a <= 0) return;
  float px = size * std::abs(worldPose.scale.y) * ctx.view.pixelsPerUnit;
  if (px < 1) return;
  const engine::Vec2 centre = ctx.ToRender(worldPose.Apply(offset));
  engine::TextMetrics m = ctx.renderer.MeasureText(text, px, bold);
  const float widest = maxWidth * std::abs(worldPose.scale.x) * ctx.view.pixelsPerUnit;
  if (maxWidth > 0 && m.width > widest) {
    // Text 120 px wide at 40 px high with a 90 px limit drops to 30 px. It is measured again
    // because the centring below needs the new size.
    px *= widest / m.width;
    if (px < 1) return;
    m = ctx.renderer.MeasureText(text, px, bold);
  }
  const float x = centre.x - m.width * 0.5f, y = centre.y - m.height * 0.5f;
  if (outlineColor.a <= 0) {
    ctx.renderer.DrawText(text, px, bold, color, x, y);
    return;
  }
  // Copies around the glyphs make the outline; two logical pixels stay visible in a half-size window.
  engine::TextOutline outline;
  outline.color = outlineColor;
  // The outline fades together with the text.
  outline.color.a *= color.a;
  outline.distance = std::max(px * outlineWidth, 2.0f);
  outline.innerRing = outlineWidth > kThickOutline;
  ctx.renderer.DrawTextOutlined(text, px, bold, color, outline, x, y);
}

void FilledSprite::DrawWorld(const engine::WorldDrawContext& ctx, const engine::Pose2D& worldPose) {
  if (sprite().empty() || fullWidth <= 0 || size.x >= fullWidth) {
    SpriteRenderer::DrawWorld(ctx, worldPose);
    return;
  }
  if (color.a <= 0 || size.x <= 0 || size.y == 0) return;
  engine::Renderer& rd = ctx.renderer;
  // Reload when the renderer or the path changes; a null image is also requested again on the next
  // draw.
  if (imageOwner_ != &rd || !image_ || imagePath_ != sprite()) {
    image_ = rd.LoadImage(sprite());
    imageOwner_ = &rd;
    imagePath_ = sprite();
  }
  if (!image_ || !image_->ok) return;
  const engine::Pose2D pose = ctx.view.ToScreen(worldPose);
  const engine::ScreenBox box = engine::MakeScreenBox(pose, localRect(), ctx.screenHeight);
  const engine::Vec2 n = image_->nativeSize;
  engine::ImageStyle style;
  style.tint = color;
  style.rotation = box.rotation;
  // A mirrored pose and the sprite's own flip cancel out.
  style.flipX = box.flipX != flipX;
  style.flipY = box.flipY != flipY;
  // With fullWidth 2, size.x 0.5 and a picture 400 units wide, the source is its left 100 units.
  style.source = engine::RectF{0, 0, n.x * size.x / fullWidth, n.y};
  rd.DrawImage(image_, box.dst, style);
}

}  // namespace qb
