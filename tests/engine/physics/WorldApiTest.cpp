// Handles, bad input, and colliders moved by their owners.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "PhysicsTestUtil.h"

namespace engine {
namespace {

using namespace physics_test;

// A handle must carry more than its slot index. After the destroy, `second` gets the same index as
// `first`, yet only `second` counts as alive. Destroy answers false for a stale handle, while
// setters and getters throw.
TEST(Handles, StaleHandlesAreDetectedAfterTheSlotIsReused) {
  PhysicsWorld w;
  const ColliderHandle first = w.CreateCollider(BoxAt({0, 0}, {1, 1}));
  EXPECT_TRUE(w.DestroyCollider(first));
  EXPECT_FALSE(w.DestroyCollider(first)) << "destroying twice is harmless";
  const ColliderHandle second = w.CreateCollider(BoxAt({5, 0}, {1, 1}));
  EXPECT_EQ(second.index, first.index) << "the slot is reused";
  EXPECT_FALSE(w.IsAlive(first));
  EXPECT_TRUE(w.IsAlive(second));
  try {
    w.SetColliderLayer(first, 3);
    ADD_FAILURE() << "stale handle accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("stale"), std::string::npos) << e.what();
  }
  // The refused call asked for layer 3, so reading 0 here shows that the write did not land on the
  // collider now using the slot.
  EXPECT_EQ(w.GetColliderLayer(second), 0) << "the new collider was not touched through the old handle";
  EXPECT_THROW(w.GetColliderPose(ColliderHandle{}), std::invalid_argument);

  // Bodies follow the same rule as colliders: the index comes back, the old handle does not. The
  // final counts expect one body (`again`) and one collider (`second`).
  const BodyHandle body = w.CreateBody(Ball({0, 0}, {1, 0}));
  w.DestroyBody(body);
  const BodyHandle again = w.CreateBody(Ball({0, 0}, {1, 0}));
  EXPECT_EQ(again.index, body.index);
  EXPECT_THROW(w.SetBodyVelocity(body, {0, 1}), std::invalid_argument);
  EXPECT_FALSE(w.DestroyBody(body));
  EXPECT_EQ(w.BodyCount(), 1u);
  EXPECT_EQ(w.ColliderCount(), 1u);
}

// Each call must throw `std::invalid_argument` with a message holding the given fragment. The
// checks after the loop then read the state back, so a setter that stored its value before
// validating it would fail here.
TEST(Handles, BadValuesAreRefusedWithAMessageAndChangeNothing) {
  PhysicsWorld w;
  const ColliderHandle c = w.CreateCollider(BoxAt({0, 0}, {1, 1}));
  const BodyHandle b = w.CreateBody(Ball({0, 2}, {0, 1}));
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {"layer 32", [&] { w.SetColliderLayer(c, 32); }, "layer 32"},
      {"layer -1",
       [&] {
         // Creation has to validate the layer as well as the setter does. The collider count at
         // the end shows that the refused create left nothing behind.
         w.CreateCollider(BoxAt({0, 0}, {1, 1}, 0, -1));
       },
       "outside 0..31"},
      {"matrix", [&] { w.SetLayerCollision(0, 40, false); }, "SetLayerCollision"},
      {"nan velocity",
       [&] {
         w.SetBodyVelocity(b, {NAN, 0});
       },
       "velocity"},
      {"inf position",
       [&] {
         w.SetBodyPosition(b, {INFINITY, 0});
       },
       "position"},
      {"zero radius", [&] { w.SetBodyRadius(b, 0); }, "radius"},
      {"nan pose",
       [&] {
         w.SetColliderPose(c, {{NAN, 0}, 0, {1, 1}});
       },
       "pose"},
      {"bad polygon",
       [&] {
         // Two vertices are one short of the smallest polygon allowed.
         w.SetColliderShape(c, ShapeDef::Polygon(std::vector<Vec2>{{0, 0}, {1, 1}}));
       },
       "3 to 8"},
      {"negative dt", [&] { w.Step(-0.02f); }, "dt"},
  };
  for (const Case& k : cases) {
    try {
      k.call();
      // Reached only when the call returns normally. It records a failure without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << k.name << " accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << k.name << ": " << e.what();
    }
  }
  EXPECT_EQ(w.GetColliderLayer(c), 0);
  EXPECT_EQ(w.GetColliderShape(c).kind, ShapeKind::Box);
  EXPECT_EQ(w.GetColliderPose(c).position, (Vec2{0, 0}));
  EXPECT_EQ(w.GetBodyVelocity(b), (Vec2{0, 1}));
  EXPECT_EQ(w.GetBodyPosition(b), (Vec2{0, 2}));
  EXPECT_EQ(w.ColliderCount(), 1u);
}

TEST(MovedColliders, QueriesAndBallsFindThemWhereTheyAreNow) {
  // An item bar sweeping up in small steps, then jumping back: the tree must follow every move.
  PhysicsWorld w;
  // The size is the full extent: 7 wide and 0.2 high, so the faces lie 0.1 above and below the
  // centre.
  ColliderDef bar = BoxAt({0, -5}, {7, 0.2f});
  const ColliderHandle h = w.CreateCollider(bar);
  for (int i = 0; i < 100; ++i) {
    bar.pose.position.y += 0.1f;
    w.SetColliderPose(h, bar.pose);
    // The ray starts below the bar and goes up, so it meets the lower face. After the first move
    // the centre is at -4.9 and the hit is expected at -5.0.
    const auto hit = w.RayCast({2, -10}, {0, 1}, 100.0f, kAllLayers);
    ASSERT_TRUE(hit.has_value());
    ASSERT_NEAR(hit->point.y, bar.pose.position.y - 0.1f, 1e-4) << "move " << i;
  }
  bar.pose.position = {0, -5};
  w.SetColliderPose(h, bar.pose);
  // The last small step left the bar around y 5. A hit there now would mean the old place is still
  // in the tree.
  EXPECT_FALSE(w.OverlapPoint({0, 5}).has_value());
  EXPECT_TRUE(w.OverlapPoint({0, -5}).has_value());
  // Turned and shrunk by its owner: a ball falling on it sees the new shape.
  bar.pose.rotation = 90;
  bar.pose.scale = {0.1f, 1};
  w.SetColliderPose(h, bar.pose);
  // Scale applies before rotation: the width 7 * 0.1 = 0.7 becomes the height after the quarter
  // turn, and the height 0.2 becomes the width.
  const Aabb bounds = w.GetColliderBounds(h);
  EXPECT_NEAR(bounds.max.y - bounds.min.y, 0.7f, 1e-5);
  EXPECT_NEAR(bounds.max.x - bounds.min.x, 0.2f, 1e-5);
  // The turned bar reaches only from x -0.1 to 0.1. With its first shape it spanned x -3.5 to 3.5
  // and would have stopped this ball near y -5.
  const BodyHandle ball = w.CreateBody(Ball({0.5f, -3}, {0, -6.2f}));
  for (int i = 0; i < 30; ++i) w.Step();
  EXPECT_LT(w.GetBodyPosition(ball).y, -6.0f) << "x 0.5 is beside the turned bar now";
  // Scaled to nothing it takes part in nothing.
  bar.pose.scale = {0, 0};
  w.SetColliderPose(h, bar.pose);
  // The ray runs through the bar's own centre, so it can miss only if a collider without area is
  // left out of queries.
  EXPECT_FALSE(w.RayCast({0, -10}, {0, 1}, 100.0f, kAllLayers).has_value());
}

}  // namespace
}  // namespace engine
