#pragma once
// What the main menu asks before it opens a screen: whether that screen is in the game yet, and
// whether the platform draws its own lists. Buttons whose screen is missing show the "coming soon"
// notice (ui/NoticeWindow.h) instead.
#include <string_view>

namespace qb::menu {

/// Whether a scene of that name can be loaded (so a screen added later takes over by itself).
bool SceneAvailable(std::string_view sceneName);
/// Whether the platform shows its own leaderboard and achievement screens (a real game-services backend).
bool PlatformListsAvailable();

}  // namespace qb::menu
