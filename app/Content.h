#pragma once
#include <string>

#include "app/GameHost.h"

namespace app {
/// Where the game starts: the logo, then loading, then the main menu or a saved run.
inline constexpr const char* kFirstScene = "LogoScene";
/// Registers every scene and template of the game in the current engine (again after Engine::Reset).
/// The outside services are not touched: GameContent's registerAll installs them first.
void RegisterGameScenes();
/// Everything the executable plays: scenes, templates, the drawing of a frame and the script hooks.
Content GameContent();
/// The script's `click`: presses and releases the active, interactable button at a name or path.
bool ClickButton(const std::string& target, std::string& error);
/// Opens a popup by its kind's name for the script command `popup`; false + error otherwise.
bool OpenPopup(const std::string& name, std::string& error);
}  // namespace app
