#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiDisplayList.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

namespace {

FocusNavigator::RingPainter& DefaultPainter() {
  static FocusNavigator::RingPainter painter;
  return painter;
}

/// The button a press at this object would press (as the pointer dispatcher picks it).
Button* ButtonOf(GameObject* o) {
  for (; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* b = dynamic_cast<Button*>(c.get()); b && !c->isDestroyed() && c->enabled()) return b;
  return nullptr;
}

Button* OwnButton(GameObject* o) {
  for (const auto& c : o->components())
    if (auto* b = dynamic_cast<Button*>(c.get()); b && !c->isDestroyed() && c->enabled()) return b;
  return nullptr;
}

UiRect WholeBounds(const UiHitItem& h) {
  const UiRect& r = h.node.rect;
  const Vec2 corners[4] = {h.node.pose.Apply({r.x, r.y}), h.node.pose.Apply({r.x + r.w, r.y}),
                           h.node.pose.Apply({r.x, r.y + r.h}), h.node.pose.Apply({r.x + r.w, r.y + r.h})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return UiRect::FromMinMax(lo, hi);
}

/// How far `to` lies from `from` in `direction`; nullopt-like negative when it is not ahead at all.
struct Reach {
  bool ahead = false;
  bool inLine = false;  // their extents across the direction overlap
  float forward = 0, across = 0;
};

/// The scroll view that scrolls along `direction` and holds the object, or null.
ScrollView* ListAlong(GameObject* o, Vec2 direction) {
  const ScrollView::Axis axis = direction.x != 0 ? ScrollView::Axis::Horizontal : ScrollView::Axis::Vertical;
  for (o = o ? o->parent() : nullptr; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* s = dynamic_cast<ScrollView*>(c.get()); s && !c->isDestroyed() && s->isActiveAndEnabled())
        return s->axis == axis ? s : nullptr;
  return nullptr;
}

bool Inside(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

Reach ReachOf(const UiRect& from, const UiRect& to, Vec2 direction) {
  const Vec2 d = to.center() - from.center();
  Reach r;
  const bool horizontal = direction.x != 0;
  r.forward = horizontal ? d.x * direction.x : d.y * direction.y;
  r.across = std::fabs(horizontal ? d.y : d.x);
  r.ahead = r.forward > 0.5f;
  r.inLine =
      horizontal ? (to.y < from.y + from.h && from.y < to.y + to.h) : (to.x < from.x + from.w && from.x < to.x + to.w);
  return r;
}

}  // namespace

FocusNavigator& FocusNavigator::Get() {
  Engine& e = Engine::Get();
  if (auto* n = e.GetSystem<FocusNavigator>()) return *n;
  auto* n = e.AddSystem<FocusNavigator>();
  n->painter_ = DefaultPainter();
  n->lastMouse_ = Input::Global().MousePosition();
  return *n;
}

FocusNavigator* FocusNavigator::Find() { return Engine::Get().GetSystem<FocusNavigator>(); }

void FocusNavigator::SetDefaultRingPainter(RingPainter painter) {
  DefaultPainter() = std::move(painter);
  if (FocusNavigator* running = Find()) running->painter_ = DefaultPainter();
}

std::vector<FocusNavigator::Target> FocusNavigator::Focusable() {
  UiDisplayList list;
  list.Build({.worldRenderers = false, .draws = false});
  struct Hit {
    const UiHitItem* item;
    bool world;
  };
  std::vector<Hit> hits;  // topmost first
  const std::vector<int> order = list.LayersInDrawOrder();
  for (auto l = order.rbegin(); l != order.rend(); ++l) {
    const UiLayer& layer = list.layer(*l);
    for (auto h = layer.hits.rbegin(); h != layer.hits.rend(); ++h) hits.push_back({&*h, layer.world});
  }
  std::vector<Target> out;
  for (const Hit& h : hits) {
    if (h.world) continue;  // buttons on world-space canvases have no screen rectangle here
    Button* b = OwnButton(h.item->object);
    if (!b || !b->IsInteractable()) continue;
    if (std::any_of(out.begin(), out.end(), [b](const Target& t) { return t.button == b; })) continue;
    const UiRect whole = WholeBounds(*h.item);
    const UiRect bounds = h.item->clipped ? UiRect::Intersect(whole, h.item->clip) : whole;
    if (bounds.w <= 0 || bounds.h <= 0) continue;
    // Reachable: a press at its centre would press it.
    const Vec2 centre = bounds.center();
    auto top = std::find_if(hits.begin(), hits.end(), [&](const Hit& o) { return UiHitContains(*o.item, centre); });
    if (top == hits.end() || ButtonOf(top->item->object) != b) continue;
    out.push_back({b, bounds, h.item->node.rect.size(), whole});
  }
  return out;
}

void FocusNavigator::Focus(Button* button) {
  focus_.Set(button);
  visible_ = button != nullptr;
  if (!button) return;
  for (const Target& t : Focusable())
    if (t.button == button) ring_ = t.bounds;
}

bool FocusNavigator::PointerUsed() {
  const Input& in = Input::Global();
  const bool moved = in.MousePosition() != lastMouse_;
  lastMouse_ = in.MousePosition();
  return moved || in.TouchCount() > 0 || in.GetMouseButtonDown(0) || in.GetMouseButtonDown(1);
}

void FocusNavigator::Move(Vec2 direction) {
  const std::vector<Target> targets = Focusable();
  if (targets.empty()) {
    visible_ = false;
    return;
  }
  Button* current = focus_.get();
  auto here = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.button == current; });
  if (!visible_ || here == targets.end() || (direction.x == 0 && direction.y == 0)) {
    if (visible_ && here != targets.end()) return;
    // Nothing focused (or the ring was hidden): show it on the button nearest the screen's centre.
    const Vec2 mid = Screen::size() * 0.5f;
    const Target* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Target& t : targets) {
      const float dist = (t.bounds.center() - mid).Length();
      if (current == t.button) {
        best = &t;  // the button the ring was on before it hid
        break;
      }
      if (dist < bestDistance) {
        bestDistance = dist;
        best = &t;
      }
    }
    Take(*best);
    return;
  }
  const Target* best = nullptr;
  bool bestInLine = false;
  float bestScore = std::numeric_limits<float>::max();
  for (const Target& t : targets) {
    if (t.button == current) continue;
    const Reach r = ReachOf(here->bounds, t.bounds, direction);
    // Ahead, and either in line or within 45 degrees of the direction.
    if (!r.ahead || (!r.inLine && r.across > r.forward)) continue;
    // Buttons in line come first, the nearest of them (the one straighter ahead among equals); then the
    // nearest, sideways counting double.
    const float score = r.inLine ? r.forward + 0.25f * r.across : r.forward + 2.0f * r.across;
    if (r.inLine != bestInLine ? r.inLine : score < bestScore) {
      best = &t;
      bestInLine = r.inLine;
      bestScore = score;
    }
  }
  // Leaving a list that can scroll further that way: scroll it on instead, and look again.
  if (ScrollView* list = ListAlong(&current->gameObject(), direction);
      list && (!best || !Inside(&best->button->gameObject(), &list->gameObject())) && ScrollOn(*here, direction)) {
    Move(direction);
    if (focus_.get() == current)  // nothing new came into reach: the ring follows the scrolled button
      for (const Target& t : Focusable())
        if (t.button == current) ring_ = t.bounds;
    return;
  }
  if (!best) return;  // the edge of the screen: the focus stays
  Take(*best);
}

void FocusNavigator::Take(const Target& target) {
  focus_.Set(target.button);
  visible_ = true;
  ring_ = target.bounds;
  if (target.whole == target.bounds) return;
  Reveal(target);
  for (const Target& t : Focusable())
    if (t.button == target.button) ring_ = t.bounds;
}

void FocusNavigator::Reveal(const Target& t) {
  for (const Vec2 direction : {Vec2{0, -1}, Vec2{1, 0}}) {
    ScrollView* list = ListAlong(&t.button->gameObject(), direction);
    if (!list || list->pageSize > 0) continue;
    const bool vertical = direction.y != 0;
    const float whole = vertical ? t.whole.h : t.whole.w;
    if (whole <= 0) continue;
    const float toLocal = (vertical ? t.size.y : t.size.x) / whole;
    // Hidden past the far end (below, or to the right) scrolls on; hidden before the start scrolls back.
    const float past = vertical ? t.bounds.y - t.whole.y : (t.whole.x + t.whole.w) - (t.bounds.x + t.bounds.w);
    const float before = vertical ? (t.whole.y + t.whole.h) - (t.bounds.y + t.bounds.h) : t.bounds.x - t.whole.x;
    if (past > 0.5f)
      list->SetScrollOffset(list->scrollOffset() + past * toLocal);
    else if (before > 0.5f)
      list->SetScrollOffset(list->scrollOffset() - before * toLocal);
  }
}

bool FocusNavigator::ScrollOn(const Target& here, Vec2 direction) {
  ScrollView* list = ListAlong(&here.button->gameObject(), direction);
  if (!list) return false;
  // Content anchored at its start: a larger offset shows what lies further right, or further down.
  const bool further = direction.x > 0 || direction.y < 0;
  const float offset = list->scrollOffset();
  if (further ? offset >= list->scrollLimit() : offset <= 0) return false;
  if (list->pageSize > 0) {
    list->SetPage(list->currentPage() + (further ? 1 : -1), false);
  } else {
    const float step = direction.x != 0 ? here.size.x : here.size.y;
    list->SetScrollOffset(offset + (further ? step : -step));
  }
  return list->scrollOffset() != offset;
}

void FocusNavigator::LateUpdate() {
  const Input& in = Input::Global();
  const bool claimed = std::exchange(claimed_, false);
  if (PointerUsed() || claimed) visible_ = false;
  if (claimed || in.TextInputWanted()) return;

  Vec2 direction{};
  if (in.GetKeyDown(Key::Left))
    direction = {-1, 0};
  else if (in.GetKeyDown(Key::Right))
    direction = {1, 0};
  else if (in.GetKeyDown(Key::Up))
    direction = {0, 1};
  else if (in.GetKeyDown(Key::Down))
    direction = {0, -1};

  if (direction.x != 0 || direction.y != 0) {
    Move(direction);
  } else if (in.GetKeyDown(Key::Enter)) {
    Button* b = ringVisible() ? focus_.get() : nullptr;
    const std::vector<Target> targets = b ? Focusable() : std::vector<Target>{};
    if (b && std::any_of(targets.begin(), targets.end(), [b](const Target& t) { return t.button == b; }))
      b->Click();
    else
      Move({});
  } else if (visible_) {
    // Follow the button (it may move, or a window may have covered it).
    Button* b = focus_.get();
    const std::vector<Target> targets = b ? Focusable() : std::vector<Target>{};
    auto it = std::find_if(targets.begin(), targets.end(), [b](const Target& t) { return t.button == b; });
    if (it == targets.end())
      visible_ = false;
    else
      ring_ = it->bounds;
  }
}

void FocusNavigator::DrawRing(Renderer& renderer, float screenHeight) const {
  if (!ringVisible()) return;
  const RectF rect{ring_.x, screenHeight - (ring_.y + ring_.h), ring_.w, ring_.h};
  if (painter_) {
    painter_(renderer, rect, Time::unscaledTime());
    return;
  }
  renderer.DrawRectOutline({rect.x - 6, rect.y - 6, rect.w + 12, rect.h + 12}, 6, Color::White());
}

}  // namespace engine
