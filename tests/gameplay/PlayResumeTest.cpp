// A run cut short and resumed at the next start: the saved turn and score come back, and a run saved in
// the middle of a volley fires that volley again with its saved angles, without the player and without
// adding pick-up balls.
#include "PlayTestSupport.h"

namespace {

using namespace playtest;
using qb::CharacterID;
using qb::ModeType;

class PlayResumeTest : public PlaySceneTest {
 protected:
  /// The process ends and the game starts again on the same data directory; the loading scene finds
  /// the run save and opens the game scene.
  void KillAndRestart() {
    RestartApplication();
    savetest::ResetManagers();
    qb::PlayController::SetStartBallCountOverride(std::nullopt);
    qb::RegisterPlay();
    ASSERT_TRUE(qb::StageSaveManager::Instance().Load());
    ASSERT_TRUE(qb::StageSaveManager::Instance().HasLastPlayedData());
    qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode,
                                             qb::StageSaveManager::Instance().Data()->ModeType);
  }
};

TEST_F(PlayResumeTest, AVolleyCutShortIsFiredAgainWithItsAngles) {
  StartRun(ModeType::Normal, CharacterID::Character_001, 3);
  Shoot(-40.0f);
  ASSERT_TRUE(FinishVolley());  // turn 2
  const int turn = pc()->turn();
  const int score = pc()->score();
  const int balls = pc()->ballCount();
  const engine::Vec3 launch = pc()->launchPoint();
  Shoot(25.0f);
  const std::vector<float> angles = pc()->shotAngles();
  Frames(20);  // balls in the air when the process dies

  KillAndRestart();
  BusRecorder bus;
  bus.Watch({MessageID::Play_Ball_Shot, MessageID::Play_Brick_Ready});
  eng().scenes().LoadScene("GameScene");
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Ball_Shot) > 0; }, 200));
  const Sent* shot = bus.First(MessageID::Play_Ball_Shot);
  EXPECT_NE(dynamic_cast<qb::PlayController*>(shot->sender), nullptr);  // nobody aimed it
  EXPECT_EQ(BusRecorder::Payload<MessageID::Play_Ball_Shot>(*shot), angles);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Ready), 1);
  auto* c = pc();
  EXPECT_EQ(c->turn(), turn);
  EXPECT_EQ(c->score(), score);
  EXPECT_EQ(c->ballCount(), balls);
  EXPECT_FLOAT_EQ(c->launchPoint().x, launch.x);
  EXPECT_FALSE(c->firstAutoShot());
  ASSERT_TRUE(FinishVolley());
  EXPECT_EQ(c->turn(), turn + 1);
}

TEST_F(PlayResumeTest, AResumedRunCannotBeAimedUntilItsVolleyHasEnded) {
  StartRun(ModeType::Normal, CharacterID::Character_001, 3);
  Shoot(-40.0f);
  ASSERT_TRUE(FinishVolley());
  Shoot(25.0f);
  const std::vector<float> angles = pc()->shotAngles();
  Frames(20);

  KillAndRestart();
  BusRecorder bus;
  bus.Watch({MessageID::Play_Ball_Shot, MessageID::Play_Brick_Ready, MessageID::Play_Touch_Down});
  eng().scenes().LoadScene("GameScene");
  Frames(2);
  // While the rebuilt board slides in, a touch aims nothing.
  ASSERT_EQ(bus.Count(MessageID::Play_Brick_Ready), 0);
  Shoot(10.0f);
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Down), 0);
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Ball_Shot) > 0; }, 200));
  // The saved volley flies again; a drag now fires no second volley on top of it.
  EXPECT_FALSE(input()->inputEnable());
  Frames(2);
  Shoot(-10.0f);
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Down), 0);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Shot), 1);
  EXPECT_EQ(qb::StageSaveManager::Instance().Data()->CharacterShotAngles, angles);
  ASSERT_TRUE(FinishVolley());
  ASSERT_EQ(pc()->state(), RunState::Aiming);
  EXPECT_TRUE(input()->inputEnable());
  Shoot(-10.0f);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Shot), 2);
}

TEST_F(PlayResumeTest, TheFirstVolleyOfARunResumesAtTurnOne) {
  StartRun();
  Shoot(10.0f);
  Frames(5);
  KillAndRestart();
  eng().scenes().LoadScene("GameScene");
  ASSERT_TRUE(RunUntil([&] { return pc() && pc()->volleys() == 1; }, 200));
  EXPECT_EQ(pc()->turn(), 1);
  EXPECT_EQ(pc()->score(), 0);
}

TEST_F(PlayResumeTest, ARunSavedBetweenTurnsWaitsForThePlayer) {
  StartRun(ModeType::Item, CharacterID::Character_001, 2);
  Shoot(-20.0f);
  ASSERT_TRUE(FinishVolley());
  const int turn = pc()->turn();
  const int score = pc()->score();
  KillAndRestart();
  BusRecorder bus;
  bus.Watch({MessageID::Play_Ball_Shot});
  eng().scenes().LoadScene("GameScene");
  ASSERT_TRUE(RunUntilState(RunState::Aiming, 200));
  Frames(30);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Shot), 0);
  EXPECT_EQ(pc()->mode(), ModeType::Item);
  EXPECT_EQ(pc()->turn(), turn);
  EXPECT_EQ(pc()->score(), score);
}

}  // namespace
