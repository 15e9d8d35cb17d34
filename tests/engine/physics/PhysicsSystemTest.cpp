// The collider and rigidbody components on game objects, stepped by the engine's frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// Writes down every contact hook it gets, with the other object's name.
struct Recorder : Component {
  struct Entry {
    std::string what;
    // Kept as text, so the entry can still be read after the other object has been destroyed.
    std::string other;
    // Filled in by the collision hooks only. Trigger entries hold a default value, because those
    // hooks receive just the other collider.
    Collision2D collision;
  };
  std::vector<Entry> log;
  void OnCollisionEnter2D(const Collision2D& c) override { log.push_back({"enter", Name(c.gameObject), c}); }
  void OnCollisionExit2D(const Collision2D& c) override { log.push_back({"exit", Name(c.gameObject), c}); }
  void OnTriggerEnter2D(Collider2D& c) override { log.push_back({"trigger enter", c.gameObject().name(), {}}); }
  void OnTriggerExit2D(Collider2D& c) override { log.push_back({"trigger exit", c.gameObject().name(), {}}); }
  static std::string Name(GameObject* o) { return o ? o->name() : "?"; }
  // Joins each entry as "enter Wall" or "trigger exit Zone", so one comparison checks the kind,
  // the partner and the order of all hooks received.
  std::vector<std::string> Summary() const {
    std::vector<std::string> s;
    for (const Entry& e : log) s.push_back(e.what + " " + e.other);
    return s;
  }
};

class PhysicsSystemTest : public testing_support::EngineTest {
 protected:
  // Builds a static object: it has a collider but no rigidbody. Tests that need a movable box add
  // a kinematic Rigidbody2D afterwards.
  GameObject* Box(const std::string& name, Vec2 at, Vec2 size, int layer = 0, bool trigger = false) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition({at.x, at.y, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return o;
  }
  // Builds a moving ball of radius 0.1. Its default layer 9 differs from the box default 0, which
  // matters to the tests that filter by layer.
  GameObject* Ball(const std::string& name, Vec2 at, Vec2 velocity, int layer = 9) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    o->AddComponent<Rigidbody2D>()->SetVelocity(velocity);
    return o;
  }
  // Returns the recorder already on the object if there is one, so asking twice does not split the
  // hooks over two logs.
  static Recorder* Rec(GameObject* o) {
    auto* r = o->GetComponent<Recorder>();
    return r ? r : o->AddComponent<Recorder>();
  }
};

TEST_F(PhysicsSystemTest, BallBouncesOffAWallAndBothSidesHearOfIt) {
  GameObject* wall = Box("Wall", {0, 2}, {4, 0.2f}, 12);
  // At 6.2 units/s the ball moves 0.124 a frame. The wall's lower face is at 1.9, so it touches
  // with its centre at 1.8, in the fifteenth frame.
  GameObject* ball = Ball("Ball", {0.5f, 0}, {0, 6.2f});
  Recorder* wallLog = Rec(wall);
  Recorder* ballLog = Rec(ball);
  ASSERT_TRUE(ball->GetComponent<Rigidbody2D>()->HasBody());
  ASSERT_TRUE(RunUntil([&] { return !ballLog->log.empty(); }, 100));
  ASSERT_EQ(ballLog->Summary(), (std::vector<std::string>{"enter Wall"}));
  const Collision2D& hit = ballLog->log[0].collision;
  EXPECT_EQ(hit.gameObject, wall);
  EXPECT_EQ(hit.collider, wall->GetComponent<Collider2D>());
  // In each receiver's copy, collider is the other object's and otherCollider is its own.
  EXPECT_EQ(hit.otherCollider, ball->GetComponent<Collider2D>());
  // This is the other side's rigidbody, and the wall has none. In the wall's own copy, checked
  // below, it is the ball's.
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-6) << "from the wall towards the ball";
  EXPECT_NEAR(hit.relativeVelocity.y, -6.2f, 1e-4) << "the velocity after the bounce";
  EXPECT_NEAR(hit.point.y, 1.9f, 1e-4);
  ASSERT_EQ(wallLog->Summary(), (std::vector<std::string>{"enter Ball"}));
  // The same contact seen from the wall has its normal reversed, so that it points away from the
  // other object for each receiver.
  EXPECT_NEAR(wallLog->log[0].collision.normal.y, 1.0f, 1e-6);
  EXPECT_EQ(wallLog->log[0].collision.rigidbody(), ball->GetComponent<Rigidbody2D>());
  // The transform follows the body, and the exits come once it has left.
  Frames(3);
  EXPECT_LT(ball->transform().position().y, 1.8f);
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, -6.2f, 1e-4);
  EXPECT_EQ(ballLog->Summary(), (std::vector<std::string>{"enter Wall", "exit Wall"}));
  EXPECT_EQ(wallLog->Summary(), (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

TEST_F(PhysicsSystemTest, RestingBallLandsOnTheBottomLineAndARecallReportsItAgain) {
  GameObject* bottom = Box("WallBottom", {0, -0.5f}, {6, 1});
  // The line's top is at y = 0, so a ball of radius 0.1 at y = 0.1 rests exactly on it.
  GameObject* ball = Ball("Ball", {0, 0.1f}, {});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetKinematic(true);
  rb->Sleep();
  Recorder* log = Rec(ball);
  Frames(2);
  ASSERT_EQ(log->Summary(), (std::vector<std::string>{"enter WallBottom"}));
  EXPECT_EQ(log->log[0].collision.relativeVelocity, Vec2{}) << "not pointing down: a landing";
  // Recall: switch the collider off, and on again one frame later.
  auto* collider = ball->GetComponent<CircleCollider2D>();
  collider->SetEnabled(false);
  // No frame has run since the collider was switched off. PhysicsWorld itself holds its End until
  // the next Step, but the component delivers the exit during SetEnabled.
  ASSERT_EQ(log->Summary(), (std::vector<std::string>{"enter WallBottom", "exit WallBottom"}))
      << "the exit comes at once";
  Frames(1);
  collider->SetEnabled(true);
  // The body is back as soon as the collider is enabled, while the new enter hook needs the frame
  // that follows.
  EXPECT_TRUE(ball->GetComponent<Rigidbody2D>()->HasBody());
  EXPECT_TRUE(rb->isKinematic()) << "the rigidbody kept its state while its body was away";
  Frames(1);
  EXPECT_EQ(log->Summary(), (std::vector<std::string>{"enter WallBottom", "exit WallBottom", "enter WallBottom"}));
  (void)bottom;
}

TEST_F(PhysicsSystemTest, BrickEntersTheDangerZoneAndLeavesItWhenDestroyed) {
  // The zone's top is at -3.0 and the bricks' lower faces start at -2.425, so nothing overlaps
  // during the first two frames.
  GameObject* zone = Box("WarningArea", {0, -3.5f}, {7, 1}, 0, true);
  Recorder* zoneLog = Rec(zone);
  GameObject* brick = Box("Brick", {0.45f, -2.0f}, {0.85f, 0.85f}, 11);
  // Without a rigidbody the brick would be a plain static collider; the kinematic one lets the
  // test move it through its transform.
  brick->AddComponent<Rigidbody2D>()->SetKinematic(true);
  GameObject* other = Box("Brick2", {-1.35f, -2.0f}, {0.85f, 0.85f}, 11);
  other->AddComponent<Rigidbody2D>()->SetKinematic(true);
  Recorder* brickLog = Rec(brick);
  Frames(2);
  EXPECT_TRUE(zoneLog->log.empty());
  // The board slides down one row in 0.3 s.
  for (int i = 0; i < 15; ++i) {
    // Moves both bricks by one unit in 15 frames. They reach the zone after 0.575 units, in the
    // ninth frame, and stop at y = -3, still inside.
    for (GameObject* b : {brick, other}) b->transform().Translate({0, -1.0f / 15.0f, 0});
    Frames(1);
  }
  EXPECT_EQ(zoneLog->Summary(), (std::vector<std::string>{"trigger enter Brick", "trigger enter Brick2"}));
  // The bricks are 1.8 apart and 0.85 wide, so they do not touch and the zone is the only thing
  // this one hears of.
  EXPECT_EQ(brickLog->Summary(), (std::vector<std::string>{"trigger enter WarningArea"}));
  // Destroyed while inside: the zone hears it leave.
  GameObject::Destroy(brick);
  Frames(1);
  EXPECT_EQ(zoneLog->Summary().back(), "trigger exit Brick");
  // Zone off and on at once: the brick still inside is reported afresh at the next step.
  zone->SetActive(false);
  zone->SetActive(true);
  Frames(1);
  EXPECT_EQ(zoneLog->Summary().back(), "trigger enter Brick2");
  // The four entries are two enters, the exit of the destroyed brick and the fresh enter of
  // Brick2.
  EXPECT_EQ(zoneLog->log.size(), 4u) << "an inactive zone hears nothing of its own switching off";
}

TEST_F(PhysicsSystemTest, LayersComeFromTheObjects) {
  Box("Brick", {0, 1}, {4, 0.2f}, 11);
  GameObject* ball = Ball("Ball", {0, 0}, {0, 6.2f}, 9);
  Physics2D().IgnoreLayerCollision(9, 11);
  // Twenty frames at 6.2 units/s cover 2.48 units. The brick's lower face is at 0.9, so a ball
  // that bounced would have stayed below that.
  Frames(20);
  EXPECT_GT(ball->transform().position().y, 2.0f) << "passed through";
  Physics2D().IgnoreLayerCollision(9, 11, false);
  // Changes the layer of an object whose body already exists, and the change has to reach the
  // physics world.
  ball->SetLayer(11);
  ball->GetComponent<Rigidbody2D>()->SetPosition({0, 0});
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 6.2f});
  Frames(20);
  // The ball turns back with its centre at 0.8 and spends the other 1.68 units going down, which
  // ends near y = -0.88.
  EXPECT_LT(ball->transform().position().y, 0.9f) << "bounced";
}

TEST_F(PhysicsSystemTest, GameCodeMovingTheTransformTeleportsTheBall) {
  GameObject* ball = Ball("Ball", {0, 0}, {1, 0});
  Frames(1);
  ball->transform().SetPosition({5, 5, 0});
  Frames(1);
  // The new position is taken over before the step, and the velocity survives it: 5 + 1 * 0.02 =
  // 5.02.
  EXPECT_NEAR(ball->transform().position().x, 5.02f, 1e-5);
  EXPECT_NEAR(ball->transform().position().y, 5.0f, 1e-5);
}

TEST_F(PhysicsSystemTest, KinematicBallRidesOnItsParent) {
  // A pick-up held by a ball brick moves with the brick, and touches what the brick carries it into.
  Box("WallBottom", {0, -3}, {6, 1});
  GameObject* brick = GameObject::Create("BallBrick");
  GameObject* pickup = Ball("Pickup", {0, 0}, {});
  pickup->GetComponent<Rigidbody2D>()->SetKinematic(true);
  // From here on only the parent is moved, so the body has to follow the world position its
  // transform gets from the brick.
  pickup->SetParent(brick);
  Recorder* log = Rec(pickup);
  for (int i = 0; i < 60 && log->log.empty(); ++i) {
    brick->transform().Translate({0, -0.05f, 0});
    Frames(1);
  }
  ASSERT_EQ(log->Summary(), (std::vector<std::string>{"enter WallBottom"}));
  // The floor's top is at -2.5, so contact comes at y = -2.4. The tolerance covers one move of
  // 0.05.
  EXPECT_NEAR(pickup->transform().position().y, -2.4f, 0.06f);
}

TEST_F(PhysicsSystemTest, StateSetWhileInactiveIsAppliedOnActivation) {
  GameObject* ball = Ball("Ball", {0, 0}, {});
  ball->SetActive(false);
  // Deactivating the object removes its collider from the world at once, without waiting for a
  // frame.
  EXPECT_EQ(Physics2D().ColliderCount(), 0u);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // There is no body to take this velocity now, so the component has to hold it until activation
  // creates one.
  rb->SetVelocity({0, 5});
  ball->SetActive(true);
  ASSERT_TRUE(rb->HasBody());
  Frames(1);
  // One frame at the stored 5 units/s gives 5 * 0.02 = 0.1.
  EXPECT_NEAR(ball->transform().position().y, 0.1f, 1e-5);
  // Taking the rigidbody away leaves a plain collider that stays where its transform is.
  GameObject::Destroy(rb);
  Frames(1);
  EXPECT_EQ(Physics2D().ColliderCount(), 1u);
  EXPECT_FALSE(ball->GetComponent<Collider2D>()->bounds().max.y == 0.0f);
  const float y = ball->transform().position().y;
  Frames(2);
  // Compared exactly: with the rigidbody gone, its velocity must no longer move the object.
  EXPECT_EQ(ball->transform().position().y, y);
}

TEST_F(PhysicsSystemTest, HookSwitchingAColliderOffGetsItsExitAfterTheEnter) {
  // In one step the ball bounces off the wall and then enters the zone; the wall's hook switches the zone off.
  // The zone's enter was already due, so it comes first, then its exit.
  struct SwitchOff : Component {
    // Set by the test after the component has been added, hence the null check in the hook.
    Collider2D* target = nullptr;
    void OnCollisionEnter2D(const Collision2D&) override {
      if (target) target->SetEnabled(false);
    }
  };
  GameObject* wall = Box("Wall", {0, 1.05f}, {2, 0.2f});
  GameObject* zone = Box("Zone", {0, 0.3f}, {2, 0.2f}, 0, true);
  wall->AddComponent<SwitchOff>()->target = zone->GetComponent<Collider2D>();
  // The ball moves 0.8 in this frame. It rises 0.15 to meet the wall at y = 0.85, then falls 0.65
  // to 0.2 and enters the zone, whose top is at 0.4, on the way.
  GameObject* ball = Ball("Ball", {0, 0.7f}, {0, 40});
  Recorder* log = Rec(ball);
  Frames(1);
  EXPECT_EQ(log->Summary(), (std::vector<std::string>{"enter Wall", "trigger enter Zone", "trigger exit Zone"}));
}

TEST_F(PhysicsSystemTest, RaycastReturnsTheColliderComponent) {
  GameObject* brick = Box("Brick", {0, 3}, {0.9f, 0.9f}, 11);
  GameObject* wall = Box("Wall", {0, 6}, {8, 0.4f}, 12);
  Box("Zone", {0, 1}, {8, 0.2f}, 0, true);
  GameObject* ball = Ball("Ball", {0, 1.5f}, {}, 9);
  ball->GetComponent<Rigidbody2D>()->SetKinematic(true);
  // This mask holds layers 0, 11 and 12. The zone is on layer 0 and nearer than the brick, but it
  // is a trigger and a plain ray cast passes it by.
  auto hit = Physics2D().Raycast({0, 0}, {0, 1}, 100000.0f, 6145);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject(), brick);
  EXPECT_NEAR(hit->point.y, 2.55f, 1e-4);
  hit = Physics2D().Raycast({0, 0}, {0, 1}, 100000.0f, 6657);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject(), ball) << "mask B sees balls";
  EXPECT_EQ(hit->rigidbody, ball->GetComponent<Rigidbody2D>());
  // Starts at y = 4, above the brick, and looks at layer 12 only.
  hit = Physics2D().Raycast({0, 4}, {0, 1}, 100000.0f, 1u << 12);
  EXPECT_EQ(hit->gameObject(), wall);
  EXPECT_EQ(&Physics2D().OverlapPoint({0.2f, 3.2f})->gameObject(), brick);
  // The circle's centre stops one radius short of the brick's lower face: 2.55 - 0.1 = 2.45.
  EXPECT_NEAR(Physics2D().CircleCast({0, 0}, 0.1f, {0, 1}, 100.0f, 1u << 11)->centroid.y, 2.45f, 1e-4);
}

}  // namespace
}  // namespace engine
