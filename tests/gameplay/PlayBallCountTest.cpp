// Balls gained in a volley: one new ball per pick-up ball, the bonus share of the two bonus kinds with its
// fraction carried, and the 400-ball cap on pick-ups (bonus balls may pass it).
#include "PlayTestSupport.h"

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
    qb::MessageManager::Instance().Send(MessageID::Play_Ball_ItemDestroy_Get, nullptr, gained);
    ASSERT_TRUE(RunUntil([&] { return pc()->queuedBalls() < pc()->ballCount(); }, 20));
    qb::MessageManager::Instance().Send(MessageID::Play_Ball_Reset);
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
