// A short headless run saves what changed and nothing more: the bot plays 30 turns with 50 balls; every
// file of the game's state is flushed to disk at most once a turn (a file holding the bytes a save would
// write is left alone), except the run save, which holds two states a turn (the volley in the air, and
// the next turn's board); the settings store writes no more rows than turns.
#include <filesystem>
#include <sstream>

#include "PlayTestSupport.h"
#include "app/Autoplay.h"
#include "app/Content.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "profile/UserManager.h"
#include "run/Replay.h"
#include "run/StageSaveManager.h"

namespace {

using namespace playtest;

class AutoplayWritesTest : public PlaySceneTest {};

TEST_F(AutoplayWritesTest, ThirtyTurnsFlushEachFileAtMostOnceATurn) {
  app::AutoplayOptions o;
  o.enabled = true;
  o.balls = 50;
  o.turns = 30;
  o.continueAfterGameOver = true;
  std::ostringstream out;
  app::RegisterGameScenes();
  app::Autoplay bot(o, out);
  bot.Prepare();
  engine::Files::testing::ResetDurableWrites();
  const long long rows0 = engine::Settings().Changes();
  eng().scenes().LoadScene(app::kFirstScene);
  const int diamondsBefore = qb::UserManager::Instance().Diamond();
  for (int frame = 0; frame < 2'000'000; ++frame) {
    const auto status = bot.BeforeFrame();
    ASSERT_NE(status, app::Autoplay::Status::Failed) << bot.error();
    if (status == app::Autoplay::Status::Finished) break;
    Frame(0.02);
  }
  ASSERT_TRUE(pc());
  const int gameTurns = pc()->turn();  // board clears add a turn of their own
  bot.Finish();
  ASSERT_EQ(bot.turns(), o.turns) << out.str();
  RecordProperty("gameTurns", gameTurns);
  const auto writes = engine::Files::testing::AllDurableWrites();
  EXPECT_FALSE(writes.empty());
  // The run save is written as a volley is fired and at the next turn's board (a run cut short needs both);
  // the replay is written just ahead of it each time, so it stays a step ahead of what a resume finds.
  const std::string runSave = qb::StageSaveManager::Instance().STAGE_SAVE_PATH().string();
  const std::string replay = qb::ReplayPath().string();
  for (const auto& [file, n] : writes) {
    RecordProperty(file, n);
    EXPECT_LE(n, file == runSave || file == replay ? 2 * gameTurns : gameTurns) << file;
  }
  EXPECT_LE(engine::Settings().Changes() - rows0, gameTurns);
  // The profile's main record is saved every turn but only the diamond of an all-clear reward (one at
  // these turns) changes it: written once, and once more for each such diamond.
  int mainRecord = -1;
  for (const auto& [file, n] : writes)
    if (std::filesystem::path(file).filename() == "Dragon_data_e") mainRecord = n;
  EXPECT_EQ(mainRecord, 1 + qb::UserManager::Instance().Diamond() - diamondsBefore);
}

}  // namespace
