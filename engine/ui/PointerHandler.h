#pragma once
// Pointer hooks of world colliders, with the names and timing of the engine the game was designed on.
// A Component that also derives from PointerHandler gets them when its object is the collider the
// pointer dispatcher finds under the pointer (and the component is enabled and its object active):
//
//   OnMouseDown   a press began over this collider (and over no UI element)
//   OnMouseDrag   every frame after that while the press is held, wherever the pointer is
//   OnMouseUp     the press that began here ended (released or cancelled), wherever the pointer is
//   OnMouseEnter  the pointer came over this collider (pressed or not)
//   OnMouseExit   the pointer left it, or a UI element now covers it
//
//   class InputController : public engine::Component, public engine::PointerHandler { ... };
//
// The pointer is the first touch (the mouse drives one), in screen pixels, converted to the world
// through the main camera. Read Input for positions inside the hooks.
namespace engine {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}
};

}  // namespace engine
