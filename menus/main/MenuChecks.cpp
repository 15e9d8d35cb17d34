#include "menus/main/MenuChecks.h"

#include <string>

#include "engine/Engine.h"
#include "services/ServiceBackends.h"
#include "services/backends/NullBackends.h"

namespace qb::menu {

bool SceneAvailable(std::string_view sceneName) {
  return engine::Engine::Get().scenes().IsRegistered(std::string(sceneName));
}

bool PlatformListsAvailable() {
  const auto& games = Backends().playGames;
  return games && dynamic_cast<NullPlayGames*>(games.get()) == nullptr;
}

}  // namespace qb::menu
