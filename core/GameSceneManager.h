#pragma once
// Replaces the whole scene by name (names from SceneIndex). One request at a time: a request made while
// a load is under way is dropped silently, so two loads asked for in a row load only the first.
#include <memory>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/scene/Scene.h"

namespace qb {

class GameSceneManager : public Singleton<GameSceneManager> {
 public:
  /// Starts an asynchronous load of the scene in place of the current one, unless one is under way.
  /// An unregistered name is logged and changes nothing.
  void LoadScene(std::string_view sceneName);
  /// LoadScene on the game's scene manager; nothing when there is none.
  static void Load(std::string_view sceneName);
  /// The scene last requested (before any request: the engine's active scene).
  std::string CurrentScene() const;
  std::string GetCurrentRootScene() const;
  bool IsLoading() const { return _loading; }

  /// A mark left by the fishing port's start button for the loading scene.
  std::string beforeScene;

  void Update() override;

 private:
  std::string _currentRootScene;
  std::string _currentScene;
  bool _loading = false;
  std::shared_ptr<engine::AsyncOperation> _operation;
};

}  // namespace qb
