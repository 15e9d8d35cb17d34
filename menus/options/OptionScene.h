#pragma once
// The options screen "OptionScene", built in code. Objects that scripts and tests find by path:
//
//   Main Camera
//   MainCanvas                          tag MainCanvas; OptionController, LocalTexts
//     Background, Shade
//     Header/Title, BackButton
//     TabBar/Tab_0, Tab_1, Tab_2        settings, language, desktop (ui::TabGroup)
//     Window/Tab1                       SoundButton/MuteState, PushButton/PushState,
//                                       GoogleButton/GoogleSignState, LeaderboardButton, AchievementButton,
//                                       SaveLoadButton, CouponButton, FacebookButton/FacebookState,
//                                       PagesButton, CreditButton, TutorialButton, VersionText
//     Window/Tab2                       Hint, 1, 2 (language buttons, each with Flag, Name and Selected)
//     Window/Tab3                       DesktopOptions: Music/{MinusButton, Gauge/Fill, PlusButton, Value},
//                                       Effects/{...}, FullscreenRow/FullscreenButton/Toggle,
//                                       WindowSizeRow/WindowSizeButton/Value, Hint
namespace engine {
class Scene;
}

namespace qb {

void BuildOptionScene(engine::Scene& scene);
/// Registers the scene and its popup templates (credits, pages).
void RegisterOptionScene();

}  // namespace qb
