#pragma once
#include <string>

#include "app/GameHost.h"

namespace app {
/// Everything the executable plays: scenes, templates, the drawing of a frame and the script hooks.
Content GameContent();
/// The script's `click`: presses and releases the active, interactable button at a name or path.
bool ClickButton(const std::string& target, std::string& error);
}  // namespace app
