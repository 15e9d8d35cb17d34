// One step of the physics world: the ball solver, contacts of bodies, and overlaps between colliders.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldDetail.h"

namespace engine {

using namespace phys::detail;

// --- stepping --------------------------------------------------------------------------------------------------

void PhysicsWorld::RebuildGridIfStale() {
  if (gridVersion_ == colliderVersion_) return;
  grid_.Begin();
  for (std::uint32_t j = 0; j < colliders_.size(); ++j) {
    const ColliderSlot& c = colliders_[j];
    if (c.alive && c.enabled && !c.shape.degenerate) grid_.Add(j, c.shape.aabb, c.layer);
  }
  grid_.Finish();
  gridVersion_ = colliderVersion_;
}

void PhysicsWorld::GatherCandidates(double cx, double cy, double reach, int layer) {
  candidates_.clear();
  grid_.Query(Box(cx, cy, reach), layerMasks_[layer], candidates_);
}

void PhysicsWorld::AddContact(std::uint32_t collider, Vec2 point, Vec2 normal, Vec2 velocity, bool trigger) {
  for (const BodyContact& c : newContacts_) {
    if (c.collider == collider) return;  // the first touch of the step describes the contact
  }
  newContacts_.push_back({collider, point, normal, velocity, trigger});
}

double PhysicsWorld::CarryAlong(double& px, double& py, double r) const {
  // A collider moved into the ball since the last step (a sliding board): carry the ball ahead of it, out along the
  // way it moved, as a kinematic body would push it. The minimum translation could instead squeeze the ball
  // sideways between two moving bricks.
  double total = 0.0;
  for (int pass = 0; pass < kPushOutPasses; ++pass) {
    bool any = false;
    const b2AABB near = Box(px, py, r);
    for (std::uint32_t j : candidates_) {
      const ColliderSlot& c = colliders_[j];
      if (c.isTrigger || c.movedForStep != stepCount_ || !Overlaps(c.shape.aabb, near)) continue;
      const double mx = c.motion.x, my = c.motion.y, ml = std::sqrt(mx * mx + my * my);
      if (ml <= 0.0 || phys::SignedDistance(c.shape, px, py).distance >= r - kPenetrationTolerance) continue;
      // Sweep back from far ahead along the motion: the first touch is where the ball leaves the collider.
      const b2Vec2 ext = c.shape.aabb.GetExtents();
      const double far = 2.0 * (double(ext.x) + ext.y) + 2.0 * r + 1.0;
      const double ux = mx / ml, uy = my / ml;
      phys::Sweep s;
      if (!phys::SweepCircle(c.shape, px + ux * far, py + uy * far, r, -ux * far, -uy * far, s) || s.startedInside) {
        continue;
      }
      const double by = far * (1.0 - s.t) + settings_.skin;
      px += ux * by;
      py += uy * by;
      total += by;
      any = true;
    }
    if (!any) break;
  }
  return total;
}

double PhysicsWorld::PushOut(double& px, double& py, double r) const {
  // Minimum translation out of the deepest overlap. A ball also touching a second collider (squeezed between a
  // moving brick and a wall) takes the move that clears both, which slides it out of the wedge.
  const double skin = settings_.skin;
  double total = 0.0;
  for (int pass = 0; pass < kPushOutPasses; ++pass) {
    phys::Proximity best[2];
    double need[2] = {0.0, 0.0};  // how far to move along each normal to stand a skin outside
    double deepest = 0.0;
    const b2AABB near = Box(px, py, r + skin);
    for (std::uint32_t j : candidates_) {
      const ColliderSlot& c = colliders_[j];
      if (c.isTrigger || !Overlaps(c.shape.aabb, near)) continue;
      const phys::Proximity p = phys::SignedDistance(c.shape, px, py);
      const double e = r + skin - p.distance;
      if (e <= 0.0) continue;
      deepest = std::max(deepest, r - p.distance);
      if (e > need[0]) {
        best[1] = best[0];
        need[1] = need[0];
        best[0] = p;
        need[0] = e;
      } else if (e > need[1]) {
        best[1] = p;
        need[1] = e;
      }
    }
    if (deepest <= kPenetrationTolerance) break;
    const phys::Proximity& a = best[0];
    double mx = a.nx * need[0], my = a.ny * need[0];
    if (need[1] > 0.0) {
      const phys::Proximity& q = best[1];
      const double det = a.nx * q.ny - a.ny * q.nx;
      if (std::abs(det) > 1e-3) {
        // Solve a.n . m = need0 and q.n . m = need1. A nearly closed wedge asks for a long slide, which could
        // carry the ball through a gap narrower than itself: keep the plain push then.
        const double sx = (need[0] * q.ny - need[1] * a.ny) / det;
        const double sy = (a.nx * need[1] - q.nx * need[0]) / det;
        if (std::sqrt(sx * sx + sy * sy) <= 4.0 * (need[0] + need[1])) {
          mx = sx;
          my = sy;
        }
      }
    }
    px += mx;
    py += my;
    total += std::sqrt(mx * mx + my * my);
  }
  return total;
}

void PhysicsWorld::StepDynamic(std::uint32_t bi, float dt) {
  BodySlot& b = bodies_[bi];
  const double r = b.radius;
  const double speed = b.speed;
  const double skin = settings_.skin;
  double px = b.position.x, py = b.position.y;
  double vx = b.velocity.x, vy = b.velocity.y;
  // Everything the ball can reach this step, whichever way it bounces.
  const double reach = speed * dt + r + settings_.contactSkin + kGatherMargin;
  GatherCandidates(px, py, reach, b.layer);

  // A collider moved into the ball since the last step (or the ball was put somewhere): push the ball out. The
  // last step left it clear of everything, so without such a change there is nothing to do.
  double pushed = 0.0;
  if (!b.settled || settledVersion_ != colliderVersion_) {
    if (lastMoveForStep_ == stepCount_) pushed += CarryAlong(px, py, r);
    pushed += PushOut(px, py, r);
  }
  if (pushed > kGatherMargin) GatherCandidates(px, py, reach, b.layer);

  double timeLeft = dt;
  for (int iter = 0; iter < settings_.maxIterations && timeLeft > 0.0; ++iter) {
    const double dx = vx * timeLeft, dy = vy * timeLeft;
    if (dx == 0.0 && dy == 0.0) break;
    double bestT = 2.0, bnx = 0.0, bny = 0.0;
    std::uint32_t bestJ = 0;
    // Bounds of this leg of the path: most candidates are beside it.
    b2AABB leg;
    leg.lowerBound = {static_cast<float>(std::min(px, px + dx) - r - skin),
                      static_cast<float>(std::min(py, py + dy) - r - skin)};
    leg.upperBound = {static_cast<float>(std::max(px, px + dx) + r + skin),
                      static_cast<float>(std::max(py, py + dy) + r + skin)};
    for (std::uint32_t j : candidates_) {
      const ColliderSlot& c = colliders_[j];
      if (c.isTrigger || !Overlaps(c.shape.aabb, leg)) continue;
      phys::Sweep s;
      if (phys::SweepCircle(c.shape, px, py, r, dx, dy, s) && s.t < bestT) {
        bestT = s.t;
        bnx = s.nx;
        bny = s.ny;
        bestJ = j;
      }
    }
    const double legEnd = std::min(bestT, 1.0);
    // Triggers the ball enters on this leg, up to the bounce.
    for (std::uint32_t j : candidates_) {
      const ColliderSlot& c = colliders_[j];
      if (!c.isTrigger || !Overlaps(c.shape.aabb, leg)) continue;
      phys::Sweep s;
      if (phys::SweepCircle(c.shape, px, py, r, dx * legEnd, dy * legEnd, s)) {
        const double hx = px + dx * legEnd * s.t, hy = py + dy * legEnd * s.t;
        AddContact(j, V(hx - s.nx * r, hy - s.ny * r), V(s.nx, s.ny), V(vx, vy), true);
      }
    }
    if (bestT > 1.0) {
      px += dx;
      py += dy;
      break;
    }
    // Stop a skin short along the path: the path before the hit is clear of everything, so the ball stays out.
    const double len = std::sqrt(dx * dx + dy * dy);
    const double back = std::max(0.0, bestT - skin / len);
    const double hx = px + dx * bestT, hy = py + dy * bestT;
    px += dx * back;
    py += dy * back;
    const double vn = vx * bnx + vy * bny;
    if (vn < 0.0) {
      vx -= 2.0 * vn * bnx;
      vy -= 2.0 * vn * bny;
      const double now = std::sqrt(vx * vx + vy * vy);
      if (now > 0.0 && speed > 0.0) {
        vx *= speed / now;
        vy *= speed / now;
      }
    }
    AddContact(bestJ, V(hx - bnx * r, hy - bny * r), V(bnx, bny), V(vx, vy), false);
    timeLeft *= (1.0 - bestT);
  }
  b.position = V(px, py);
  b.velocity = V(vx, vy);
}

bool PhysicsWorld::HadContact(const BodySlot& b, std::uint32_t collider) const {
  for (const BodyContact& c : Contacts(b)) {
    if (c.collider == collider) return true;
  }
  return false;
}

void PhysicsWorld::CollectTouching(std::uint32_t bi, bool pushOut) {
  BodySlot& b = bodies_[bi];
  const double r = b.radius;
  const double touch = r + settings_.contactSkin;
  double px = b.position.x, py = b.position.y;
  if (pushOut && PushOut(px, py, r) > 0.0) {
    // Only after rounding, or when colliders moved this step squeeze the ball: never end a step inside.
    b.position = V(px, py);
  }
  const b2AABB near = Box(px, py, touch);
  for (std::uint32_t j : candidates_) {
    const ColliderSlot& c = colliders_[j];
    if (!Overlaps(c.shape.aabb, near)) continue;
    phys::Proximity p = phys::SignedDistance(c.shape, px, py);
    if (c.isTrigger) {
      if (p.distance <= r) {
        AddContact(j, V(px - p.nx * p.distance, py - p.ny * p.distance), V(p.nx, p.ny), b.velocity, true);
      }
      continue;
    }
    if (p.distance > touch) continue;
    if (pushOut && p.distance >= r - kPenetrationTolerance && b.velocity.x * p.nx + b.velocity.y * p.ny < 0.0 &&
        !HadContact(b, j)) {
      // Closing in but not there yet: the hit in the next step begins this contact, with the velocity after it.
      continue;
    }
    AddContact(j, V(px - p.nx * p.distance, py - p.ny * p.distance), V(p.nx, p.ny), b.velocity, false);
  }
}

void PhysicsWorld::DiffBodyContacts(std::uint32_t bi) {
  BodySlot& b = bodies_[bi];
  const std::span<const BodyContact> old = Contacts(b);
  if (!old.empty() || !newContacts_.empty()) {
    auto contains = [](std::span<const BodyContact> list, std::uint32_t collider) {
      for (const BodyContact& c : list) {
        if (c.collider == collider) return true;
      }
      return false;
    };
    for (const BodyContact& was : old) {
      if (!contains(newContacts_, was.collider)) events_.push_back(BodyEvent(ContactPhase::End, bi, was));
    }
    for (const BodyContact& now : newContacts_) {
      if (!contains(old, now.collider)) events_.push_back(BodyEvent(ContactPhase::Begin, bi, now));
    }
  }
  // Every body's list is rewritten in body order into the next pool: one sequential pass, no list per body.
  b.contactBegin = static_cast<std::uint32_t>(nextContacts_.size());
  b.contactCount = static_cast<std::uint32_t>(newContacts_.size());
  nextContacts_.insert(nextContacts_.end(), newContacts_.begin(), newContacts_.end());
}

void PhysicsWorld::PairContact(std::uint32_t a, std::uint32_t b, Vec2& point, Vec2& normal) const {
  const phys::WorldShape& sa = colliders_[a].shape;
  const phys::WorldShape& sb = colliders_[b].shape;
  b2Transform id;
  id.SetIdentity();
  b2Manifold m;
  m.pointCount = 0;
  const bool circleA = sa.kind == phys::WorldShape::Kind::Circle;
  const bool circleB = sb.kind == phys::WorldShape::Kind::Circle;
  bool flip = false;
  if (circleA && circleB) {
    b2CollideCircles(&m, &sa.circle, id, &sb.circle, id);
  } else if (!circleA && circleB) {
    b2CollidePolygonAndCircle(&m, &sa.polygon, id, &sb.circle, id);
  } else if (circleA && !circleB) {
    b2CollidePolygonAndCircle(&m, &sb.polygon, id, &sa.circle, id);
    flip = true;
  } else {
    b2CollidePolygons(&m, &sa.polygon, id, &sb.polygon, id);
  }
  if (m.pointCount > 0) {
    b2WorldManifold wm;
    const float ra = flip ? sb.Shape().m_radius : sa.Shape().m_radius;
    const float rb = flip ? sa.Shape().m_radius : sb.Shape().m_radius;
    wm.Initialize(&m, id, ra, id, rb);
    b2Vec2 p(0.0f, 0.0f);
    for (int i = 0; i < m.pointCount; ++i) p += wm.points[i];
    p *= 1.0f / static_cast<float>(m.pointCount);
    point = V(p);
    // The manifold normal points from its first shape to its second; ours points from b to a.
    normal = flip ? V(wm.normal) : V(-wm.normal);
    return;
  }
  const b2Vec2 lo = b2Max(sa.aabb.lowerBound, sb.aabb.lowerBound);
  const b2Vec2 hi = b2Min(sa.aabb.upperBound, sb.aabb.upperBound);
  point = V(0.5f * (lo + hi));
  normal = (V(sa.aabb.GetCenter()) - V(sb.aabb.GetCenter())).Normalized();
}

void PhysicsWorld::StepColliderPairs() {
  newPairs_.clear();
  b2Transform id;
  id.SetIdentity();
  for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
    const ColliderSlot& c = colliders_[i];
    if (!c.alive || !c.enabled || !c.reportsOverlaps || c.shape.degenerate) continue;
    const std::uint32_t mask = layerMasks_[c.layer];
    auto q = MakeQuery([&](int32 proxy) {
      const std::uint32_t j = ProxyIndex(tree_.GetUserData(proxy));
      if (j == i) return true;
      const ColliderSlot& o = colliders_[j];
      if (!o.enabled || o.shape.degenerate || !((mask >> o.layer) & 1u)) return true;
      if (o.reportsOverlaps && j < i) return true;  // that one's own query finds this pair
      if (!Overlaps(c.shape.aabb, o.shape.aabb)) return true;
      if (!b2TestOverlap(&c.shape.Shape(), 0, &o.shape.Shape(), 0, id, id)) return true;
      ColliderPair p;
      p.a = std::min(i, j);
      p.b = std::max(i, j);
      p.trigger = c.isTrigger || o.isTrigger;
      newPairs_.push_back(p);
      return true;
    });
    tree_.Query(&q, c.shape.aabb);
  }
  std::sort(newPairs_.begin(), newPairs_.end());
  // Merge walk over the two sorted lists: ends for pairs gone, begins for pairs new.
  std::size_t o = 0;
  for (ColliderPair& now : newPairs_) {
    while (o < pairs_.size() && pairs_[o] < now) events_.push_back(PairEvent(ContactPhase::End, pairs_[o++]));
    if (o < pairs_.size() && !(now < pairs_[o])) {
      now.point = pairs_[o].point;
      now.normal = pairs_[o].normal;
      ++o;
    } else {
      PairContact(now.a, now.b, now.point, now.normal);
      events_.push_back(PairEvent(ContactPhase::Begin, now));
    }
  }
  while (o < pairs_.size()) events_.push_back(PairEvent(ContactPhase::End, pairs_[o++]));
  pairs_.swap(newPairs_);
}

const std::vector<ContactEvent>& PhysicsWorld::Step(float dt) {
  if (!std::isfinite(dt) || dt < 0.0f) throw std::invalid_argument("PhysicsWorld::Step: dt must be finite and >= 0");
  ++stepCount_;
  events_.clear();
  events_.swap(pending_);
  RebuildGridIfStale();
  nextContacts_.clear();
  for (std::uint32_t i = 0; i < bodies_.size(); ++i) {
    BodySlot& b = bodies_[i];
    if (!b.alive || !b.enabled) continue;
    newContacts_.clear();
    if (!b.kinematic && b.awake) {
      StepDynamic(i, dt);
      CollectTouching(i, true);
      b.settled = true;
    } else {
      b.settled = false;  // it may rest inside something; pushed out once it moves
      GatherCandidates(b.position.x, b.position.y, double(b.radius) + settings_.contactSkin, b.layer);
      CollectTouching(i, false);
    }
    DiffBodyContacts(i);
  }
  contacts_.swap(nextContacts_);
  StepColliderPairs();
  settledVersion_ = colliderVersion_;
  return events_;
}

}  // namespace engine
