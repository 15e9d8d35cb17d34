#pragma once
// Small builders for the play screen's interface (HUD, game-over screen, pause and quit windows), so every
// panel, plate, caption and button is made the same way. Positions and sizes are canvas units (one unit is
// one pixel of the 1080x1920 screen), y up, relative to the anchor point in the parent.
//
// Pictures made here never take a touch unless they are a button's face or say so: presses on the
// board must reach the aiming area through the HUD.
#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Picture;
}  // namespace engine

namespace qb::hud {

/// Common anchor points of the parent's rectangle.
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 kBottomRight{1.0f, 0.0f};

/// An empty rectangle (a group or an anchor for others).
engine::GameObject* Node(std::string name, engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 pos,
                         engine::Vec2 size);
/// An empty rectangle filling the parent.
engine::GameObject* FullNode(std::string name, engine::GameObject* parent);

/// A picture stretched over its rectangle (no sprite: a plain colour box).
engine::Picture* Pic(std::string name, engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 pos,
                     engine::Vec2 size, std::string sprite, engine::Color color = {1, 1, 1, 1});
/// A 9-slice picture; `border` in the sprite's own pixels on every side.
engine::Picture* Sliced(std::string name, engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 pos,
                        engine::Vec2 size, std::string sprite, float border);
/// A full-screen picture that blocks every touch behind it (the dim behind a window).
engine::Picture* Blocker(std::string name, engine::GameObject* parent, std::string sprite, engine::Color color);

/// A label; bold, colour and alignment as given.
engine::Label* Text(std::string name, engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 pos,
                    engine::Vec2 size, float fontSize, engine::Color color = {1, 1, 1, 1}, bool bold = false,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

/// A round button: the face `face` (UI/Button_Round_*) with a white glyph child "Icon" at 62 % size.
engine::Button* RoundButton(std::string name, engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 pos,
                            float size, std::string face, std::string icon);
/// A wide 9-slice button (UI/Button_*) with a glyph "Icon" at its left and a caption "Label".
engine::Button* WideButton(std::string name, engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size, std::string face, std::string icon, std::string caption,
                           float fontSize = 52);

// ---- colours of the interface ------------------------------------------------------------------------
inline constexpr engine::Color kCaption = engine::Color::Hex(0x8fd8ff);  // small captions over numbers
inline constexpr engine::Color kValue = engine::Color::Hex(0xffffff);
inline constexpr engine::Color kGold = engine::Color::Hex(0xffd166);
inline constexpr engine::Color kDimText = engine::Color::Hex(0xb8c4e8);

// ---- art ----------------------------------------------------------------------------------------------
namespace art {
inline constexpr const char* TopBar = "Textures/HUD/TopBar";
inline constexpr const char* Plate = "Textures/HUD/Plate";
inline constexpr const char* Shade = "Textures/HUD/Shade";
inline constexpr const char* NewRecord = "Textures/HUD/NewRecord";
inline constexpr const char* ShotClear1 = "Textures/HUD/ShotClear_1";
inline constexpr const char* ShotClear2 = "Textures/HUD/ShotClear_2";
inline constexpr const char* ShotClear3 = "Textures/HUD/ShotClear_3";
inline constexpr const char* MultiShotOn = "Textures/HUD/MultiShot_On";
inline constexpr const char* MultiShotOff = "Textures/HUD/MultiShot_Off";
inline constexpr const char* TwoShotOn = "Textures/HUD/TwoShot_On";
inline constexpr const char* TwoShotOff = "Textures/HUD/TwoShot_Off";
inline constexpr const char* Panel = "Textures/UI/Panel";
inline constexpr const char* PanelInner = "Textures/UI/Panel_Inner";
inline constexpr const char* PanelHeader = "Textures/UI/Panel_Header";
inline constexpr const char* ButtonGold = "Textures/UI/Button_Gold";
inline constexpr const char* ButtonBlue = "Textures/UI/Button_Blue";
inline constexpr const char* ButtonGreen = "Textures/UI/Button_Green";
inline constexpr const char* ButtonRed = "Textures/UI/Button_Red";
inline constexpr const char* ButtonGrey = "Textures/UI/Button_Grey";
inline constexpr const char* RoundGold = "Textures/UI/Button_Round_Gold";
inline constexpr const char* RoundBlue = "Textures/UI/Button_Round_Blue";
inline constexpr const char* RoundRed = "Textures/UI/Button_Round_Red";
inline constexpr const char* IconPause = "Textures/UI/Icon_Pause";
inline constexpr const char* IconPlay = "Textures/UI/Icon_Play";
inline constexpr const char* IconSoundOn = "Textures/UI/Icon_SoundOn";
inline constexpr const char* IconSoundOff = "Textures/UI/Icon_SoundOff";
inline constexpr const char* IconRecall = "Textures/UI/Icon_Recall";
inline constexpr const char* IconRestart = "Textures/UI/Icon_Restart";
inline constexpr const char* IconHome = "Textures/UI/Icon_Home";
inline constexpr const char* IconShare = "Textures/UI/Icon_Share";
inline constexpr const char* IconVideo = "Textures/UI/Icon_Video";
inline constexpr const char* IconQuit = "Textures/UI/Icon_Quit";
inline constexpr const char* IconShop = "Textures/UI/Icon_Shop";
inline constexpr const char* IconTrophy = "Textures/UI/Icon_Trophy";
inline constexpr const char* IconArrowLeft = "Textures/UI/Icon_ArrowLeft";
inline constexpr const char* IconCheck = "Textures/UI/Icon_Check";
inline constexpr const char* IconClose = "Textures/UI/Icon_Close";
inline constexpr const char* IconGift = "Textures/UI/Icon_Gift";
inline constexpr const char* SymbolDiamond = "Textures/UI/Symbol_Diamond";
inline constexpr const char* TurnIcon = "Textures/Boss/TurnIcon";
inline constexpr const char* GameOverBack = "Textures/Backgrounds/GameOver";
inline constexpr const char* ItemAIcon = "Textures/Icons/Icon_Item_001";
}  // namespace art

}  // namespace qb::hud
