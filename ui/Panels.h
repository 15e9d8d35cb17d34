#pragma once
// Windows: the dark panel, the lit well inside it, and the gold header plate across its top edge.
#include <string>

#include "ui/Box.h"

namespace engine {
class GameObject;
class Label;
class Picture;
}  // namespace engine

namespace qb::ui {

/// The window's panel; a touch on it never falls through to what lies behind.
engine::Picture* Panel(std::string name, engine::GameObject* parent, Box box);
/// A lit well inside a panel, holding a prize, a price or a number.
engine::Picture* Well(std::string name, engine::GameObject* parent, Box box);
/// The gold title plate with its text as a child "Title" (dark ink, shrinks to fit); returns the text.
engine::Label* HeaderPlate(std::string name, engine::GameObject* parent, Box box, std::string title = {},
                           float fontSize = 56);
/// The usual window under `root`: a panel "Window" of `size` at the centre and across its top edge a
/// header plate "Header" of `headerWidth` holding "Title". Returns the panel.
engine::GameObject* Window(engine::GameObject* root, engine::Vec2 size, float headerWidth);

}  // namespace qb::ui
