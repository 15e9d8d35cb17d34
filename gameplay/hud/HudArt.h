/*
 * Holds the texture paths that the play screen's builders pass to pictures and buttons, so a path
 * is written once and shared by name; inline constexpr lets several sources include them.
 */
#pragma once
// The play screen's own pictures (the kit's shared ones are in ui/Art.h).
namespace qb::hud::art {

inline constexpr const char* TopBar = "Textures/HUD/TopBar";
inline constexpr const char* Shade = "Textures/HUD/Shade";
inline constexpr const char* NewRecord = "Textures/HUD/NewRecord";
// HudBuild.cpp lists these three in number order, and SetShotCount(n) picks entry n - 1.
inline constexpr const char* ShotClear1 = "Textures/HUD/ShotClear_1";
inline constexpr const char* ShotClear2 = "Textures/HUD/ShotClear_2";
inline constexpr const char* ShotClear3 = "Textures/HUD/ShotClear_3";
// On and off pictures go to BuildSwitch in pairs; the on one is shown first.
inline constexpr const char* MultiShotOn = "Textures/HUD/MultiShot_On";
inline constexpr const char* MultiShotOff = "Textures/HUD/MultiShot_Off";
inline constexpr const char* TwoShotOn = "Textures/HUD/TwoShot_On";
inline constexpr const char* TwoShotOff = "Textures/HUD/TwoShot_Off";
inline constexpr const char* TurnIcon = "Textures/Boss/TurnIcon";
inline constexpr const char* Star = "Textures/Boss/Star";
inline constexpr const char* StarEmpty = "Textures/Boss/StarEmpty";
inline constexpr const char* Clock = "Textures/Boss/Clock";
inline constexpr const char* ScoreBack = "Textures/Boss/ScoreBack";
inline constexpr const char* GameOverBack = "Textures/Backgrounds/GameOver";
inline constexpr const char* ItemAIcon = "Textures/Icons/Icon_Item_001";

}  // namespace qb::hud::art
