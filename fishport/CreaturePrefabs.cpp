/*
 * Builds bare object trees that stand in for creature templates and registers them by path.
 * RegisterCreaturePlaceholders goes through the looks and hands each path to RegisterIfMissing,
 * which stores a builder; the tree itself is made only when that builder runs. The child names
 * given here are the ones InitFish searches for, so the two must change together.
 */
#include "fishport/CreaturePrefabs.h"

#include <fmt/format.h>

#include "engine/Engine.h"

namespace qb {

std::string FishPrefabPath(int fishId) { return fmt::format("Prefabs/FishingPort/Fish_{:02}", fishId + 1); }
std::string NoDragonPrefabPath(int fishId) { return fmt::format("Prefabs/FishingPort/NoDragon_{}", fishId); }
std::string DragonPrefabPath(int fishId) { return fmt::format("Prefabs/FishingPort/Dragon_{}", fishId); }

// Either child may be absent, in which case only the flag and the other child change.
void PlaceholderFishState::InitFish(bool isDead) {
  dead = isDead;
  if (auto* alive = gameObject().FindChild("NoDie")) alive->SetActive(!isDead);
  if (auto* corpse = gameObject().FindChild("DieFihs")) corpse->SetActive(isDead);
}

namespace {

engine::GameObject* BuildFish(const std::string& name, engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(name, parent);
  engine::GameObject::Create("NoDie", root);
  // Hidden from the start, so a fish looks alive before InitFish is called, in line with the
  // default of dead.
  engine::GameObject::Create("DieFihs", root)->SetActive(false);
  engine::GameObject::Create("CharterAni", root)->AddComponent<PlaceholderCharterAni>();
  root->AddComponent<PlaceholderFishState>();
  return root;
}

engine::GameObject* BuildDragon(const std::string& name, engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(name, parent);
  auto* head = engine::GameObject::Create("HeadBox", root);
  engine::GameObject::Create("HeadAni", head)->AddComponent<PlaceholderCharterAni>();
  root->AddComponent<PlaceholderDragonLogic>();
  return root;
}

// The root object is named after the last path segment: "Prefabs/FishingPort/Dragon_2" gives
// "Dragon_2".
void RegisterIfMissing(const std::string& path, engine::GameObject* (*build)(const std::string&, engine::GameObject*)) {
  auto& prefabs = engine::Engine::Get().prefabs();
  if (prefabs.Has(path)) return;
  const std::string name = path.substr(path.rfind('/') + 1);
  // The name is captured by value because the builder outlives this call.
  prefabs.Register(path, [name, build](engine::GameObject* parent) { return build(name, parent); });
}

}  // namespace

void RegisterCreaturePlaceholders() {
  for (int id = 0; id < 4; ++id) RegisterIfMissing(FishPrefabPath(id), BuildFish);
  for (int id = 0; id < 5; ++id) {
    RegisterIfMissing(NoDragonPrefabPath(id), BuildDragon);
    RegisterIfMissing(DragonPrefabPath(id), BuildDragon);
  }
}

}  // namespace qb
