#pragma once
// Pieces the boss mode pages and the stage list share: the screen's frame (background, back button,
// header) and an icon with a number beside it, laid out as one group.
#include <functional>
#include <string>

#include "ui/Box.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace qb::ui {
class LocalTexts;
}

namespace qb::bossselect {

inline constexpr const char* kBackground = "Textures/Backgrounds/BossSelect";
inline constexpr float kTopBarY = 862;

/// The background (taking every touch, so nothing behind the screen can be pressed), the back button at
/// the top left and the header plate "Header" with its title; returns the title.
engine::Label* BuildFrame(engine::GameObject* root, float headerY, float headerWidth, std::string title,
                          std::function<void()> onBack);

/// A group `name` in `box`: the picture `icon` and, beside it, the text "Count" (the group stays centred
/// however long the text grows).
engine::Label* IconCount(std::string name, engine::GameObject* parent, ui::Box box, std::string icon, std::string text,
                         float fontSize);

}  // namespace qb::bossselect
