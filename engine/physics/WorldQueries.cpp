// Ray casts, circle casts and overlap queries of the physics world.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldDetail.h"

namespace engine {

using namespace phys::detail;

// --- queries ---------------------------------------------------------------------------------------------------

std::optional<CastHit> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float maxDistance, std::uint32_t layerMask,
                                             const QueryFilter& filter) const {
  const float len = direction.Length();
  // Negated comparisons also turn NaN away: a NaN length or distance fails "> 0" and gives no hit.
  // The direction need not be a unit vector, since it is divided by its length before use.
  if (!(len > 0.0f) || !(maxDistance > 0.0f) || !Finite(origin) || !std::isfinite(len)) return std::nullopt;
  const Vec2 dir = direction / len;
  b2RayCastInput input;
  input.p1 = {origin.x, origin.y};
  input.p2 = {origin.x + dir.x * maxDistance, origin.y + dir.y * maxDistance};
  input.maxFraction = 1.0f;
  // Collider shapes and body circles already hold world coordinates, so Box2D gets an identity
  // transform.
  b2Transform id;
  id.SetIdentity();
  std::optional<CastHit> best;
  // Starts above the largest possible fraction of 1, so the first real hit wins the "less than"
  // test.
  float bestFraction = 2.0f;
  struct Callback {
    const PhysicsWorld* world;
    std::uint32_t mask;
    bool triggers;
    const b2Transform* xf;
    float* bestFraction;
    std::optional<CastHit>* best;
    // The return value steers the tree's walk: -1 ignores this proxy and leaves the ray as long as
    // it was, a positive fraction clips the ray there so that farther nodes are skipped, and 0
    // ends the cast.
    float RayCastCallback(const b2RayCastInput& in, int32 proxy) const {
      const std::uint32_t j = ProxyIndex(world->tree_.GetUserData(proxy));
      const ColliderSlot& c = world->colliders_[j];
      if (!c.enabled || c.shape.degenerate || !((mask >> c.layer) & 1u) || (c.isTrigger && !triggers)) return -1.0f;
      b2RayCastOutput out;
      // Box2D reports no hit for a ray that starts inside a polygon or circle, so a collider
      // around the origin is passed over.
      if (!c.shape.Shape().RayCast(&out, in, *xf, 0)) return -1.0f;
      if (out.fraction < *bestFraction) {
        *bestFraction = out.fraction;
        CastHit h;
        h.normal = V(out.normal);
        h.collider = {j, c.generation};
        h.user = c.user;
        h.layer = c.layer;
        h.tag = c.tag;
        *best = h;
      }
      return out.fraction;
    }
  } cb{this, layerMask, filter.includeTriggers, &id, &bestFraction, &best};
  tree_.RayCast(&cb, input);
  // The tree holds colliders, so bodies are tested one by one afterwards. Each must beat the
  // collider's fraction strictly; on a tie the collider stays.
  if (filter.includeBodies) {
    b2CircleShape circle;
    for (std::uint32_t i = 0; i < bodies_.size(); ++i) {
      const BodySlot& b = bodies_[i];
      if (!b.alive || !b.enabled || !b.hitByQueries || !((layerMask >> b.layer) & 1u)) continue;
      circle.m_p = {b.position.x, b.position.y};
      circle.m_radius = b.radius;
      b2RayCastInput in = input;
      // With no hit so far bestFraction is still 2, and the clamp keeps the ray from reaching past
      // maxDistance.
      in.maxFraction = std::min(1.0f, bestFraction);
      b2RayCastOutput out;
      if (circle.RayCast(&out, in, id, 0) && out.fraction < bestFraction) {
        bestFraction = out.fraction;
        CastHit h;
        h.normal = V(out.normal);
        h.body = {i, b.generation};
        h.user = b.user;
        h.layer = b.layer;
        h.tag = b.tag;
        best = h;
      }
    }
  }
  if (best) {
    // The fraction is relative to the whole cast: 0.25 of a maxDistance of 10 puts the hit 2.5
    // units along the unit direction.
    best->fraction = bestFraction;
    best->distance = bestFraction * maxDistance;
    best->point = origin + dir * best->distance;
    best->centroid = best->point;
  }
  return best;
}

std::optional<CastHit> PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                                std::uint32_t layerMask, const QueryFilter& filter) const {
  const float len = direction.Length();
  // A radius of zero is accepted and sweeps a point; a negative or NaN radius gives no hit.
  if (!(len > 0.0f) || !(maxDistance > 0.0f) || !(radius >= 0.0f) || !Finite(origin) || !std::isfinite(len)) {
    return std::nullopt;
  }
  const double dirx = double(direction.x) / len, diry = double(direction.y) / len;
  const double dx = dirx * maxDistance, dy = diry * maxDistance;
  const double ox = origin.x, oy = origin.y, r = radius;
  // Bounds of the whole sweep, start and end circle included. From (1, 2) with radius 0.5 and
  // direction (3, 0) over 4 units, the displacement is (4, 0) and the box spans 0.5..5.5 by
  // 1.5..2.5.
  b2AABB box;
  box.lowerBound = {static_cast<float>(std::min(ox, ox + dx) - r), static_cast<float>(std::min(oy, oy + dy) - r)};
  box.upperBound = {static_cast<float>(std::max(ox, ox + dx) + r), static_cast<float>(std::max(oy, oy + dy) + r)};
  double bestT = 2.0;
  phys::Sweep best;
  CastHit hit;
  // Returns true just when the shape becomes the new nearest hit, so the caller fills in the
  // identity that belongs to the stored sweep.
  auto consider = [&](const phys::WorldShape& shape) {
    phys::Sweep s;
    if (phys::SweepCircle(shape, ox, oy, r, dx, dy, s) && s.t < bestT) {
      bestT = s.t;
      best = s;
      return true;
    }
    return false;
  };
  auto q = MakeQuery([&](int32 proxy) {
    const std::uint32_t j = ProxyIndex(tree_.GetUserData(proxy));
    const ColliderSlot& c = colliders_[j];
    if (!c.enabled || c.shape.degenerate || !((layerMask >> c.layer) & 1u) ||
        (c.isTrigger && !filter.includeTriggers)) {
      return true;
    }
    // The tree works with enlarged boxes, so the tight bounds are checked before the costlier
    // exact sweep.
    if (Overlaps(c.shape.aabb, box) && consider(c.shape)) {
      hit = CastHit{};
      hit.collider = {j, c.generation};
      hit.user = c.user;
      hit.layer = c.layer;
      hit.tag = c.tag;
    }
    // Returning true keeps the query going; the tree visits proxies in no order of distance, so
    // the first hit need not be the nearest.
    return true;
  });
  tree_.Query(&q, box);
  if (filter.includeBodies) {
    phys::WorldShape circle;
    circle.kind = phys::WorldShape::Kind::Circle;
    for (std::uint32_t i = 0; i < bodies_.size(); ++i) {
      const BodySlot& b = bodies_[i];
      if (!b.alive || !b.enabled || !b.hitByQueries || !((layerMask >> b.layer) & 1u)) continue;
      circle.center = {b.position.x, b.position.y};
      circle.radius = b.radius;
      if (consider(circle)) {
        // Starting from an empty hit drops the collider id of a farther hit that this body has
        // just beaten.
        hit = CastHit{};
        hit.body = {i, b.generation};
        hit.user = b.user;
        hit.layer = b.layer;
        hit.tag = b.tag;
      }
    }
  }
  // bestT is still 2 when nothing was touched.
  if (bestT > 1.0) return std::nullopt;
  const double cx = ox + dx * bestT, cy = oy + dy * bestT;
  hit.centroid = V(cx, cy);
  hit.normal = V(best.nx, best.ny);
  // The touch lies one radius from the circle's centre, against the normal. With centre x 3,
  // radius 0.5 and normal (-1, 0), it is at x 3.5.
  hit.point = V(cx - best.nx * r, cy - best.ny * r);
  hit.fraction = static_cast<float>(bestT);
  hit.distance = static_cast<float>(bestT * maxDistance);
  return hit;
}

std::optional<OverlapHit> PhysicsWorld::OverlapPoint(Vec2 point, const QueryFilter& filter) const {
  std::optional<OverlapHit> found;
  const b2AABB box = Box(point.x, point.y, 0.0);
  auto q = MakeQuery([&](int32 proxy) {
    const std::uint32_t j = ProxyIndex(tree_.GetUserData(proxy));
    const ColliderSlot& c = colliders_[j];
    if (!c.enabled || c.shape.degenerate || !((filter.layerMask >> c.layer) & 1u) ||
        (c.isTrigger && !filter.includeTriggers)) {
      return true;
    }
    // A distance of exactly 0 counts as overlap, so a point on the edge is a hit.
    if (phys::SignedDistance(c.shape, point.x, point.y).distance > 0.0) return true;
    found = OverlapHit{{j, c.generation}, {}, c.user};
    // Returning false ends the query at the first match. Where several colliders cover the point,
    // the tree's order decides which is reported.
    return false;
  });
  tree_.Query(&q, box);
  // Colliders take precedence: bodies are looked at if no collider matched.
  if (found || !filter.includeBodies) return found;
  for (std::uint32_t i = 0; i < bodies_.size(); ++i) {
    const BodySlot& b = bodies_[i];
    if (!b.alive || !b.enabled || !b.hitByQueries || !((filter.layerMask >> b.layer) & 1u)) continue;
    if ((point - b.position).LengthSquared() <= b.radius * b.radius) return OverlapHit{{}, {i, b.generation}, b.user};
  }
  return std::nullopt;
}

void PhysicsWorld::OverlapBox(const Aabb& area, const QueryFilter& filter, std::vector<OverlapHit>& out) const {
  out.clear();
  b2AABB box;
  // Sorting the corners lets the caller pass them in either order.
  box.lowerBound = {std::min(area.min.x, area.max.x), std::min(area.min.y, area.max.y)};
  box.upperBound = {std::max(area.min.x, area.max.x), std::max(area.min.y, area.max.y)};
  b2PolygonShape boxShape;
  // Half extents have a floor of 1e-6, so an area with no width or height still makes a valid
  // polygon.
  boxShape.SetAsBox(std::max(0.5f * (box.upperBound.x - box.lowerBound.x), 1e-6f),
                    std::max(0.5f * (box.upperBound.y - box.lowerBound.y), 1e-6f), box.GetCenter(), 0.0f);
  // SetAsBox leaves Box2D's default polygon skin in place, which would count shapes lying just
  // outside the area.
  boxShape.m_radius = 0.0f;
  b2Transform id;
  id.SetIdentity();
  auto q = MakeQuery([&](int32 proxy) {
    const std::uint32_t j = ProxyIndex(tree_.GetUserData(proxy));
    const ColliderSlot& c = colliders_[j];
    if (!c.enabled || c.shape.degenerate || !((filter.layerMask >> c.layer) & 1u) ||
        (c.isTrigger && !filter.includeTriggers)) {
      return true;
    }
    if (Overlaps(c.shape.aabb, box) && b2TestOverlap(&c.shape.Shape(), 0, &boxShape, 0, id, id)) {
      out.push_back({{j, c.generation}, {}, c.user});
    }
    return true;
  });
  tree_.Query(&q, box);
  if (!filter.includeBodies) return;
  for (std::uint32_t i = 0; i < bodies_.size(); ++i) {
    const BodySlot& b = bodies_[i];
    if (!b.alive || !b.enabled || !b.hitByQueries || !((filter.layerMask >> b.layer) & 1u)) continue;
    // Clamping the centre to the box gives the box's nearest point. For a box 0..4 by 0..2 and a
    // body at (5, 1) with radius 1.5, that is (4, 1): squared distance 1 against 2.25, so it
    // overlaps. A centre inside the box gives distance 0.
    const float qx = std::clamp(b.position.x, box.lowerBound.x, box.upperBound.x);
    const float qy = std::clamp(b.position.y, box.lowerBound.y, box.upperBound.y);
    if ((Vec2{qx, qy} - b.position).LengthSquared() <= b.radius * b.radius)
      out.push_back({{}, {i, b.generation}, b.user});
  }
}

}  // namespace engine
