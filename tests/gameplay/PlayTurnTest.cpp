// The turn cycle through the real scene: a turn from the touch to the next row, the first landing as
// the next launch point, scoring and records, the end of a run and its continue.
#include "PlayTestSupport.h"
#include "engine/io/Files.h"

namespace {

using namespace playtest;
using qb::CharacterID;
using qb::ModeType;

class PlayTurnTest : public PlaySceneTest {};

TEST_F(PlayTurnTest, AWholeTurnFromTheTouchToTheNextRow) {
  StartRun();
  auto* c = pc();
  EXPECT_EQ(c->state(), RunState::Aiming);
  EXPECT_EQ(c->turn(), 1);
  EXPECT_EQ(c->score(), 0);
  EXPECT_EQ(c->ballCount(), 1);

  BusRecorder bus;
  bus.Watch({MessageID::Play_Touch_Down, MessageID::Play_Touch_Drag, MessageID::Play_Touch_Drag_Euler,
             MessageID::Play_Touch_Up, MessageID::Play_Ball_Shot, MessageID::Play_Effect_Set_CollisonEffectNumber,
             MessageID::Play_Normal_Score, MessageID::Play_Ball_Bottom_Collision, MessageID::Play_Ball_All_Stop,
             MessageID::Play_Brick_Ready, MessageID::Play_Turn_CurrentTurn, MessageID::Play_Score_CurrentScore,
             MessageID::Play_Direction_SetPosition});
  Shoot(-20.0f);
  ASSERT_EQ(bus.Count(MessageID::Play_Ball_Shot), 1);
  const auto& angles = bus.FirstPayload<MessageID::Play_Ball_Shot>();
  ASSERT_EQ(angles.size(), 1u);
  EXPECT_NEAR(angles[0], 340.0f, 0.01f);
  ASSERT_TRUE(FinishVolley());
  EXPECT_EQ(c->state(), RunState::Aiming);

  // The recorder hears each message after the scene's own handlers, so a message sent from inside a
  // handler (the shot inside the touch-up, the turn messages inside the board's ready) shows up first.
  EXPECT_TRUE(bus.InOrder(
      {MessageID::Play_Touch_Down, MessageID::Play_Touch_Drag, MessageID::Play_Touch_Drag_Euler,
       MessageID::Play_Effect_Set_CollisonEffectNumber, MessageID::Play_Ball_Shot, MessageID::Play_Touch_Up,
       MessageID::Play_Ball_All_Stop, MessageID::Play_Ball_Bottom_Collision, MessageID::Play_Turn_CurrentTurn,
       MessageID::Play_Score_CurrentScore, MessageID::Play_Direction_SetPosition, MessageID::Play_Brick_Ready}));
  EXPECT_EQ(c->turn(), 2);
  EXPECT_EQ(c->score(), bus.Count(MessageID::Play_Normal_Score) + 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Bottom_Collision), 1);

  // The turn start saved the run with the volley settled.
  const auto text = engine::Files::ReadAll(qb::StageSaveManager::Instance().STAGE_SAVE_PATH());
  ASSERT_TRUE(text);
  const auto saved = qb::StageSaveManager::FromJsonText(*text);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Turn, 2);
  EXPECT_EQ(saved->Score, c->score());
  EXPECT_FALSE(saved->CharacterFire);
  EXPECT_EQ(saved->CharacterCount, c->ballCount());
}

TEST_F(PlayTurnTest, ANewBestIsAnnouncedOncePerRunFromTwoUpwards) {
  qb::UserManager::Instance().SetNormalModeBestScore(3);
  StartRun();
  BusRecorder bus;
  bus.Watch({MessageID::Play_Score_New_Record, MessageID::Play_Score_CurrentScore});
  int scoreWhenAnnounced = -1;
  qb::MessageManager::Instance().Subscribe<MessageID::Play_Score_New_Record>(
      this, 1, [&](qb::MessageSender) { scoreWhenAnnounced = pc()->score(); });
  for (int i = 0; i < 4; ++i) {
    Shoot(i % 2 ? 30.0f : -30.0f);
    ASSERT_TRUE(FinishVolley());
  }
  ASSERT_GT(pc()->score(), 3);
  EXPECT_EQ(bus.Count(MessageID::Play_Score_New_Record), 1);
  // Announced by a turn start's point, the first time the score passed the best held at the start.
  EXPECT_GT(scoreWhenAnnounced, 3);
  EXPECT_TRUE(pc()->checkBestScore());
  EXPECT_EQ(qb::UserManager::Instance().NormalModeBestScore(), pc()->score());
  auto* saved = qb::StageSaveManager::Instance().NormalData();
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(saved->CheckNewRecord);
}

TEST_F(PlayTurnTest, EachModesBestTurnRisesWithTheTurnCounterAndIsStored) {
  for (const ModeType mode : {ModeType::Normal, ModeType::Item}) {
    SCOPED_TRACE(qb::ToName(mode));
    RestartApplication();
    savetest::ResetManagers();
    qb::RegisterPlay();
    auto best = [mode] {
      const auto& user = qb::UserManager::Instance();
      return mode == ModeType::Normal ? user.NormalModeBestTurn() : user.ItemModeBestTurn();
    };
    auto otherBest = [mode] {
      const auto& user = qb::UserManager::Instance();
      return mode == ModeType::Normal ? user.ItemModeBestTurn() : user.NormalModeBestTurn();
    };
    const int other = otherBest();
    StartRun(mode);
    Shoot(-30.0f);
    ASSERT_TRUE(FinishVolley());
    EXPECT_EQ(best(), 2);
    Shoot(30.0f);
    ASSERT_TRUE(FinishVolley());
    EXPECT_EQ(best(), 3);
    EXPECT_EQ(otherBest(), other);
    // The score record on disk holds it: a fresh profile reads it back.
    qb::UserManager::ResetForTests();
    EXPECT_EQ(best(), 3);
  }
}

TEST_F(PlayTurnTest, AGameOverThenAContinueResumesAimingWithoutATurn) {
  StartRun();
  BusRecorder bus;
  bus.Watch(
      {MessageID::Play_GameOver, MessageID::Play_Brick_Ready_ContinueAfter, MessageID::Play_Direction_SetPosition});
  auto* c = pc();
  int turnBefore = 0, scoreBefore = 0;
  // Each volley is recalled as soon as its ball is out, so the board comes down row by row untouched.
  for (int i = 0; i < 60 && c->state() != RunState::Lost; ++i) {
    turnBefore = c->turn();
    scoreBefore = c->score();
    Shoot(i % 2 ? 75.0f : -75.0f);
    ASSERT_TRUE(RunUntil([&] { return c->queuedBalls() == 0; }, 20));
    qb::MessageManager::Instance().Send<MessageID::Play_Ball_Reset>();
    ASSERT_TRUE(FinishVolley());
  }
  ASSERT_EQ(c->state(), RunState::Lost);
  ASSERT_EQ(bus.Count(MessageID::Play_GameOver), 1);
  const auto& over = bus.FirstPayload<MessageID::Play_GameOver>();
  ASSERT_EQ(over.size(), 3u);
  // The lost turn still counts: one more turn and one more point than the last turn start saw (plus its
  // brick hits), and the best already includes this run.
  EXPECT_EQ(over[2], turnBefore + 1);
  EXPECT_EQ(over[0], c->score());
  EXPECT_GT(over[0], scoreBefore);
  EXPECT_EQ(over[1], qb::UserManager::Instance().NormalModeBestScore());
  EXPECT_FALSE(input()->inputEnable());

  // The game-over screen opens 2.3 s later; its continue sets a fresh record and announces the continue.
  Frames(120);
  EXPECT_EQ(c->state(), RunState::Lost);
  const int turn = c->turn();
  qb::StageSaveManager::Instance().SetMode(ModeType::Normal);
  qb::MessageManager::Instance().Send<MessageID::Play_Continue>();
  EXPECT_EQ(c->state(), RunState::Continuing);
  ASSERT_TRUE(RunUntilState(RunState::Aiming, 500));
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Ready_ContinueAfter), 1);
  EXPECT_EQ(c->turn(), turn);
  EXPECT_TRUE(input()->inputEnable());
  const auto told = bus.LastPayload<MessageID::Play_Direction_SetPosition>();
  EXPECT_EQ(told, c->launchPoint());
  // The continue's save carries the run on.
  const auto* saved = qb::StageSaveManager::Instance().NormalData();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->Turn, turn);
  EXPECT_EQ(saved->Score, c->score());
  EXPECT_EQ(saved->CharacterCount, c->ballCount());
  EXPECT_FALSE(saved->CharacterFire);
  Shoot(20.0f);
  ASSERT_TRUE(FinishVolley());
  EXPECT_EQ(c->turn(), turn + 1);
}

TEST_F(PlayTurnTest, TheStateDumpShowsTheRun) {
  EXPECT_TRUE(qb::RunDumpSection().is_null());
  StartRun(ModeType::Item, CharacterID::Character_001, 4);
  auto dump = qb::RunDumpSection();
  EXPECT_EQ(dump["mode"], "Item");
  EXPECT_EQ(dump["turn"], 1);
  EXPECT_EQ(dump["score"], 0);
  EXPECT_EQ(dump["balls"], 4);
  EXPECT_EQ(dump["state"], "Aiming");
  EXPECT_FLOAT_EQ(dump["launchPoint"]["x"].get<float>(), pc()->launchPoint().x);
  EXPECT_FLOAT_EQ(dump["launchPoint"]["y"].get<float>(), pc()->launchPoint().y);
  Shoot(-30.0f);
  EXPECT_EQ(qb::RunDumpSection()["state"], "Firing");
  ASSERT_TRUE(RunUntil([&] { return pc()->queuedBalls() == 0; }, 100));
  EXPECT_EQ(qb::RunDumpSection()["state"], "Flying");
  ASSERT_TRUE(RunUntil([&] { return pc()->ballAllStop(); }));
  EXPECT_EQ(qb::RunDumpSection()["state"], "VolleyOver");
}

}  // namespace
