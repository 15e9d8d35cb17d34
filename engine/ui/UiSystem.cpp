#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

UiSystem& UiSystem::Get() {
  Engine& e = Engine::Get();
  if (auto* s = e.GetSystem<UiSystem>()) return *s;
  return *e.AddSystem<UiSystem>();
}

UiSystem* UiSystem::Find() { return Engine::Get().GetSystem<UiSystem>(); }

void UiSystem::AddCamera(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void UiSystem::RemoveCamera(Camera* c) { std::erase(cameras_, c); }

}  // namespace engine
