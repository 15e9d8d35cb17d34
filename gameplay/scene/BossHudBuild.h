#pragma once
// The boss run's part of the play HUD, built by the HUD's build step in boss runs only:
//   MainCanvas/HUD/Boss                  BossInfo: NamePlate/BossName and Score in the top bar (in place of the
//                                        normal score), TimePlate/{Clock, Time}, Stars/Slot<k>/Star<k> (k = 0..2)
//   MainCanvas/HUD/Boss/TurnPlate/TurnValue    BossTurnInfo (the counter "x N"), TurnIcons/Icon<k> (k = 0..9,
//                                        top to bottom in the left column beside the field)
//   MainCanvas/HUD/Boss/ScoreDirection   BossScoreDirection: ScoreBack, ScoreImage (the milestone banner)
// The normal layout's score, its caption and the turn plate are hidden: the boss run counts its own.
#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace qb {

void BuildBossHud(engine::GameObject* hudRoot, engine::GameObject* normalLayout);

/// The state dump's "bossHud" section; null outside a boss run's play scene.
nlohmann::json BossHudDumpSection();

}  // namespace qb
