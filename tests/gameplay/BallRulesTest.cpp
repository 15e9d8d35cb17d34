// Ball flight and contact rules through the real scene and physics: launch directions, flight
// correction, landings, watchdogs, items acting on balls, scoring contacts and pick-ups.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/physics/Collision2D.h"

namespace {

using namespace scenetest;
using engine::Vec2;
using engine::Vec3;
using qb::CharacterID;

// Fires balls in the loaded scene after emptying its board, steps frames, and compares the body's
// velocity and the recorded messages with the expected rules. SetUp loads the scene, clears the
// board and then adds the message watches. A test places what the ball should meet, calls Fire and
// waits on a condition through RunUntil or one of the two helpers. Loops over several cases remove
// the ball and step ten frames before the next case, because a removed ball takes some frames to
// return to its pool.
class BallRulesTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    LoadScene();
    ClearBoardNow();
    bus.Watch({MessageID::Play_Ball_Bottom_Collision, MessageID::Play_Effect_Collison_Wall,
               MessageID::Play_Effect_Collison_Brick, MessageID::Play_Boss_Score, MessageID::Play_Normal_Score,
               MessageID::Play_Ball_Item_Move, MessageID::Play_Ball_Item_Get, MessageID::Play_Ball_ItemDestroy_Get});
  }
  /// Steps until the ball has landed (or maxFrames passed).
  bool RunUntilLanded(const qb::CharacterBase* b, int maxFrames = 3000) {
    // A landed ball reports that it is no longer moving, so this is the landing signal. Callers
    // assert the result, which fails them if the ball is still flying after maxFrames.
    return RunUntil([b] { return !b->IsMoving(); }, maxFrames);
  }
  /// Steps until the next contact changes the ball's velocity; returns the velocity after it.
  Vec2 NextBounce(const qb::CharacterBase* b, int maxFrames = 500) {
    // The comparison is exact, so whatever first changes the velocity ends the wait. Callers come
    // here straight after Fire and rely on Fire having set the launch velocity already. If nothing
    // changes in time the old velocity is returned, and a caller expecting a reversed direction
    // then fails.
    const Vec2 before = V(b);
    RunUntil([&] { return !(V(b) == before); }, maxFrames);
    return V(b);
  }
};

// ---- launch -------------------------------------------------------------------------------------------

TEST_F(BallRulesTest, LaunchAngleGivesDirectionCounterClockwiseFromUp) {
  struct Case {
    float angle;
    Vec2 direction;
  };
  // The direction for angle a is (-sin a, cos a). For 330 degrees that gives (0.5, 0.866), up and
  // to the right, while 30 degrees leans to the left by the same amount.
  const Case cases[] = {{0, {0, 1}}, {90, {-1, 0}}, {330, {0.5f, 0.8660254f}}, {30, {-0.5f, 0.8660254f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    auto* b = Ball(CharacterID::Character_001, {0, 0, 0});
    b->Fire(c.angle, 1);
    Frames(1);
    const Vec2 v = V(b);
    EXPECT_NEAR(v.x, c.direction.x * 6.2f, 1e-4f);
    EXPECT_NEAR(v.y, c.direction.y * 6.2f, 1e-4f);
    EXPECT_TRUE(b->IsMoving());
    // A flying ball has a dynamic body; landing makes it kinematic again.
    EXPECT_FALSE(b->Body()->isKinematic());
    b->RemoveBall();
    // The removed ball must be back in its pool before the next case asks for one.
    Frames(10);
  }
}

// ---- flight correction -------------------------------------------------------------------------------

TEST_F(BallRulesTest, ABallLeavingAContactExactlyVerticalTurnsDownAndUpToTenDegreesRight) {
  // Straight up into the top wall comes back exactly vertical; the correction tilts it.
  int tilted = 0;
  // The twelve balls start from x = -2.7 to x = 2.25, so the tilt is sampled at different places
  // along the top wall.
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    auto* b = Ball(CharacterID::Character_001, {-2.7f + 0.45f * static_cast<float>(i), 0, 0});
    b->Fire(0, 1);
    const Vec2 v = NextBounce(b);
    EXPECT_LT(v.y, 0);
    // The tilt goes to the right only, so x may be zero but not negative.
    EXPECT_GE(v.x, 0);
    const float fromDown = Vec2::Angle(v, {0, -1});
    EXPECT_LE(fromDown, 10.0f + 1e-3f);
    // With a tilt spread evenly over 0 to 10 degrees, about one ball in twenty stays under half a
    // degree. Some 11 of the 12 should count, so asking for 9 leaves room for chance.
    if (fromDown > 0.5f) ++tilted;
    // The correction turns the velocity without changing its length.
    EXPECT_NEAR(v.Length(), 6.2f, 1e-3f);
    b->RemoveBall();
    Frames(10);
  }
  EXPECT_GE(tilted, 9);  // a random 0..10°: hardly ever left vertical
}

// A bounce this flat would let a ball run from side to side almost without climbing or sinking.
// The rule steepens it but keeps the side it leaves on and its upward or downward sense.
TEST_F(BallRulesTest, ANearHorizontalBounceLeavesAtEightyFourToEightyNineDegreesOnItsOwnSide) {
  struct Case {
    float angle;  // within 1° of horizontal
    float sideAfterWall;
  };
  // Left-up, left-down, right-up, right-down: after the side wall each goes the other way, still climbing or
  // sinking as before.
  const Case cases[] = {{89.5f, 1}, {90.6f, 1}, {270.5f, -1}, {269.4f, -1}};
  // An angle of 89.5 flies left and half a degree upwards; 269.4 flies right and 0.6 degrees
  // downwards. A plain reflection would leave both more than 89 degrees from vertical, outside the
  // range checked below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    auto* b = Ball(CharacterID::Character_001, {0, 0.5f, 0});
    b->Fire(c.angle, 1);
    // Taken before the bounce, because its sign of y tells whether the ball was climbing or
    // sinking.
    const Vec2 before = V(b);
    const Vec2 v = NextBounce(b);
    // Measured from up for a climbing ball and from down for a sinking one, so both kinds share
    // the range of 84 to 89 degrees.
    const float fromVertical = Vec2::Angle(v, v.y > 0 ? Vec2{0, 1} : Vec2{0, -1});
    EXPECT_GE(fromVertical, 84.0f - 1e-3f);
    EXPECT_LE(fromVertical, 89.0f + 1e-3f);
    EXPECT_EQ(v.x > 0 ? 1.0f : -1.0f, c.sideAfterWall);
    EXPECT_EQ(v.y > 0, before.y > 0);
    EXPECT_NEAR(v.Length(), 6.2f, 1e-3f);
    b->RemoveBall();
    Frames(10);
  }
}

// Follows one whole flight frame by frame, since the speed nudge and the flat-flight correction
// may act at any point of it.
TEST_F(BallRulesTest, AFlyingBallKeepsItsSpeedWithinTheNudgeAndNeverFliesFlat) {
  auto* b = Ball(CharacterID::Character_001, {0.3f, 0.0f, 0});
  b->Fire(21, 1);
  int flatFrames = 0;
  float slowest = 100, fastest = 0;
  for (int f = 0; f < 1500 && b->IsMoving(); ++f) {
    Frames(1);
    // The ball may have landed during this frame. Its velocity is then zero and would spoil the
    // slowest speed, so it must not be sampled.
    if (!b->IsMoving()) break;
    const Vec2 v = V(b);
    slowest = std::min(slowest, v.Length());
    fastest = std::max(fastest, v.Length());
    // Flat means within one degree of left or right. The limit is 0.99 so that a ball corrected to
    // exactly one degree is not counted through rounding.
    if (Vec2::Angle(v, {1, 0}) < 0.99f || Vec2::Angle(v, {-1, 0}) < 0.99f) ++flatFrames;
  }
  EXPECT_EQ(flatFrames, 0);
  // A nudge of five percent either way allows speeds from 5.89 to 6.51.
  EXPECT_GE(slowest, 6.2f * 0.95f - 1e-3f);
  EXPECT_LE(fastest, 6.2f * 1.05f + 1e-3f);
}

// ---- landing ------------------------------------------------------------------------------------------

TEST_F(BallRulesTest, ANewBallThatTouchedNothingElseDoesNotLandOnTheBottomLine) {
  auto* b = Ball(CharacterID::Character_001, {1.0f, -2.0f, 0});
  b->Fire(180, 1);  // straight down: the bottom line is the first thing it meets
  // The second half of the condition ends the wait at once if the ball lands, so that the next
  // check reports it.
  ASSERT_TRUE(RunUntil([&] { return b->HasCollided() || !b->IsMoving(); }, 2000));
  EXPECT_TRUE(b->IsMoving());
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Bottom_Collision), 0);
  // Once it has touched a wall or a brick, the next bottom contact lands it.
  ASSERT_TRUE(RunUntilLanded(b));
  // Exactly one landing message, sent by the ball itself. Landing also stops the body and makes it
  // kinematic, which leaves the ball ready for another Fire.
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Bottom_Collision), 1);
  EXPECT_EQ(bus.First(MessageID::Play_Ball_Bottom_Collision)->sender, b);
  EXPECT_TRUE(b->Body()->isKinematic());
  EXPECT_EQ(V(b), (Vec2{0, 0}));
}

// A ball that has touched nothing would normally pass its first bottom contact. The recall message
// has to lift that condition, or a recalled ball would go on flying.
TEST_F(BallRulesTest, ARecallArmsTheLandingOfANeverTouchedBall) {
  auto* b = Ball(CharacterID::Character_001, {0, -3.0f, 0});
  b->Fire(0, 1);
  Frames(3);
  // The precondition of the whole case: had the ball touched something by now, its landing would
  // be armed without the recall.
  ASSERT_FALSE(b->HasCollided());
  // The recall point lies 0.1 below the launch height, and its x of 0.5 differs from the ball's
  // own 0, so the landing payload shows which of the two was used.
  const Vec3 home{0.5f, L::START_POSITION.y - 0.1f, 0};
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_Set_Position>(nullptr, home);
  ASSERT_TRUE(RunUntilLanded(b, 5));
  ASSERT_EQ(bus.Count(MessageID::Play_Ball_Bottom_Collision), 1);
  const auto landed = bus.FirstPayload<MessageID::Play_Ball_Bottom_Collision>();
  EXPECT_NEAR(landed.x, 0.5f, 1e-5f);
}

// Landing depends on the direction of the contact as well as on an earlier collision. The top wall
// has armed the landing here, so the refusal cannot be put down to an untouched ball.
TEST_F(BallRulesTest, ABallTouchingTheBottomLineWhileStillGoingDownDoesNotLand) {
  auto* b = Ball(CharacterID::Character_001, {0, 0, 0});
  b->Fire(0, 1);
  ASSERT_TRUE(RunUntil([&] { return b->HasCollided(); }, 500));  // it has hit the top wall: landing armed
  // The contact as the physics reports it when the ball meets the line still moving down (a glancing touch).
  engine::Collision2D c;
  // The handler is called directly with a hand-made contact. The bottom line is the object
  // touched, and the negative y of the relative velocity says that the ball is still on its way
  // down.
  c.gameObject = refs().bottomLine;
  c.relativeVelocity = {0.5f, -6.0f};
  b->OnCollisionEnter2D(c);
  EXPECT_TRUE(b->IsMoving());
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Bottom_Collision), 0);
  // The real bounce off the line lands it.
  ASSERT_TRUE(RunUntilLanded(b));
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Bottom_Collision), 1);
}

// Three cases put the body outside the field and one slows it to a speed of about 0.71. All four
// must end in the same way, as a landing just below the launch point.
TEST_F(BallRulesTest, EscapedAndStalledBallsArePutBackBelowTheirLaunchPointAndLand) {
  struct Case {
    const char* what;
    std::function<void(qb::CharacterBase*)> spoil;
  };
  const Case cases[] = {
      {"left",
       [](qb::CharacterBase* b) {
         b->Body()->SetPosition({-3.7f, 0});
       }},
      {"right",
       [](qb::CharacterBase* b) {
         b->Body()->SetPosition({3.7f, 1});
       }},
      {"top",
       [](qb::CharacterBase* b) {
         b->Body()->SetPosition({0, 5.6f});
       }},
      {"stalled",
       [](qb::CharacterBase* b) {
         b->Body()->SetVelocity({0.5f, -0.5f});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The landing of the previous case must go, or the count of one below would include it.
    bus.Clear();
    auto* b = Ball(CharacterID::Character_001, {0.9f, L::START_POSITION.y, 0});
    b->Fire(10, 1);
    // The watchdog leaves a ball alone just after launch, so spoiling it earlier would test that
    // waiting time instead.
    Frames(8);  // past the 0.1 s after launch
    c.spoil(b);
    // The limit of ten frames is short on purpose: it asks for a prompt put-back, not for a ball
    // that finds its own way home.
    ASSERT_TRUE(RunUntilLanded(b, 10));
    ASSERT_EQ(bus.Count(MessageID::Play_Ball_Bottom_Collision), 1);
    const auto at = bus.FirstPayload<MessageID::Play_Ball_Bottom_Collision>();
    // The x is that of the launch and the y is 0.1 below it. The ball's stored start position is
    // lowered in the same way.
    EXPECT_NEAR(at.x, 0.9f, 1e-5f);
    EXPECT_NEAR(at.y, L::START_POSITION.y - 0.1f, 1e-5f);
    EXPECT_NEAR(b->StartPosition().y, L::START_POSITION.y - 0.1f, 1e-5f);
    b->RemoveBall();
    Frames(10);
  }
}

// Two speeds are told apart: 0.85 is a stall, which would end the flight once the watchdog is
// active, while 4.24 is merely slow and is raised back to 6.2.
TEST_F(BallRulesTest, ASlowedBallGetsItsSpeedBackAndTheWatchdogWaitsAfterLaunch) {
  auto* b = Ball(CharacterID::Character_001, {0, -2.0f, 0});
  b->Fire(20, 1);
  b->Body()->SetVelocity({0.6f, 0.6f});  // stalled at once: too early for the watchdog
  Frames(1);
  EXPECT_TRUE(b->IsMoving());
  // One frame after launch the velocity is still the one set by hand, the square root of 0.72, so
  // neither the put-back nor the speed correction has acted.
  EXPECT_NEAR(V(b).Length(), std::sqrt(0.72f), 1e-4f);
  b->Body()->SetVelocity({3.0f, 3.0f});
  Frames(8);
  // The tolerance of 0.35 covers a nudge of five percent, which is 0.31 at this speed.
  EXPECT_NEAR(V(b).Length(), 6.2f, 0.35f);  // restored (possibly nudged since)
  EXPECT_TRUE(b->IsMoving());
}

// ---- items acting on balls ------------------------------------------------------------------------------

TEST_F(BallRulesTest, ASpedUpBallFliesFastUntilItLandsAndThenLaunchesAtNormalSpeed) {
  auto* b = Ball(CharacterID::Character_001, {0.2f, -2.0f, 0});
  b->Fire(15, 1);
  Frames(5);
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_SpeedUp>();
  // No frame is stepped after the message: the handler doubles the speed of a flying ball at once,
  // from 6.2 to 12.4.
  EXPECT_NEAR(V(b).Length(), 12.4f, 1e-3f);
  float slowest = 100;
  // The bound is on the engine's running frame count, not on frames since the launch. It stops an
  // endless loop, and the assertion after it reports a ball that never landed.
  while (b->IsMoving() && eng().time().frameCount < 4000) {
    Frames(1);
    if (b->IsMoving()) slowest = std::min(slowest, V(b).Length());
  }
  ASSERT_FALSE(b->IsMoving());
  EXPECT_GE(slowest, 12.4f * 0.95f - 1e-3f);
  // The landing itself resets the magnitude, before any new launch. Without that the next Fire
  // would start at 12.4.
  EXPECT_FLOAT_EQ(b->CurrentMagnitude(), 6.2f);
  b->Fire(0, 1);
  Frames(1);
  EXPECT_NEAR(V(b).Length(), 6.2f, 1e-4f);
}

// A ball at rest has no velocity to double, so the message has to change the speed that Fire will
// use.
TEST_F(BallRulesTest, ASpeedUpAtRestIsKeptForTheComingLaunch) {
  auto* b = Ball();
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_SpeedUp>();
  b->Fire(0, 1);
  Frames(1);
  EXPECT_NEAR(V(b).Length(), 12.4f, 1e-3f);
}

// The direction is stored when the message arrives and used up by one launch. The first Fire asks
// for straight up and gets the stored direction; the second gets its aim.
TEST_F(BallRulesTest, ARandomDirectionGivenAtRestReplacesTheNextAimOnly) {
  auto* b = Ball(CharacterID::Character_001, {0, -2.0f, 0});
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_RandomDir>();
  // Read before Fire, as this is the direction the launch is expected to take.
  const Vec2 given = b->ShotDirection().xy();
  b->Fire(0, 1);
  Frames(1);
  const Vec2 v = V(b);
  EXPECT_NEAR(v.x, given.x * 6.2f, 1e-4f);
  EXPECT_NEAR(v.y, given.y * 6.2f, 1e-4f);
  EXPECT_GT(std::abs(given.x), 1e-3f);  // not the aim (straight up)
  // Random directions stay within 82 degrees of straight up, so a ball is never sent downwards or
  // nearly flat.
  EXPECT_LE(Vec2::Angle(given, {0, 1}), 82.0f + 1e-3f);
  ASSERT_TRUE(RunUntilLanded(b));
  b->Fire(0, 1);
  Frames(1);
  EXPECT_NEAR(V(b).x, 0, 1e-4f);  // the aim again
}

// In flight the same message acts on the velocity immediately instead of waiting for a launch, and
// the speed stays at 6.2.
TEST_F(BallRulesTest, ARandomDirectionInFlightTurnsTheBallAtItsSpeed) {
  auto* b = Ball(CharacterID::Character_001, {0, -2.0f, 0});
  b->Fire(0, 1);
  Frames(2);
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_RandomDir>();
  const Vec2 d = b->ShotDirection().xy();
  EXPECT_NEAR(V(b).x, d.x * 6.2f, 1e-4f);
  EXPECT_NEAR(V(b).y, d.y * 6.2f, 1e-4f);
  EXPECT_LE(Vec2::Angle(d, {0, 1}), 82.0f + 1e-3f);
}

// ---- scoring contacts -----------------------------------------------------------------------------------

TEST_F(BallRulesTest, HittingABrickRaisesBossScoreThenNormalScoreThenTheEffect) {
  PlaceBrick(qb::BrickType::Brick01G, 3, 1.0f, 5);
  auto* b = Ball(CharacterID::Character_001, {0, -2.0f, 0});
  b->Fire(0, 1);
  // The effect is the last of the three messages, so once it is in the log the two scores before
  // it are there as well.
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Effect_Collison_Brick) > 0; }, 200));
  std::vector<MessageID> order;
  for (const auto& s : bus.log)
    if (s.id == MessageID::Play_Boss_Score || s.id == MessageID::Play_Normal_Score ||
        s.id == MessageID::Play_Effect_Collison_Brick)
      order.push_back(s.id);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], MessageID::Play_Boss_Score);
  EXPECT_EQ(order[1], MessageID::Play_Normal_Score);
  EXPECT_EQ(order[2], MessageID::Play_Effect_Collison_Brick);
  // The first hit is worth 10 to both scores.
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Boss_Score>(), 10);
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Normal_Score>(), 10);
}

// The obstacle is built by hand from a tag and a box collider, with no brick component, so the tag
// is what the ball has to go by.
TEST_F(BallRulesTest, HittingAMovingObstacleRaisesOnlyTheBossScoreOfEight) {
  auto* obstacle = engine::GameObject::Create("Obstacle");
  obstacle->SetTag(std::string(qb::Tag::Obstacle_Move));
  obstacle->transform().SetPosition({0, 1.0f, 0});
  obstacle->AddComponent<engine::BoxCollider2D>()->SetSize({1, 0.3f});
  auto* b = Ball(CharacterID::Character_001, {0, -2.0f, 0});
  b->Fire(0, 1);
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Boss_Score) > 0; }, 200));
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Boss_Score>(), 8);
  EXPECT_EQ(bus.Count(MessageID::Play_Normal_Score), 0);
  EXPECT_EQ(bus.Count(MessageID::Play_Effect_Collison_Brick), 0);
  // An obstacle counts as a collision although it gives no normal score and no brick effect.
  EXPECT_TRUE(b->HasCollided());
}

// An angle of 90 degrees is straight left, so the left wall is the first thing met.
TEST_F(BallRulesTest, HittingAWallRaisesTheWallEffectAtTheBall) {
  auto* b = Ball(CharacterID::Character_001, {0, 0, 0});
  b->Fire(90, 1);
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Effect_Collison_Wall) > 0; }, 200));
  const auto at = bus.FirstPayload<MessageID::Play_Effect_Collison_Wall>();
  // At contact the ball's centre is one radius inside the wall. The tolerance of 0.15 is a little
  // more than the 0.124 it travels in one physics step of 0.02 s.
  EXPECT_NEAR(at.x, -L::FIELD_HALF_WIDTH + L::BALL_RADIUS, 0.15f);
  EXPECT_EQ(bus.Count(MessageID::Play_Normal_Score), 0);
}

// ---- pick-ups ---------------------------------------------------------------------------------------------

TEST_F(BallRulesTest, AStruckPickUpFallsAndGrantsItsBallAtTheBottom) {
  auto* brick = static_cast<qb::BrickBall*>(PlaceBrick(qb::BrickType::Brick01B, 3, 1.0f));
  // The brick holds its pick-up as the single child of its Ball object.
  ASSERT_EQ(brick->Ball->children().size(), 1u);
  auto* item = brick->Ball->children().front()->GetComponent<qb::CharacterItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->gameObject().CompareTag(qb::Tag::Ball_Item));
  engine::GameObject* itemObject = &item->gameObject();  // its component goes with its removal
  auto* b = Ball(CharacterID::Character_001, {0, -2.0f, 0});
  b->Fire(0, 1);
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Ball_Item_Get) > 0; }, 200));
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Item_Move), 1);
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Ball_Item_Get>(), 1);
  // The strict order in time shows that the ball is granted when the pick-up arrives at the bottom
  // and not when it is struck.
  EXPECT_LT(bus.First(MessageID::Play_Ball_Item_Move)->time, bus.First(MessageID::Play_Ball_Item_Get)->time);
  Frames(10);
  EXPECT_FALSE(engine::Pools().IsSpawned(itemObject));
}

// Reaching the bottom is not enough to earn the ball; the pick-up must have been struck first.
TEST_F(BallRulesTest, APickUpReachingTheBottomWithoutBeingStruckGrantsNothing) {
  // The pick-up on its own (its ball brick answers for itself at the bottom line).
  auto* anchor = engine::GameObject::Create("Anchor");
  // The anchor already lies 0.2 below the bottom line, so the pick-up is past it from the start.
  anchor->transform().SetPosition({0, L::BOTTOM_LINE_Y - 0.2f, 0});
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_Item_Create>(
      nullptr, qb::BallItemSpawn{CharacterID::Character_001, anchor});
  // Shows that the pick-up exists. Without this the zero counts below would prove nothing.
  ASSERT_EQ(anchor->children().size(), 1u);
  Frames(10);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Item_Get), 0);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_ItemDestroy_Get), 0);
}

// Pick-ups are passed through: the ball keeps a purely vertical path and gets no score.
TEST_F(BallRulesTest, BallsPassPickUpsWithoutScoringOrBouncing) {
  // A falling pick-up right in the path of a ball.
  auto* brick = static_cast<qb::BrickBall*>(PlaceBrick(qb::BrickType::Brick01B, 3, 1.0f));
  auto* pickUp = brick->Ball->children().front();
  // Detached from its brick and then placed by its own position, halfway between the ball and the
  // field's centre.
  pickUp->SetParent(nullptr);
  pickUp->transform().SetPosition({0, -1.0f, 0});
  auto* b = Ball(CharacterID::Character_001, {0, -2.0f, 0});
  b->Fire(0, 1);
  // At 6.2 units a second, 15 frames of 0.02 s carry the ball from -2 to about -0.14, beyond the
  // pick-up at -1 and short of the brick at 1.
  Frames(15);  // well past the pick-up, not yet at the brick
  EXPECT_NEAR(V(b).x, 0, 1e-5f);
  EXPECT_GT(V(b).y, 0);
  EXPECT_EQ(bus.Count(MessageID::Play_Normal_Score), 0);
}

// The boss item is a trigger with its own component and carries several balls. Its count of 3 must
// come through twice, in the effect when it is struck and in the grant when it lands.
TEST_F(BallRulesTest, ABossStagePickUpIsStruckByABallsOwnContactAndSwitchedOffAfterLanding) {
  bus.Watch({MessageID::Play_Effect_PlusBall});
  auto* item = engine::GameObject::Create("BossItem");
  item->SetTag(std::string(qb::Tag::Ball_Item));
  item->transform().SetPosition({0, 1.0f, 0});
  auto* trigger = item->AddComponent<engine::CircleCollider2D>();
  trigger->SetRadius(0.15f);
  trigger->SetTrigger(true);
  auto* boss = item->AddComponent<qb::CharacterBossItem>();
  boss->SetBallCount(3);
  auto* b = Ball(CharacterID::Character_001, {0, -2.0f, 0});
  b->Fire(0, 1);
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Ball_Item_Move) > 0; }, 100));
  ASSERT_EQ(bus.Count(MessageID::Play_Effect_PlusBall), 1);
  const auto& plus = bus.FirstPayload<MessageID::Play_Effect_PlusBall>();
  EXPECT_EQ(plus.count, 3);
  EXPECT_EQ(SoundsPlayed("VOICE_BallPlus"), 1);
  EXPECT_NEAR(V(b).x, 0, 1e-5f);  // the ball went on through it
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Ball_Item_Get) > 0; }, 100));
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Ball_Item_Get>(), 3);
  // Still active in the frame of the grant; it is switched off within the next two.
  EXPECT_TRUE(item->activeSelf());
  Frames(2);
  EXPECT_FALSE(item->activeSelf());
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Item_Move), 1);
}

// ---- looks and removal ------------------------------------------------------------------------------------

TEST_F(BallRulesTest, CyclingBallsShowTheLookOfTheirFiringTick) {
  struct Case {
    CharacterID kind;
    std::vector<int> looks;  // look shown for firing ticks 1, 2, ...
  };
  // The look is (tick - 1) modulo the number of looks. The first kind has five, so tick 6 shows
  // look 0 again; the second has three and starts over at tick 4.
  const Case cases[] = {{CharacterID::Character_013, {0, 1, 2, 3, 4, 0, 1}},
                        {CharacterID::Character_014, {0, 1, 2, 0, 1}}};
  for (const Case& c : cases) {
    auto* b = Ball(c.kind, {0, -2.0f, 0});
    Frames(1);
    for (std::size_t tick = 1; tick <= c.looks.size(); ++tick) {
      b->Fire(0, static_cast<int>(tick));
      // The looks are the ball's child objects, and exactly one of them may be active after a
      // Fire.
      const auto& looks = b->gameObject().children();
      for (std::size_t i = 0; i < looks.size(); ++i)
        EXPECT_EQ(looks[i]->activeSelf(), static_cast<int>(i) == c.looks[tick - 1]) << "tick " << tick << " look " << i;
      // Puts the ball back for the next tick. No frame runs in between, so no flight or landing
      // disturbs the sequence.
      b->SetBallPosition({0, -2.0f, 0});
    }
    b->RemoveBall();
    Frames(10);
  }
}

TEST_F(BallRulesTest, ARemovedBallReturnsToItsPoolAndComesBackWithAFreshComponent) {
  auto* b = Ball();
  // The object outlives the ball component, so it is kept to follow the return to the pool after b
  // is no longer valid.
  engine::GameObject* object = &b->gameObject();
  b->Fire(30, 1);
  // Removed twice in one frame (a landing and a ball change, say): the second does nothing.
  auto* remover = engine::GameObject::Create("Remover");
  struct Twice : engine::Component {
    qb::CharacterBase* ball = nullptr;
    // Both removals run inside one Update, hence in one frame. Clearing the pointer keeps later
    // frames from using the removed ball.
    void Update() override {
      if (ball) {
        ball->RemoveBall();
        ball->RemoveBall();
        ball = nullptr;
      }
    }
  };
  remover->AddComponent<Twice>()->ball = b;
  Frames(1);
  // Removal has two stages: the component is gone after this frame, while the object stays spawned
  // until some frames later.
  EXPECT_EQ(object->GetComponent<qb::CharacterBase>(), nullptr);
  EXPECT_TRUE(engine::Pools().IsSpawned(object));
  Frames(6);
  EXPECT_FALSE(engine::Pools().IsSpawned(object));
  auto* again = Ball();
  ASSERT_EQ(&again->gameObject(), object);  // the pool hands the same copy back
  // The reused object must carry nothing over from the ball that was fired and removed on it.
  EXPECT_FALSE(again->IsMoving());
  EXPECT_FALSE(again->HasCollided());
  EXPECT_FALSE(again->IsRemove);
  EXPECT_TRUE(object->CompareTag(qb::Tag::Ball));
}

// Each ball subscribes to the bus, so a removal that forgot to unsubscribe would leave handlers
// pointing at dead components.
TEST_F(BallRulesTest, BallsComingAndGoingLeaveNoHandlersOnTheBus) {
  auto& bus_ = qb::MessageManager::Instance();
  const MessageID ids[] = {MessageID::Play_Ball_Set_Position, MessageID::Play_Ball_SpeedUp,
                           MessageID::Play_Ball_RandomDir};
  std::vector<std::size_t> before;
  // Counts are compared with the start instead of with zero, so other subscribers in the scene do
  // not matter.
  for (MessageID id : ids) before.push_back(bus_.HandlerCount(id));
  for (int i = 0; i < 40; ++i) {
    auto* b = Ball(CharacterID::Character_013);
    b->Fire(0, 1);
    Frames(1);
    b->RemoveBall();
    Frames(6);
  }
  // One handler left behind per ball would show here as 40 too many.
  for (std::size_t i = 0; i < std::size(ids); ++i) EXPECT_EQ(bus_.HandlerCount(ids[i]), before[i]);
}

}  // namespace
