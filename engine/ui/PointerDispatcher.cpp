/*
 * Follows one pointer from frame to frame and turns it into button, scroll view and collider
 * events. Process finds the pointer's position, ray casts the UI when the answer can matter,
 * passes the result to Begin, Move or End, and updates the hover last. Begin fixes whether the UI
 * or the world owns the press, and Move and End obey that choice until the press is over.
 * Colliders are held by id and resolved again at each use, since game code may destroy them
 * between or during events.
 */
#include "engine/ui/PointerDispatcher.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

namespace {

PointerDispatcher::ColliderQuery& DefaultQuery() {
  static PointerDispatcher::ColliderQuery q;
  return q;
}

// Walks from the object up through its parents and returns the first live, enabled T, so a press
// on a button's child still finds the button.
template <class T>
T* NearestEnabled(GameObject* o) {
  for (; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed() && c->enabled()) return t;
  return nullptr;
}

Button* ButtonOf(GameObject* uiTop) { return uiTop ? NearestEnabled<Button>(uiTop) : nullptr; }

}  // namespace

PointerDispatcher& PointerDispatcher::Get() {
  Engine& e = Engine::Get();
  if (auto* d = e.GetSystem<PointerDispatcher>()) return *d;
  return *e.AddSystem<PointerDispatcher>();
}

void PointerDispatcher::SetDefaultColliderQuery(ColliderQuery query) { DefaultQuery() = std::move(query); }

// Copies the default query now; changing the default later does not affect this dispatcher. The
// mouse position is kept so that a mouse that has not moved yet is not taken for a pointer.
PointerDispatcher::PointerDispatcher() : query_(DefaultQuery()), lastMouse_(Input::Global().MousePosition()) {}

void PointerDispatcher::SetEnabled(bool on) {
  enabled_ = on;
  if (!on) {
    // The button is released first, because clearing press_ loses the reference to it.
    if (Button* b = press_.button.get()) b->SetPointerState(false, false);
    press_ = {};
  }
}

GameObject* PointerDispatcher::pressedCollider() const {
  return press_.active && press_.target == Target::World ? Engine::Get().Resolve(press_.collider) : nullptr;
}

GameObject* PointerDispatcher::hoveredCollider() const { return Engine::Get().Resolve(hover_); }

GameObject* PointerDispatcher::ColliderAt(Vec2 screenPoint) const {
  if (!query_) return nullptr;
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  const Vec3 w = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  GameObject* o = query_({w.x, w.y});
  return o && o->activeInHierarchy() && !o->isDestroyed() ? o : nullptr;
}

void PointerDispatcher::Send(ObjectId id, void (PointerHandler::*hook)()) {
  GameObject* o = Engine::Get().Resolve(id);
  if (!o || !o->activeInHierarchy()) return;
  // Snapshot: a hook may add or remove components.
  std::vector<Component*> comps;
  for (const auto& c : o->components()) comps.push_back(c.get());
  for (Component* c : comps) {
    // An earlier hook may have destroyed the object, so it is looked up again before the next
    // component is touched.
    if (!Engine::Get().Resolve(id)) return;
    if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c)) (h->*hook)();
  }
}

void PointerDispatcher::Process() {
  if (!enabled_) return;
  Input& in = Input::Global();

  const Touch* tracked = nullptr;
  Touch tracked_copy;
  if (press_.active) {
    for (int i = 0; i < in.TouchCount(); ++i)
      if (in.GetTouch(i).fingerId == press_.finger) {
        tracked_copy = in.GetTouch(i);
        tracked = &tracked_copy;
        break;
      }
  }

  // Where the pointer is this frame.
  Vec2 p;
  bool have = false;
  if (tracked) {
    p = tracked->position;
    have = true;
  } else if (press_.active) {
    // The pressing finger is gone from the touch list, so the press ends at its last known
    // position; End is then told it was cancelled.
    p = press_.last;
    have = true;
  } else if (in.TouchCount() > 0) {
    p = in.GetTouch(0).position;
    have = true;
  } else if (pointerSeen_ || in.MousePosition() != lastMouse_) {
    // Before any pointer has been seen, the mouse counts only once it leaves the position recorded
    // earlier.
    p = in.MousePosition();
    have = true;
  }
  lastMouse_ = in.MousePosition();
  if (!have) return;
  pointerSeen_ = true;

  // The UI ray cast walks the whole scene, so it runs only when its answer can matter: a press starting or
  // ending, a press held on the UI, or a pointer that moved (hover). A world press held still only drags.
  const bool ending = press_.active && (!tracked || tracked->phase == TouchPhase::Ended ||
                                        tracked->phase == TouchPhase::Canceled);
  const bool beginning = !press_.active && in.TouchCount() > 0 && in.GetTouch(0).phase == TouchPhase::Began;
  const bool moved = !hoverPointValid_ || p != hoverPoint_;
  if (!ending && !beginning && !moved && !(press_.active && press_.target == Target::Ui)) {
    // Only a world press can get here, and Move does not look at uiTop for those, so null is
    // enough.
    if (press_.active) Move(p, nullptr);
    return;
  }
  hoverPoint_ = p;
  hoverPointValid_ = true;

  GameObject* uiTop = RaycastUiTop(p);
  if (press_.active) {
    if (!tracked) {
      End(p, true, uiTop);
    } else if (tracked->phase == TouchPhase::Ended || tracked->phase == TouchPhase::Canceled) {
      End(p, tracked->phase == TouchPhase::Canceled, uiTop);
    } else {
      Move(p, uiTop);
    }
  } else if (in.TouchCount() > 0 && in.GetTouch(0).phase == TouchPhase::Began) {
    Begin(p, in.GetTouch(0).fingerId, uiTop);
  }
  // Runs after the press events, so a touch landing on a new collider sends OnMouseDown before
  // OnMouseEnter.
  Hover(p, uiTop);
}

void PointerDispatcher::Begin(Vec2 p, int finger, GameObject* uiTop) {
  press_ = {};
  press_.active = true;
  press_.finger = finger;
  press_.start = press_.last = p;
  if (uiTop) {
    press_.target = Target::Ui;
    if (Button* b = ButtonOf(uiTop); b && b->IsInteractable()) {
      press_.button.Set(b);
      b->SetPointerState(true, true);
    }
    // Looked up whether or not a button was found, so a drag can start on any element inside the
    // scroll view.
    press_.scroll.Set(NearestEnabled<ScrollView>(uiTop));
    return;
  }
  press_.target = Target::World;
  if (GameObject* c = ColliderAt(p)) {
    press_.collider = c->id();
    Send(press_.collider, &PointerHandler::OnMouseDown);
  }
}

void PointerDispatcher::Move(Vec2 p, GameObject* uiTop) {
  press_.last = p;
  if (press_.target == Target::World) {
    if (press_.collider.valid()) Send(press_.collider, &PointerHandler::OnMouseDrag);
    return;
  }
  ScrollView* scroll = press_.scroll.get();
  if (press_.dragging) {
    if (scroll) scroll->Drag(p);
    return;
  }
  // With a threshold of 10, a press that began at (0, 0) becomes a drag at (6, 8), whose distance
  // is exactly 10.
  if (scroll && scroll->isActiveAndEnabled() && (p - press_.start).Length() >= dragThreshold) {
    press_.dragging = true;
    if (Button* b = press_.button.get()) b->SetPointerState(false, false);
    // Forgetting the button means nothing is left to click when the drag ends.
    press_.button.Set(nullptr);
    // The scroll view gets the press point first and the current point second, so the distance
    // travelled before the threshold is passed on too.
    scroll->BeginDrag(press_.start);
    scroll->Drag(p);
    return;
  }
  // Sliding off the button keeps the press but clears the second flag; sliding back sets it again.
  if (Button* b = press_.button.get()) b->SetPointerState(true, ButtonOf(uiTop) == b);
}

void PointerDispatcher::End(Vec2 p, bool cancelled, GameObject* uiTop) {
  // The press is cleared before any event goes out, so a hook or click handler already sees
  // isPressing() as false.
  const Press done = press_;
  press_ = {};
  if (done.target == Target::World) {
    if (done.collider.valid()) Send(done.collider, &PointerHandler::OnMouseUp);
    return;
  }
  if (done.dragging) {
    if (ScrollView* s = done.scroll.get()) s->EndDrag(p);
    return;
  }
  if (Button* b = done.button.get()) {
    b->SetPointerState(false, false);
    // The click needs the release to be over the same button, found from the element now on top; a
    // cancelled press does not click.
    if (!cancelled && ButtonOf(uiTop) == b) b->Click();
  }
}

void PointerDispatcher::Hover(Vec2 p, GameObject* uiTop) {
  // An element on top hides the colliders, so covering one counts as leaving it.
  GameObject* now = uiTop ? nullptr : ColliderAt(p);
  const ObjectId id = now ? now->id() : ObjectId{};
  if (id == hover_) return;
  const ObjectId old = hover_;
  // Stored before the hooks run, so hoveredCollider() already gives the new object inside
  // OnMouseExit.
  hover_ = id;
  if (old.valid()) Send(old, &PointerHandler::OnMouseExit);
  if (id.valid()) Send(id, &PointerHandler::OnMouseEnter);
}

}  // namespace engine
