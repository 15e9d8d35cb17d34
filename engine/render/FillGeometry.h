#pragma once
// The visible part of a filled picture as triangles in the unit square ((0,0) = top-left corner,
// (1,1) = bottom-right, y down). The renderer maps the square onto the destination rectangle and onto
// the picture's texture coordinates alike, so the picture is cut, never squeezed.
#include "engine/math/Vec.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace engine {

struct UnitMesh {
  std::vector<Vec2> points;
  std::vector<int> indices;  // triangles, three per
  bool Empty() const { return indices.empty(); }
};

/// Horizontal: the Left/Right strip of width `amount` (other origins count as Left).
/// Vertical: the Bottom/Top strip of height `amount` (other origins count as Bottom).
/// Radial360: the sector swept from the centre, starting in the origin's direction, clockwise or
/// counter-clockwise on screen, by amount × 360°; it is bounded by the square, not by a circle, so a
/// quarter covers exactly a quarter of the area.
UnitMesh BuildFillMesh(const FillStyle& fill);

/// Area covered by a unit mesh (for checks).
float MeshArea(const UnitMesh& mesh);

}  // namespace engine
