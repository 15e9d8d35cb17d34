/*
 * Keeps cameras and layout elements as duplicate-free lists of plain pointers in the order they
 * were added, and runs the layouts from a copy, so elements can come and go during the pass.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"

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

void UiSystem::AddLayout(LayoutElement* e) {
  if (std::find(layouts_.begin(), layouts_.end(), e) == layouts_.end()) layouts_.push_back(e);
}

void UiSystem::RemoveLayout(LayoutElement* e) {
  std::erase(layouts_, e);
  // RunLayout may be walking this copy right now: nulling the slot makes the loop skip the
  // element, while erasing it would shift the rest and invalidate the loop's iterators.
  std::replace(running_.begin(), running_.end(), e, static_cast<LayoutElement*>(nullptr));
}

void UiSystem::RunLayout(Renderer& renderer) {
  // An element added during the pass is not in this copy and waits for the next one.
  running_ = layouts_;
  for (LayoutElement* e : running_)
    if (e && !e->isDestroyed()) e->LayOut(renderer);
  running_.clear();
}

}  // namespace engine
