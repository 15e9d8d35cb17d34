#pragma once
// World-space collider geometry and the exact swept-circle routines the ball solver is built on.
// Box2D supplies the shapes (for ray casts, overlaps and manifolds); the time of impact is computed here in closed
// form because b2ShapeCast stops within b2_linearSlop of the surface, too coarse for resting a ball a skin's width
// outside a brick. Math runs in double; shapes are stored in float like the rest of the engine.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/PhysicsTypes.h"

namespace engine::phys {

/// A collider's shape placed in the world.
struct WorldShape {
  enum class Kind : std::uint8_t { AxisBox, Circle, Polygon };
  Kind kind = Kind::AxisBox;
  /// Squashed to nothing (scale 0 or collinear vertices): takes part in nothing until it has an area again.
  bool degenerate = false;
  b2Vec2 center{0.0f, 0.0f};  // AxisBox, Circle
  b2Vec2 half{0.0f, 0.0f};    // AxisBox half extents
  float radius = 0.0f;        // Circle
  b2PolygonShape polygon;     // AxisBox and Polygon: world vertices, counter-clockwise, skin radius 0
  b2CircleShape circle;       // Circle: world centre
  b2AABB aabb{};              // tight bounds

  const b2Shape& Shape() const {
    return kind == Kind::Circle ? static_cast<const b2Shape&>(circle) : static_cast<const b2Shape&>(polygon);
  }
};

/// Throws std::invalid_argument with a readable message when the definition cannot describe a shape
/// (non-finite numbers, negative sizes, a polygon without 3..8 vertices).
void ValidateShapeDef(const ShapeDef& def);

/// Places `def` at `pose`. Never throws: a pose that squashes the shape marks it degenerate.
void BuildWorldShape(const ShapeDef& def, const Pose& pose, WorldShape& out);

/// Signed distance from a point to the shape's surface (negative inside) and the outward normal of the nearest
/// feature (for a point inside: the face it is least deep behind).
struct Proximity {
  double distance = 0.0;
  double nx = 0.0, ny = 1.0;
};
Proximity SignedDistance(const WorldShape& shape, double px, double py);

/// Result of a swept circle test.
struct Sweep {
  double t = 0.0;              // fraction of the displacement at first touch, 0..1
  double nx = 0.0, ny = 0.0;   // outward surface normal at the touch
  bool startedInside = false;  // the circle already overlapped the shape and moves further in
};

/// Earliest touch of a circle (centre c, radius r) moving by d against the shape: the ray c + d*t against the
/// shape grown by r (a box with rounded corners, a polygon with rounded vertices, a bigger circle).
/// A circle that starts overlapping reports t = 0 if it moves deeper (d against the normal) and no hit if it
/// moves out, so a ball resting on a surface can always leave it.
bool SweepCircle(const WorldShape& shape, double cx, double cy, double r, double dx, double dy, Sweep& out);

/// Ray (or segment, t in 0..1) c + d*t against a circle of radius R at k, entering from outside.
bool RayCircle(double cx, double cy, double dx, double dy, double kx, double ky, double R, double& t);

}  // namespace engine::phys
