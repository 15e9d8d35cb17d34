#pragma once
// Templates ("prefabs") are built in code: a builder makes a fresh object tree for a resource path such as
// "Prefabs/Characters/Character_001". Instantiate calls it inside a construction scope, so Awake/OnEnable of
// every component run only after the whole tree exists, as they would for a loaded template.
#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;

class PrefabRegistry {
 public:
  using Builder = std::function<GameObject*(GameObject* parent)>;
  void Register(const std::string& path, Builder builder);
  bool Has(const std::string& path) const;
  /// A new copy, active unless the builder deactivated its root; nullptr (logged) for an unknown path.
  GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
  void Clear() { builders_.clear(); }

 private:
  std::map<std::string, Builder> builders_;
};

}  // namespace engine
