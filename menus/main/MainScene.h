#pragma once
// The main menu "MainScene", built in code. Objects that scripts and other screens find by path:
//
//   Main Camera                         SetupCamera
//   MainCanvas                          tag MainCanvas; MainSceneCanvas, MainSceneEtcButtons, ChangeText
//     Background                        GameBackGround over BackImage (back) and FrontImage (front)
//     TopBar/SettingButton, PresentButton, RateButton, MoreGamesButton, PageButton
//     DiamondInfo                       empty anchor at the top right for the diamond counter
//     Logo, Title, TitleDragon, TitleBalls/Ball_0..3 (TitleBallAnimation)
//     NormalModeButton, ItemModeButton, BossModeButton (each with Name, BestTitle, BestScore)
//     PlayFoodData                      the food timer under the port's button (Icon, Time)
//     ShopButton (NewMark), FishingPortButton, LeaderboardButton, AchievementButton, ShareButton
//     LeaderboardMenu/ScoreButton, TurnButton, AllButton   (opened by LeaderboardButton)
//     VersionText
//     BannerPanel/Dim, BannerPanel/Window/{VisitButton, PlayButton, CloseButton}
//     BossModePanel                     the boss mode pages, while open (menus/boss/BossModePanel.h)
namespace engine {
class Scene;
}

namespace qb {

/// Builds the main menu into the scene being loaded.
void BuildMainScene(engine::Scene& scene);

}  // namespace qb
