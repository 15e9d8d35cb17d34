#pragma once
// The saved boss run that the play scene is resuming, as the play controller decides it: a record loaded
// at start-up, of this stage. The boss HUD takes the score, the turn limit and the milestones passed from
// it, since the run's messages only tell what happens from the resume on.
#include "boss/BossData.h"
#include "run/StageSaveManager.h"

namespace qb {

inline const BossSaveData* ResumedBossRun(const BossData& stage) {
  const auto& save = StageSaveManager::Instance();
  if (!save.HasLastPlayedData()) return nullptr;
  const BossSaveData* boss = save.BossRunData();
  return boss && boss->BossID == stage.BossID() ? boss : nullptr;
}

}  // namespace qb
