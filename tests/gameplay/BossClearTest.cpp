// The end of a boss stage in the whole play scene: the clear with its shot-clear banner, voice and wait,
// the record and the reward, the clear screen and its buttons, and the lost run's game-over screen with its
// paid continue. The stages are small ones in a temporary resource folder that shares the shipped pictures,
// sounds and texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "HudTestSupport.h"
#include "boss/BossDataManager.h"
#include "core/GameSceneManager.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "gameplay/board/BossBoard.h"
#include "gameplay/hud/NumberFormat.h"
#include "gameplay/hud/PlayUIButtons.h"
#include "gameplay/screens/UIGameClearBoss.h"
#include "services/RewardVideo.h"

namespace {

using namespace hudtest;
namespace fs = std::filesystem;

// Plays boss stages through the whole scene and checks what follows a clear or a loss: messages,
// screens, profile, analytics and the save file. SetUp writes small stage files into a temporary
// resource folder and points the managers at it, and Play passes a boss ID on and starts the
// scene, so 1001 opens A-01. Some tests break or wear down the bricks with real shots. Others send
// Play_Boss_BrickAllBroken themselves, whose payload is one less than the number of volleys used.
// The clear screen stops game time, so waits behind it run on unscaled time.
constexpr const char* kClear = "MainCanvas/GameClearBoss";

class BossClearTest : public HudSceneTest {
 protected:
  // The order matters: the stage files are written first, then the resource root is switched, and
  // then the boss data is reset and loaded from the new root. Loading earlier would not find these
  // stages.
  void SetUp() override {
    HudSceneTest::SetUp();
    const fs::path shipped = fs::path(QUELLBRAND_TEST_DIR) / ".." / "data";
    const fs::path root = resources_.path();
    fs::create_directories(root / "Datas" / "BossInfo");
    fs::create_directories(root / "Datas" / "Boss");
    // Linked, not copied, so the temporary root offers the real sounds and pictures beside its own
    // stage files.
    for (const char* dir : {"Sounds", "Textures"}) fs::create_directory_symlink(shipped / dir, root / dir);
    for (const char* table : {"Text_USA.json", "Text_KOR.json"})
      fs::create_symlink(shipped / "Datas" / table, root / "Datas" / table);
    // A-01: one weak boss brick across the top row, thirty turns. A-02: the same. A-03: a boss brick far
    // too strong for its three turns. A-100 closes the series.
    Stage(1, 1, 30);
    Stage(2, 1, 30);
    Stage(3, 100000, 3);
    Stage(100, 1, 30);
    engine::Resources::SetRoot(root);
    qb::BossDataManager::ResetForTests();
    ASSERT_TRUE(qb::BossDataManager::Instance().Init());
    qb::TextManager::Instance().Init();
  }
  // The scene goes down while its resources are still in place. Afterwards the root is put back
  // and the boss data dropped, so these small stages do not leak into other tests.
  void TearDown() override {
    HudSceneTest::TearDown();
    engine::Resources::SetRoot({});
    qb::BossDataManager::ResetForTests();
  }
  // Writes two files of the same name: the stage's numbers under BossInfo and its layout under
  // Boss. The number is padded to three digits, so stage 1 becomes BossA_001.json and stage 100
  // BossA_100.json.
  void Stage(int number, int hp, int turns) {
    char name[32];
    std::snprintf(name, sizeof name, "BossA_%03d.json", number);
    std::ofstream(resources_.path() / "Datas" / "BossInfo" / name)
        << R"({"Type": "A", "Number": )" << number << R"(, "HP": )" << hp
        << R"(, "StartBallCount": 4, "PlusBallCount": 1, "Turn": )" << turns << "}";
    std::ofstream(resources_.path() / "Datas" / "Boss" / name) << R"({
      "Positions": [3.5, 0.5], "Scales": [7.0, 1.0],
      "Objects": [{"Name": "Boss", "PositionIndexes": [0], "ScaleIndexes": [0]}],
      "MoveAnimations": [], "RotateAnimations": []})";
  }
  void Play(int bossID) {
    // Pushed before Start, since the scene that Start brings up needs to know which stage to play.
    qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::BossID, bossID);
    Start(qb::ModeType::BossA);
    bus.Watch({MessageID::Play_Boss_ShotClearDirenction, MessageID::Play_Boss_GameClear, MessageID::Play_Boss_GameOver,
               MessageID::Play_Boss_Continue, MessageID::Play_Brick_Ready_ContinueAfter});
  }
  // Null while there is no play UI, for instance after leaving for another scene, which is why
  // ClearShown tests it first.
  qb::UIGameClearBoss* screen() const { return ui() ? ui()->GameClearBoss.get() : nullptr; }
  bool ClearShown() const { return screen() && screen()->shown(); }
  // Looked up on each call, so after a restart or a change of stage the tests get the new scene's
  // board and not a stale pointer.
  qb::BossBoard* board() const { return engine::GameObject::FindObjectOfType<qb::BossBoard>(); }
  /// Whether a voice or sound of that name was asked of the audio output.
  bool Played(std::string_view name) const {
    // Matches part of the path and counts one-shot requests alone, so a name is enough and other
    // audio operations are passed over.
    for (const auto& r : audio->Requests())
      if (r.op == engine::NullAudio::Op::PlayOneShot && r.path.find(name) != std::string::npos) return true;
    return false;
  }
  static bool SaveOnDisk() { return engine::Files::Exists(qb::StageSaveManager::Instance().STAGE_SAVE_PATH()); }
  // Adds up the four item kinds, because the test does not know beforehand which one the reward
  // will be.
  static int ItemsHeld() {
    int n = 0;
    for (auto id : {qb::ItemID::ItemA, qb::ItemID::ItemB, qb::ItemID::ItemC, qb::ItemID::ItemD})
      n += qb::UserManager::Instance().GetItemCount(id);
    return n;
  }

  // Owned by the fixture, so the folder is still there while TearDown runs.
  savetest::TempDir resources_{"qb-bossclear"};
};

TEST_F(BossClearTest, AFirstVolleyClearAnnouncesItselfWaitsAndOpensTheClearScreen) {
  Play(1001);
  auto& user = qb::UserManager::Instance();
  const int items = ItemsHeld();
  // Straight up at a one-point brick that spans the top row, so the first volley is enough for the
  // clear.
  Shoot(0.0f);
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Boss_ShotClearDirenction) > 0; }, 3000))
      << "the volley breaks the one-point brick";
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Boss_ShotClearDirenction>(), 1);
  EXPECT_TRUE(Played("VOICE_OneShotClear"));
  EXPECT_TRUE(Shown("MainCanvas/HUD/ShotClear")) << "the one-shot banner";
  EXPECT_EQ(analytics->Count("원샷 올 클리어", "A-01"), 1);
  // Read before the wait has run, which shows the result is stored at the break and not when the
  // screen opens.
  EXPECT_EQ(user.GetBossClearShotCount(1001), 1) << "kept before the wait";
  // Taken in the frame in which the announcement was seen, the start of the wait measured below.
  const double brokenAt = engine::Time::time();
  EXPECT_EQ(bus.Count(MessageID::Play_Boss_GameClear), 0);

  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Boss_GameClear) > 0; }, 400));
  // The small allowance absorbs rounding in the summed frame times. The upper bound of 0.1 s
  // leaves room for a few frames of 0.02 s.
  EXPECT_GE(engine::Time::time() - brokenAt, qb::PlayController::BOSS_SHOT_CLEAR_WAIT - 1e-6);
  EXPECT_LT(engine::Time::time() - brokenAt, qb::PlayController::BOSS_SHOT_CLEAR_WAIT + 0.1);
  const auto& result = bus.FirstPayload<MessageID::Play_Boss_GameClear>();
  EXPECT_EQ(result.volleys, 1);
  EXPECT_EQ(result.score, pc()->bossScore());
  EXPECT_GE(result.seconds, 1);
  // The reward is a variant, so get_if gives a pointer to the stored pointer, or null if the
  // variant holds something else. Both levels are checked before the item is read.
  const auto* const* reward = std::get_if<const qb::ItemData*>(&result.reward);
  ASSERT_TRUE(reward && *reward);
  EXPECT_EQ(ItemsHeld(), items + 1) << "the reward is in the profile";
  EXPECT_EQ(user.GetItemCount((*reward)->ItemID), 1);
  EXPECT_TRUE(user.NewItemGot());
  EXPECT_EQ(analytics->Count("보스 클리어 보상", (*reward)->Name()), 1);

  ASSERT_TRUE(ClearShown());
  EXPECT_TRUE(qb::TimeManager::Instance().IsTimeStop()) << "game time stops behind the screen";
  EXPECT_FALSE(SaveOnDisk()) << "the cleared stage is not resumed";
  EXPECT_TRUE(ui()->gameOver());
  EXPECT_EQ(TextAt(std::string(kClear) + "/BossName"), "A-01");
  EXPECT_EQ(TextAt(std::string(kClear) + "/ClearTimeValuePanel/ClearTimeValue"),
            qb::UIGameClearBoss::FormatClearTime(result.seconds));
  EXPECT_EQ(TextAt(std::string(kClear) + "/Reward/ItemName"), (*reward)->Name());
  // One volley out of thirty turns earns the full three stars, and a single-volley clear shows
  // three icons.
  EXPECT_EQ(screen()->starsShown(), 3);
  EXPECT_EQ(screen()->shotClearIconsShown(), 3);
  EXPECT_TRUE(screen()->nextShown());
  Frames(60);  // one second of unscaled time: the score has counted up, the icons have landed
  EXPECT_EQ(TextAt(std::string(kClear) + "/ScoreValuePanel/ScoreValue"), qb::hud::FormatNumber(result.score));
  auto* star = engine::GameObject::Find(std::string(kClear) + "/Star2");
  ASSERT_NE(star, nullptr);
  EXPECT_FLOAT_EQ(star->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(star->GetComponent<engine::Picture>()->color().a, 1.0f);
  // The profile counts the clear: three badges for one volley, three stars of thirty turns.
  EXPECT_EQ(user.BadgeCount(), 3);
  EXPECT_EQ(user.StarCount(), 3);
  EXPECT_TRUE(Click(std::string(kClear) + "/ShareButton"));
}

TEST_F(BossClearTest, AClearInTheFourthVolleyHasNoBannerAndNoWait) {
  Play(1003);
  // Sent directly, so the 100000 points of this stage's brick do not matter. The payload 3 stands
  // for a clear in the fourth volley, which the profile records as 4 below.
  qb::MessageManager::Instance().Send<MessageID::Play_Boss_BrickAllBroken>(nullptr, 3);
  EXPECT_EQ(bus.Count(MessageID::Play_Boss_ShotClearDirenction), 0);
  // No frame has run since the send, so the clear must follow within the message itself.
  EXPECT_EQ(bus.Count(MessageID::Play_Boss_GameClear), 1) << "at once";
  EXPECT_TRUE(Played("VOICE_MissionClear"));
  EXPECT_FALSE(Played("VOICE_OneShotClear"));
  ASSERT_TRUE(ClearShown());
  EXPECT_EQ(screen()->shotClearIconsShown(), 0);
  EXPECT_EQ(qb::UserManager::Instance().GetBossClearShotCount(1003), 4);
}

TEST_F(BossClearTest, TheClearScreensVideoButtonWaitsForItsCountdown) {
  // The last diamond video was 170 s ago: its next one comes in about 10 s.
  engine::Settings().SetInt(qb::RewardVideoDiamond::SAVE_KEY, qb::RewardVideoBase::GetNowSecond() - 170);
  Play(1003);
  qb::MessageManager::Instance().Send<MessageID::Play_Boss_BrickAllBroken>(nullptr, 3);
  ASSERT_TRUE(ClearShown());
  const std::string button = std::string(kClear) + "/VideoRewardButton";
  EXPECT_NE(TextAt(std::string(kClear) + "/RewardCheckTime"), "");
  EXPECT_FALSE(At(button)->GetComponent<engine::Button>()->interactable());
  EXPECT_FALSE(Click(button));
  // 650 frames of 0.02 s are 13 s, enough to outlast the 10 s or so that remain.
  Frames(13 * 50);  // unscaled time runs on behind the paused game
  EXPECT_EQ(TextAt(std::string(kClear) + "/RewardCheckTime"), "");
  EXPECT_TRUE(At(button)->GetComponent<engine::Button>()->interactable());
}

TEST_F(BossClearTest, TheClearScreenRatesTheVolleysAgainstTheTurnLimit) {
  Play(1001);  // thirty turns
  // A clear in the sixth volley brings no banner wait, so the screen is open at once and can be
  // refilled below.
  qb::MessageManager::Instance().Send<MessageID::Play_Boss_BrickAllBroken>(nullptr, 5);
  ASSERT_TRUE(ClearShown());
  struct Row {
    int volleys, stars, icons;
  };
  // With thirty turns, 3 volleys still earn three stars, 4 and 12 earn two, 13 earns one and 22
  // none. The icons are 4 less the volleys, down to zero: 1 gives 3, 3 gives 1, 4 gives 0.
  for (const Row row :
       {Row{1, 3, 3}, Row{2, 3, 2}, Row{3, 3, 1}, Row{4, 2, 0}, Row{12, 2, 0}, Row{13, 1, 0}, Row{22, 0, 0}}) {
    // The same open screen is filled again for each row, so every call has to replace the stars
    // and icons of the one before.
    screen()->SetInfo("A-01", 75, 1234, 1002, row.volleys, "Speed Up", "Textures/Icons/Icon_Item_001");
    EXPECT_EQ(screen()->starsShown(), row.stars) << row.volleys << " volleys";
    EXPECT_EQ(screen()->shotClearIconsShown(), row.icons) << row.volleys << " volleys";
  }
  EXPECT_EQ(TextAt(std::string(kClear) + "/ClearTimeValuePanel/ClearTimeValue"), "00:01:15");
  // 10862 seconds are 3 hours, 1 minute and 2 seconds; each part is padded to two digits.
  EXPECT_EQ(qb::UIGameClearBoss::FormatClearTime(3 * 3600 + 62), "03:01:02");
  EXPECT_EQ(TextAt(std::string(kClear) + "/RewardCheckTime"), "") << "a video is available";
}

TEST_F(BossClearTest, NextGoesOnToTheFollowingStageAndStaysAtTheSeriesEnd) {
  EXPECT_EQ(qb::PlayUIButtons::NextBossID(1001), 1002);
  // The folder has stages 1, 2, 3 and 100. Stage 4 is missing, so the step from 3 stays put and
  // does not jump ahead to 100.
  EXPECT_EQ(qb::PlayUIButtons::NextBossID(1003), 1003) << "the last stage the series ships";
  EXPECT_EQ(qb::PlayUIButtons::NextBossID(1100), 1100) << "stage 100";

  Play(1003);
  qb::MessageManager::Instance().Send<MessageID::Play_Boss_BrickAllBroken>(nullptr, 4);
  ASSERT_TRUE(ClearShown());
  // With no following stage the next button is hidden, in line with NextBossID returning the same
  // ID.
  EXPECT_FALSE(screen()->nextShown());

  Play(1001);
  qb::MessageManager::Instance().Send<MessageID::Play_Boss_BrickAllBroken>(nullptr, 4);
  ASSERT_TRUE(ClearShown());
  ASSERT_TRUE(Click(std::string(kClear) + "/NextBossButton"));
  // The click asks for a new scene, and these frames let it come up before the board is looked
  // for.
  Frames(3);
  ASSERT_NE(board(), nullptr);
  ASSERT_NE(board()->Stage(), nullptr);
  EXPECT_EQ(board()->Stage()->Name2(), "A-02");
  EXPECT_FALSE(ClearShown());
  EXPECT_FALSE(qb::TimeManager::Instance().IsTimeStop());
  // The event names the stage being left, A-01, and not the A-02 that opens.
  EXPECT_EQ(analytics->Count("다음보스", "다음보스:A-01"), 1);

  // Again: the same stage afresh.
  qb::MessageManager::Instance().Send<MessageID::Play_Boss_BrickAllBroken>(nullptr, 4);
  ASSERT_TRUE(ClearShown());
  ASSERT_TRUE(Click(std::string(kClear) + "/AgainButton"));
  Frames(3);
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->Stage()->Name2(), "A-02");
  // The stage name is the same as before the click, so the turn count is what shows that the run
  // began anew.
  EXPECT_EQ(board()->TurnsPlayed(), 0);
}

TEST_F(BossClearTest, UsedUpTurnsShowTheBossGameOverWhoseContinueBuysThreeTurns) {
  Play(1003);
  for (int turn = 1; turn <= 3; ++turn) {
    // A shot needs the run back in aiming, which takes some frames after the previous volley.
    ASSERT_TRUE(RunUntilState(RunState::Aiming, 3000));
    // Turns 1 and 3 go to 20 degrees and turn 2 to −20. The brick's 100000 points outlast the
    // three volleys, so the run ends by its turn limit.
    Shoot(turn % 2 ? 20.0f : -20.0f);
    ASSERT_TRUE(FinishVolley());
  }
  ASSERT_EQ(pc()->state(), RunState::Lost);
  WaitForGameOver();
  const std::int64_t score = pc()->bossScore();
  // A score of zero would let the comparisons with the screen and the stored record below pass
  // without proving anything.
  ASSERT_GT(score, 0);
  Frames(40);
  EXPECT_EQ(TextAt("MainCanvas/GameOver/CurrentScore"), qb::hud::FormatNumber(score));
  EXPECT_EQ(TextAt("MainCanvas/GameOver/BestPanel/BestScore"), qb::hud::FormatNumber(score));
  EXPECT_EQ(TextAt("MainCanvas/GameOver/TurnPanel/Turn"), "3");
  EXPECT_TRUE(Shown("MainCanvas/GameOver/BossNotice"));
  EXPECT_FALSE(Shown("MainCanvas/GameOver/ItemReward"));
  // The lost run is not kept for resuming; the continue further down has to write the save again.
  EXPECT_FALSE(SaveOnDisk());
  EXPECT_EQ(qb::UserManager::Instance().GetBossScore(1003), score) << "the attempt is recorded";

  const int diamonds = qb::UserManager::Instance().Diamond();
  ASSERT_TRUE(Click("MainCanvas/GameOver/ContinueButton"));
  // The first continue costs 5 diamonds, and the price for the next one has risen to 7.
  EXPECT_EQ(qb::UserManager::Instance().Diamond(), diamonds - 5);
  ASSERT_EQ(bus.Count(MessageID::Play_Boss_Continue), 1);
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Boss_Continue>(), qb::BossDataManager::ContinueTurn);
  EXPECT_FALSE(GameOverShown());
  EXPECT_EQ(qb::UIGameOver::ContinuePriceFor(gameOver()->continueAccCount()), 7) << "the next continue";
  const auto* saved = qb::StageSaveManager::Instance().BossRunData();
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(SaveOnDisk()) << "the continued run is saved again";
  // The stage's three turns plus the three bought. The score is carried over unchanged.
  EXPECT_EQ(saved->TurnLimit, 6);
  EXPECT_EQ(saved->BossScore, score);
  ASSERT_TRUE(RunUntilState(RunState::Aiming, 10));
  EXPECT_EQ(board()->TurnsLeft(), 3);
  EXPECT_FALSE(ui()->gameOver());
}

TEST_F(BossClearTest, EveryWayOutOfABossStageLeadsToTheStageList) {
  // Registered just when no scene of that name exists, so an existing one is left alone. An empty
  // scene is enough to show where each exit leads.
  if (!eng().scenes().IsRegistered("BossStageScene"))
    eng().scenes().Register("BossStageScene", [](engine::Scene&) {});  // the list itself is not under test
  const struct {
    const char* name;
    std::function<void()> leave;
  } ways[] = {
      {"the clear screen's back button",
       [this] {
         qb::MessageManager::Instance().Send<MessageID::Play_Boss_BrickAllBroken>(nullptr, 4);
         ASSERT_TRUE(ClearShown());
         ASSERT_TRUE(Click(std::string(kClear) + "/BackButton"));
       }},
      {"the boss game-over's home button",
       [this] {
         // The score is spelled out as a 64-bit value, the type this payload carries; a plain 40
         // would be an int.
         qb::MessageManager::Instance().Send<MessageID::Play_Boss_GameOver>(nullptr, std::int64_t{40});
         WaitForGameOver();
         ASSERT_TRUE(Click("MainCanvas/GameOver/HomeButton"));
       }},
      {"the pause window's stage list button",
       [this] {
         ASSERT_TRUE(Click("MainCanvas/HUD/NormalMode/PauseButton"));
         // One frame passes so that the pause window is open before its button is clicked.
         Frame();
         ASSERT_TRUE(Click("MainCanvas/Pause/BossListButton"));
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // Each exit gets a run of its own, since the previous one ended in the stage list.
    Play(1003);
    Shoot(20.0f);
    ASSERT_TRUE(FinishVolley());
    // Checked before leaving, as otherwise the missing save afterwards would prove nothing.
    ASSERT_TRUE(SaveOnDisk()) << "the run is saved at its turn start";
    way.leave();
    // The scene manager names the target right after the click, while the engine's active scene
    // may take some frames to follow, up to 30 here.
    EXPECT_EQ(qb::GameSceneManager::Instance()->CurrentScene(), "BossStageScene");
    EXPECT_FALSE(SaveOnDisk());
    ASSERT_TRUE(RunUntil([&] { return eng().scenes().activeScene()->name() == "BossStageScene"; }, 30));
  }
}

}  // namespace
