#pragma once
// Small builders shared by the physics tests: arenas, boards of bricks, and an independent overlap check.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine::physics_test {

inline ColliderDef BoxAt(Vec2 centre, Vec2 size, float rotation = 0.0f, int layer = 0) {
  ColliderDef d;
  d.shape = ShapeDef::Box(size);
  d.pose.position = centre;
  d.pose.rotation = rotation;
  d.layer = layer;
  return d;
}

inline ColliderDef CircleAt(Vec2 centre, float radius, int layer = 0) {
  ColliderDef d;
  d.shape = ShapeDef::Circle(radius);
  d.pose.position = centre;
  d.layer = layer;
  return d;
}

inline ColliderDef PolygonAt(Vec2 centre, std::vector<Vec2> local, float rotation = 0.0f, int layer = 0) {
  ColliderDef d;
  d.shape = ShapeDef::Polygon(local);
  d.pose.position = centre;
  d.pose.rotation = rotation;
  d.layer = layer;
  return d;
}

inline BodyDef Ball(Vec2 at, Vec2 velocity, float radius = 0.1f, int layer = 0) {
  BodyDef b;
  b.position = at;
  b.velocity = velocity;
  b.radius = radius;
  b.layer = layer;
  return b;
}

/// A closed box of four walls with inner corners (x0, y0)..(x1, y1).
struct Arena {
  ColliderHandle left, right, top, bottom;
};
inline Arena MakeArena(PhysicsWorld& w, float x0, float y0, float x1, float y1, float thickness = 0.2f) {
  const float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1);
  const float wdt = x1 - x0 + 2 * thickness, hgt = y1 - y0 + 2 * thickness;
  Arena a;
  a.left = w.CreateCollider(BoxAt({x0 - thickness / 2, cy}, {thickness, hgt}));
  a.right = w.CreateCollider(BoxAt({x1 + thickness / 2, cy}, {thickness, hgt}));
  a.top = w.CreateCollider(BoxAt({cx, y1 + thickness / 2}, {wdt, thickness}));
  a.bottom = w.CreateCollider(BoxAt({cx, y0 - thickness / 2}, {wdt, thickness}));
  return a;
}

/// Test counts scale with QUELLBRAND_PHYSICS_STRESS (a factor, default 1) so a long soak can be asked for.
inline int StressCount(int base) {
  const char* s = std::getenv("QUELLBRAND_PHYSICS_STRESS");
  const double f = s ? std::atof(s) : 1.0;
  return std::max(1, static_cast<int>(base * (f > 0 ? f : 1.0)));
}

}  // namespace engine::physics_test
