#pragma once
// A pressable UI element. The pointer dispatcher presses it when a touch begins on it (on it or on a
// child without a button of its own) and clicks it when that touch is released over the same button;
// a release elsewhere, a touch that turned into a scroll, or a button that is not interactable gives
// no click. The target graphic (the Picture on the same object unless set) is tinted by state:
// normal, pressed (while held with the finger over it), disabled.
#include "engine/scene/ObjectId.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Button : public UiBehaviour {
 public:
  enum class Transition { None, ColorTint };

  /// Listeners run in the order added; see UiEvent for changes made while it runs.
  UiEvent<> onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// interactable, enabled, active in the hierarchy, and no CanvasGroup above says otherwise.
  bool IsInteractable() const;

  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  Transition transition = Transition::ColorTint;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// A press and release by code (the script player): clicks an active, interactable button and
  /// returns true; otherwise nothing happens and it returns false.
  bool Click();
  bool isPressed() const { return pressed_; }

  bool CatchesPointer() const override { return true; }
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  /// Pointer dispatcher: the press state and whether the pointer is over the button.
  void SetPointerState(bool pressed, bool pointerInside);
  /// Brings the target's tint in line with the state now.
  void RefreshTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false, inside_ = false;
  bool targetChosen_ = false;
  ObjectId targetObject_;
  Graphic* target_ = nullptr;  // valid only while it is a component of targetObject_
};

}  // namespace engine
