#include "engine/render/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

UnitMesh Rect(float x0, float y0, float x1, float y1) {
  return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {0, 1, 2, 0, 2, 3}};
}

Vec2 StartDirection(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom: return {0, 1};
    case FillOrigin::Right: return {1, 0};
    case FillOrigin::Top: return {0, -1};
    case FillOrigin::Left: return {-1, 0};
  }
  return {0, -1};
}

// Direction `angle` radians from `start`, turning clockwise on screen when `sign` is +1. With y down
// the usual rotation formula turns clockwise as seen.
Vec2 Turn(Vec2 start, float angle, float sign) {
  const float c = std::cos(angle), s = std::sin(angle) * sign;
  return {start.x * c - start.y * s, start.x * s + start.y * c};
}

// Where the ray from the centre along `d` leaves the unit square.
Vec2 OnBorder(Vec2 d) {
  const float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return {0.5f + d.x * 0.5f / m, 0.5f + d.y * 0.5f / m};
}

UnitMesh Radial(const FillStyle& fill, float amount) {
  const float sign = fill.clockwise ? 1.0f : -1.0f;
  const Vec2 start = StartDirection(fill.origin);
  const float sweep = amount * 2 * kPi;
  // Corners lie at 45°, 135°, 225° and 315° from any of the four start directions, in either sense.
  UnitMesh m;
  m.points.push_back({0.5f, 0.5f});
  m.points.push_back(OnBorder(start));
  for (int k = 0; k < 4; ++k) {
    const float a = (45.0f + 90.0f * k) * kDeg2Rad;
    if (a >= sweep) break;
    const Vec2 d = Turn(start, a, sign);
    // Snap to the exact corner so no sliver is left between neighbouring triangles.
    m.points.push_back({d.x > 0 ? 1.0f : 0.0f, d.y > 0 ? 1.0f : 0.0f});
  }
  m.points.push_back(OnBorder(Turn(start, sweep, sign)));
  for (int i = 1; i + 1 < static_cast<int>(m.points.size()); ++i) {
    m.indices.insert(m.indices.end(), {0, i, i + 1});
  }
  return m;
}

}  // namespace

UnitMesh BuildFillMesh(const FillStyle& fill) {
  const float a = std::isfinite(fill.amount) ? std::clamp(fill.amount, 0.0f, 1.0f) : 0.0f;
  if (a <= 0) return {};
  switch (fill.method) {
    case FillMethod::Horizontal:
      return fill.origin == FillOrigin::Right ? Rect(1 - a, 0, 1, 1) : Rect(0, 0, a, 1);
    case FillMethod::Vertical:
      return fill.origin == FillOrigin::Top ? Rect(0, 0, 1, a) : Rect(0, 1 - a, 1, 1);
    case FillMethod::Radial360:
      return a >= 1 ? Rect(0, 0, 1, 1) : Radial(fill, a);
  }
  return {};
}

float MeshArea(const UnitMesh& mesh) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec2 a = mesh.points[mesh.indices[i]], b = mesh.points[mesh.indices[i + 1]],
               c = mesh.points[mesh.indices[i + 2]];
    area += std::fabs(Vec2::Cross(b - a, c - a)) * 0.5f;
  }
  return area;
}

}  // namespace engine
