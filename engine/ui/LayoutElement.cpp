/*
 * Keeps the element in the UI system's layout list between OnEnable and OnDisable.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutElement::OnEnable() { UiSystem::Get().AddLayout(this); }

void LayoutElement::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->RemoveLayout(this);
}

}  // namespace engine
