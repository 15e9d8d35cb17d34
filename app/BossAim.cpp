/*
 * Rates shot angles by tracing a ball, as a moving circle, through walls, boxes and circles.
 * BestAngle samples the allowed range and has VolleyValue rate every sample; VolleyValue walks leg
 * by leg, asking Nearest for the next contact, which measures the shapes through HitBox and
 * HitCircle. Directions have to stay unit vectors along the way, because a hit's t is used as a
 * distance. Nothing is kept between calls and the field is only read, so equal input gives an
 * equal angle.
 */
#include "app/BossAim.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app::bossaim {

namespace {

using engine::Vec2;

constexpr float kPi = 3.14159265358979f;
/// Contacts a path is followed for: as far ahead as a good player reads the board.
constexpr int kMaxBounces = 4;
/// Ball groups a volley is played out in (fewer when it has fewer balls).
constexpr int kMaxGroups = 6;
/// Hits closer than this are the surface the path just left.
constexpr float kEpsilon = 1e-4f;
// "No hit" is infinity, so it loses every nearest-distance comparison without a separate flag.
constexpr float kNone = std::numeric_limits<float>::infinity();

// Positive degrees turn counter-clockwise: {0, 1} turned by 90 becomes {-1, 0}, a shot to the
// left.
Vec2 Rotate(Vec2 v, float degrees) {
  const float a = degrees * kPi / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

/// Entry distance of a circle of radius r moving from p along d into the box (grown by r), and the normal
/// of the face it enters through. A start inside the grown box is no hit.
float HitBox(const Box& b, float r, Vec2 p, Vec2 d, Vec2& normal) {
  // Turning the path into the box's own frame makes the box axis-aligned, so each axis is a simple
  // slab. With half 0.5, r 0.1 and a start 2 below the centre going straight up, the y slab is
  // entered at 1.4 and left at 2.6.
  const Vec2 lp = Rotate(p - b.centre, -b.degrees);
  const Vec2 ld = Rotate(d, -b.degrees);
  const float hx = b.half.x + r, hy = b.half.y + r;
  float enter = -kNone, leave = kNone;
  Vec2 n{};
  const float ps[2] = {lp.x, lp.y}, ds[2] = {ld.x, ld.y}, hs[2] = {hx, hy};
  for (int axis = 0; axis < 2; ++axis) {
    if (std::fabs(ds[axis]) < 1e-9f) {
      // A path parallel to this axis never crosses its faces, so it either misses outright or
      // leaves the answer to the other axis.
      if (std::fabs(ps[axis]) >= hs[axis]) return kNone;
      continue;
    }
    float t0 = (-hs[axis] - ps[axis]) / ds[axis];
    float t1 = (hs[axis] - ps[axis]) / ds[axis];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      n = axis == 0 ? Vec2{ds[0] > 0 ? -1.0f : 1.0f, 0} : Vec2{0, ds[1] > 0 ? -1.0f : 1.0f};
    }
    leave = std::min(leave, t1);
  }
  if (enter > leave || enter < kEpsilon) return kNone;
  normal = Rotate(n, b.degrees);
  return enter;
}

// Solves the circle equation for the nearer crossing; the formula holds only for a unit d. A
// centre 3 ahead with R = 0.5 gives b = -3, disc = 0.25 and t = 2.5.
float HitCircle(const Circle& c, float r, Vec2 p, Vec2 d, Vec2* normal) {
  const Vec2 m = p - c.centre;
  const float R = c.radius + r;
  const float b = Dot(m, d);
  const float disc = b * b - (Dot(m, m) - R * R);
  if (disc < 0) return kNone;
  const float t = -b - std::sqrt(disc);
  if (t < kEpsilon) return kNone;
  if (normal) *normal = (m + d * t) * (1.0f / R);
  return t;
}

// brick stays -1 for walls, pillars and unbreakable boxes; t stays infinite when nothing lies
// ahead.
struct Hit {
  float t = kNone;
  Vec2 normal{};
  int brick = -1;
  bool floor = false;
};

Hit Nearest(const Field& f, const std::vector<float>& points, float r, Vec2 p, Vec2 d) {
  Hit h;
  const auto wall = [&](float t, Vec2 n, bool floor) {
    if (t >= kEpsilon && t < h.t) h = Hit{t, n, -1, floor};
  };
  if (d.x < 0) wall((f.left + r - p.x) / d.x, {1, 0}, false);
  if (d.x > 0) wall((f.right - r - p.x) / d.x, {-1, 0}, false);
  if (d.y > 0) wall((f.top - r - p.y) / d.y, {0, -1}, false);
  if (d.y < 0) wall((f.bottom + r - p.y) / d.y, {0, 1}, true);
  for (const Box& b : f.boxes) {
    // Worn-out bricks are skipped here, which is how later groups pass through gaps made by
    // earlier ones.
    if (b.brick >= 0 && points[static_cast<std::size_t>(b.brick)] <= 0) continue;
    Vec2 n;
    const float t = HitBox(b, r, p, d, n);
    if (t < h.t) h = Hit{t, n, b.brick, false};
  }
  for (const Circle& c : f.pillars) {
    Vec2 n;
    const float t = HitCircle(c, r, p, d, &n);
    if (t < h.t) h = Hit{t, n, -1, false};
  }
  return h;
}

}  // namespace

float VolleyValue(const Field& field, const Shot& shot, float degrees) {
  std::vector<float> points = field.brickPoints;
  // A working copy: the groups share its wear, while the caller's field stays intact for the next
  // angle.
  std::vector<bool> struck(field.pickups.size(), false);
  const int groups = std::clamp(shot.balls, 1, kMaxGroups);
  // Each group stands for an equal share of the volley: 20 balls make 6 groups of about 3.33,
  // while 3 balls make 3 groups of 1.
  const float weight = static_cast<float>(std::max(shot.balls, 1)) / static_cast<float>(groups);
  const Vec2 start = Rotate({0, 1}, degrees);
  const float r = shot.ballRadius;
  float value = 0;
  for (int g = 0; g < groups; ++g) {
    Vec2 p = shot.origin, d = start;
    for (int bounce = 0; bounce < kMaxBounces; ++bounce) {
      const Hit h = Nearest(field, points, r, p, d);
      if (h.t == kNone) break;  // out of the field: nothing more to meet
      for (std::size_t i = 0; i < field.pickups.size(); ++i) {
        if (struck[i]) continue;
        const float t = HitCircle(field.pickups[i], r, p, d, nullptr);
        // Pick-ups do not deflect the ball, so one counts when it lies no farther than the next
        // contact. The struck flags are shared by the groups, so it pays once per volley.
        if (t <= h.t) {
          struck[i] = true;
          value += shot.pickupWorth;
        }
      }
      // Checked after the pick-ups, so those on the way down to the floor still count.
      if (h.floor) break;
      // The small step off the surface keeps the next search from meeting the same face again.
      p = p + d * h.t + h.normal * kEpsilon;
      if (h.brick >= 0) {
        float& left = points[static_cast<std::size_t>(h.brick)];
        // Damage beyond what the brick has left earns nothing: a weight of 3.33 on 2 points takes
        // 2.
        const float take = std::min(weight, left);
        left -= take;
        value += take;
      }
      // Mirrors d about the surface: {0.6, 0.8} against a ceiling with normal {0, -1} becomes
      // {0.6, -0.8}. The rescaling below stops rounding errors from building up over the bounces.
      d = d - h.normal * (2.0f * Dot(d, h.normal));
      const float len = std::sqrt(Dot(d, d));
      if (len < 1e-6f) break;
      d = d * (1.0f / len);
    }
  }
  return value;
}

float BestAngle(const Field& field, const Shot& shot, float minDegrees, float maxDegrees, float step) {
  if (maxDegrees < minDegrees) std::swap(minDegrees, maxDegrees);
  step = std::max(step, 0.01f);
  // Both ends count: -60 to 60 by 0.5 gives 241 angles. When the step does not divide the range
  // evenly, the last sample falls short of maxDegrees.
  const int count = static_cast<int>(std::floor((maxDegrees - minDegrees) / step)) + 1;
  std::vector<float> angles, values;
  angles.reserve(static_cast<std::size_t>(count));
  values.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float a = minDegrees + step * static_cast<float>(i);
    angles.push_back(a);
    values.push_back(VolleyValue(field, shot, a));
  }
  float best = 0, bestScore = -1;
  for (int i = 0; i < count; ++i) {
    // At either end the missing neighbour is replaced by the angle's own value. Values 0, 8, 0
    // score 4 in the middle, so a steady 6, 6, 6 beats that lone peak.
    const float left = values[static_cast<std::size_t>(std::max(i - 1, 0))];
    const float right = values[static_cast<std::size_t>(std::min(i + 1, count - 1))];
    const float score = 0.25f * left + 0.5f * values[static_cast<std::size_t>(i)] + 0.25f * right;
    const float a = angles[static_cast<std::size_t>(i)];
    if (score > bestScore + 1e-4f || (std::fabs(score - bestScore) <= 1e-4f && std::fabs(a) < std::fabs(best))) {
      bestScore = score;
      best = a;
    }
  }
  return best;
}

}  // namespace app::bossaim
