#pragma once
// The windows that end or interrupt a run, built in code.
//
// In the play scene (BuildGameOverScreen, called by the HUD's build step):
//   "MainCanvas/GameOver"                 UIGameOver, inactive until the HUD shows it
//       ContinueButton  HomeButton  RestartButton  ShopButton  ShareButton  QuitButton  VideoRewardButton
//       ItemReward (ItemReward; children Hint, Item/{Icon, Name, RewardInfo})   ContinueNotice   BossNotice
// In a boss run also (BuildGameClearBossScreen):
//   "MainCanvas/GameClearBoss"            UIGameClearBoss, inactive until the HUD shows it
//       StageIcon  BossName  Star0..2  ShotClearIcon0..2  ClearTimeValuePanel/ClearTimeValue
//       ScoreValuePanel/ScoreValue  Reward/{ItemIcon, ItemName}  VideoRewardButton  RewardCheckTime
//       NextBossButton  BackButton  AgainButton  ShareButton
// Popup templates (RegisterPlayScreenTemplates, each only while its path is free):
//   "Prefabs/Popups/Pause"    UIPause on the root; ResumeButton  RestartButton  HomeButton  BossListButton
//   "Prefabs/Popups/GameEnd"  UIGameEnd on the root; YesButton  NoButton
// An open popup is "MainCanvas/Pause" or "MainCanvas/GameEnd", so its buttons are clicked as
// "MainCanvas/Pause/ResumeButton" and so on.
namespace engine {
class GameObject;
}

namespace qb {

class PlayUIButtons;
class UIGameClearBoss;
class UIGameOver;

/// The game-over screen under the canvas; its home, restart, shop, share, quit and video buttons are
/// those of `buttons`.
UIGameOver* BuildGameOverScreen(engine::GameObject* canvas, PlayUIButtons* buttons);

/// The boss clear screen under the canvas; its share, again and back buttons are those of `buttons`.
UIGameClearBoss* BuildGameClearBossScreen(engine::GameObject* canvas, PlayUIButtons* buttons);

void RegisterPlayScreenTemplates();

}  // namespace qb
