#include "ui/shared/DiamondButton.h"

#include "core/PopupManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace qb {

void DiamondButton::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    const engine::ObjectId self = gameObject().id();
    button->onClick.AddListener([self] {
      engine::GameObject* o = engine::Engine::Get().Resolve(self);
      if (!o) return;
      if (auto* d = o->GetComponent<DiamondButton>()) d->OnClickButton();
    });
  }
}

void DiamondButton::OnClickButton() {
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  // One wallet window at a time: a second tap while it is up does nothing.
  if (popups->IsOpenedPopup(PopupManager::Popup::DiamondShopPopup)) return;
  popups->ShowPopup(PopupManager::Popup::DiamondShopPopup);
}

}  // namespace qb
