#pragma once
// The glossy buttons: round faces with a white glyph, wide 9-slice faces with a caption, and wide
// faces with an icon and a caption laid out as one measured group (IconLabel.h). Each face is the
// button's touch target; a press tints it. `onClick` may be empty (listeners added later).
#include <functional>
#include <string>

#include "engine/ui/UiTypes.h"
#include "ui/Art.h"
#include "ui/Box.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace qb::ui {

/// The ink of a caption on that face: dark on gold, light on the others.
engine::Color InkOn(Face face);

/// A round face (box.size.x is the diameter) with the glyph `icon` as a child "Icon", a little above
/// the centre where the face's highlight is.
engine::Button* RoundButton(std::string name, engine::GameObject* parent, Face face, std::string icon, Box box,
                            std::function<void()> onClick = {});
/// A wide face with nothing on it yet.
engine::Button* WideButton(std::string name, engine::GameObject* parent, Face face, Box box,
                           std::function<void()> onClick = {});
/// A caption over a wide face, lifted a little off its bottom lip; it shrinks to fit.
engine::Label* Caption(engine::Button* button, std::string text, float fontSize, engine::Color color,
                       std::string name = "Label");
/// A wide face with a caption.
engine::Button* LabelButton(std::string name, engine::GameObject* parent, Face face, Box box, std::string caption,
                            float fontSize, std::function<void()> onClick = {}, std::string captionName = "Label");
/// A wide face with the glyph `icon` ("Icon") and a caption ("Label") centred as one group.
engine::Button* IconButton(std::string name, engine::GameObject* parent, Face face, Box box, std::string icon,
                           std::string caption, float fontSize, std::function<void()> onClick = {});
/// Narrows the room of an icon button's group to the face between `left` and `right` insets (the
/// rest of the face holds something else, a price tag say).
void SetGroupInsets(engine::Button* button, float left, float right);

}  // namespace qb::ui
