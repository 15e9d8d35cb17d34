/*
 * Draws a breathing frame around a rectangle by turning it into one closed outline and stroking
 * that twice. Nothing is kept between calls: the brightness follows from the time passed in.
 * InstallFocusRing hands the drawing function to the navigator class, which is how it comes to be
 * called.
 */
#include "ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/FocusNavigator.h"
#include "ui/Palette.h"

namespace qb::ui {

namespace {

constexpr float kGap = 10;       // px between the button's edge and the ring
constexpr float kRadius = 22;    // corner radius
constexpr float kThickness = 7;  // the gold line
constexpr float kEdge = 13;      // the dark line under it
constexpr double kBreathSeconds = 1.4;
constexpr int kCornerSegments = 6;

std::vector<engine::Vec2> RoundedRect(const engine::RectF& r, float radius) {
  // Caps the radius so that the corner centres meet at most and never cross: a ring 30 high gets
  // 15 instead of 22.
  radius = std::min({radius, r.w * 0.5f, r.h * 0.5f});
  // Clockwise on screen from the top right. The order must match the start angles below, or the
  // outline would cross itself.
  const engine::Vec2 centres[4] = {{r.Right() - radius, r.y + radius},
                                   {r.Right() - radius, r.Bottom() - radius},
                                   {r.x + radius, r.Bottom() - radius},
                                   {r.x + radius, r.y + radius}};
  std::vector<engine::Vec2> points;
  points.reserve(4 * (kCornerSegments + 1));
  for (int c = 0; c < 4; ++c) {
    // Top-left origin: the first corner (top right) turns from up (-90 degrees) to right (0).
    const float start = -90.0f + 90.0f * static_cast<float>(c);
    // Both ends of the arc are included, seven points a corner; the straight sides are the joins
    // between one arc's last point and the next one's first.
    for (int i = 0; i <= kCornerSegments; ++i) {
      const float a = (start + 90.0f * static_cast<float>(i) / kCornerSegments) * std::numbers::pi_v<float> / 180.0f;
      points.push_back({centres[c].x + radius * std::cos(a), centres[c].y + radius * std::sin(a)});
    }
  }
  return points;
}

}  // namespace

void DrawFocusRing(engine::Renderer& renderer, const engine::RectF& rect, double seconds) {
  const engine::RectF ring{rect.x - kGap, rect.y - kGap, rect.w + 2 * kGap, rect.h + 2 * kGap};
  const auto points = RoundedRect(ring, kRadius);
  // Brings the sine into 0 to 1, so the gold's alpha swings between 0.8 and 1; it peaks 0.35 s
  // into each 1.4 s breath.
  const float breath = 0.5f + 0.5f * static_cast<float>(std::sin(seconds * 2 * std::numbers::pi / kBreathSeconds));
  engine::Color edge = kShadow;
  edge.a = 0.8f;
  engine::Color gold = kGold;
  gold.a = 0.8f + 0.2f * breath;
  // The wider dark line goes first, so that 3 px of it show on each side of the gold.
  renderer.DrawPolyline(points, kEdge, edge, true);
  renderer.DrawPolyline(points, kThickness, gold, true);
}

void InstallFocusRing() { engine::FocusNavigator::SetDefaultRingPainter(DrawFocusRing); }

}  // namespace qb::ui
