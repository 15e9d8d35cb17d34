// Fish earned in play by the turn cycle: a small fish every fifth turn, the milestone bonus, and the
// all-clear reward drawn by the turn reached.
#include "PlayTestSupport.h"
#include "fishport/PortInfo.h"
#include "gameplay/floor/GameLayout.h"

namespace {

using namespace playtest;
using qb::ModeType;

class PlayFishTest : public PlaySceneTest {
 protected:
  int Fish(int size) { return static_cast<int>(qb::PortInfo::ins()->FishList[static_cast<std::size_t>(size)].size()); }
  /// A saved normal run about to reach `turn` at its first turn start.
  void ResumeBefore(int turn) {
    auto& save = qb::StageSaveManager::Instance();
    save.SetMode(ModeType::Normal);
    save.SetCharacterStartPosition({0, qb::layout::START_POSITION.y});
    save.SetCharacterCount(1);
    save.SetTurn(turn);
    save.SetScore(100);
    save.SetNormalCurrentLine(turn);
    ASSERT_TRUE(save.Save());
    qb::StageSaveManager::ResetForTests();
    ASSERT_TRUE(qb::StageSaveManager::Instance().Load());
    StartRun();
  }
  void QuietTurn() {
    Shoot(-75.0f);
    ASSERT_TRUE(RunUntil([&] { return pc()->queuedBalls() == 0; }, 200));
    qb::MessageManager::Instance().Send<MessageID::Play_Ball_Reset>();
    ASSERT_TRUE(FinishVolley());
  }
};

TEST_F(PlayFishTest, EveryFifthTurnBringsASmallFish) {
  StartRun();
  for (int i = 0; i < 3; ++i) QuietTurn();
  ASSERT_EQ(pc()->turn(), 4);
  EXPECT_EQ(Fish(0), 0);
  QuietTurn();
  ASSERT_EQ(pc()->turn(), 5);
  Frames(2);
  EXPECT_EQ(Fish(0), 1);
  QuietTurn();
  QuietTurn();
  Frames(2);
  EXPECT_EQ(pc()->turn(), 7);
  EXPECT_EQ(Fish(0), 1);
}

TEST_F(PlayFishTest, TurnOneHundredBringsItsMilestoneBonusOneFishAtATime) {
  ResumeBefore(100);
  ASSERT_TRUE(RunUntilState(RunState::Aiming, 200));
  ASSERT_EQ(pc()->turn(), 100);
  Frames(1);
  EXPECT_EQ(Fish(0), 1);
  EXPECT_EQ(Fish(1), 0);
  const std::array<int, 3> offer{1, 2, 1};
  EXPECT_EQ(pc()->RewardFishCount(), offer);
  Frames(4);  // 0.06 s later: one of each size still owed
  EXPECT_EQ(Fish(1), 1);
  EXPECT_EQ(Fish(2), 1);
  Frames(4);
  EXPECT_EQ(Fish(1), 2);
  EXPECT_EQ(Fish(2), 1);
  Frames(10);
  EXPECT_EQ(Fish(0), 1);
  EXPECT_EQ(Fish(1), 2);
}

TEST_F(PlayFishTest, AllClearRewardsFollowTheTurnsTable) {
  StartRun();
  auto& user = qb::UserManager::Instance();
  auto* port = qb::PortInfo::ins();
  int fishRewards = 0, dragonBallRewards = 0, diamondRewards = 0;
  for (int i = 0; i < 12; ++i) {
    const int diamonds = user.Diamond();
    const float points = port->GamePoint();
    const int small = Fish(0);
    const int turn = pc()->turn();
    qb::MessageManager::Instance().Send<MessageID::Play_Brick_Clean>();
    Frames(30);  // fish rewards come one every 0.06 s
    EXPECT_EQ(pc()->turn(), turn + 1);
    // Every fifth turn brings its own small fish as well.
    const int fish = Fish(0) - small - (pc()->turn() % 5 == 0 ? 1 : 0);
    const float balls = port->GamePoint() - points;
    const int gems = user.Diamond() - diamonds;
    ASSERT_EQ((fish > 0) + (balls > 0) + (gems > 0), 1) << "one reward per clear";
    if (fish > 0) {
      ++fishRewards;
      EXPECT_GE(fish, 1);
      EXPECT_LE(fish, 5);
      EXPECT_NE(pc()->lastAllClearNotice().find(std::to_string(fish)), std::string::npos);
    } else if (balls > 0) {
      ++dragonBallRewards;
      EXPECT_GE(balls, 500);
      EXPECT_LE(balls, 999);
      EXPECT_NE(pc()->lastAllClearNotice().find("Dragon Ball"), std::string::npos);
    } else {
      ++diamondRewards;
      EXPECT_EQ(gems, 1);
    }
  }
  EXPECT_GT(fishRewards + dragonBallRewards + diamondRewards, 0);
}

}  // namespace
