/*
 * Writes saved state into a GameProcess's data directory from inside the test process, so that a
 * game started there afterwards finds it. Both functions point the data directory override at that
 * directory, reset a singleton, fill it and save it, then reset the singleton and clear the
 * override again. A test calls them before it runs the game.
 */
#include "PlayFlowSupport.h"

#include <gtest/gtest.h>

#include "engine/io/DataDirectory.h"
#include "gameplay/floor/GameLayout.h"
#include "profile/UserManager.h"
#include "run/StageSaveManager.h"

namespace e2e {

void WriteRunAboutToBeLost(const GameProcess& g) {
  engine::DataDirectory::SetOverride(g.dir());
  qb::StageSaveManager::ResetForTests();
  auto& save = qb::StageSaveManager::Instance();
  save.SetMode(qb::ModeType::Normal);
  auto* data = save.NormalData();
  ASSERT_NE(data, nullptr);
  data->Turn = 11;
  data->Score = 10;
  data->CharacterCount = 1;
  data->StartPositionX = 0;
  data->StartPositionY = qb::layout::START_POSITION.y;
  data->CurrentLine = 11;
  qb::NormalBrickInfo brick;
  brick.Number = 1;
  brick.RowIndex = 0;
  brick.BrickType = qb::BrickType::Brick01G;
  brick.CurrentHP = brick.MaxHP = 5000;
  brick.PositionX = qb::layout::BrickOffset(1);
  brick.PositionY = 0;
  data->NormalBrickInfoList = {brick};
  ASSERT_TRUE(save.Save());
  qb::StageSaveManager::ResetForTests();
  engine::DataDirectory::SetOverride({});
}

void WriteProfile(const GameProcess& g, const std::function<void(qb::UserManager&)>& change) {
  engine::DataDirectory::SetOverride(g.dir());
  qb::UserManager::ResetForTests();
  auto& user = qb::UserManager::Instance();
  // Runs before SaveData, so what it sets reaches the disk.
  change(user);
  ASSERT_TRUE(user.SaveData());
  qb::UserManager::ResetForTests();
  engine::DataDirectory::SetOverride({});
}

}  // namespace e2e
