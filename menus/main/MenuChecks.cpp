/*
 * Answers from the engine's scene registry and the current game-services backend, asking afresh on
 * every call; a null backend means no lists.
 */
#include "menus/main/MenuChecks.h"

#include <string>

#include "engine/Engine.h"
#include "services/ServiceBackends.h"

namespace qb::menu {

bool SceneAvailable(std::string_view sceneName) {
  return engine::Engine::Get().scenes().IsRegistered(std::string(sceneName));
}

bool PlatformListsAvailable() {
  const auto& games = Backends().playGames;
  return games && games->HasListScreens();
}

}  // namespace qb::menu
