// Walls, the bottom line and the danger zone in the real scene.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "gameplay/walls/Wall.h"

namespace {

using namespace scenetest;
using engine::Vec3;
using qb::BrickType;

// Checks how the danger zone, the bottom line and the walls answer bus messages and contacts. Each
// test starts on an emptied board, lays bricks or fires a ball where it needs them, and plays the
// turn cycle's part by sending messages. The zone notes a brick by contact, but a warning goes out
// only at a board-ready message, so a test runs frames first and sends afterwards. Results are
// read from the recorded messages, the audio requests and the state of the walls.
class WallDangerTest : public GameSceneTest {
 protected:
  // The recorder is told what to watch last, once the scene is built and cleared, so the tests
  // count from their own actions. ClearBoardNow leaves a volley counted as flying, which keeps the
  // board from advancing between the bricks a test places.
  void SetUp() override {
    GameSceneTest::SetUp();
    LoadScene();
    ClearBoardNow();
    bus.Watch({MessageID::Play_Warning, MessageID::Play_Brick_Bottom_Arrival});
  }
  template <MessageID ID, class... A>
  void Send(A&&... payload) {
    qb::MessageManager::Instance().Send<ID>(nullptr, std::forward<A>(payload)...);
  }
  void BoardReady() {
    Send<MessageID::Play_Brick_Ready>(1);
    Frames(1);
  }
  // Payloads in the order they were sent: 1 when the danger starts, 0 when it ends. Comparing the
  // whole list also catches a warning sent twice or out of turn.
  std::vector<int> Warnings() const {
    std::vector<int> out;
    for (const Seen* s : bus.All(MessageID::Play_Warning))
      out.push_back(Recorder::Payload<MessageID::Play_Warning>(*s));
    return out;
  }
  /// A hit-point brick in the danger zone (row 10's height), in a slot.
  qb::BrickBase* BrickInZone(int slot) { return PlaceBrick(BrickType::Brick01G, slot, -3.0f, 5); }
  qb::WarningArea& zone() const { return *refs().warningArea; }
  // Counts requests to start the danger music whether or not they were played, unlike
  // SoundsPlayed, which also requires the played flag.
  int DangerMusicStarts() const {
    int n = 0;
    for (const auto& r : audio->Requests())
      if (r.op == engine::NullAudio::Op::PlayMusic && r.path.find("BGM_Danger") != std::string::npos) ++n;
    return n;
  }
};

TEST_F(WallDangerTest, ABrickInTheZoneStartsTheDangerAtTheNextBoardReadyOnly) {
  BrickInZone(2);
  Frames(2);
  EXPECT_TRUE(zone().BrickInside());
  EXPECT_TRUE(Warnings().empty());  // arriving during a volley changes nothing yet
  BoardReady();
  EXPECT_EQ(Warnings(), (std::vector<int>{1}));
  EXPECT_EQ(DangerMusicStarts(), 1);
  EXPECT_EQ(SoundsPlayed("VOICE_Danger"), 1);
  BoardReady();  // still inside: nothing is announced again
  EXPECT_EQ(Warnings(), (std::vector<int>{1}));
  EXPECT_EQ(DangerMusicStarts(), 1);
}

TEST_F(WallDangerTest, AnEmptiedZoneEndsTheDanger) {
  auto* brick = BrickInZone(2);
  Frames(2);
  BoardReady();
  // Leaving the zone only clears its flag; the 0 and the stop of the music come with the next
  // board-ready message.
  brick->RemoveBrick();
  Frames(3);
  EXPECT_FALSE(zone().BrickInside());
  BoardReady();
  EXPECT_EQ(Warnings(), (std::vector<int>{1, 0}));
  EXPECT_FALSE(zone().IsWarning());
  EXPECT_EQ(audio->CurrentMusic(), "");
}

// With bricks in slots 1 and 4, removing the first clears the flag although the second still
// stands inside. The next ready therefore sends 0, the remaining brick is found again, and the
// ready after that sends 1, which gives {1, 0, 1} and a second start of music and voice.
TEST_F(WallDangerTest, OneOfTwoBricksLeavingDropsTheFlagAndTheRestIsReportedAfresh) {
  auto* first = BrickInZone(1);
  BrickInZone(4);
  Frames(2);
  BoardReady();
  ASSERT_EQ(Warnings(), (std::vector<int>{1}));
  first->RemoveBrick();
  Frames(3);
  EXPECT_FALSE(zone().BrickInside());  // a single flag, not a count
  BoardReady();                        // the danger ends; the zone re-enters and finds the other brick
  EXPECT_EQ(Warnings(), (std::vector<int>{1, 0}));
  Frames(2);
  EXPECT_TRUE(zone().BrickInside());
  BoardReady();
  EXPECT_EQ(Warnings(), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(DangerMusicStarts(), 2);
  EXPECT_EQ(SoundsPlayed("VOICE_Danger"), 2);
}

TEST_F(WallDangerTest, GameOverFreezesTheDangerStateUntilAContinue) {
  BrickInZone(3);
  Frames(2);
  Send<MessageID::Play_GameOver>(std::vector<int>{10, 20, 3});
  BoardReady();
  EXPECT_TRUE(Warnings().empty());
  Send<MessageID::Play_Continue>();
  Send<MessageID::Play_Brick_Ready_ContinueAfter>(1);
  // No frame runs between the send and this check, so the warning has to go out while the message
  // is being handled.
  EXPECT_EQ(Warnings(), (std::vector<int>{1}));
}

TEST_F(WallDangerTest, AnInactiveZoneNeverWarns) {
  refs().warningAreaObject->SetActive(false);  // as a boss run has it
  BrickInZone(3);
  Frames(2);
  BoardReady();
  BoardReady();
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(WallDangerTest, OnlyTheFirstBrickOnTheBottomLineIsReportedUntilAContinue) {
  PlaceBrick(BrickType::Brick01G, 1, L::BOTTOM_LINE_Y - 0.2f, 5);
  Frames(2);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Bottom_Arrival), 1);
  EXPECT_EQ(bus.First(MessageID::Play_Brick_Bottom_Arrival)->sender, refs().wallBottom);
  // Another slot keeps this brick clear of the first, which still stands on the line. The count
  // stays at 1 until Play_Continue allows one more report.
  PlaceBrick(BrickType::Brick01G, 5, L::BOTTOM_LINE_Y - 0.2f, 5);
  Frames(2);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Bottom_Arrival), 1);
  Send<MessageID::Play_Continue>();
  PlaceBrick(BrickType::Brick01G, 3, L::BOTTOM_LINE_Y - 0.2f, 5);
  Frames(2);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Bottom_Arrival), 2);
}

TEST_F(WallDangerTest, ABallHittingAWallFlashesItOnceWithItsSound) {
  auto* left = refs().wallController->Left;
  auto* b = Ball(qb::CharacterID::Character_001, {0, 0, 0});
  // Angles run counter-clockwise from straight up, so 90 sends the ball level to the left wall and
  // 0, used for the top wall below, sends it straight up.
  b->Fire(90, 1);
  ASSERT_TRUE(RunUntil([&] { return left->IsLit(); }, 100));
  EXPECT_EQ(left->targetImage->color, left->CollisionSprite->color);
  EXPECT_EQ(SoundsPlayed("FX_Coll_Wall"), 1);
  Frames(2);
  EXPECT_FALSE(left->IsLit());
  EXPECT_FALSE(left->IsBlinking());
  EXPECT_EQ(left->targetImage->color, left->NormalSprite->color);
}

TEST_F(WallDangerTest, TheWarningBlinkOfTheTopWallGoesOnThroughBallHits) {
  auto* top = refs().wallController->Top;
  Send<MessageID::Play_Warning>(1);
  EXPECT_TRUE(top->IsBlinking());
  auto* b = Ball(qb::CharacterID::Character_001, {0.3f, 0, 0});
  b->Fire(0, 1);
  // Over a second the loop keeps alternating with its 0.2 s step, ball hits or not.
  int changes = 0;
  bool lit = top->IsLit();
  for (int f = 0; f < 60; ++f) {
    Frames(1);
    if (top->IsLit() != lit) {
      ++changes;
      lit = top->IsLit();
    }
  }
  EXPECT_TRUE(top->IsBlinking());
  // A frame is 0.02 s, so 60 frames are 1.2 s, or six steps of 0.2 s. One change either way allows
  // for where in a step the counting begins.
  EXPECT_GE(changes, 5);
  EXPECT_LE(changes, 7);
  Send<MessageID::Play_Warning>(0);
  EXPECT_FALSE(top->IsBlinking());
  EXPECT_FALSE(top->IsLit());
}

TEST_F(WallDangerTest, TheFirstShotStopsTheIdleAnimationForGood) {
  auto* walls = refs().wallController;
  Send<MessageID::Play_Start>();
  EXPECT_TRUE(walls->IdleAnimationRunning());
  EXPECT_TRUE(walls->Left->IsLit());  // the cycle starts with the left wall
  Frames(30);                         // 0.6 s: the right wall's step
  EXPECT_TRUE(walls->Right->IsLit());
  Send<MessageID::Play_Ball_Shot>(std::vector<float>{0});
  EXPECT_FALSE(walls->IdleAnimationRunning());
  for (qb::Wall* w : {walls->Left, walls->Right, walls->Top}) {
    EXPECT_FALSE(w->IsLit());
    EXPECT_FALSE(w->IsBlinking());
  }
  // 200 frames are 4 s, far beyond the 0.6 s in which the cycle reached the right wall, so a cycle
  // that was merely paused would light a wall again.
  Frames(200);
  for (qb::Wall* w : {walls->Left, walls->Right, walls->Top}) EXPECT_FALSE(w->IsLit());
}

TEST_F(WallDangerTest, TheTopWallIsHiddenFromGameOverUntilAContinue) {
  auto* top = refs().wallController->Top;
  // The wall is set blinking first, so the test shows that game over stops a running blink as well
  // as hiding the picture.
  Send<MessageID::Play_Warning>(1);
  Send<MessageID::Play_GameOver>(std::vector<int>{1, 2, 3});
  EXPECT_FALSE(top->IsBlinking());
  EXPECT_FALSE(top->targetImage->enabled());
  // It still holds the balls in.
  EXPECT_TRUE(top->gameObject().GetComponent<engine::BoxCollider2D>()->isActiveAndEnabled());
  Send<MessageID::Play_Continue>();
  EXPECT_TRUE(top->targetImage->enabled());
}

}  // namespace
