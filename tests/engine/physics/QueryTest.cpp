// Ray casts with the aim guide's layer masks, circle casts, and overlap queries.
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"

namespace engine {
namespace {

using namespace physics_test;

// Checks what ray casts, circle casts and overlap queries return from small hand-placed worlds:
// which collider or body is found, where, and with what normal. A layer mask and a QueryFilter
// decide what a query may see; triggers are left out unless the filter asks for them. The Column
// fixture shares one stack of objects between the tests on masks and ordering, and the others
// build their own world. No test calls Step, so queries must see new, changed and disabled
// colliders straight away.
constexpr int kDefault = 0, kBall = 9, kBrick = 11, kWall = 12, kOther = 5;
constexpr std::uint32_t kMaskA = 6145;  // default, brick, wall
constexpr std::uint32_t kMaskB = 6657;  // mask A and ball
// The bits add up as 1 + 2048 + 4096 = 6145, and the ball's 512 makes 6657. If a layer number
// changes without its mask, this stops the build.
static_assert(kMaskA == ((1u << kDefault) | (1u << kBrick) | (1u << kWall)));
static_assert(kMaskB == (kMaskA | (1u << kBall)));

// A column of things above the origin, nearest first: ball (y 1), other-layer box (y 2), brick (y 3), wall (y 5).
struct Column : testing::Test {
  PhysicsWorld w;
  BodyHandle ball;
  ColliderHandle other, brick, wall, zone;
  void SetUp() override {
    // Made farthest first so that creation order cannot be what picks the nearest.
    wall = w.CreateCollider(BoxAt({0, 5}, {8, 0.4f}, 0, kWall));
    brick = w.CreateCollider(BoxAt({0, 3}, {0.9f, 0.9f}, 0, kBrick));
    other = w.CreateCollider(BoxAt({0, 2}, {0.9f, 0.4f}, 0, kOther));
    // The trigger is the lowest thing in the column, with its lower face at y = 0.4, so it would
    // win every upward ray whose mask has the default layer if triggers were not filtered out.
    ColliderDef z = BoxAt({0, 0.5f}, {8, 0.2f}, 0, kDefault);
    z.isTrigger = true;
    zone = w.CreateCollider(z);
    BodyDef b = Ball({0, 1}, {}, 0.1f, kBall);
    b.kinematic = true;
    // Lets the queries return this body; the tests with mask B depend on it.
    b.hitByQueries = true;
    ball = w.CreateBody(b);
  }
};

TEST_F(Column, RayCastHitsTheNearestColliderOnTheMaskedLayers) {
  struct Case {
    std::uint32_t mask;
    QueryFilter filter;
    // The rays start at y = 0 and go straight up, so this is also the expected distance.
    float y;  // expected hit height
    const char* what;
  };
  QueryFilter withTriggers;
  withTriggers.includeTriggers = true;
  QueryFilter noBodies;
  noBodies.includeBodies = false;
  const Case cases[] = {
      {kMaskA, {}, 2.55f, "mask A skips the ball and the other layer: the brick's lower face"},
      {kMaskB, {}, 0.9f, "mask B adds the ball layer"},
      {kMaskB, noBodies, 2.55f, "bodies left out"},
      {kAllLayers, {}, 0.9f, "everything"},
      {1u << kOther, {}, 1.8f, "only the other layer"},
      {1u << kWall, {}, 4.8f, "only walls"},
      {kMaskA, withTriggers, 0.4f, "triggers when asked for"},
  };
  for (const Case& c : cases) {
    // The direction has length 2 on purpose: the distance must still come out in world units, not
    // in multiples of the vector.
    const auto hit = w.RayCast({0, 0}, {0, 2}, 100000.0f, c.mask, c.filter);
    ASSERT_TRUE(hit.has_value()) << c.what;
    EXPECT_NEAR(hit->point.y, c.y, 1e-4) << c.what;
    EXPECT_NEAR(hit->distance, c.y, 1e-4) << c.what;
    EXPECT_NEAR(hit->normal.y, -1.0f, 1e-5) << c.what;
    // The fraction is the distance divided by the maximum distance passed in.
    EXPECT_NEAR(hit->fraction, c.y / 100000.0f, 1e-9) << c.what;
  }
  const auto b = w.RayCast({0, 0}, {0, 1}, 100.0f, kMaskB);
  EXPECT_EQ(b->body, ball);
  // A hit names either a body or a collider. For a body the collider handle stays invalid, so
  // callers must check which one they got.
  EXPECT_FALSE(b->collider.IsValid());
  const auto br = w.RayCast({0, 0}, {0, 1}, 100.0f, kMaskA);
  EXPECT_EQ(br->collider, brick);
  EXPECT_EQ(br->layer, kBrick);
  EXPECT_FALSE(w.RayCast({0, 0}, {0, 1}, 2.5f, kMaskA).has_value()) << "brick beyond the max distance";
  EXPECT_FALSE(w.RayCast({0, 0}, {0, 1}, 100.0f, 1u << 30).has_value());
}

TEST_F(Column, RayStartingInsideAShapeIgnoresIt) {
  // Starts at the brick's centre, so the wall's lower face at 4.8 is the first surface reported.
  const auto hit = w.RayCast({0, 3}, {0, 1}, 100.0f, kMaskA);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, wall);
}

TEST_F(Column, DisabledCollidersAreNotHit) {
  w.SetColliderEnabled(brick, false);
  // The brick disappears from queries as soon as it is disabled, with no step in between.
  EXPECT_EQ(w.RayCast({0, 0}, {0, 1}, 100.0f, kMaskA)->collider, wall);
}

TEST(RayCast, NormalFacesTheRayOnEveryShape) {
  PhysicsWorld w;
  const ColliderHandle box = w.CreateCollider(BoxAt({0, 0}, {2, 2}));
  const ColliderHandle diamond = w.CreateCollider(BoxAt({5, 0}, {1, 1}, 45));
  const ColliderHandle round = w.CreateCollider(CircleAt({0, 5}, 0.5f));
  struct Case {
    Vec2 origin, dir;
    ColliderHandle expect;
    Vec2 point, normal;
  };
  // Serves twice: it is the distance from the unit diamond's centre to its corners, and each
  // component of a unit normal at 45 degrees.
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {{-5, 0.3f}, {1, 0}, box, {-1, 0.3f}, {-1, 0}},
      {{0.2f, -4}, {0, 1}, box, {0.2f, -1}, {0, -1}},
      {{-4, 4}, {1, -1}, box, {-1, 1}, {-h, h}},  // corner: Box2D reports one of the faces
      {{5.1f, 3}, {0, -1}, diamond, {5.1f, h - 0.1f}, {h, h}},
      {{3, -0.2f}, {1, 0}, diamond, {5 - h + 0.2f, -0.2f}, {-h, -h}},
      {{0, 8}, {0, -1}, round, {0, 5.5f}, {0, 1}},
  };
  for (const Case& c : cases) {
    const auto hit = w.RayCast(c.origin, c.dir, 50.0f, kAllLayers);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, c.expect);
    EXPECT_NEAR(hit->point.x, c.point.x, 1e-4);
    EXPECT_NEAR(hit->point.y, c.point.y, 1e-4);
    // Picks out the one ray aimed at a box corner. The diamond also has slanted normals, but those
    // are exact, so it takes the other branch.
    if (c.normal.x != 0 && c.normal.y != 0 && c.expect == box) {
      EXPECT_TRUE((hit->normal == Vec2{-1, 0}) || (hit->normal == Vec2{0, 1}));
    } else {
      EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4);
      EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4);
    }
  }
}

TEST(CircleCast, StopsTheCircleWhereTheBallWouldTouch) {
  PhysicsWorld w;
  const ColliderHandle brick = w.CreateCollider(BoxAt({0.5f, 3}, {0.9f, 0.9f}, 0, kBrick));
  w.CreateCollider(BoxAt({0, 6}, {8, 0.4f}, 0, kWall));
  // A ray up the line x = 0 misses the brick (its left face is at x = 0.05), a ball of radius 0.1 does not.
  EXPECT_EQ(w.RayCast({0, 0}, {0, 1}, 100.0f, kMaskA)->layer, kWall);
  const auto hit = w.CircleCast({0, 0}, 0.1f, {0, 1}, 100.0f, kMaskA);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, brick);
  EXPECT_NEAR(hit->point.x, 0.05f, 1e-5) << "on the brick's lower left corner";
  EXPECT_NEAR(hit->point.y, 2.55f, 1e-5);
  // The ball meets the corner 0.05 to the side of its centre, so by Pythagoras the centre is
  // sqrt(0.01 - 0.0025), about 0.087, below the corner when they touch.
  const float rise = std::sqrt(0.1f * 0.1f - 0.05f * 0.05f);
  EXPECT_NEAR(hit->centroid.y, 2.55f - rise, 1e-5);
  EXPECT_NEAR(hit->distance, 2.55f - rise, 1e-4);
  // The normal runs from the corner to the circle's centre: (0 - 0.05) / 0.1 = -0.5.
  EXPECT_NEAR(hit->normal.x, -0.5f, 1e-4);
  // Masked out, the wall is next.
  EXPECT_NEAR(w.CircleCast({0, 0}, 0.1f, {0, 1}, 100.0f, 1u << kWall)->centroid.y, 5.7f, 1e-4);
}

TEST(Overlap, PointAndBoxQueriesRespectMasksAndTriggers) {
  PhysicsWorld w;
  const ColliderHandle brick = w.CreateCollider(BoxAt({0, 0}, {1, 1}, 0, kBrick));
  ColliderDef z = BoxAt({3, 0}, {1, 1}, 0, kDefault);
  z.isTrigger = true;
  const ColliderHandle zone = w.CreateCollider(z);
  // In world coordinates the corners are (-1, 2), (1, 2) and (-1, 4), so the slanted side is the
  // line x + y = 3.
  const ColliderHandle tri = w.CreateCollider(PolygonAt({0, 3}, {{-1, -1}, {1, -1}, {-1, 1}}));
  BodyDef bd = Ball({6, 0}, {}, 0.2f, kBall);
  bd.hitByQueries = true;
  const BodyHandle ball = w.CreateBody(bd);

  EXPECT_EQ(w.OverlapPoint({0.4f, 0.4f})->collider, brick);
  EXPECT_FALSE(w.OverlapPoint({0.4f, 0.4f}, {1u << kWall}).has_value());
  EXPECT_FALSE(w.OverlapPoint({3, 0}).has_value()) << "triggers only when asked for";
  QueryFilter triggers;
  triggers.includeTriggers = true;
  EXPECT_EQ(w.OverlapPoint({3, 0}, triggers)->collider, zone);
  EXPECT_EQ(w.OverlapPoint({-0.5f, 2.5f})->collider, tri);
  EXPECT_FALSE(w.OverlapPoint({0.5f, 3.5f}).has_value()) << "beyond the triangle's slanted side";
  // The point is about 0.14 from the ball's centre, inside its radius of 0.2.
  EXPECT_EQ(w.OverlapPoint({6.1f, 0.1f})->body, ball);

  std::vector<OverlapHit> out;
  w.OverlapBox({{-0.2f, -0.2f}, {6, 2.2f}}, {}, out);
  ASSERT_EQ(out.size(), 3u) << "brick, triangle's corner and the ball; not the trigger";
  w.OverlapBox({{0.6f, 1.0f}, {6, 1.95f}}, {}, out);
  // The vector still held three hits from the call before, so this also shows that OverlapBox
  // replaces its contents and does not append.
  EXPECT_TRUE(out.empty()) << "between the brick, below the triangle and left of the ball";
  // The area covers the trigger and the triangle's corner as well, so only the mask narrows the
  // result to the brick.
  w.OverlapBox({{-5, -5}, {5, 5}}, {1u << kBrick}, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].collider, brick);
}

}  // namespace
}  // namespace engine
