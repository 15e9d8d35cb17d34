/*
 * Collects the reset functions that singleton types register, so tests can clear them all
 * together, and finds or creates the surviving root object that new instances are placed under.
 */
#include "core/Singleton.h"

namespace qb {

namespace {
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

void ResetSingletonsForTests() {
  for (auto* reset : Resets()) reset();
}

namespace detail {

void RegisterSingletonReset(void (*reset)()) { Resets().push_back(reset); }

engine::GameObject* SingletonRoot() {
  if (engine::GameObject* root = engine::GameObject::Find("Singleton")) return root;
  engine::GameObject* root = engine::GameObject::Create("Singleton");
  engine::GameObject::DontDestroyOnLoad(root);
  return root;
}

}  // namespace detail
}  // namespace qb
