// Thousands of seeded random launches over random boards, checked every step against an independent oracle
// (Box2D's GJK distance): never inside a collider, never out of the arena, no tunnelling on a straight step,
// speed exact, begin/end alternating per pair, and every ball reaches the bottom wall, which stops it.
// QUELLBRAND_PHYSICS_STRESS=<factor> scales the number of boards for a longer soak.
#include <box2d/b2_distance.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <unordered_map>

#include "PhysicsTestUtil.h"

namespace engine {
namespace {

using namespace physics_test;

enum class BoardKind { AxisAligned, Mixed };

struct StressCase {
  const char* name;
  BoardKind kind;
  float speed;
  int boards;
  int ballsPerBoard;
  std::uint32_t seed;
  bool sliding = false;  // the board slides down a row (1 unit in 0.3 s) twice while the balls fly
};

constexpr float kX0 = -3.15f, kX1 = 3.15f, kY0 = -4.5f, kY1 = 5.0f;
constexpr float kCell = 0.9f;

struct Placed {
  ColliderHandle handle;
  phys::WorldShape shape;
  bool brick = false;
};

double GjkDistance(const phys::WorldShape& s, b2Vec2 p) {
  b2DistanceInput in;
  in.proxyA.Set(&s.Shape(), 0);
  b2CircleShape point;
  point.m_p = p;
  point.m_radius = 0.0f;
  in.proxyB.Set(&point, 0);
  in.transformA.SetIdentity();
  in.transformB.SetIdentity();
  in.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance;
}

class Stress : public testing::TestWithParam<StressCase> {
 protected:
  std::unique_ptr<PhysicsWorld> w;
  std::vector<Placed> solids;
  ColliderHandle bottom;

  void Add(const ColliderDef& d) {
    Placed p;
    p.handle = w->CreateCollider(d);
    p.brick = true;
    phys::BuildWorldShape(d.shape, d.pose, p.shape);
    solids.push_back(p);
  }

  void SlideBricks(float dy) {
    for (Placed& p : solids) {
      if (!p.brick) continue;
      Pose pose = w->GetColliderPose(p.handle);
      pose.position.y -= dy;
      w->SetColliderPose(p.handle, pose);
      phys::BuildWorldShape(w->GetColliderShape(p.handle), pose, p.shape);
    }
  }

  void BuildBoard(std::mt19937& rng, BoardKind kind, int rows, float ballRadius) {
    const Arena a = MakeArena(*w, kX0, kY0, kX1, kY1, 0.03f);  // thin walls: tunnelling would show
    for (ColliderHandle h : {a.left, a.right, a.top, a.bottom}) {
      Placed p;
      p.handle = h;
      phys::BuildWorldShape(w->GetColliderShape(h), w->GetColliderPose(h), p.shape);
      solids.push_back(p);
    }
    bottom = a.bottom;
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < 7; ++col) {
        if (u(rng) > 0.6f) continue;
        const Vec2 centre{kX0 + kCell * (col + 0.5f), kY1 - 0.5f - kCell * row};
        // Touching neighbours, small gaps, a gap a hair narrower than a ball and one it passes. (A gap only a hair
        // wider would make a pocket behind it that a ball takes minutes to find its way out of.)
        const float d = 2 * ballRadius;
        const float gaps[] = {0.0f, 0.0f, 0.03f, 0.1f, d - 0.01f, d + 0.08f};
        const float gap = gaps[static_cast<std::size_t>(u(rng) * 6) % 6];
        const float pick = u(rng);
        if (kind == BoardKind::AxisAligned || pick < 0.3f) {
          const float height = u(rng) < 0.2f ? 0.05f : kCell - gap;  // some thin slabs
          Add(BoxAt(centre, {kCell - gap, height}));
        } else if (pick < 0.55f) {
          Add(BoxAt(centre, {0.4f + 0.4f * u(rng), 0.3f + 0.3f * u(rng)}, 360.0f * u(rng)));
        } else if (pick < 0.85f) {
          std::vector<Vec2> tri;
          const float start = 360.0f * u(rng);
          for (int k = 0; k < 3; ++k)
            tri.push_back(Vec2{0.42f, 0}.Rotated(start + 120.0f * k + 40.0f * (u(rng) - 0.5f)));
          Add(PolygonAt(centre, tri));
        } else {
          Add(CircleAt(centre, 0.15f + 0.25f * u(rng)));
        }
      }
    }
  }

  // Nearest surface distance from p over all solids whose bounds come within `reach` (0 when inside).
  double Clearance(Vec2 p, float reach) const {
    double best = 1e9;
    const b2Vec2 q{p.x, p.y};
    for (const Placed& s : solids) {
      const b2AABB& a = s.shape.aabb;
      if (q.x < a.lowerBound.x - reach || q.x > a.upperBound.x + reach || q.y < a.lowerBound.y - reach ||
          q.y > a.upperBound.y + reach) {
        continue;
      }
      best = std::min(best, GjkDistance(s.shape, q));
    }
    return best;
  }

  // True if the straight move from a to b comes closer than r to a solid (sphere tracing with GJK).
  bool StraightMoveTouches(Vec2 a, Vec2 b, float r) const {
    const Vec2 d = b - a;
    const float len = d.Length();
    float t = 0;
    for (int i = 0; i < 100000 && t <= 1.0f; ++i) {
      const Vec2 p = a + d * t;
      const double gap = Clearance(p, r + len) - r;
      if (gap < 1e-6) return true;
      t += static_cast<float>(std::max(gap, 1e-6)) / len;
    }
    return false;
  }
};

TEST_P(Stress, RandomLaunchesStayOutKeepSpeedAndAllReachTheBottom) {
  const StressCase c = GetParam();
  std::mt19937 rng(c.seed);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const int boards = StressCount(c.boards);
  int launches = 0, straightChecks = 0, totalBegins = 0, flyingWhileSliding = 0, stragglers = 0;
  for (int board = 0; board < boards; ++board) {
    SCOPED_TRACE("board " + std::to_string(board));
    w = std::make_unique<PhysicsWorld>();
    solids.clear();
    const float r = 0.06f + 0.08f * u(rng);
    BuildBoard(rng, c.kind, c.sliding ? 6 : 8, r);
    std::vector<BodyHandle> balls;
    std::vector<bool> stopped;
    std::vector<int> bounces;
    for (int i = 0; i < c.ballsPerBoard; ++i) {
      const float angle = -75.0f + 150.0f * u(rng);
      balls.push_back(
          w->CreateBody(Ball({-2.5f + 5.0f * u(rng), kY0 + r + 0.02f}, Vec2{0, c.speed}.Rotated(angle), r)));
      stopped.push_back(false);
      bounces.push_back(0);
      ++launches;
    }
    std::unordered_map<std::uint64_t, bool> inContact;
    auto key = [](const ContactEvent& e) { return (std::uint64_t(e.a.body.index) << 32) | e.b.collider.index; };
    int left = c.ballsPerBoard;
    std::vector<Vec2> before(balls.size()), vBefore(balls.size());
    int step = 0;
    for (; step < 50000 && left > 0; ++step) {
      if (c.sliding && step >= 20 && step < 80 && (step - 20) % 40 < 15) {
        flyingWhileSliding += left;
        SlideBricks(1.0f / 15.0f);
      }
      for (std::size_t i = 0; i < balls.size(); ++i) {
        before[i] = w->GetBodyPosition(balls[i]);
        vBefore[i] = w->GetBodyVelocity(balls[i]);
      }
      std::vector<bool> touched(balls.size(), false);
      for (const ContactEvent& e : w->Step()) {
        ASSERT_TRUE(e.a.IsBody());
        bool& on = inContact[key(e)];
        if (e.phase == ContactPhase::Begin) {
          ASSERT_FALSE(on) << "begin twice, step " << step;
          on = true;
          ++totalBegins;
        } else {
          ASSERT_TRUE(on) << "end without begin, step " << step;
          on = false;
        }
        touched[e.a.body.index] = true;
        const std::size_t i = e.a.body.index;
        if (e.phase == ContactPhase::Begin && !stopped[i]) {
          EXPECT_GE(Vec2::Dot(e.velocity, e.normal), -1e-3f * c.speed) << "leaves every surface it hit";
          if (e.b.collider == bottom) {
            // The sink: the game stops a ball on the bottom line.
            w->SetBodyKinematic(balls[i], true);
            w->SleepBody(balls[i]);
            stopped[i] = true;
            --left;
          } else if (++bounces[i] % 20 == 0) {
            // Like the game, a small random turn now and then: a billiard among boxes can keep a ball on a
            // near-periodic path for minutes. The speed stays exactly the launch speed.
            const Vec2 v = e.velocity.Rotated(20.0f * (u(rng) - 0.5f));
            const double k = c.speed / std::sqrt(double(v.x) * v.x + double(v.y) * v.y);
            w->SetBodyVelocity(balls[i], {static_cast<float>(v.x * k), static_cast<float>(v.y * k)});
          }
        }
      }
      for (std::size_t i = 0; i < balls.size(); ++i) {
        if (stopped[i] && !touched[i]) continue;
        const Vec2 p = w->GetBodyPosition(balls[i]);
        ASSERT_TRUE(p.x >= kX0 + r - 1e-4f && p.x <= kX1 - r + 1e-4f && p.y >= kY0 + r - 1e-4f &&
                    p.y <= kY1 - r + 1e-4f)
            << "ball " << i << " escaped to (" << p.x << ", " << p.y << ") at step " << step;
        ASSERT_GE(Clearance(p, r), r - 2e-5) << "ball " << i << " inside a collider at step " << step;
        if (stopped[i]) continue;
        ASSERT_NEAR(w->GetBodyVelocity(balls[i]).Length(), c.speed, c.speed * 3e-6) << "ball " << i;
        // A step without a bounce moves by exactly v * dt (two bounces can restore the velocity, not the path).
        const bool straight = (p - before[i] - vBefore[i] * PhysicsWorld::kFixedStep).Length() < 1e-5f;
        if (straight && step % (c.speed > 50 ? 1 : 4) == 0) {
          ++straightChecks;
          ASSERT_FALSE(StraightMoveTouches(before[i], p, r - 1e-4f))
              << "ball " << i << " went through something at step " << step << " from (" << before[i].x << ", "
              << before[i].y << ") to (" << p.x << ", " << p.y << ")";
        }
      }
    }
    stragglers += left;
    // Removing the balls closes every contact they still had.
    for (BodyHandle b : balls) w->DestroyBody(b);
    for (const ContactEvent& e : w->Step()) {
      ASSERT_EQ(e.phase, ContactPhase::End);
      inContact[key(e)] = false;
    }
    for (const auto& [k, on] : inContact) ASSERT_FALSE(on);
  }
  // Every ball lands. (Escape times of a billiard have a long tail: in a soak of hundreds of thousands of launches
  // one in a hundred thousand or so is still bouncing round the board after the cap of 1000 s.)
  EXPECT_LE(stragglers, launches / 20000) << stragglers << " balls never reached the bottom";
  EXPECT_GT(straightChecks, launches);
  if (c.sliding) {
    EXPECT_GT(flyingWhileSliding, boards * 30 * c.ballsPerBoard / 2) << "the board slides while balls fly";
  }
  EXPECT_GT(totalBegins, launches * 3) << "balls bounced around before landing";
  RecordProperty("launches", launches);
}

INSTANTIATE_TEST_SUITE_P(Boards, Stress,
                         testing::Values(StressCase{"axis_aligned_12_4", BoardKind::AxisAligned, 12.4f, 50, 40, 11},
                                         StressCase{"rotated_and_triangles_12_4", BoardKind::Mixed, 12.4f, 40, 40, 22},
                                         StressCase{"axis_aligned_124", BoardKind::AxisAligned, 124.0f, 40, 40, 33},
                                         StressCase{"rotated_and_triangles_124", BoardKind::Mixed, 124.0f, 40, 40, 44},
                                         StressCase{"sliding_board_12_4", BoardKind::Mixed, 12.4f, 20, 40, 55, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
