/*
 * Checks the fill meshes from BuildFillMesh as plain geometry on the unit square, with y pointing
 * down and nothing drawn. A mesh is judged in three ways: Within bounds its points, MeshArea
 * compares its size with the amount, and InsideMesh, set against the angle from SweepAngle, tells
 * point by point whether a radial sector has the right shape. The last test covers amounts outside
 * 0 to 1 and NaN.
 */
#include "engine/render/FillGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Every point of the mesh inside [x0,x1]×[y0,y1] of the unit square.
bool Within(const UnitMesh& m, float x0, float y0, float x1, float y1) {
  // Checking the corners is enough: a triangle whose corners lie in a box lies in it whole. A mesh
  // without points passes too, so callers need a second check on area or content.
  for (const Vec2& p : m.points)
    if (p.x < x0 - 1e-5f || p.x > x1 + 1e-5f || p.y < y0 - 1e-5f || p.y > y1 + 1e-5f) return false;
  return true;
}

struct RegionCase {
  const char* name;
  FillStyle fill;
  float x0, y0, x1, y1;  // region the fill must stay within
};

TEST(FillGeometryTest, FillsStayInTheirRegionAndCoverExactlyTheAmount) {
  using M = FillMethod;
  using O = FillOrigin;
  const RegionCase cases[] = {
      {"horizontal left 0.25", {M::Horizontal, O::Left, 0.25f, true}, 0, 0, 0.25f, 1},
      {"horizontal right 0.25", {M::Horizontal, O::Right, 0.25f, true}, 0.75f, 0, 1, 1},
      {"vertical bottom 0.25", {M::Vertical, O::Bottom, 0.25f, true}, 0, 0.75f, 1, 1},
      {"vertical top 0.5", {M::Vertical, O::Top, 0.5f, true}, 0, 0, 1, 0.5f},
      {"radial top clockwise 0.25: top-right quarter", {M::Radial360, O::Top, 0.25f, true}, 0.5f, 0, 1, 0.5f},
      {"radial top counter-clockwise 0.25: top-left", {M::Radial360, O::Top, 0.25f, false}, 0, 0, 0.5f, 0.5f},
      {"radial top clockwise 0.5: right half", {M::Radial360, O::Top, 0.5f, true}, 0.5f, 0, 1, 1},
      {"radial top counter-clockwise 0.5: left half", {M::Radial360, O::Top, 0.5f, false}, 0, 0, 0.5f, 1},
      {"radial bottom clockwise 0.25: bottom-left", {M::Radial360, O::Bottom, 0.25f, true}, 0, 0.5f, 0.5f, 1},
      {"radial right clockwise 0.25: bottom-right", {M::Radial360, O::Right, 0.25f, true}, 0.5f, 0.5f, 1, 1},
      {"radial left clockwise 0.25: top-left", {M::Radial360, O::Left, 0.25f, true}, 0, 0, 0.5f, 0.5f},
      {"radial top clockwise 0.125: up to the corner", {M::Radial360, O::Top, 0.125f, true}, 0.5f, 0, 1, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const UnitMesh m = BuildFillMesh(c.fill);
    EXPECT_TRUE(Within(m, c.x0, c.y0, c.x1, c.y1));
    // Staying in the box proves little alone. Where the box's own area equals the amount, as 0.25
    // × 1 in the first case, box and area together leave no room for a gap unless triangles
    // overlap. The 0.125 case fills only half of its 0.25 box.
    EXPECT_NEAR(MeshArea(m), c.fill.amount, 1e-5);
  }
}

bool InsideMesh(const UnitMesh& m, Vec2 p) {
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec2 a = m.points[m.indices[i]], b = m.points[m.indices[i + 1]], c = m.points[m.indices[i + 2]];
    const float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b), d3 = Vec2::Cross(a - c, p - c);
    // Either sign is accepted, so the winding of a triangle does not matter. Zero counts as
    // inside, so a point on an edge shared by two triangles is not lost.
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

// Angle in degrees from `start` to `v`, turning clockwise on a y-down screen (or the other way).
float SweepAngle(Vec2 start, Vec2 v, bool clockwise) {
  // With y down, a positive cross product means a clockwise turn. From the top (0,-1) to the right
  // (1,0), cross is 1 and dot 0, giving 90°; counter-clockwise that becomes -90 and then 270.
  float a = std::atan2(Vec2::Cross(start, v), Vec2::Dot(start, v)) * kRad2Deg;
  if (!clockwise) a = -a;
  return a < 0 ? a + 360 : a;
}

TEST(FillGeometryTest, RadialFillHoldsExactlyThePointsWithinTheSweptAngle) {
  // The amount is an angle (amount × 360°), the sector is cut by the square; check every point of a
  // grid against that, for each start side and direction and amounts crossing 0 to 3 corners.
  const std::pair<FillOrigin, Vec2> origins[] = {
      {FillOrigin::Bottom, {0, 1}}, {FillOrigin::Right, {1, 0}}, {FillOrigin::Top, {0, -1}}, {FillOrigin::Left, {-1, 0}}};
  for (auto [origin, start] : origins)
    for (bool cw : {true, false})
      for (float amount : {0.01f, 0.1f, 0.3f, 0.49f, 0.6f, 0.77f, 0.9f, 0.999f}) {
        const UnitMesh m = BuildFillMesh({FillMethod::Radial360, origin, amount, cw});
        ASSERT_TRUE(Within(m, 0, 0, 1, 1));
        int wrong = 0;
        for (int iy = 0; iy < 40; ++iy)
          for (int ix = 0; ix < 40; ++ix) {
            // Cell centres of an even grid never fall on the middle of the square, where the angle
            // would be undefined.
            const Vec2 p{(ix + 0.5f) / 40, (iy + 0.5f) / 40};
            const float angle = SweepAngle(start, p - Vec2{0.5f, 0.5f}, cw);
            if (std::fabs(angle - amount * 360) < 1.5f || angle < 1.5f || angle > 358.5f) continue;  // on an edge
            // Counts both kinds of mistake: a point covered beyond the sweep and a point missed
            // within it.
            wrong += InsideMesh(m, p) != (angle < amount * 360);
          }
        EXPECT_EQ(wrong, 0) << "origin " << static_cast<int>(origin) << " cw " << cw << " amount " << amount;
      }
}

// Odd k ends the sweep at a corner of the square, even k at the middle of a side or back at the
// start's opposite.
TEST(FillGeometryTest, RadialAreaMatchesAtEveryEighth) {
  // Each eighth of a turn sweeps one half-side of the square: 1/8 of the area.
  for (int k = 1; k < 8; ++k)
    EXPECT_NEAR(MeshArea(BuildFillMesh({FillMethod::Radial360, FillOrigin::Left, k / 8.0f, false})), k / 8.0f, 1e-5);
}

TEST(FillGeometryTest, AmountIsClampedAndBadValuesDrawNothing) {
  for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
    EXPECT_TRUE(BuildFillMesh({method, FillOrigin::Top, 0.0f, true}).Empty());
    EXPECT_TRUE(BuildFillMesh({method, FillOrigin::Top, -3.0f, true}).Empty());
    // NaN compares false with everything, so a plain clamp to 0..1 would let it through.
    EXPECT_TRUE(BuildFillMesh({method, FillOrigin::Top, std::nanf(""), true}).Empty());
    EXPECT_NEAR(MeshArea(BuildFillMesh({method, FillOrigin::Top, 7.0f, true})), 1.0f, 1e-6);
  }
}

}  // namespace
}  // namespace engine
