// The ball solver on hand-made scenes: speed kept, no tunnelling, corners, seams and gaps, kinematic colliders.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestUtil.h"

namespace engine {
namespace {

using namespace physics_test;

// Smallest distance from the ball's centre to any collider's surface, minus the radius (negative = inside).
double Clearance(const PhysicsWorld& w, const std::vector<ColliderHandle>& colliders, Vec2 p, float r) {
  double best = 1e9;
  for (ColliderHandle c : colliders) {
    phys::WorldShape s;
    phys::BuildWorldShape(w.GetColliderShape(c), w.GetColliderPose(c), s);
    best = std::min(best, phys::SignedDistance(s, p.x, p.y).distance - r);
  }
  return best;
}

TEST(Solver, BallAmongStaticBoxesKeepsItsSpeedAndStaysOutFor1000Steps) {
  PhysicsWorld w;
  const Arena a = MakeArena(w, -3, -4, 3, 4);
  std::vector<ColliderHandle> all = {a.left, a.right, a.top, a.bottom};
  for (int i = 0; i < 6; ++i) {
    all.push_back(w.CreateCollider(BoxAt({-2.0f + 0.8f * i, (i % 2) ? 1.0f : -1.5f}, {0.6f, 0.35f})));
  }
  const float speed = 12.4f;
  const BodyHandle ball = w.CreateBody(Ball({0.05f, -3.5f}, Vec2{0.0f, speed}.Rotated(23.0f)));
  int bounces = 0;
  Vec2 before = w.GetBodyVelocity(ball);
  for (int step = 0; step < 1000; ++step) {
    w.Step();
    const Vec2 v = w.GetBodyVelocity(ball), p = w.GetBodyPosition(ball);
    if (!(v == before)) ++bounces;
    before = v;
    ASSERT_NEAR(v.Length(), speed, speed * 2e-6) << "step " << step;
    ASSERT_GE(Clearance(w, all, p, 0.1f), -1e-5) << "step " << step;
    ASSERT_TRUE(p.x > -3 && p.x < 3 && p.y > -4 && p.y < 4) << "escaped at step " << step;
  }
  EXPECT_GT(bounces, 50);
}

struct FastBallCase {
  float speed;
  float wallThickness;
  float angle;  // degrees from straight up
};

class ThinWall : public testing::TestWithParam<FastBallCase> {};

TEST_P(ThinWall, FastBallNeverPassesThrough) {
  const FastBallCase c = GetParam();
  PhysicsWorld w;
  // A thin bar across the whole width one unit above the ball, closed by walls so nothing can go round it.
  MakeArena(w, -3, -4, 3, 4, c.wallThickness);
  const ColliderHandle bar = w.CreateCollider(BoxAt({0, 0}, {6, c.wallThickness}));
  const BodyHandle ball = w.CreateBody(Ball({0.3f, -1.0f}, Vec2{0, c.speed}.Rotated(c.angle)));
  int hits = 0;
  for (int step = 0; step < 300; ++step) {
    for (const ContactEvent& e : w.Step()) {
      if (e.phase == ContactPhase::Begin && e.b.collider == bar) ++hits;
    }
    const Vec2 p = w.GetBodyPosition(ball);
    ASSERT_LT(p.y, -c.wallThickness / 2 - 0.1f + 1e-4f) << "crossed the bar at step " << step;
    ASSERT_GT(p.y, -4.0f + 0.1f - 1e-4f) << "left through the floor at step " << step;
    ASSERT_TRUE(p.x > -3 + 0.1f - 1e-4f && p.x < 3 - 0.1f + 1e-4f) << "left through a side at step " << step;
    ASSERT_NEAR(w.GetBodyVelocity(ball).Length(), c.speed, c.speed * 2e-6);
  }
  EXPECT_GT(hits, 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ThinWall,
                         testing::Values(FastBallCase{12.4f, 0.02f, 0.0f}, FastBallCase{12.4f, 0.005f, 37.0f},
                                         FastBallCase{124.0f, 0.02f, 0.0f}, FastBallCase{124.0f, 0.005f, 61.0f},
                                         FastBallCase{124.0f, 0.001f, -13.0f}, FastBallCase{1240.0f, 0.01f, 5.0f}));

// Where a single bounce sends a ball: the velocity after the first contact.
struct BounceCase {
  const char* name;
  std::vector<ColliderDef> scene;
  Vec2 start, velocity;
  Vec2 expected;  // direction after the step of the first contact
};

class Bounce : public testing::TestWithParam<int> {};

std::vector<BounceCase> BounceCases() {
  const std::vector<Vec2> tri = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};
  return {
      // Straight down onto the seam of two touching bricks: no sideways kick from the hidden corners.
      {"seam", {BoxAt({-0.45f, 0}, {0.9f, 0.5f}), BoxAt({0.45f, 0}, {0.9f, 0.5f})}, {0, 1}, {0, -6.2f}, {0, 1}},
      // Slanted onto the same seam: a mirror reflection as off one flat surface.
      {"slanted seam",
       {BoxAt({-0.45f, 0}, {0.9f, 0.5f}), BoxAt({0.45f, 0}, {0.9f, 0.5f})},
       {-0.3f, 0.65f},
       Vec2{3, -4},
       Vec2{3, 4} / 5},
      // Diagonally into the exact corner of a box: back the way it came.
      {"convex corner", {BoxAt({0, 0}, {1, 1})}, {1, 1}, {-4.4f, -4.4f}, Vec2{1, 1}.Normalized()},
      // Into the inner corner of a floor and a wall: both components reversed.
      {"concave corner",
       {BoxAt({0, -0.5f}, {4, 1}), BoxAt({1.5f, 1}, {1, 2})},
       {0.6f, 0.4f},
       {2, -2},
       Vec2{-1, 1}.Normalized()},
      // Onto the slanted face of a triangle (hypotenuse normal (1,1)/sqrt2): a downward ball leaves to the right.
      {"triangle face", {PolygonAt({0, 0}, tri)}, {0.2f, 1.0f}, {0, -6.2f}, {1, 0}},
      // A 45-degree box face does the same.
      {"rotated box", {BoxAt({0, 0}, {1, 1}, 45)}, {0.0f, 1.5f}, {0, -6.2f}, {0, 1}},
      // Off a circle at its top point.
      {"circle", {CircleAt({0, 0}, 0.3f)}, {0, 1}, {0, -6.2f}, {0, 1}},
  };
}

TEST_P(Bounce, LeavesInTheMirrorDirection) {
  const BounceCase c = BounceCases()[static_cast<std::size_t>(GetParam())];
  PhysicsWorld w;
  for (const ColliderDef& d : c.scene) w.CreateCollider(d);
  const BodyHandle ball = w.CreateBody(Ball(c.start, c.velocity));
  const float speed = c.velocity.Length();
  bool touched = false;
  for (int step = 0; step < 100 && !touched; ++step) {
    for (const ContactEvent& e : w.Step()) touched |= e.phase == ContactPhase::Begin;
  }
  ASSERT_TRUE(touched) << c.name;
  // The concave corner is hit on both surfaces within one step; its ball ends with both components reversed.
  const Vec2 v = w.GetBodyVelocity(ball);
  EXPECT_NEAR(v.x / speed, c.expected.x, 1e-4) << c.name;
  EXPECT_NEAR(v.y / speed, c.expected.y, 1e-4) << c.name;
  EXPECT_NEAR(v.Length(), speed, speed * 2e-6) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, Bounce, testing::Range(0, 7), [](const testing::TestParamInfo<int>& info) {
  std::string n = BounceCases()[static_cast<std::size_t>(info.param)].name;
  for (char& ch : n) {
    if (ch == ' ') ch = '_';
  }
  return n;
});

TEST(Solver, GapNarrowerThanTheBallBlocksItAndAWiderOneLetsItThrough) {
  struct Case {
    float gap;
    bool passes;
  };
  for (const Case c : {Case{0.19f, false}, Case{0.0f, false}, Case{0.21f, true}}) {
    PhysicsWorld w;
    w.CreateCollider(BoxAt({-0.5f - c.gap / 2, 0}, {1, 0.3f}));
    w.CreateCollider(BoxAt({0.5f + c.gap / 2, 0}, {1, 0.3f}));
    const BodyHandle ball = w.CreateBody(Ball({0, -1}, {0, 12.4f}));
    for (int i = 0; i < 30; ++i) w.Step();
    const float y = w.GetBodyPosition(ball).y;
    EXPECT_EQ(y > 0.3f, c.passes) << "gap " << c.gap << " y " << y;
  }
}

TEST(Solver, BodiesNeverCollideWithEachOther) {
  PhysicsWorld w;
  const BodyHandle a = w.CreateBody(Ball({-1, 0}, {5, 0}));
  const BodyHandle b = w.CreateBody(Ball({1, 0}, {-5, 0}));
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(w.Step().empty());
  }
  EXPECT_NEAR(w.GetBodyPosition(a).x, 1.0f, 1e-4);
  EXPECT_NEAR(w.GetBodyPosition(b).x, -1.0f, 1e-4);
}

TEST(Solver, LayerMatrixDecidesWhatABallBouncesOff) {
  PhysicsWorld w;
  w.CreateCollider(BoxAt({0, 1}, {4, 0.2f}, 0, 11));
  const BodyHandle ball = w.CreateBody(Ball({0, 0}, {0, 6.2f}, 0.1f, 9));
  w.SetLayerCollision(9, 11, false);
  EXPECT_FALSE(w.GetLayerCollision(11, 9));
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(w.Step().empty());
  }
  EXPECT_GT(w.GetBodyPosition(ball).y, 2.0f);
  w.SetLayerCollision(11, 9, true);
  w.SetBodyPosition(ball, {0, 0});
  for (int i = 0; i < 20; ++i) w.Step();
  EXPECT_LT(w.GetBodyPosition(ball).y, 0.8f);
}

TEST(Solver, SleepingAndKinematicBodiesStayPut) {
  PhysicsWorld w;
  const BodyHandle sleeper = w.CreateBody(Ball({0, 0}, {3, 0}));
  const BodyHandle kinematic = w.CreateBody(Ball({0, 1}, {3, 0}));
  w.SleepBody(sleeper);
  EXPECT_EQ(w.GetBodyVelocity(sleeper), Vec2{}) << "sleeping drops the velocity";
  w.SetBodyKinematic(kinematic, true);
  w.Step();
  EXPECT_EQ(w.GetBodyPosition(sleeper), (Vec2{0, 0}));
  EXPECT_EQ(w.GetBodyPosition(kinematic), (Vec2{0, 1}));
  // A launch wakes it, as it does in the game: wake, make dynamic, set the velocity.
  w.SetBodyVelocity(sleeper, {0, 5});
  EXPECT_TRUE(w.IsBodyAwake(sleeper));
  w.Step();
  EXPECT_NEAR(w.GetBodyPosition(sleeper).y, 0.1f, 1e-6);
}

TEST(Solver, ColliderMovedIntoABallPushesItOut) {
  // A brick row slides down onto a ball (resting, and moving up into it): the ball ends below the brick,
  // and a ball moving into it bounces away.
  for (const float vy : {0.0f, 6.2f}) {
    PhysicsWorld w;
    ColliderDef brick = BoxAt({0, 0.5f}, {0.9f, 0.9f});
    const ColliderHandle h = w.CreateCollider(brick);
    const BodyHandle ball = w.CreateBody(Ball({0.1f, -0.1f}, {0, vy}));
    for (int step = 0; step < 15; ++step) {
      brick.pose.position.y -= 1.0f / 15.0f;  // one row in 0.3 s
      w.SetColliderPose(h, brick.pose);
      w.Step();
      const Vec2 p = w.GetBodyPosition(ball);
      const float bottom = brick.pose.position.y - 0.45f;
      ASSERT_LE(p.y, bottom - 0.1f + 1e-5f) << "vy " << vy << " step " << step;
      ASSERT_NEAR(p.x, 0.1f, 1e-6) << "pushed straight down, not sideways";
    }
    if (vy > 0) {
      EXPECT_LT(w.GetBodyVelocity(ball).y, 0.0f);
    }
    EXPECT_NEAR(w.GetBodyVelocity(ball).Length(), vy, 1e-5);
  }
}

TEST(Solver, BoardSlidingOverABallInANarrowGapCarriesItDown) {
  // Two bricks 0.15 apart slide down a row over a ball of diameter 0.2 sitting under the gap: pushed sideways it
  // would be squeezed between them; it is carried down ahead of their corners instead.
  PhysicsWorld w;
  ColliderDef left = BoxAt({-0.5f - 0.075f, 0.6f}, {1, 0.9f});
  ColliderDef right = BoxAt({0.5f + 0.075f, 0.6f}, {1, 0.9f});
  const ColliderHandle l = w.CreateCollider(left), r = w.CreateCollider(right);
  const BodyHandle ball = w.CreateBody(Ball({0.02f, 0.0f}, {}));
  for (int step = 0; step < 15; ++step) {
    for (auto* d : {&left, &right}) d->pose.position.y -= 1.0f / 15.0f;
    w.SetColliderPose(l, left.pose);
    w.SetColliderPose(r, right.pose);
    w.Step();
    const Vec2 p = w.GetBodyPosition(ball);
    ASSERT_GE(Clearance(w, {l, r}, p, 0.1f), -1e-5) << "step " << step;
    ASSERT_NEAR(p.x, 0.02f, 1e-6) << "straight down, the way the board moves";
  }
  EXPECT_LT(w.GetBodyPosition(ball).y, -0.9f);
}

TEST(Solver, RunningOutOfIterationsLeavesTheBallSafe) {
  // A ball squeezed in a vertical slot a hair wider than itself bounces from side to side many times a step;
  // with a single iteration allowed the rest of each step is dropped, never half-done.
  PhysicsWorld w;
  w.CreateCollider(BoxAt({-0.6f, 0}, {1, 10}));
  w.CreateCollider(BoxAt({0.6f, 0}, {1, 10}));
  SolverSettings s;
  s.maxIterations = 1;
  w.SetSolverSettings(s);
  const BodyHandle ball = w.CreateBody(Ball({0, 0}, Vec2{0, 12.4f}.Rotated(80), 0.09f));
  for (int i = 0; i < 50; ++i) {
    w.Step();
    const Vec2 p = w.GetBodyPosition(ball);
    ASSERT_LE(std::abs(p.x), 0.1f - 0.09f + 1e-5f);
  }
  EXPECT_NEAR(w.GetBodyVelocity(ball).Length(), 12.4f, 1e-4);
}

}  // namespace
}  // namespace engine
