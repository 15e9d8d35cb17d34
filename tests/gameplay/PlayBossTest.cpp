// A boss run in the whole play scene: the shipped stage is built, the start balls are the stage's, a volley
// is a turn, the used-up turns lose the run and a continue gives it three more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlayTestSupport.h"
#include "boss/BossDataManager.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "gameplay/board/BossBoard.h"
#include "gameplay/board/BossPieces.h"
#include "gameplay/bricks/BrickGage.h"
#include "gameplay/control/VolleyFinish.h"
#include "gameplay/hud/PlayUIController.h"
#include "gameplay/scene/BossHudBuild.h"

namespace {

using namespace playtest;

// Plays boss runs on a tiny stage that the fixture writes to a temporary resource folder, so the
// results do not hang on shipped data. A test first writes the stage, then loads the catalogue and
// picks the stage by ID, and only then starts the run. From there it fires volleys and compares
// the controller, the board, the HUD, the profile and the bus messages with each other. One test
// also drops the whole application in mid-volley and brings the run back from its save, which
// works because the data directory and the resource folder both outlive the restart.
class PlayBossTest : public PlaySceneTest {
 protected:
  void TearDown() override {
    PlaySceneTest::TearDown();
    // The resource root is static; left alone, it would point later tests at a folder that goes
    // away with this fixture.
    engine::Resources::SetRoot({});
  }
  /// A catalogue of one stage, A-01: a boss brick across the top row, far too strong for its three turns, a
  /// moving block and a pick-up.
  void UseSmallStage() {
    namespace fs = std::filesystem;
    // An ofstream does not create missing folders and fails without a word, so both must exist
    // before Write is called.
    fs::create_directories(resources_.path() / "Datas" / "BossInfo");
    fs::create_directories(resources_.path() / "Datas" / "Boss");
    Write(resources_.path() / "Datas" / "BossInfo" / "BossA_001.json",
          R"({"Type": "A", "Number": 1, "HP": 100000, "StartBallCount": 4, "PlusBallCount": 2,
                            "Turn": 3})");
    // Six position numbers serve indexes 0 to 2, so they are read in pairs: the boss at (3.5,
    // 0.5), the block at (1.5, 6.5), the ball at (5.5, 5.0). The boss stays first in Objects
    // because BossHP reads the front piece.
    Write(resources_.path() / "Datas" / "Boss" / "BossA_001.json", R"({
      "Positions": [3.5, 0.5, 1.5, 6.5, 5.5, 5.0], "Scales": [7.0, 1.0],
      "Objects": [{"Name": "Boss", "PositionIndexes": [0], "ScaleIndexes": [0]},
                  {"Name": "Block", "PositionIndexes": [1], "ScaleIndexes": []},
                  {"Name": "Ball", "PositionIndexes": [2], "ScaleIndexes": []}],
      "MoveAnimations": [{"Index": 1, "Value": [4.0, 0.0], "Duration": 2.0}], "RotateAnimations": []})");
    engine::Resources::SetRoot(resources_.path());
    // Drops a catalogue loaded earlier, so that the next Init reads the files just written.
    qb::BossDataManager::ResetForTests();
  }
  static void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }
  void StartStage(int bossID) {
    ASSERT_TRUE(qb::BossDataManager::Instance().Init());
    // The stage ID has to be in the temp data before the scene starts. 1001 is series A, number 1.
    qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::BossID, bossID);
    StartRun(qb::ModeType::BossA);
  }
  qb::BossBoard* board() const { return engine::GameObject::FindObjectOfType<qb::BossBoard>(); }
  // Needs a built board whose first piece is the boss, as only that piece is asked for its gauge.
  float BossHP() const {
    return board()->Pieces().front()->gameObject().GetComponent<qb::BrickBossGage>()->CurrentHP();
  }
  /// The process ends and the game starts again on the same data directory, which holds the run save.
  void KillAndRestart() {
    // Order matters: the old application goes first, then the singletons, and only then are the
    // root, catalogue and save set up anew. Only the mode is handed over; the boss ID is left out
    // on purpose, as the resume has to restore it from the save.
    RestartApplication();
    savetest::ResetManagers();
    engine::Resources::SetRoot(resources_.path());
    qb::RegisterPlay();
    ASSERT_TRUE(qb::BossDataManager::Instance().Init());
    ASSERT_TRUE(qb::StageSaveManager::Instance().Load());
    qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode,
                                             qb::StageSaveManager::Instance().Data()->ModeType);
  }

  // Owned by the fixture, so the stage files are still there after a restart within a test.
  savetest::TempDir resources_{"qb-res"};
};

TEST_F(PlayBossTest, AStageStartsWithItsBallsAndEachVolleyUsesATurnUntilTheRunIsLost) {
  UseSmallStage();
  StartStage(1001);
  const qb::BossData* stage = qb::BossDataManager::Instance().GetBossData(1001);
  ASSERT_NE(stage, nullptr);
  auto* c = pc();
  EXPECT_EQ(c->state(), RunState::Aiming);
  EXPECT_EQ(c->ballCount(), stage->StartBallCount);
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->Stage(), stage);
  EXPECT_GT(board()->BricksLeft(), 0);
  EXPECT_EQ(engine::Settings().GetInt("LastPlayedBossANumber", 0), 1);

  BusRecorder bus;
  // Watching begins after the start, so the first turn's own messages are not in the counts.
  bus.Watch({MessageID::Play_Brick_Ready, MessageID::Play_Boss_GameOver, MessageID::Play_Brick_Ready_ContinueAfter});
  Shoot(-15.0f);
  ASSERT_TRUE(FinishVolley());
  EXPECT_EQ(c->state(), RunState::Aiming);
  // The payload counts turns played: 1 after the first volley, which leaves 3 - 1 = 2 on the
  // board.
  EXPECT_EQ(bus.LastPayload<MessageID::Play_Brick_Ready>(), 1);
  EXPECT_EQ(board()->TurnsLeft(), stage->Turn - 1);
  EXPECT_GT(c->bossScore(), 0);
  EXPECT_EQ(board()->Score(), c->bossScore());

  // Turn 2 fires at -30 and turn 3 at 30. The state check ends the loop early if the run is
  // already over, and the assertion after it then tells how it ended.
  for (int turn = 2; turn <= stage->Turn && c->state() == RunState::Aiming; ++turn) {
    Shoot(turn % 2 ? 30.0f : -30.0f);
    ASSERT_TRUE(FinishVolley()) << "turn " << turn;
    ASSERT_EQ(board()->TurnsPlayed(), turn);
  }
  ASSERT_EQ(c->state(), RunState::Lost);
  ASSERT_EQ(bus.Count(MessageID::Play_Boss_GameOver), 1);
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Boss_GameOver>(), c->bossScore());
  EXPECT_EQ(qb::UserManager::Instance().GetBossScore(1001), c->bossScore()) << "the attempt's score is kept";
  EXPECT_EQ(qb::UserManager::Instance().GetBossClearShotCount(1001), 0) << "not a clear";
  auto* hud = engine::GameObject::FindObjectOfType<qb::PlayUIController>();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->gameOver()) << "the pause window stays shut";

  qb::MessageManager::Instance().Send<MessageID::Play_Boss_Continue>(nullptr, qb::BossDataManager::ContinueTurn);
  ASSERT_TRUE(RunUntilState(RunState::Aiming, 10));
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Ready_ContinueAfter), 1);
  // All three turns were used up, so what is left now is just what the continue gave.
  EXPECT_EQ(board()->TurnsLeft(), 3);
  EXPECT_FALSE(hud->gameOver());
}

TEST_F(PlayBossTest, AClearIsKeptInTheProfileWithItsVolleysTimeAndScore) {
  UseSmallStage();
  StartStage(1001);
  Shoot(-15.0f);
  ASSERT_TRUE(RunUntil([&] { return pc()->state() != RunState::Aiming; }, 100)) << "the volley starts";
  ASSERT_TRUE(FinishVolley());
  // The board reports its last brick broken in the first volley.
  qb::MessageManager::Instance().Send<MessageID::Play_Boss_BrickAllBroken>(nullptr, board()->TurnsPlayed() - 1);
  auto& user = qb::UserManager::Instance();
  // One volley was played, so the message carried 1 - 1 = 0. The payload counts the volleys before
  // the clearing one, and the profile stores one more.
  EXPECT_EQ(user.GetBossClearShotCount(1001), 1) << "a first-volley clear counts one volley";
  EXPECT_GT(user.GetBossClearTime(1001), 0);
  EXPECT_EQ(user.GetBossScore(1001), pc()->bossScore());
  EXPECT_GT(pc()->bossScore(), 0);
}

TEST_F(PlayBossTest, ARunCutShortInAVolleyResumesAtItsTurnStartAndFiresThatVolleyAgain) {
  UseSmallStage();
  StartStage(1001);
  Shoot(-20.0f);
  ASSERT_TRUE(FinishVolley());  // turn 2
  // Copied at the turn start, the point the resumed run must return to; the controller and board
  // they come from do not survive the restart.
  const std::int64_t score = pc()->bossScore();
  const float hp = BossHP();
  const int balls = pc()->ballCount();
  ASSERT_LT(hp, 100000.0f);
  // Lets the board clock run past 0.7 s before the shot, so a resume that set the clock back to
  // zero would be noticed.
  Frames(37);  // the block moves on while the player aims
  Shoot(25.0f);
  const std::vector<float> angles = pc()->shotAngles();
  const float clockAtShot = qb::StageSaveManager::Instance().BossRunData()->BoardClock;
  EXPECT_GT(clockAtShot, 0.7f);
  Frames(15);  // balls in the air when the process dies
  ASSERT_TRUE(pc()->state() == RunState::Firing || pc()->state() == RunState::Flying);

  KillAndRestart();
  BusRecorder bus;
  // Watched before the scene loads, because the resumed run fires by itself and the test never
  // calls Shoot again.
  bus.Watch({MessageID::Play_Ball_Shot, MessageID::Play_Brick_Ready, MessageID::Play_Boss_Data});
  eng().scenes().LoadScene("GameScene");
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Ball_Shot) > 0; }, 200));
  EXPECT_NE(dynamic_cast<qb::PlayController*>(bus.First(MessageID::Play_Ball_Shot)->sender), nullptr);
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Ball_Shot>(), angles);
  EXPECT_EQ(bus.Count(MessageID::Play_Boss_Data), 1);
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Brick_Ready>(), 1) << "one turn played before the cut";
  // The HUD goes on from the saved run: its score, and one of its three turns used.
  const auto hud = qb::BossHudDumpSection();
  EXPECT_EQ(hud["bossScore"], score);
  EXPECT_EQ(hud["turnsLeft"], 2);
  EXPECT_EQ(hud["turnLimit"], 3);
  EXPECT_EQ(hud["stars"], 2);
  // The board already counts the volley in the air: one before the cut plus this one. The HUD's
  // two turns left still count only the finished one.
  EXPECT_EQ(board()->TurnsPlayed(), 2);
  EXPECT_EQ(board()->TurnLimit(), 3);
  EXPECT_NEAR(board()->Clock(), clockAtShot, 1e-4) << "the pieces stand where the volley met them";
  // Damage done by the interrupted volley must not be kept, or firing it again would count it
  // twice.
  EXPECT_EQ(BossHP(), hp) << "as at the turn start";
  EXPECT_EQ(qb::TempDataManager::Instance().GetData(qb::TempDataManager::Key::BossID).has_value(), true);
  auto* c = pc();
  EXPECT_EQ(c->turn(), 2);
  EXPECT_EQ(c->ballCount(), balls);
  // Not an exact match, since the balls fired again may have scored already.
  EXPECT_GE(c->bossScore(), score);
  ASSERT_TRUE(FinishVolley());
  EXPECT_LT(BossHP(), hp) << "struck again by the volley fired anew";
  EXPECT_EQ(c->turn(), 3);
  EXPECT_EQ(board()->TurnsLeft(), 1);
}

TEST_F(PlayBossTest, ALongVolleyIsNeverOfferedToBeFinishedAtOnce) {
  UseSmallStage();
  ASSERT_TRUE(qb::BossDataManager::Instance().Init());
  qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::BossID, 1001);
  // StartStage would give the stage's 4 balls; 320 keep the volley firing beyond the time at which
  // an offer could come.
  StartRun(qb::ModeType::BossA, qb::CharacterID::Character_001, 320);
  Shoot(-15.0f);
  ASSERT_TRUE(RunUntil([&] { return pc()->volleySeconds() >= qb::VolleyFinish::OFFER_SECONDS + 1; }));
  // Still firing a second past the threshold, so the refusals below cannot be put down to a volley
  // that had ended.
  ASSERT_EQ(pc()->state(), RunState::Firing);
  EXPECT_FALSE(qb::VolleyFinish::Offered());
  EXPECT_FALSE(qb::VolleyFinish::Request());
  EXPECT_EQ(engine::GameObject::Find("FinishVolleyButton"), nullptr);
}

}  // namespace
