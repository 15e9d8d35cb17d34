#pragma once
// The play screen's overlay, added to every build of "GameScene" under "MainCanvas", and the windows of
// the end and interruption of a run (gameplay/screens/PlayScreens.h). RegisterHud() is called by
// RegisterPlay() after its own steps, so the HUD draws over the item row and the hints.
//
// Objects (paths from the scene root; <L> is the layout of the mode, "NormalMode" or "ItemMode"; the other
// layout stays inactive):
//   MainCanvas/HUD                        PlayUIController, PlayUIButtons
//   MainCanvas/HUD/<L>                    ScoreInfoUI; TopBar, ScoreCaption, Score, TurnPlate/Turn,
//                                         BestPlate/{BestScore, BestTurn} (item mode only),
//                                         DiamondInfo (empty anchor for the diamond counter)
//   MainCanvas/HUD/<L>/PauseButton        MainCanvas/HUD/<L>/SoundButton (children SoundOnIcon, SoundOffIcon)
//   MainCanvas/HUD/<L>/RecallButton       BallResetButton
//   MainCanvas/HUD/<L>/MultiShotButton    MultiShotOnOffButton (shown for Character_003 only)
//   MainCanvas/HUD/<L>/TwoShotButton      TwoShotOnOffButton (shown for Character_002 only)
//   MainCanvas/HUD/NormalMode/SpeedShotButton   SpeedShotButton (the item mode has its ItemA slot)
//   MainCanvas/HUD/NewRecord, MainCanvas/HUD/ShotClear   the banners (inactive until shown)
//   MainCanvas/HUD/UIShadow               the shade over the HUD bands while the player aims
//   MainCanvas/GameOver                   the game-over screen (see PlayScreens.h)
#include <nlohmann/json.hpp>

namespace qb {

/// Registers the pause and quit windows and adds the HUD's build step (again after Engine::Reset).
void RegisterHud();

/// The state dump's "hud" section: the layout, the pause window and background state, and the game-over
/// screen (shown, continue price, continues bought, reward); null when no play HUD is up.
nlohmann::json HudDumpSection();

}  // namespace qb
