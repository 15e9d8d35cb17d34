/*
 * Draws a filled circle and a centred line of text in the world. Both take their place and pixel
 * size from the world pose and the view, and return early when there is nothing to show.
 */
#include "gameplay/scene/WorldShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace qb {

void DotRenderer::DrawWorld(const engine::WorldDrawContext& ctx, const engine::Pose2D& worldPose) {
  if (color.a <= 0 || radius <= 0) return;
  // The larger axis decides, so a scale of (2, -3) triples the radius and mirroring never makes it
  // negative.
  const float scale = std::max(std::abs(worldPose.scale.x), std::abs(worldPose.scale.y));
  const float r = radius * scale * ctx.view.pixelsPerUnit;
  const engine::Vec2 c = ctx.ToRender(worldPose.position);
  if (c.x + r < 0 || c.y + r < 0 || c.x - r > ctx.view.screenSize.x || c.y - r > ctx.screenHeight) return;
  ctx.renderer.FillCircle(c, r, color);
}

void WorldText::DrawWorld(const engine::WorldDrawContext& ctx, const engine::Pose2D& worldPose) {
  if (text.empty() || color.a <= 0) return;
  const float px = size * std::abs(worldPose.scale.y) * ctx.view.pixelsPerUnit;
  if (px < 1) return;
  const engine::Vec2 centre = ctx.ToRender(worldPose.Apply(offset));
  const engine::TextMetrics m = ctx.renderer.MeasureText(text, px, bold);
  ctx.renderer.DrawText(text, px, bold, color, centre.x - m.width * 0.5f, centre.y - m.height * 0.5f);
}

}  // namespace qb
