#pragma once
// Scenes: a named set of root objects built in code by a registered builder. Loading a scene by name
// replaces every loaded scene except the objects kept with DontDestroyOnLoad. Loads requested while a
// frame runs happen at the end of that frame; an asynchronous load completes on a later frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<GameObject*>& rootObjects() const { return roots_; }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Engine;
  std::string name_;
  int handle_ = 0;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;
};

/// Progress of an asynchronous load; shared between the caller and the scene manager.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
  /// When false the load waits at 0.9 progress until it is set true (like the engine the game expects).
  bool allowSceneActivation = true;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  /// Registers (or replaces) the builder of a scene name.
  void Register(const std::string& name, Builder builder);
  bool IsRegistered(const std::string& name) const;

  /// Loads now when no frame is running, else at the end of the current frame.
  /// Throws std::out_of_range for an unknown name.
  void LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  Scene* activeScene() const { return active_; }
  Scene* dontDestroyOnLoadScene() { return &dontDestroy_; }
  /// Loaded scenes: the active one and the persistent one.
  std::vector<Scene*> loadedScenes();

  /// Called after a scene was built and made active.
  void AddLoadedListener(std::function<void(Scene&)> listener);

  // Engine side.
  void ProcessPendingLoads();  // at the end of a frame
  void UnloadAll();            // teardown
  bool hasPendingLoad() const { return !pending_.empty(); }

 private:
  friend class Engine;
  friend class GameObject;
  struct Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    long readyFrame = 0;
  };
  void DoLoad(const std::string& name);

  std::map<std::string, Builder> builders_;
  std::unique_ptr<Scene> current_;
  Scene* active_ = nullptr;
  Scene dontDestroy_;
  std::vector<Pending> pending_;
  std::vector<std::function<void(Scene&)>> listeners_;
  int nextHandle_ = 1;
  Scene* building_ = nullptr;
};

}  // namespace engine
