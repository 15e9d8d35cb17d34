/*
 * Keeps a button's press state and turns it into a tint on its target graphic. State changes come
 * in through SetInteractable and SetPointerState, and both end in RefreshTint, which LateUpdate
 * repeats. Click runs the listeners directly and does not touch the press state.
 */
#include "engine/ui/Button.h"

#include <typeinfo>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Button::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
  RefreshTint();
}

bool Button::IsInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (const auto& c : o->components()) {
      // CanvasGroup is final: a type compare does what a cast would, without walking type hierarchies
      // (this runs for every button every frame).
      const Component& component = *c;
      if (typeid(component) == typeid(CanvasGroup) && !component.isDestroyed() &&
          !static_cast<const CanvasGroup&>(component).interactable)
        return false;
    }
  return true;
}

Graphic* Button::targetGraphic() const {
  if (!targetChosen_) return gameObject().GetComponent<Graphic>();
  if (!target_) return nullptr;
  GameObject* o = Engine::Get().Resolve(targetObject_);
  if (!o) return nullptr;
  // target_ is only compared with the owner's current components, not dereferenced, so a pointer
  // to a removed graphic yields null.
  for (const auto& c : o->components())
    if (c.get() == target_ && !c->isDestroyed()) return target_;
  return nullptr;
}

void Button::SetTargetGraphic(Graphic* g) {
  // The old graphic gets no further updates from here, so it would otherwise keep its last state
  // tint.
  if (Graphic* old = targetGraphic(); old && old != g) old->SetStateTint(Color::White());
  targetChosen_ = true;
  target_ = g;
  targetObject_ = g ? g->gameObject().id() : ObjectId{};
  RefreshTint();
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::Awake() {
  UiBehaviour::Awake();
  RefreshTint();
}

void Button::OnDisable() {
  pressed_ = inside_ = false;
  if (Graphic* g = targetGraphic()) g->SetStateTint(Color::White());
}

// Repeated because a CanvasGroup above or the public colours can change without telling the
// button.
void Button::LateUpdate() { RefreshTint(); }

void Button::SetPointerState(bool pressed, bool pointerInside) {
  pressed_ = pressed;
  inside_ = pointerInside;
  RefreshTint();
}

void Button::RefreshTint() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (transition == Transition::None) {
    g->SetStateTint(Color::White());
  } else if (!IsInteractable()) {
    g->SetStateTint(disabledColor);
  } else if (pressed_ && inside_) {
    // Sliding off the button shows the normal colour while isPressed() stays true; sliding back
    // shows this one again.
    g->SetStateTint(pressedColor);
  } else {
    g->SetStateTint(normalColor);
  }
}

}  // namespace engine
