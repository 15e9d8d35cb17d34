#pragma once
// Turns the pointer into UI presses and clicks, scroll drags and collider hooks, once per frame (as an
// engine system, after the frame's Updates; game code reads the same Input state in its own Update).
//
// The pointer is the first touch (the mouse drives one; see Input). Per press:
//  - It began over a UI element (RaycastUi): the UI owns the whole press. The element's Button (its
//    own or the nearest ancestor's) is pressed if interactable, and clicked when the press is released
//    over that same button. If the element is inside a ScrollView and the pointer moves dragThreshold
//    pixels from where it began, the press becomes a drag of that scroll view and nothing is clicked.
//  - Otherwise it goes to the collider under the pointer: OnMouseDown, OnMouseDrag every following
//    frame while held, OnMouseUp when it ends (see PointerHandler.h).
// Independently, OnMouseEnter/OnMouseExit follow the collider under the pointer when no UI covers it.
//
// Colliders are found through a query the application supplies ("topmost collider object at this
// world point"); the world point is the pointer through Camera::main(). SetDefaultColliderQuery sets
// it for every dispatcher made later (it survives Engine::Reset); SetColliderQuery for this one only.
#include <functional>

#include "engine/Engine.h"
#include "engine/math/Vec.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/ComponentRef.h"

namespace engine {

class Button;
class GameObject;
class ScrollView;
class PointerHandler;

class PointerDispatcher final : public EngineSystem {
 public:
  using ColliderQuery = std::function<GameObject*(Vec2 worldPoint)>;

  /// The dispatcher of the current engine, created on first use.
  static PointerDispatcher& Get();
  static void SetDefaultColliderQuery(ColliderQuery query);

  PointerDispatcher();
  void SetColliderQuery(ColliderQuery query) { query_ = std::move(query); }

  /// Logical pixels a press must travel before it drags a scroll view.
  float dragThreshold = 10;
  /// Off: the pointer is ignored (a press in progress is dropped without events).
  void SetEnabled(bool on);
  bool enabled() const { return enabled_; }

  bool isPressing() const { return press_.active; }
  /// The collider object a press in progress began on, or null.
  GameObject* pressedCollider() const;
  GameObject* hoveredCollider() const;

  void EarlyUpdate() override { Process(); }
  /// One frame of dispatch; Update calls it.
  void Process();

 private:
  enum class Target { None, Ui, World };
  struct Press {
    bool active = false;
    int finger = 0;
    Vec2 start, last;
    Target target = Target::None;
    ComponentRef<Button> button;
    ComponentRef<ScrollView> scroll;
    bool dragging = false;
    ObjectId collider;
  };

  GameObject* ColliderAt(Vec2 screenPoint) const;
  void Begin(Vec2 p, int finger, GameObject* uiTop);
  void Move(Vec2 p, GameObject* uiTop);
  void End(Vec2 p, bool cancelled, GameObject* uiTop);
  void Hover(Vec2 p, GameObject* uiTop);
  static void Send(ObjectId object, void (PointerHandler::*hook)());

  ColliderQuery query_;
  bool enabled_ = true;
  Press press_;
  ObjectId hover_;
  bool pointerSeen_ = false;
  Vec2 lastMouse_{};
  Vec2 hoverPoint_{};  // where the last UI ray cast looked
  bool hoverPointValid_ = false;
};

}  // namespace engine
