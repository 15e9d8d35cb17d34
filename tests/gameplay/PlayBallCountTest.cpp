// Balls gained in a volley: one new ball per pick-up ball, the bonus share of the two bonus kinds with its
// fraction carried, and the 400-ball cap on pick-ups (bonus balls may pass it).
#include "PlayTestSupport.h"
#include "gameplay/bricks/BrickBall.h"

namespace {

using namespace playtest;
using qb::CharacterID;
using qb::ModeType;

struct GainCase {
  const char* name;
  CharacterID ball;
  int startBalls;   // the run's start (the bonus kinds add their share on top)
  int ballsBefore;  // what the run then holds
  int gained;       // pick-up balls banked during the volley
  int ballsAfter;
  float bonusAfter;
};

class PlayBallCountTest : public PlaySceneTest, public ::testing::WithParamInterface<GainCase> {
 protected:
  /// A volley that banks `gained` pick-up balls (as pick-ups destroyed by an item report them) and is
  /// recalled right after its first ball left, then the board's next turn.
  void VolleyGaining(int gained) {
    Shoot(-30.0f);
    qb::MessageManager::Instance().Send<MessageID::Play_Ball_ItemDestroy_Get>(nullptr, gained);
    ASSERT_TRUE(RunUntil([&] { return pc()->queuedBalls() < pc()->ballCount(); }, 20));
    qb::MessageManager::Instance().Send<MessageID::Play_Ball_Reset>();
    ASSERT_TRUE(FinishVolley(2000));
    ASSERT_EQ(pc()->state(), RunState::Aiming);
  }
};

TEST_P(PlayBallCountTest, PickUpsBonusAndCap) {
  const GainCase& c = GetParam();
  StartRun(ModeType::Normal, c.ball, c.startBalls);
  ASSERT_EQ(pc()->ballCount(), c.ballsBefore);
  EXPECT_FLOAT_EQ(pc()->bonusBallValue(), 0.1f);
  VolleyGaining(c.gained);
  EXPECT_EQ(pc()->ballCount(), c.ballsAfter);
  EXPECT_NEAR(pc()->bonusBallValue(), c.bonusAfter, 1e-5f);
  // The turn start saved what it made.
  const auto* saved = qb::StageSaveManager::Instance().Data();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->CharacterCount, c.ballsAfter);
  EXPECT_NEAR(saved->CharacterBonusValue, c.bonusAfter, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayBallCountTest,
    ::testing::Values(GainCase{"UpToTheCap", CharacterID::Character_001, 395, 395, 10, 400, 0.1f},
                      GainCase{"AtTheCapNothing", CharacterID::Character_001, 400, 400, 10, 400, 0.1f},
                      GainCase{"PlainKindKeepsNoShare", CharacterID::Character_001, 3, 3, 4, 7, 0.1f},
                      // 20 gained × 0.05 = 1.0 on top of 0.1: 21 new balls, about 0.1 carried.
                      GainCase{"TwinShotBonus", CharacterID::Character_002, 2, 2, 20, 23, 0.1f},
                      // 10 balls start with one bonus ball; 5 gained × 0.1 = 0.5 more share, no whole ball yet.
                      GainCase{"BonusFractionCarried", CharacterID::Character_004, 10, 11, 5, 16, 0.6f},
                      // Above the cap already (395 + 39 start bonus): pick-ups add nothing and the share stays.
                      GainCase{"BonusKindAboveTheCap", CharacterID::Character_004, 395, 434, 10, 434, 0.1f},
                      // 374 + 30 passes the cap: 26 are counted, their share (2.6 + 0.1) pays two whole balls on top.
                      GainCase{"BonusBallsPassTheCap", CharacterID::Character_004, 340, 374, 30, 402, 0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using namespace playtest;
using qb::CharacterID;
using qb::ModeType;

/// Balls banked outside a volley (ball bricks broken by an item before the shot, or by a continue) join
/// at the end of the next volley, with what that volley banks itself.
class BankedBallsTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    StartRun(ModeType::Normal, CharacterID::Character_001, 1);
    bus.Watch({MessageID::Play_Ball_Item_Get, MessageID::Play_Ball_ItemDestroy_Get, MessageID::Play_Brick_Ready});
  }
  /// Pick-up balls reported between the last two turn starts (or before the last one).
  int BankedForLastTurnStart() const {
    int n = 0, last = -1;
    for (const Sent& s : bus.log) {
      if (s.id == MessageID::Play_Brick_Ready) {
        last = n;
        n = 0;
      } else {
        n += std::any_cast<int>(s.args);
      }
    }
    return last;
  }
  /// A volley recalled as soon as its balls are out, played to the next turn or to the end of the run.
  void RecalledVolley(float angle) {
    Shoot(angle);
    ASSERT_TRUE(RunUntil([&] { return pc()->queuedBalls() == 0; }, 200));
    qb::MessageManager::Instance().Send<MessageID::Play_Ball_Reset>();
    ASSERT_TRUE(FinishVolley());
  }
  BusRecorder bus;
};

TEST_F(BankedBallsTest, ABallBrickBrokenByAnItemBeforeTheShotJoinsAfterTheVolley) {
  qb::BrickBall* ballBrick = nullptr;
  for (auto* brick : engine::GameObject::FindObjectsOfType<qb::BrickBall>())
    if (!brick->IsRemove()) ballBrick = brick;
  ASSERT_NE(ballBrick, nullptr);
  ballBrick->DestroyBrick(true, 0);  // as the sweeper item does
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Ball_ItemDestroy_Get) > 0; }, 20));
  Shoot(-60.0f);
  EXPECT_EQ(pc()->getBallItemCount(), 1);  // the volley start keeps what was banked before it
  ASSERT_TRUE(FinishVolley());
  ASSERT_EQ(pc()->state(), RunState::Aiming);
  const int banked = BankedForLastTurnStart();
  EXPECT_GE(banked, 1);
  EXPECT_EQ(pc()->ballCount(), 1 + banked);
  EXPECT_EQ(pc()->getBallItemCount(), 0);
  EXPECT_EQ(qb::StageSaveManager::Instance().Data()->CharacterCount, 1 + banked);
}

TEST_F(BankedBallsTest, BallBricksClearedByAContinueJoinAfterTheNextVolley) {
  for (int i = 0; i < 60 && pc()->state() != RunState::Lost; ++i) RecalledVolley(i % 2 ? 75.0f : -75.0f);
  ASSERT_EQ(pc()->state(), RunState::Lost);
  Frames(120);  // the game-over screen, where the continue is bought, opens 2.3 s later
  const int balls = pc()->ballCount();
  const std::size_t before = bus.log.size();
  qb::StageSaveManager::Instance().SetMode(ModeType::Normal);
  qb::MessageManager::Instance().Send<MessageID::Play_Continue>();
  ASSERT_TRUE(RunUntilState(RunState::Aiming, 500));
  int cleared = 0;
  for (std::size_t i = before; i < bus.log.size(); ++i) cleared += std::any_cast<int>(bus.log[i].args);
  ASSERT_GT(cleared, 0);                // the cleared rows held ball bricks
  EXPECT_EQ(pc()->ballCount(), balls);  // nothing joins before a turn start
  RecalledVolley(20.0f);
  ASSERT_EQ(pc()->state(), RunState::Aiming);
  EXPECT_GE(BankedForLastTurnStart(), cleared);
  EXPECT_EQ(pc()->ballCount(), balls + BankedForLastTurnStart());
}

}  // namespace
