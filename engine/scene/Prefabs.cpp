/*
 * Maps resource paths to builder functions and runs the matching one for each copy; registering a
 * path again replaces its builder, and the construction scope stays open until that builder has
 * returned.
 */
#include "engine/scene/Prefabs.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"

namespace engine {

void PrefabRegistry::Register(const std::string& path, Builder builder) { builders_[path] = std::move(builder); }

bool PrefabRegistry::Has(const std::string& path) const { return builders_.count(path) != 0; }

GameObject* PrefabRegistry::Instantiate(const std::string& path, GameObject* parent) {
  auto it = builders_.find(path);
  if (it == builders_.end()) {
    spdlog::error("Unknown template '{}'", path);
    return nullptr;
  }
  Engine::ConstructionScope scope;
  return it->second(parent);
}

}  // namespace engine
