#pragma once
// Small builders for the shop's and the wallet's windows, so every window of the shop shares one look:
// the dark panel with a gold title plate, round glyph buttons, wide 9-slice buttons with a caption, and
// light text. Positions and sizes are canvas units around the parent's centre.
#include <string>

#include "engine/math/Vec.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
class Button;
class Label;
class Picture;
}  // namespace engine

namespace qb::shopui {

inline constexpr engine::Color kDim{0.02f, 0.03f, 0.09f, 0.72f};
inline constexpr engine::Color kText{0.96f, 0.97f, 1.0f, 1};
inline constexpr engine::Color kSoftText{0.80f, 0.85f, 0.98f, 1};
inline constexpr engine::Color kGoldText{1.0f, 0.84f, 0.35f, 1};
inline constexpr engine::Color kDarkText{0.20f, 0.11f, 0.01f, 1};

/// An empty UI object placed at `pos` with `size`.
engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size);
/// A full-screen object; with a colour it also catches every touch behind it.
engine::GameObject* FullScreen(const std::string& name, engine::GameObject* parent, engine::Color color);
/// A picture of a resource ("Textures/UI/Symbol_Diamond"), kept in proportion inside its rectangle.
engine::Picture* Sprite(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                        engine::Vec2 pos, engine::Vec2 size);
/// A 9-slice picture; `border` is in the sprite's pixels, `pixelsPerUnit` > 1 draws thinner borders.
engine::Picture* Sliced(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                        engine::Vec2 pos, engine::Vec2 size, float border, float pixelsPerUnit = 1);
engine::Label* Text(const std::string& name, engine::GameObject* parent, std::string text, engine::Vec2 pos,
                    engine::Vec2 size, float fontSize, engine::Color color = kText, bool bold = false,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
/// A wide button ("Textures/UI/Button_Gold" ...) with no caption yet.
engine::Button* WideButton(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                           engine::Vec2 pos, engine::Vec2 size);
/// A round button ("Textures/UI/Button_Round_Red") with a white glyph ("Textures/UI/Icon_Close").
engine::Button* RoundButton(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                            const std::string& glyph, engine::Vec2 pos, float diameter);
/// A caption over a wide button, lifted a little off the button's bottom lip.
engine::Label* Caption(engine::Button* button, std::string text, float fontSize, engine::Color color = kText);

/// The window: dim backdrop under `root`, a panel "Window" of `size`, and a gold title plate "Header"
/// across its top edge holding a label "Title". Returns the panel.
engine::GameObject* Window(engine::GameObject* root, engine::Vec2 size, float headerWidth);

}  // namespace qb::shopui
