/*
 * Builds scenes by running registered builders, at once or through a queue. Requests in pending_
 * are served strictly from the front, and both routes end in DoLoad, which destroys the old roots,
 * makes the new scene active before its builder runs, and then calls the listeners.
 */
#include "engine/scene/Scene.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "engine/Engine.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

void SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) throw std::out_of_range("Scene '" + name + "' is not registered");
  Engine& e = Engine::Get();
  if (!e.inFrame()) {
    DoLoad(name);
    return;
  }
  pending_.push_back({name, nullptr, e.time().frameCount});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!IsRegistered(name)) throw std::out_of_range("Scene '" + name + "' is not registered");
  auto op = std::make_shared<AsyncOperation>();
  op->progress = 0.1f;
  // Requested in frame 10, the load is ready from frame 11; the pass at the end of frame 10 only
  // sets progress to 0.5.
  pending_.push_back({name, op, Engine::Get().time().frameCount + 1});
  return op;
}

std::vector<Scene*> SceneManager::loadedScenes() {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_);
  out.push_back(&dontDestroy_);
  return out;
}

void SceneManager::AddLoadedListener(std::function<void(Scene&)> listener) {
  listeners_.push_back(std::move(listener));
}

void SceneManager::ProcessPendingLoads() {
  const long frame = Engine::Get().time().frameCount;
  while (!pending_.empty()) {
    Pending& p = pending_.front();
    if (p.op) {
      if (frame < p.readyFrame) {
        p.op->progress = 0.5f;
        // Returning here also holds back the requests queued behind this one, so loads keep the
        // order they were asked for.
        return;
      }
      if (!p.op->allowSceneActivation) {
        p.op->progress = 0.9f;
        return;
      }
    }
    // Taken out of the queue before loading, because a builder or listener may queue another load,
    // which can reallocate pending_ and leave p dangling.
    Pending done = std::move(p);
    pending_.erase(pending_.begin());
    DoLoad(done.name);
    if (done.op) {
      done.op->progress = 1.0f;
      done.op->isDone = true;
    }
  }
}

void SceneManager::DoLoad(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) throw std::out_of_range("Scene '" + name + "' is not registered");
  Engine& e = Engine::Get();
  if (current_) {
    // Iterates over a copy, so changes to roots_ during destruction cannot upset the loop.
    auto roots = current_->roots_;
    for (GameObject* r : roots) e.DestroyImmediate(r);
    current_->loaded_ = false;
  }
  current_ = std::make_unique<Scene>();
  current_->name_ = name;
  current_->handle_ = nextHandle_++;
  current_->loaded_ = true;
  active_ = current_.get();
  spdlog::debug("Loading scene {}", name);
  {
    Engine::ConstructionScope scope;
    building_ = active_;
    try {
      it->second(*active_);
    } catch (...) {
      // Cleared on this path as well, or building_ would keep naming a scene whose build has
      // ended.
      building_ = nullptr;
      throw;
    }
    building_ = nullptr;
  }
  // Runs after the construction scope has closed. Because of the copy, a listener may add another,
  // which is first called on the next load.
  auto listeners = listeners_;
  for (auto& l : listeners) l(*active_);
}

void SceneManager::UnloadAll() {
  Engine& e = Engine::Get();
  pending_.clear();
  if (current_) {
    auto roots = current_->roots_;
    for (GameObject* r : roots) e.DestroyImmediate(r);
  }
  // Persistent roots go last, after those of the current scene.
  auto roots = dontDestroy_.roots_;
  for (GameObject* r : roots) e.DestroyImmediate(r);
}

}  // namespace engine
