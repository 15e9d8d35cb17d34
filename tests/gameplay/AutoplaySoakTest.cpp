// The bot through whole runs of the real scene: for every ball kind, with fixed seeds, every volley ends
// (continuing after each game over) and the run save reads back as the game left it, at every volley
// start and every turn start. Soak length per ball kind: QB_AUTOPLAY_SOAK_TURNS, by default 200 turns
// (100 in sanitizer builds, which run about four times slower).
#include <cstdlib>
#include <memory>
#include <sstream>

#include "PlayTestSupport.h"
#include "app/Autoplay.h"
#include "app/Content.h"
#include "engine/io/Files.h"
#include "gameplay/board/BrickController.h"

namespace {

using namespace playtest;

/// Four physics steps per frame: the bot and the per-frame work run at 12.5 frames per second, which
/// the game handles like any slow frame, and the soak gets through its turns faster.
constexpr double kFrameSeconds = 0.08;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int kDefaultSoakTurns = 100;
#else
constexpr int kDefaultSoakTurns = 200;
#endif

int SoakTurns() {
  if (const char* v = std::getenv("QB_AUTOPLAY_SOAK_TURNS")) {
    const int n = std::atoi(v);
    if (n > 0) return n;
  }
  return kDefaultSoakTurns;
}

std::unique_ptr<qb::SaveData> SavedRun() {
  const auto text = engine::Files::ReadAll(qb::StageSaveManager::Instance().STAGE_SAVE_PATH());
  return text ? qb::StageSaveManager::FromJsonText(*text) : nullptr;
}

class AutoplaySoakTest : public PlaySceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoplaySoakTest, EveryVolleyEndsAndTheRunSaveReloads) {
  const int kind = GetParam();
  engine::Random().Seed(1000 + static_cast<std::uint64_t>(kind));
  app::AutoplayOptions o;
  o.enabled = true;
  o.mode = kind % 2 == 0 ? qb::ModeType::Item : qb::ModeType::Normal;
  o.ball = kind;
  o.turns = SoakTurns();
  o.continueAfterGameOver = true;
  o.stuckSeconds = 600;
  auto& user = qb::UserManager::Instance();
  user.AddDiamond(100000);
  for (auto id : {qb::ItemID::ItemA, qb::ItemID::ItemB, qb::ItemID::ItemC, qb::ItemID::ItemD})
    user.AddItem(id, 50, false);
  std::ostringstream out;
  app::RegisterGameScenes();
  app::Autoplay bot(o, out);
  bot.Prepare();
  eng().scenes().LoadScene(app::kFirstScene);
  int checkedTurns = 0;
  int checkedVolleys = 0;
  for (int frame = 0; frame < 5'000'000; ++frame) {
    const auto status = bot.BeforeFrame();
    ASSERT_NE(status, app::Autoplay::Status::Failed) << bot.error();
    if (status == app::Autoplay::Status::Finished) break;
    Frame(kFrameSeconds);
    auto* c = pc();
    if (!c) continue;  // still in the start-up scenes
    if (c->volleys() > checkedVolleys) {
      // A volley in the air: the save would fire it again.
      checkedVolleys = c->volleys();
      const auto saved = SavedRun();
      ASSERT_TRUE(saved) << "volley " << checkedVolleys;
      EXPECT_TRUE(saved->CharacterFire);
      EXPECT_EQ(saved->CharacterShotAngles, c->shotAngles());
      // ... over the board it was fired at (the first volley of a run included).
      const auto* normal = dynamic_cast<const qb::NormalSaveData*>(saved.get());
      const auto* board = engine::GameObject::FindObjectOfType<qb::BrickController>();
      ASSERT_TRUE(normal && board);
      EXPECT_EQ(normal->CurrentLine, board->CurrentLine()) << "volley " << checkedVolleys;
      EXPECT_EQ(normal->NormalBrickInfoList.empty(), board->BrickCount() == 0) << "volley " << checkedVolleys;
    }
    if (bot.turns() > checkedTurns && c->state() == RunState::Aiming) {
      checkedTurns = bot.turns();
      const auto saved = SavedRun();
      ASSERT_TRUE(saved) << "turn " << checkedTurns;
      EXPECT_EQ(saved->Turn, c->turn());
      EXPECT_EQ(saved->Score, c->score());
      EXPECT_EQ(saved->CharacterCount, c->ballCount());
      EXPECT_FALSE(saved->CharacterFire);
      EXPECT_EQ(saved->StartPositionX, c->launchPoint().x);
    }
  }
  bot.Finish();
  EXPECT_EQ(bot.turns(), o.turns) << out.str();
  RecordProperty("continues", bot.continues());
  RecordProperty("itemsUsed", bot.itemsUsed());
  RecordProperty("frames", static_cast<int>(engine::Time::frameCount()));
}

INSTANTIATE_TEST_SUITE_P(EveryBall, AutoplaySoakTest, ::testing::Range(1, 15));

}  // namespace
