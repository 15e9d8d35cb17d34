/*
 * Passes a scene name to the engine as an asynchronous load and records it at once, so
 * CurrentScene already names the new scene while Update still waits for the operation to finish.
 */
#include "core/GameSceneManager.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/platform/Logging.h"

namespace qb {

namespace {
// An empty string when the engine has no active scene.
std::string ActiveSceneName() {
  engine::Scene* s = engine::Engine::Get().scenes().activeScene();
  return s ? s->name() : std::string{};
}
}  // namespace

void GameSceneManager::Load(std::string_view sceneName) {
  if (GameSceneManager* scenes = Instance()) scenes->LoadScene(sceneName);
}

void GameSceneManager::LoadScene(std::string_view sceneName) {
  if (_loading) return;
  const std::string name(sceneName);
  auto& scenes = engine::Engine::Get().scenes();
  if (!scenes.IsRegistered(name)) {
    engine::log::Error("GameSceneManager: there is no scene '{}' to load", name);
    return;
  }
  _operation = scenes.LoadSceneAsync(name);
  _currentRootScene = name;
  _currentScene = name;
  _loading = true;
}

std::string GameSceneManager::CurrentScene() const { return _currentScene.empty() ? ActiveSceneName() : _currentScene; }

std::string GameSceneManager::GetCurrentRootScene() const {
  return _currentRootScene.empty() ? ActiveSceneName() : _currentRootScene;
}

void GameSceneManager::Update() {
  // A missing operation counts as finished, so _loading cannot stay set and block every later
  // LoadScene.
  if (_loading && (!_operation || _operation->isDone)) {
    _loading = false;
    _operation.reset();
  }
}

}  // namespace qb
