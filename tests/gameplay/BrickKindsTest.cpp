// Bricks of every kind hit by real balls: hit points and gauges, ball bricks and their pick-ups, moving
// ball bricks and their carriers, item areas, colour variants.
#include <gtest/gtest.h>

#include <set>

#include "SceneTestSupport.h"
#include "engine/platform/LogCapture.h"
#include "gameplay/bricks/BrickColor.h"
#include "gameplay/walls/Wall.h"

namespace {

using namespace scenetest;
using engine::Vec2;
using engine::Vec3;
using qb::BrickType;
using qb::CharacterID;

// Places bricks of different kinds on an emptied board, hits, destroys or moves them, and checks
// what they announce. A recorder watches the messages for removal, destruction, scoring, ball
// pick-ups and arrival at the bottom, and the tests compare its counts with the state of the
// brick. HitOnce supplies contacts one at a time, using the score message as proof of each.
// Because counts add up over a test, loops over several cases clear the recorder first. Several
// tests still read a brick after it has left, to see whether it went back to its pool.
class BrickKindsTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    LoadScene();
    ClearBoardNow();
    bus.Watch({MessageID::Play_Brick_Remove, MessageID::Play_Brick_Destroy, MessageID::Play_Normal_Score,
               MessageID::Play_Ball_Item_Move, MessageID::Play_Ball_Item_Get, MessageID::Play_Ball_ItemDestroy_Get,
               MessageID::Play_Brick_Bottom_Arrival});
  }
  /// One ball fired straight up from below the brick at world x; returns when it has scored once more.
  bool HitOnce(float x) {
    // Counted before firing, so the wait ends on this ball's contact and not on an earlier one.
    const int before = bus.Count(MessageID::Play_Normal_Score);
    auto* b = Ball(CharacterID::Character_001, {x, -2.0f, 0});
    b->Fire(0, 1);
    const bool hit = RunUntil([&] { return bus.Count(MessageID::Play_Normal_Score) > before; }, 200);
    b->RemoveBall();  // out of the way before the next one
    Frames(6);
    return hit;
  }
  // The payload of a removal is itself a message ID that gives the reason: Play_Brick_Remove after
  // a ball's contact, Play_Brick_Destroy when the brick is broken some other way.
  static qb::MessageID PayloadOf(const Seen* s) { return Recorder::Payload<MessageID::Play_Brick_Remove>(*s); }
};

TEST_F(BrickKindsTest, AHitPointBrickLeavesOnTheContactThatTakesItToZero) {
  struct Case {
    float hp;
    int contacts;
  };
  // Each contact takes one point and the brick leaves at zero or below. 2.5 goes to 1.5, 0.5 and
  // then -0.5, so it lasts three contacts, with the gauge at 0.6 and 0.2 in between.
  const Case cases[] = {{0.5f, 1}, {1, 1}, {2.5f, 3}, {3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    bus.Clear();
    auto* brick = static_cast<qb::BrickGage*>(PlaceBrick(BrickType::Brick01G, 3, 1.0f, c.hp));
    for (int i = 1; i <= c.contacts; ++i) {
      ASSERT_TRUE(HitOnce(0));
      if (i < c.contacts) {
        EXPECT_EQ(bus.Count(MessageID::Play_Brick_Remove), 0) << "after contact " << i;
        EXPECT_FLOAT_EQ(brick->CurrentHP(), c.hp - static_cast<float>(i));
        EXPECT_FLOAT_EQ(brick->GageFill(), (c.hp - static_cast<float>(i)) / c.hp);
      }
    }
    ASSERT_EQ(bus.Count(MessageID::Play_Brick_Remove), 1);
    EXPECT_EQ(PayloadOf(bus.First(MessageID::Play_Brick_Remove)), MessageID::Play_Brick_Remove);
    EXPECT_EQ(bus.First(MessageID::Play_Brick_Remove)->sender, brick);
    // The gauge stops at empty even when the last contact took more than was left, as with 0.5 or
    // 2.5 points.
    EXPECT_FLOAT_EQ(brick->GageFill(), 0);
    EXPECT_FALSE(engine::Pools().IsSpawned(&brick->gameObject()));
  }
  // The cases add up to 1 + 1 + 3 + 3 = 8 contacts, each with its sound.
  EXPECT_GE(SoundsPlayed("FX_Coll_Brick"), 8);
}

TEST_F(BrickKindsTest, AStillBallBrickFreesItsPickUpAndLeavesAtTheFirstContact) {
  auto* brick = static_cast<qb::BrickBall*>(PlaceBrick(BrickType::Brick02B, 2, 1.0f));
  // Fetched before the hit, because afterwards the pick-up is no longer a child of the brick and
  // could not be found through it.
  engine::GameObject* pickUp = brick->Ball->children().front();
  // The offset is in the brick's own units, so TransformPoint turns it into the world x at which
  // the ball has to rise.
  ASSERT_TRUE(HitOnce(brick->transform().TransformPoint({72, 0, 0}).x));
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Remove), 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Item_Move), 1);
  EXPECT_EQ(pickUp->parent(), nullptr);  // no longer carried by the brick
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Ball_Item_Get) > 0; }, 100));
}

TEST_F(BrickKindsTest, AMovingBallBrickLosesItsBodyFirstAndItsCarrierLater) {
  auto* brick = static_cast<qb::BrickBallMove*>(PlaceBrick(BrickType::Brick03BM, 0, 1.0f));
  ASSERT_TRUE(HitOnce(brick->transform().TransformPoint({144, 0, 0}).x));
  // Two flags tell the stages apart: IsSideRemove says that the body is gone, IsRemove that the
  // whole brick is.
  EXPECT_TRUE(brick->IsSideRemove);
  EXPECT_FALSE(brick->IsRemove());
  ASSERT_EQ(bus.Count(MessageID::Play_Brick_Remove), 1);
  EXPECT_EQ(PayloadOf(bus.First(MessageID::Play_Brick_Remove)), MessageID::Play_Brick_Remove);
  EXPECT_FALSE(brick->bodyImage->enabled());
  // The collider goes with the picture, while the object stays alive to carry the pick-up.
  EXPECT_FALSE(brick->gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Item_Move), 0);
  // The carrier keeps sweeping with the pick-up.
  const float x0 = brick->Ball->transform().localPosition().x;
  Frames(10);
  EXPECT_NE(brick->Ball->transform().localPosition().x, x0);
  // A ball through the carrier frees the pick-up and the brick leaves for good.
  const int scores = bus.Count(MessageID::Play_Normal_Score);
  // Across the row at the carrier's height, wherever it is in its sweep.
  auto* b = Ball(CharacterID::Character_001, {3.0f, 1.0f, 0});
  b->Fire(90, 1);
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Ball_Item_Move) > 0; }, 200));
  // One brick of this kind announces two removals, first for its body and then for its carrier, so
  // removal messages can't be taken as a count of bricks.
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Remove), 2);
  EXPECT_TRUE(brick->IsRemove());
  EXPECT_EQ(bus.Count(MessageID::Play_Normal_Score), scores);  // passing the carrier scores nothing
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Ball_Item_Get) > 0; }, 100));
}

TEST_F(BrickKindsTest, ABallBrickReachingTheBottomLineGrantsItsBallInsteadOfEndingTheRun) {
  struct Case {
    const char* name;
    BrickType type;
    bool bodyKnockedAway;  // only the carrier is left
  };
  const Case cases[] = {{"StillBallBrick", BrickType::Brick01B, false},
                        {"WideStillBallBrick", BrickType::Brick03B, false},
                        {"UnhitMovingBallBrick", BrickType::Brick02BM, false},
                        {"MovingCarrier", BrickType::Brick01BM, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bus.Clear();
    auto* brick = PlaceBrick(c.type, 3, -2.0f);
    if (c.bodyKnockedAway) {
      auto* moving = static_cast<qb::BrickBallMove*>(brick);
      // Takes the body away without a ball, leaving the brick in the state it has after a first
      // contact.
      moving->ForceRemoveOnlyBrick();
      Frames(2);
      ASSERT_TRUE(moving->IsSideRemove);
      EXPECT_EQ(SoundsPlayed("FX_Coll_Brick"), 0);  // quietly
    }
    // Taken after the body was knocked away, so that only the removal at the bottom line is
    // judged.
    const int removesBefore = bus.Count(MessageID::Play_Brick_Remove);
    Vec3 p = brick->transform().position();
    // Put just under the line by hand, which spares the test from moving the board down row by
    // row.
    p.y = L::BOTTOM_LINE_Y - 0.1f;
    brick->transform().SetPosition(p);
    Frames(3);
    // The ball is granted by its own message, with no pick-up to collect, and neither the arrival
    // message nor the wall's report may follow.
    EXPECT_EQ(bus.Count(MessageID::Play_Ball_ItemDestroy_Get), 1);
    EXPECT_EQ(bus.Count(MessageID::Play_Brick_Bottom_Arrival), 0);
    EXPECT_FALSE(refs().wallBottom->Reported());
    ASSERT_EQ(bus.Count(MessageID::Play_Brick_Remove), removesBefore + 1);
    // The last removal is the one to read, since a body knocked away earlier may have announced
    // its own.
    EXPECT_EQ(PayloadOf(bus.All(MessageID::Play_Brick_Remove).back()), MessageID::Play_Brick_Destroy);
    EXPECT_EQ(bus.Count(MessageID::Play_Brick_Destroy), 1);
    EXPECT_TRUE(brick->IsRemove());
    EXPECT_FALSE(engine::Pools().IsSpawned(&brick->gameObject()));
  }
  // A hit-point brick there still ends the run.
  PlaceBrick(BrickType::Brick01G, 3, L::BOTTOM_LINE_Y - 0.1f, 5);
  Frames(2);
  // The recorder was not cleared after the last ball brick, which had reported no arrival, so the
  // single one comes from this brick.
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Bottom_Arrival), 1);
}

TEST_F(BrickKindsTest, TheLineClearBarBreaksWhatItMeetsAndBallBricksStillGrantTheirBalls) {
  PlaceBrick(BrickType::Brick01G, 1, 0.0f, 9);
  PlaceBrick(BrickType::Brick01B, 3, 0.0f);
  auto* bar = engine::GameObject::Create("ItemBBar");
  bar->SetTag(std::string(qb::Tag::Item_ItemBCheckor));
  // The bar starts well below the row, so the first check shows that its mere presence breaks
  // nothing.
  bar->transform().SetPosition({0, -2.0f, 0});
  auto* box = bar->AddComponent<engine::BoxCollider2D>();
  box->SetSize({6.2f, 0.2f});
  box->SetTrigger(true);
  bar->AddComponent<engine::Rigidbody2D>();
  Frames(2);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Destroy), 0);
  bar->transform().SetPosition({0, 0, 0});
  Frames(3);
  // The brick with 9 hit points goes at the first touch too: the bar breaks bricks outright
  // instead of taking points.
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Destroy), 2);
  ASSERT_EQ(bus.Count(MessageID::Play_Brick_Remove), 2);
  for (const Seen* s : bus.All(MessageID::Play_Brick_Remove)) EXPECT_EQ(PayloadOf(s), MessageID::Play_Brick_Destroy);
  // Two bricks broke but only one of them held a ball.
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_ItemDestroy_Get), 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Item_Get), 0);
}

TEST_F(BrickKindsTest, TheDestroyAreaBreaksABallBrickAfterItsDelayAndGrantsTheBall) {
  auto* brick = PlaceBrick(BrickType::Brick01B, 5, 0.0f);
  brick->DestroyBrick(true, 0.2f);
  brick->DestroyBrick(true, 0);  // asked twice: broken once
  // The brick counts as removed as soon as it is asked to break, although its messages wait for
  // the delay.
  EXPECT_TRUE(brick->IsRemove());
  Frames(5);
  // The second request had no delay, so a message by now would mean that it had overridden the
  // first.
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Destroy), 0);
  Frames(10);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Destroy), 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Remove), 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_ItemDestroy_Get), 1);
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Ball_ItemDestroy_Get>(), 1);
  // The destroy message carries the brick's position, here the centre of slot 5.
  const auto at = bus.FirstPayload<MessageID::Play_Brick_Destroy>();
  EXPECT_NEAR(at.x, L::SLOT_X[5], 1e-4f);
}

TEST_F(BrickKindsTest, ABallBrickWithoutAPickUpSaysSoAndStillLeaves) {
  auto* brick = static_cast<qb::BrickBall*>(PlaceBrick(BrickType::Brick01B, 3, 1.0f));
  auto* pickUp = brick->Ball->children().front();
  pickUp->GetComponent<qb::CharacterItem>()->RemoveBall();
  // Detaching the pick-up leaves the carrier without children, which is the case GetBall has to
  // survive.
  pickUp->SetParent(nullptr);
  // The capture has to exist before GetBall is called, or the error line would be missed.
  engine::LogCapture log;
  brick->GetBall();
  EXPECT_TRUE(log.Contains("Not BallItem !!", engine::Logging::Level::err));
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Remove), 1);
}

// This brick is put together by hand instead of coming from PlaceBrick, so no pool owns it and
// leaving can only mean being switched off.
TEST_F(BrickKindsTest, ABossBrickIsAnnouncedOnceAndSwitchedOffInsteadOfPooled) {
  auto* o = engine::GameObject::Create("BossBrick");
  o->SetTag(std::string(qb::Tag::Brick));
  o->SetLayer(qb::Layer::Brick);
  o->transform().SetPosition({0, 1.0f, 0});
  o->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.6f});
  engine::GameObject::Create("Gage", o)->AddComponent<engine::SpriteRenderer>("", Vec2{0.7f, 0.1f});
  auto* brick = o->AddComponent<qb::BrickBossGage>();
  brick->SetHP(1);
  ASSERT_TRUE(HitOnce(0));
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Remove), 1);
  brick->RemoveBrick();  // already leaving
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Remove), 1);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(engine::Pools().IsPooled(o));
}

TEST_F(BrickKindsTest, BricksPickTheirOwnColourEverySpawnWhenTheBrickItemIsSelected) {
  auto& user = qb::UserManager::Instance();
  user.AddSpecialItem(qb::SpecialItemID::Brick);
  // The item is first added to the user and then selected, and the bricks follow the selection.
  user.SelectSpecialItem(qb::SpecialItemID::Brick, true);
  ASSERT_TRUE(user.IsSelectedSpecialItem(qb::SpecialItemID::Brick));
  std::set<int> seen;
  for (int i = 0; i < 30; ++i) {
    auto* brick = PlaceBrick(BrickType::Brick01G, i % 7, 0.0f);
    auto* colour = brick->gameObject().GetComponent<qb::BrickColor>();
    ASSERT_GE(colour->CurrentIndex(), 0);
    ASSERT_LT(colour->CurrentIndex(), static_cast<int>(colour->BrickSprite.size()));
    EXPECT_EQ(brick->gameObject().GetComponent<engine::SpriteRenderer>()->color,
              colour->BrickSprite[static_cast<std::size_t>(colour->CurrentIndex())].color);
    // The gauge takes its colour from the same index as the body, so the entries of the two lists
    // belong together in pairs.
    EXPECT_EQ(brick->gameObject().children().front()->GetComponent<engine::SpriteRenderer>()->color,
              colour->GageSprite[static_cast<std::size_t>(colour->CurrentIndex())].color);
    seen.insert(colour->CurrentIndex());
    brick->RemoveBrick();
    Frames(2);  // back to the pool: the next spawn is this copy again
  }
  // The colour is picked anew at each spawn, even for a reused copy. Four different ones in 30
  // spawns is a loose bound that leaves room for repeats.
  EXPECT_GE(seen.size(), 4u);
}

TEST_F(BrickKindsTest, WithoutTheBrickItemBricksKeepTheirTemplateLook) {
  auto* a = PlaceBrick(BrickType::Brick01G, 1, 0.0f);
  auto* b = PlaceBrick(BrickType::Brick01G, 2, 0.0f);
  // An index of -1 means that no variant was picked, so the sprite keeps the colour it was made
  // with.
  EXPECT_EQ(a->gameObject().GetComponent<qb::BrickColor>()->CurrentIndex(), -1);
  EXPECT_EQ(a->gameObject().GetComponent<engine::SpriteRenderer>()->color,
            b->gameObject().GetComponent<engine::SpriteRenderer>()->color);
}

}  // namespace
