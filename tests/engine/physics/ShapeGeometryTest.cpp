// The exact swept-circle routines against an independent oracle (Box2D's GJK distance, sphere-traced along the
// path), plus the placing of shapes by a pose.
#include <box2d/b2_distance.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "engine/physics/ShapeGeometry.h"

namespace engine {
namespace {

using phys::WorldShape;

WorldShape Place(const ShapeDef& def, Pose pose = {}) {
  WorldShape s;
  phys::BuildWorldShape(def, pose, s);
  return s;
}

// Distance from a point to the shape's surface by GJK (0 inside), with the nearest surface point.
double OracleDistance(const WorldShape& s, double px, double py, b2Vec2* nearest = nullptr) {
  b2DistanceInput in;
  in.proxyA.Set(&s.Shape(), 0);
  b2CircleShape point;
  point.m_p = {static_cast<float>(px), static_cast<float>(py)};
  point.m_radius = 0.0f;
  in.proxyB.Set(&point, 0);
  in.transformA.SetIdentity();
  in.transformB.SetIdentity();
  in.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  if (nearest) *nearest = out.pointA;
  return out.distance;
}

struct OracleHit {
  enum { None, Hit, Unclear } kind = None;
  double t = 0;
};

// Sphere tracing: the distance to a convex shape changes at most |d| per unit of t, so stepping by
// (distance - r) / |d| never jumps over the first touch.
OracleHit TraceFirstTouch(const WorldShape& s, double cx, double cy, double r, double dx, double dy) {
  const double len = std::sqrt(dx * dx + dy * dy);
  double t = 0, closest = 1e9;
  for (int i = 0; i < 20000 && t <= 1.0; ++i) {
    const double gap = OracleDistance(s, cx + dx * t, cy + dy * t) - r;
    closest = std::min(closest, gap);
    if (gap < 1e-6) return {OracleHit::Hit, t};
    t += std::max(gap, 1e-7) / len;
  }
  // Passing within a hair of the shape is a graze either answer fits.
  return {closest < 2e-3 ? OracleHit::Unclear : OracleHit::None, 0};
}

std::vector<std::pair<const char*, WorldShape>> Shapes() {
  const std::vector<Vec2> tri = {{-0.5f, -0.4f}, {0.6f, -0.3f}, {0.1f, 0.5f}};
  std::vector<Vec2> hex;
  for (int i = 0; i < 6; ++i) hex.push_back(Vec2{0.45f, 0.0f}.Rotated(60.0f * i + 10.0f));
  return {
      {"axis box", Place(ShapeDef::Box({0.9f, 0.4f}), {{0.2f, -0.1f}, 0, {1, 1}})},
      {"quarter-turned box", Place(ShapeDef::Box({0.9f, 0.4f}), {{0.0f, 0.3f}, 90, {1, 1}})},
      {"rotated box", Place(ShapeDef::Box({0.9f, 0.4f}), {{0.1f, 0.0f}, 33, {1, 1}})},
      {"triangle", Place(ShapeDef::Polygon(tri), {{0.0f, 0.0f}, 17, {1.2f, 0.8f}})},
      {"hexagon", Place(ShapeDef::Polygon(hex))},
      {"circle", Place(ShapeDef::Circle(0.35f, {0.1f, 0.05f}))},
  };
}

TEST(SweepCircle, MatchesTracedFirstTouchForEveryShape) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<double> pos(-1.6, 1.6), ang(0, 2 * std::numbers::pi), rad(0.02, 0.3), len(0.05, 3.0);
  for (const auto& [name, shape] : Shapes()) {
    int hits = 0, misses = 0;
    for (int k = 0; k < 400; ++k) {
      const double r = rad(rng);
      double cx = pos(rng), cy = pos(rng);
      if (OracleDistance(shape, cx, cy) <= r + 1e-4) continue;
      // Aim roughly at the shape half the time so that hits are common.
      double a = ang(rng);
      if (k % 2 == 0) a = std::atan2(-cy, -cx) + (ang(rng) - std::numbers::pi) * 0.15;
      const double l = len(rng), dx = std::cos(a) * l, dy = std::sin(a) * l;
      const OracleHit want = TraceFirstTouch(shape, cx, cy, r, dx, dy);
      if (want.kind == OracleHit::Unclear) continue;
      phys::Sweep got;
      const bool hit = phys::SweepCircle(shape, cx, cy, r, dx, dy, got);
      ASSERT_EQ(hit, want.kind == OracleHit::Hit) << name << " case " << k << " t=" << want.t;
      if (!hit) {
        ++misses;
        continue;
      }
      ++hits;
      EXPECT_NEAR(got.t, want.t, 2e-5 / l + 1e-6) << name << " case " << k;
      // The normal points from the nearest surface point to the centre at the touch.
      b2Vec2 q;
      const double hx = cx + dx * got.t, hy = cy + dy * got.t;
      OracleDistance(shape, hx, hy, &q);
      const double nx = hx - q.x, ny = hy - q.y, nl = std::sqrt(nx * nx + ny * ny);
      EXPECT_NEAR(got.nx, nx / nl, 2e-3) << name << " case " << k;
      EXPECT_NEAR(got.ny, ny / nl, 2e-3) << name << " case " << k;
      EXPECT_LT(got.nx * dx + got.ny * dy, 0.0) << name << " a hit always opposes the motion";
    }
    EXPECT_GT(hits, 60) << name;
    EXPECT_GT(misses, 60) << name;
  }
}

TEST(SweepCircle, OverlappingCircleMayLeaveButNotGoDeeper) {
  const WorldShape box = Place(ShapeDef::Box({1, 1}));
  phys::Sweep s;
  // Centre 0.05 above the top face with radius 0.1: overlapping by 0.05.
  EXPECT_FALSE(phys::SweepCircle(box, 0.0, 0.55, 0.1, 0.3, 0.2, s)) << "moving out is free";
  ASSERT_TRUE(phys::SweepCircle(box, 0.0, 0.55, 0.1, 0.3, -0.2, s));
  EXPECT_EQ(s.t, 0.0);
  EXPECT_TRUE(s.startedInside);
  EXPECT_NEAR(s.ny, 1.0, 1e-12);
  // Exactly touching and moving in is a touch now, not a pass through.
  ASSERT_TRUE(phys::SweepCircle(box, 0.2, 0.6, 0.1, 0.0, -1.0, s));
  EXPECT_EQ(s.t, 0.0);
}

TEST(SweepCircle, RoundedCornerOfAxisBoxIsExact) {
  // Aimed diagonally at the corner (0.5, 0.5): the touch is where the centre is r from the corner.
  const WorldShape box = Place(ShapeDef::Box({1, 1}));
  phys::Sweep s;
  const double r = 0.1, start = 1.0;
  ASSERT_TRUE(phys::SweepCircle(box, start, start, r, -1.0, -1.0, s));
  const double want = (start - 0.5 - r / std::sqrt(2.0));
  EXPECT_NEAR(s.t, want, 1e-12);
  EXPECT_NEAR(s.nx, 1 / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(s.ny, 1 / std::sqrt(2.0), 1e-12);
  // Passing the corner just outside the rounding (inside the square corner of the grown box) misses.
  // The line x + y = 1.16 crosses that square at 0.113 from the corner.
  EXPECT_FALSE(phys::SweepCircle(box, 0.9, 0.26, r, -0.6, 0.6, s));
  ASSERT_TRUE(phys::SweepCircle(box, 0.9, 0.2, r, -0.6, 0.6, s)) << "x + y = 1.1 passes 0.071 from the corner";
}

TEST(SignedDistance, AgreesWithGjkOutsideAndIsNegativeInside) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> pos(-1.5, 1.5);
  for (const auto& [name, shape] : Shapes()) {
    int inside = 0;
    for (int k = 0; k < 300; ++k) {
      const double px = pos(rng), py = pos(rng);
      const phys::Proximity p = phys::SignedDistance(shape, px, py);
      const double want = OracleDistance(shape, px, py);
      if (want > 1e-6) {
        EXPECT_NEAR(p.distance, want, 2e-5) << name;
      } else {
        ++inside;
        EXPECT_LE(p.distance, 1e-6) << name;
        // Moving out along the normal by the depth reaches the surface.
        const double ox = px + p.nx * (-p.distance + 1e-4), oy = py + p.ny * (-p.distance + 1e-4);
        EXPECT_NEAR(OracleDistance(shape, ox, oy), 1e-4, 2e-5) << name;
      }
    }
    EXPECT_GT(inside, 5) << name;
  }
}

TEST(BuildWorldShape, PlacesByPose) {
  // A 2x1 box, offset 1 along local x, owner turned a quarter and scaled 2 in x.
  ShapeDef def = ShapeDef::Box({2, 1}, {1, 0});
  WorldShape s = Place(def, {{5, 5}, 90, {2, 1}});
  ASSERT_EQ(s.kind, WorldShape::Kind::AxisBox) << "quarter turns keep the exact axis-aligned path";
  EXPECT_NEAR(s.center.x, 5.0f, 1e-6);
  EXPECT_NEAR(s.center.y, 7.0f, 1e-6);
  EXPECT_FLOAT_EQ(s.half.x, 0.5f);
  EXPECT_FLOAT_EQ(s.half.y, 2.0f);
  def.rotateWithOwner = false;
  s = Place(def, {{5, 5}, 90, {2, 1}});
  EXPECT_EQ(s.kind, WorldShape::Kind::AxisBox);
  EXPECT_FLOAT_EQ(s.half.x, 2.0f);
  EXPECT_NEAR(s.center.x, 7.0f, 1e-6);
  // Any other angle becomes a polygon with the same corners as the rotated box.
  s = Place(ShapeDef::Box({2, 1}), {{0, 0}, 30, {1, 1}});
  ASSERT_EQ(s.kind, WorldShape::Kind::Polygon);
  EXPECT_EQ(s.polygon.m_count, 4);
  EXPECT_EQ(s.polygon.m_radius, 0.0f);
  const Vec2 corner = Vec2{1.0f, 0.5f}.Rotated(30);
  bool found = false;
  for (int i = 0; i < 4; ++i) {
    found |= std::abs(s.polygon.m_vertices[i].x - corner.x) < 1e-5f &&
             std::abs(s.polygon.m_vertices[i].y - corner.y) < 1e-5f;
  }
  EXPECT_TRUE(found);
}

TEST(BuildWorldShape, MirroredPolygonKeepsOutwardNormals) {
  const std::vector<Vec2> tri = {{0, 0}, {1, 0}, {0, 1}};
  const WorldShape s = Place(ShapeDef::Polygon(tri), {{0, 0}, 0, {-1, 1}});
  ASSERT_FALSE(s.degenerate);
  // The centroid is inside: every face is in front of it.
  for (int i = 0; i < s.polygon.m_count; ++i) {
    EXPECT_LT(b2Dot(s.polygon.m_normals[i], s.polygon.m_centroid - s.polygon.m_vertices[i]), 0.0f);
  }
  EXPECT_LT(phys::SignedDistance(s, -0.2, 0.2).distance, 0.0);
  EXPECT_GT(phys::SignedDistance(s, 0.2, 0.2).distance, 0.0);
}

TEST(BuildWorldShape, ScaleToNothingIsDegenerateNotAnError) {
  const std::vector<Vec2> tri = {{0, 0}, {1, 0}, {0, 1}};
  for (const ShapeDef& def : {ShapeDef::Box({1, 1}), ShapeDef::Circle(0.5f), ShapeDef::Polygon(tri)}) {
    WorldShape s = Place(def, {{1, 2}, 0, {0, 0}});
    EXPECT_TRUE(s.degenerate);
    phys::Sweep sw;
    EXPECT_FALSE(phys::SweepCircle(s, 1.0, 0.0, 0.1, 0.0, 5.0, sw));
    s = Place(def, {{1, 2}, 0, {1, 1}});
    EXPECT_FALSE(s.degenerate);
  }
  const std::vector<Vec2> collinear = {{0, 0}, {1, 0}, {2, 0}};
  EXPECT_TRUE(Place(ShapeDef::Polygon(collinear)).degenerate);
}

TEST(ValidateShapeDef, RejectsWhatCannotBeAShape) {
  const std::vector<Vec2> two = {{0, 0}, {1, 0}};
  std::vector<Vec2> nine(9, Vec2{0, 0});
  const std::vector<Vec2> nan = {{0, 0}, {1, 0}, {0, NAN}};
  struct Case {
    const char* name;
    ShapeDef def;
    const char* message;
  };
  const Case cases[] = {
      {"two vertices", ShapeDef::Polygon(two), "3 to 8 vertices, got 2"},
      {"nine vertices", ShapeDef::Polygon(nine), "got 9"},
      {"nan vertex", ShapeDef::Polygon(nan), "vertex 2"},
      {"negative box", ShapeDef::Box({-1, 1}), "size"},
      {"nan radius", ShapeDef::Circle(NAN), "radius"},
      {"inf offset", ShapeDef::Box({1, 1}, {INFINITY, 0}), "offset"},
  };
  for (const Case& c : cases) {
    try {
      phys::ValidateShapeDef(c.def);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
