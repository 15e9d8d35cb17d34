#pragma once
// Template bodies of GameObject's type lookups.
namespace engine::detail {
/// Every live component in creation order (entries may be null: freed slots).
const std::vector<Component*>& AllComponents();
bool InLoadedScene(const GameObject& object);
}  // namespace engine::detail

namespace engine {

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (Component* c : detail::AllComponents()) {
    if (!c || c->isDestroyed()) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Component* c : detail::AllComponents()) {
    if (!c || c->isDestroyed()) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

}  // namespace engine
