/*
 * Turns shape definitions plus a pose into placed world shapes, and answers distance and
 * swept-circle questions about them. ValidateShapeDef rejects bad input, BuildWorldShape places
 * the shape and fills its bounds, and SignedDistance and SweepCircle then pick the routine by the
 * kind stored there. A sweep first measures the distance at the start, because the per-shape
 * sweeps expect a circle that begins clear of the shape. Hit times are fractions of the movement
 * (dx, dy), from 0 to 1, and the output is written only on a hit. Calculations run in double
 * although shapes are stored in float.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {

ShapeDef ShapeDef::Box(Vec2 size, Vec2 offset) {
  ShapeDef s;
  s.kind = ShapeKind::Box;
  s.size = size;
  s.offset = offset;
  return s;
}

ShapeDef ShapeDef::Circle(float radius, Vec2 offset) {
  ShapeDef s;
  s.kind = ShapeKind::Circle;
  s.radius = radius;
  s.offset = offset;
  return s;
}

ShapeDef ShapeDef::Polygon(std::span<const Vec2> vertices, Vec2 offset) {
  ShapeDef s;
  s.kind = ShapeKind::Polygon;
  s.offset = offset;
  // Holds the full count even when more vertices are given than fit; the copy below is cut at
  // kMaxPolygonVertices, and ValidateShapeDef uses this count to reject the shape.
  s.vertexCount = static_cast<int>(vertices.size());
  const std::size_t n = std::min<std::size_t>(vertices.size(), kMaxPolygonVertices);
  std::copy_n(vertices.begin(), n, s.vertices.begin());
  return s;
}

}  // namespace engine

namespace engine::phys {
namespace {

// Below this a size counts as zero: the shape has collapsed.
constexpr float kMinExtent = 1e-6f;
// Smallest polygon area Box2D accepts without asserting.
constexpr double kMinPolygonArea = 1e-6;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

void SetAabb(WorldShape& s) {
  if (s.kind == WorldShape::Kind::Circle) {
    s.aabb.lowerBound = {s.center.x - s.radius, s.center.y - s.radius};
    s.aabb.upperBound = {s.center.x + s.radius, s.center.y + s.radius};
    return;
  }
  // Works for both box and polygon kinds, because BuildWorldShape fills the Box2D polygon for
  // axis-aligned boxes too. It needs at least one vertex.
  b2Vec2 lo = s.polygon.m_vertices[0], hi = lo;
  for (int i = 1; i < s.polygon.m_count; ++i) {
    lo = b2Min(lo, s.polygon.m_vertices[i]);
    hi = b2Max(hi, s.polygon.m_vertices[i]);
  }
  s.aabb.lowerBound = lo;
  s.aabb.upperBound = hi;
}

// A placeholder the tree can hold while the real shape has no area.
void MakeDegenerate(WorldShape& s, b2Vec2 at) {
  // The circle and polygon members keep what an earlier build left in them, so this flag has to be
  // checked before they are used. The bounds are set here because SetAabb would read those old
  // vertices.
  s.degenerate = true;
  s.kind = WorldShape::Kind::AxisBox;
  s.center = at;
  s.half = {0.0f, 0.0f};
  s.aabb.lowerBound = at;
  s.aabb.upperBound = at;
}

// True when Box2D's hull builder will accept these points: enough distinct points spanning an area.
bool PolygonHasArea(const b2Vec2* pts, int n) {
  // Half the linear slop is the distance at which Box2D's own hull builder welds points, so points
  // it would merge are counted once here as well.
  const float weld = 0.5f * b2_linearSlop;
  b2Vec2 unique[kMaxPolygonVertices];
  int count = 0;
  for (int i = 0; i < n; ++i) {
    bool dup = false;
    for (int j = 0; j < count; ++j) {
      if (b2DistanceSquared(pts[i], unique[j]) < weld * weld) {
        dup = true;
        break;
      }
    }
    if (!dup) unique[count++] = pts[i];
  }
  if (count < 3) return false;
  // Looks for the largest triangle among the distinct points. It can't be larger than their hull,
  // so a pass proves the hull has enough area: (0,0), (1,0), (0,1) give 0.5, while points on one
  // line give 0.
  double best = 0.0;
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      for (int k = j + 1; k < count; ++k) {
        const double ax = double(unique[j].x) - unique[i].x, ay = double(unique[j].y) - unique[i].y;
        const double bx = double(unique[k].x) - unique[i].x, by = double(unique[k].y) - unique[i].y;
        best = std::max(best, std::abs(ax * by - ay * bx) * 0.5);
      }
    }
  }
  return best > kMinPolygonArea;
}

}  // namespace

// Sizes and radii of zero pass on purpose: BuildWorldShape turns them into a degenerate
// placeholder. Every known kind returns from inside the switch, so reaching the end means the kind
// is not a valid enum value.
void ValidateShapeDef(const ShapeDef& def) {
  if (!Finite(def.offset)) throw std::invalid_argument("collider shape: offset is not a finite number");
  switch (def.kind) {
    case ShapeKind::Box:
      if (!Finite(def.size) || def.size.x < 0.0f || def.size.y < 0.0f) {
        throw std::invalid_argument("box collider: size must be finite and not negative");
      }
      return;
    case ShapeKind::Circle:
      if (!std::isfinite(def.radius) || def.radius < 0.0f) {
        throw std::invalid_argument("circle collider: radius must be finite and not negative");
      }
      return;
    case ShapeKind::Polygon:
      if (def.vertexCount < 3 || def.vertexCount > kMaxPolygonVertices) {
        throw std::invalid_argument("polygon collider: needs 3 to " + std::to_string(kMaxPolygonVertices) +
                                    " vertices, got " + std::to_string(def.vertexCount));
      }
      for (int i = 0; i < def.vertexCount; ++i) {
        if (!Finite(def.vertices[static_cast<std::size_t>(i)])) {
          throw std::invalid_argument("polygon collider: vertex " + std::to_string(i) + " is not a finite number");
        }
      }
      return;
  }
  throw std::invalid_argument("collider shape: unknown kind");
}

void BuildWorldShape(const ShapeDef& def, const Pose& pose, WorldShape& out) {
  out.degenerate = false;
  // Box2D gives polygons a small skin radius by default. Zero makes its overlap tests use the
  // exact outline, in line with the distance and sweep code here.
  out.polygon.m_radius = 0.0f;
  const b2Vec2 pos = ToB2(pose.position);
  if (!Finite(pose.position) || !Finite(pose.scale) || !std::isfinite(pose.rotation)) {
    MakeDegenerate(out, Finite(pose.position) ? pos : b2Vec2(0.0f, 0.0f));
    return;
  }
  // A box that does not rotate with its owner uses angle 0, so its offset is not turned either.
  // Circles are included because their offset still has to follow the rotation.
  const bool rotates = def.kind != ShapeKind::Box || def.rotateWithOwner;
  double angle = rotates ? std::fmod(double(pose.rotation), 360.0) : 0.0;
  // Brings the angle into 0 to 360 so that the quarter index is never negative: -90 becomes 270,
  // which is quarter 3. An angle just below 360 rounds to 4 quarters, and the modulo below makes
  // that 0.
  if (angle < 0.0) angle += 360.0;
  // Quarter turns are snapped so that a brick turned by 90 degrees keeps the exact axis-aligned path.
  const double quarters = std::round(angle / 90.0);
  const bool quarterTurn = std::abs(angle - quarters * 90.0) < 1e-4;
  const int quarter = static_cast<int>(quarters) % 4;
  double c = std::cos(angle * (kPi / 180.0)), s = std::sin(angle * (kPi / 180.0));
  if (quarterTurn) {
    static constexpr double kCos[4] = {1, 0, -1, 0};
    static constexpr double kSin[4] = {0, 1, 0, -1};
    c = kCos[quarter];
    s = kSin[quarter];
  }
  // Scales, then rotates, then translates. With position (5,5), scale 2 and a turn of 90 degrees,
  // the local point (1,0) becomes (2,0), then (0,2), and lands at (5,7).
  auto place = [&](double lx, double ly) {
    const double x = lx * pose.scale.x, y = ly * pose.scale.y;
    return b2Vec2(static_cast<float>(pose.position.x + (c * x - s * y)),
                  static_cast<float>(pose.position.y + (s * x + c * y)));
  };
  const b2Vec2 center = place(def.offset.x, def.offset.y);

  switch (def.kind) {
    case ShapeKind::Circle: {
      // A circle stays a circle under uneven scale by taking the larger factor: radius 0.5 with
      // scale (2,-3) gives 1.5.
      const float r = def.radius * std::max(std::abs(pose.scale.x), std::abs(pose.scale.y));
      // Written as a negated comparison so that a NaN also ends up as the placeholder.
      if (!(r >= kMinExtent)) {
        MakeDegenerate(out, center);
        return;
      }
      out.kind = WorldShape::Kind::Circle;
      out.center = center;
      out.radius = r;
      out.circle.m_p = center;
      out.circle.m_radius = r;
      break;
    }
    case ShapeKind::Box: {
      float hx = 0.5f * std::abs(def.size.x * pose.scale.x);
      float hy = 0.5f * std::abs(def.size.y * pose.scale.y);
      if (!(hx >= kMinExtent && hy >= kMinExtent)) {
        MakeDegenerate(out, center);
        return;
      }
      out.center = center;
      if (quarterTurn) {
        // An odd quarter turn exchanges width and height: half extents (2, 0.5) become (0.5, 2),
        // and the box is still axis-aligned.
        if (quarter % 2 == 1) std::swap(hx, hy);
        out.kind = WorldShape::Kind::AxisBox;
        out.half = {hx, hy};
        out.polygon.SetAsBox(hx, hy, center, 0.0f);
      } else {
        out.kind = WorldShape::Kind::Polygon;
        out.polygon.SetAsBox(hx, hy, center, static_cast<float>(angle * (kPi / 180.0)));
      }
      out.polygon.m_radius = 0.0f;
      break;
    }
    case ShapeKind::Polygon: {
      b2Vec2 pts[kMaxPolygonVertices];
      const int n = std::clamp(def.vertexCount, 0, kMaxPolygonVertices);
      for (int i = 0; i < n; ++i) {
        const Vec2 v = def.vertices[static_cast<std::size_t>(i)];
        // The offset is added in local space, so it is scaled and rotated together with the
        // vertex.
        pts[i] = place(double(v.x) + def.offset.x, double(v.y) + def.offset.y);
      }
      // Must come before Set, which asserts on points that span no area.
      if (n < 3 || !PolygonHasArea(pts, n)) {
        MakeDegenerate(out, center);
        return;
      }
      out.kind = WorldShape::Kind::Polygon;
      out.center = center;
      out.polygon.Set(pts, n);  // convex hull, counter-clockwise, whatever the winding or a mirroring scale
      out.polygon.m_radius = 0.0f;
      break;
    }
  }
  SetAabb(out);
}

// Solves for the first time a point moving from (cx, cy) by (dx, dy) reaches distance R from (kx,
// ky). From (0,0) by (10,0) towards (5,0) with R = 1: a = 100, b = -50, cc = 24, disc = 100, so t
// = 24 / (50 + 10) = 0.4, at x = 4.
bool RayCircle(double cx, double cy, double dx, double dy, double kx, double ky, double R, double& t) {
  const double mx = cx - kx, my = cy - ky;
  const double a = dx * dx + dy * dy;
  const double b = mx * dx + my * dy;
  const double cc = mx * mx + my * my - R * R;
  if (b >= 0.0 || a <= 0.0) return false;  // moving away (or not at all)
  // Already within R and still approaching, so the hit is immediate.
  if (cc <= 0.0) {
    t = 0.0;
    return true;
  }
  const double disc = b * b - a * cc;
  if (disc < 0.0) return false;
  // cc / (-b + sqrt(disc)) is the smaller root without the cancellation of (-b - sqrt(disc)) / a.
  const double root = cc / (-b + std::sqrt(disc));
  if (root > 1.0) return false;
  t = std::max(root, 0.0);
  return true;
}

namespace {

Proximity BoxDistance(double minx, double miny, double maxx, double maxy, double px, double py) {
  Proximity p;
  // The clamped point is the nearest point of the box. It equals the input when the point is
  // inside or on the border, which gives a squared distance of zero and leads to the face search
  // below.
  const double qx = std::clamp(px, minx, maxx), qy = std::clamp(py, miny, maxy);
  const double ex = px - qx, ey = py - qy;
  const double d2 = ex * ex + ey * ey;
  if (d2 > 0.0) {
    const double d = std::sqrt(d2);
    p.distance = d;
    p.nx = ex / d;
    p.ny = ey / d;
    return p;
  }
  // Inside: the least deep face wins.
  const double left = px - minx, right = maxx - px, bottom = py - miny, top = maxy - py;
  // Comparisons are strict, so ties go to top, then bottom, left and right; the centre of a square
  // gets an upward normal. In a box from (0,0) to (2,2), the point (0.5,1) is nearest the left
  // face: distance -0.5, normal (-1,0).
  double best = top;
  p.nx = 0.0;
  p.ny = 1.0;
  if (bottom < best) {
    best = bottom;
    p.nx = 0.0;
    p.ny = -1.0;
  }
  if (left < best) {
    best = left;
    p.nx = -1.0;
    p.ny = 0.0;
  }
  if (right < best) {
    best = right;
    p.nx = 1.0;
    p.ny = 0.0;
  }
  p.distance = -best;
  return p;
}

Proximity PolygonDistance(const b2PolygonShape& poly, double px, double py) {
  Proximity p;
  double maxSep = -std::numeric_limits<double>::infinity();
  int face = 0;
  for (int i = 0; i < poly.m_count; ++i) {
    const double sep =
        poly.m_normals[i].x * (px - poly.m_vertices[i].x) + poly.m_normals[i].y * (py - poly.m_vertices[i].y);
    if (sep > maxSep) {
      maxSep = sep;
      face = i;
    }
  }
  // The polygon is convex, so a point that is in front of no face is inside, and the face with the
  // largest separation is the shortest way out.
  if (maxSep <= 0.0) {
    p.distance = maxSep;
    p.nx = poly.m_normals[face].x;
    p.ny = poly.m_normals[face].y;
    return p;
  }
  // Outside: nearest point over all edges.
  double bestD2 = std::numeric_limits<double>::infinity(), bx = 0.0, by = 0.0;
  // The face separation is too small beyond a corner. For a corner at (1,1) with faces along the
  // axes, the point (4,5) has separations 3 and 4 but lies 5 away, so each edge is measured as a
  // segment.
  for (int i = 0; i < poly.m_count; ++i) {
    const b2Vec2 a = poly.m_vertices[i];
    const b2Vec2 b = poly.m_vertices[(i + 1) % poly.m_count];
    const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
    const double len2 = ex * ex + ey * ey;
    double u = len2 > 0.0 ? ((px - a.x) * ex + (py - a.y) * ey) / len2 : 0.0;
    u = std::clamp(u, 0.0, 1.0);
    const double qx = a.x + u * ex, qy = a.y + u * ey;
    const double d2 = (px - qx) * (px - qx) + (py - qy) * (py - qy);
    if (d2 < bestD2) {
      bestD2 = d2;
      bx = qx;
      by = qy;
    }
  }
  const double d = std::sqrt(bestD2);
  p.distance = d;
  // At almost zero distance the difference has no reliable direction, so the normal of the most
  // separated face is used instead.
  if (d > 1e-12) {
    p.nx = (px - bx) / d;
    p.ny = (py - by) / d;
  } else {
    p.nx = poly.m_normals[face].x;
    p.ny = poly.m_normals[face].y;
  }
  return p;
}

bool SweepAxisBox(const WorldShape& s, double cx, double cy, double r, double dx, double dy, Sweep& out) {
  const double minx = double(s.center.x) - s.half.x, maxx = double(s.center.x) + s.half.x;
  const double miny = double(s.center.y) - s.half.y, maxy = double(s.center.y) + s.half.y;
  // Slab entry into the box grown by r on every side.
  double tmin = 0.0, tmax = 1.0;
  int axis = -1;  // 0: entered through an x face, 1: through a y face, -1: started within the grown box
  double faceSign = 0.0;
  const double lo[2] = {minx - r, miny - r}, hi[2] = {maxx + r, maxy + r};
  const double c[2] = {cx, cy}, d[2] = {dx, dy};
  for (int k = 0; k < 2; ++k) {
    // Without movement on this axis there is no entry time and dividing would fail: the path is
    // either within the slab throughout or misses the box.
    if (d[k] == 0.0) {
      if (c[k] < lo[k] || c[k] > hi[k]) return false;
      continue;
    }
    const double inv = 1.0 / d[k];
    double t1 = (lo[k] - c[k]) * inv, t2 = (hi[k] - c[k]) * inv;
    double sign = -1.0;  // entering through the low face means the normal points to -axis
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.0;
    }
    // The latest entry over both axes is the real one. For a box of half size 1 at the origin, r =
    // 0.5, start (-3,0) and movement (4,0), x gives 1.5 / 4 = 0.375 with normal (-1,0).
    if (t1 > tmin) {
      tmin = t1;
      axis = k;
      faceSign = sign;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  const double px = cx + dx * tmin, py = cy + dy * tmin;
  const bool inX = px >= minx && px <= maxx;
  const bool inY = py >= miny && py <= maxy;
  if (axis < 0 && (inX || inY)) {
    // Starts on a face of the grown box (the caller found it not overlapping, so this is rounding): moving in is
    // a touch now, moving out is free.
    const double nx = inX ? 0.0 : (px > maxx ? 1.0 : -1.0);
    const double ny = inX ? (py > maxy ? 1.0 : -1.0) : 0.0;
    if (dx * nx + dy * ny >= 0.0) return false;
    out.t = 0.0;
    out.nx = nx;
    out.ny = ny;
    out.startedInside = false;
    return true;
  }
  // The entry is a true face contact only if the centre lies beside the original box on the other
  // axis; otherwise it is in a corner square.
  if ((axis == 0 && inY) || (axis == 1 && inX)) {
    out.t = tmin;
    out.nx = axis == 0 ? faceSign : 0.0;
    out.ny = axis == 1 ? faceSign : 0.0;
    out.startedInside = false;
    return true;
  }
  // In a corner square of the grown box: the rounded corner decides.
  const double kx = px < minx ? minx : maxx;
  const double ky = py < miny ? miny : maxy;
  double t = 0.0;
  // A path from the corner square to a face strip has to cross this circle, so missing it means
  // missing the whole box.
  if (!RayCircle(cx, cy, dx, dy, kx, ky, r, t)) return false;
  const double hx = cx + dx * t - kx, hy = cy + dy * t - ky;
  const double len = std::sqrt(hx * hx + hy * hy);
  out.t = t;
  out.nx = len > 0.0 ? hx / len : 0.0;
  out.ny = len > 0.0 ? hy / len : 1.0;
  out.startedInside = false;
  return true;
}

bool SweepPolygon(const b2PolygonShape& poly, double cx, double cy, double r, double dx, double dy, Sweep& out) {
  // Any value above 1 means no hit yet, since valid times end at 1.
  double best = 2.0;
  double bnx = 0.0, bny = 0.0;
  const int n = poly.m_count;
  for (int i = 0; i < n; ++i) {
    const double nx = poly.m_normals[i].x, ny = poly.m_normals[i].y;
    const double dn = dx * nx + dy * ny;
    if (dn >= 0.0) continue;
    const b2Vec2 a = poly.m_vertices[i];
    const double s0 = (cx - a.x) * nx + (cy - a.y) * ny - r;
    if (s0 < 0.0) continue;  // behind this offset edge: the entry is through another feature
    // Time until the circle's edge reaches the face line. For a face at x = -1 with normal (-1,0),
    // r = 0.5, start (-4,0) and movement (5,0): s0 = 2.5, dn = -5, t = 0.5.
    const double t = -s0 / dn;
    if (t > 1.0 || t >= best) continue;
    const b2Vec2 b = poly.m_vertices[(i + 1) % n];
    const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
    const double u = (cx + dx * t - a.x) * ex + (cy + dy * t - a.y) * ey;
    // Here u is the projection times the edge length, so it is compared with the squared length.
    // Contacts past either end belong to the corners, which the next loop tests as circles of
    // radius r.
    if (u < 0.0 || u > ex * ex + ey * ey) continue;
    best = t;
    bnx = nx;
    bny = ny;
  }
  for (int i = 0; i < n; ++i) {
    double t = 0.0;
    const double kx = poly.m_vertices[i].x, ky = poly.m_vertices[i].y;
    if (!RayCircle(cx, cy, dx, dy, kx, ky, r, t) || t >= best) continue;
    const double hx = cx + dx * t - kx, hy = cy + dy * t - ky;
    const double len = std::sqrt(hx * hx + hy * hy);
    // With r = 0 the hit can lie on the vertex itself, which leaves no direction for a normal.
    if (len <= 0.0) continue;
    best = t;
    bnx = hx / len;
    bny = hy / len;
  }
  if (best > 1.0) return false;
  out.t = best;
  out.nx = bnx;
  out.ny = bny;
  out.startedInside = false;
  return true;
}

}  // namespace

Proximity SignedDistance(const WorldShape& s, double px, double py) {
  switch (s.kind) {
    case WorldShape::Kind::AxisBox:
      return BoxDistance(double(s.center.x) - s.half.x, double(s.center.y) - s.half.y, double(s.center.x) + s.half.x,
                         double(s.center.y) + s.half.y, px, py);
    case WorldShape::Kind::Circle: {
      Proximity p;
      const double ex = px - s.center.x, ey = py - s.center.y;
      const double d = std::sqrt(ex * ex + ey * ey);
      p.distance = d - s.radius;
      // At the exact centre no direction is defined, so the normal keeps its default from
      // Proximity.
      if (d > 0.0) {
        p.nx = ex / d;
        p.ny = ey / d;
      }
      return p;
    }
    case WorldShape::Kind::Polygon:
      return PolygonDistance(s.polygon, px, py);
  }
  return {};
}

bool SweepCircle(const WorldShape& s, double cx, double cy, double r, double dx, double dy, Sweep& out) {
  if (s.degenerate) return false;
  const Proximity prox = SignedDistance(s, cx, cy);
  // Must run before the sweeps below: SweepPolygon, for one, skips faces whose offset line the
  // centre is already behind, so it would overlook a circle that starts in overlap.
  if (prox.distance <= r) {
    // Already touching or overlapping: only moving deeper counts, so a touching ball is free to leave.
    if (dx * prox.nx + dy * prox.ny >= 0.0) return false;
    out.t = 0.0;
    out.nx = prox.nx;
    out.ny = prox.ny;
    out.startedInside = true;
    return true;
  }
  switch (s.kind) {
    case WorldShape::Kind::AxisBox:
      return SweepAxisBox(s, cx, cy, r, dx, dy, out);
    case WorldShape::Kind::Circle: {
      double t = 0.0;
      // Adding the radii reduces circle against circle to a moving point against one larger
      // circle.
      if (!RayCircle(cx, cy, dx, dy, s.center.x, s.center.y, double(s.radius) + r, t)) return false;
      const double hx = cx + dx * t - s.center.x, hy = cy + dy * t - s.center.y;
      const double len = std::sqrt(hx * hx + hy * hy);
      out.t = t;
      out.nx = len > 0.0 ? hx / len : 0.0;
      out.ny = len > 0.0 ? hy / len : 1.0;
      out.startedInside = false;
      return true;
    }
    case WorldShape::Kind::Polygon:
      return SweepPolygon(s.polygon, cx, cy, r, dx, dy, out);
  }
  return false;
}

}  // namespace engine::phys
