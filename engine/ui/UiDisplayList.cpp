/*
 * Walks the scene once per Build and turns it into sorted lists for drawing and pointer hits.
 * WalkWorld follows plain objects and collects world renderers until it meets an enabled canvas;
 * StartCanvas then opens a layer and WalkUi takes over the subtree, passing alpha, raycast
 * blocking and clipping down by value. World layers are sorted together with the renderers,
 * overlay layers in a list of their own. Layers are referred to by index, because adding one can
 * move the others.
 */
#include "engine/ui/UiDisplayList.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/WorldRenderer.h"

namespace engine {

namespace {
Pose2D ChildPose(const Pose2D& parent, const Transform& t) {
  const Vec3 p = t.localPosition(), s = t.localScale();
  return parent.Child({p.x, p.y}, t.localRotation(), {s.x, s.y});
}
}  // namespace

// used_ counts the layers of the current build; slots left from an earlier one are emptied and
// filled again, so all fields must be set here.
int UiDisplayList::NewLayer(Canvas* canvas, bool world) {
  if (used_ == static_cast<int>(layers_.size())) layers_.emplace_back();
  UiLayer& l = layers_[static_cast<std::size_t>(used_)];
  l.canvas = canvas;
  l.sortingOrder = canvas ? canvas->sortingOrder : 0;
  l.sequence = sequence_++;
  l.world = world;
  l.draws.clear();
  l.hits.clear();
  return used_++;
}

void UiDisplayList::Build(const Options& options) {
  options_ = options;
  used_ = 0;
  sequence_ = 0;
  world_.clear();
  overlays_.clear();
  screenHeight_ = Screen::size().y;
  Camera* cam = Camera::main();
  camera_ = cam ? std::optional<CameraView>(cam->view()) : std::nullopt;

  for (GameObject* root : Engine::Get().RootObjects()) WalkWorld(*root, Pose2D{});

  // The sort is stable, so items of equal sortingOrder keep the order in which the walk met them.
  std::stable_sort(world_.begin(), world_.end(),
                   [](const WorldItem& a, const WorldItem& b) { return a.sortingOrder < b.sortingOrder; });
  for (int i = 0; i < used_; ++i)
    if (!layers_[static_cast<std::size_t>(i)].world) overlays_.push_back(i);
  std::stable_sort(overlays_.begin(), overlays_.end(), [this](int a, int b) {
    return layers_[static_cast<std::size_t>(a)].sortingOrder < layers_[static_cast<std::size_t>(b)].sortingOrder;
  });
}

// World layers come first and overlays after them, whatever their sorting orders; entries for
// plain renderers have no layer and are left out.
std::vector<int> UiDisplayList::LayersInDrawOrder() const {
  std::vector<int> out;
  for (const WorldItem& w : world_)
    if (!w.renderer && w.layer >= 0) out.push_back(w.layer);
  out.insert(out.end(), overlays_.begin(), overlays_.end());
  return out;
}

void UiDisplayList::WalkWorld(GameObject& object, const Pose2D& parentPose) {
  if (!object.activeSelf() || object.isDestroyed()) return;
  const Pose2D pose = ChildPose(parentPose, object.transform());
  Canvas* canvas = nullptr;
  bool canvasDisabled = false;
  for (const auto& c : object.components()) {
    if (c->isDestroyed()) continue;
    if (auto* cv = dynamic_cast<Canvas*>(c.get())) {
      if (cv->enabled()) {
        // The first enabled canvas wins, and a disabled one beside it does not matter, since
        // canvasDisabled is looked at only when no enabled canvas was found.
        if (!canvas) canvas = cv;
      } else {
        canvasDisabled = true;
      }
      continue;
    }
    if (!options_.worldRenderers || !c->enabled()) continue;
    if (auto* r = dynamic_cast<WorldRenderer*>(c.get())) world_.push_back({r->sortingOrder, sequence_++, r, -1, pose});
  }
  // The canvas's children are left to WalkUi, which collects no world renderers, so any below a
  // canvas stay out of the list.
  if (canvas) {
    StartCanvas(*canvas, object, pose);
    return;
  }
  if (canvasDisabled) return;  // a switched-off canvas hides its whole UI
  for (GameObject* child : object.children()) WalkWorld(*child, pose);
}

void UiDisplayList::StartCanvas(Canvas& canvas, GameObject& object, const Pose2D& worldPose) {
  UiNode node;
  if (canvas.renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
    canvas.ApplyScreenTransform();
    const float k = canvas.scaleFactor();
    const Vec2 s = Screen::size();
    // An overlay ignores the object's world pose: its origin is the screen centre, (960, 540) on a
    // 1920 by 1080 screen, scaled by the canvas factor.
    node.pose = Pose2D{{s.x * 0.5f, s.y * 0.5f}, 0, {k, k}};
    node.rect = canvas.overlayRect();
    const int layer = NewLayer(&canvas, false);
    WalkUi(object, layer, nullptr, false, State{}, &node);
    return;
  }
  if (!camera_) return;  // a world canvas needs a camera to be seen
  node.pose = camera_->ToScreen(worldPose);
  auto* rt = object.GetComponent<RectTransform>();
  node.rect = rt ? rt->Resolve(nullptr) : UiRect{};
  const int layer = NewLayer(&canvas, true);
  // The whole layer enters the world list as one item, so it sorts as a unit among the renderers.
  world_.push_back({canvas.sortingOrder, sequence_++, nullptr, layer, {}});
  WalkUi(object, layer, nullptr, false, State{}, &node);
}

// Adds an object before its children, so children draw over it and come later in the hits. Only
// the canvas root gets a rootNode; for other objects parent must be set. layer and state are
// copies, so what changes here reaches the descendants but not the siblings.
void UiDisplayList::WalkUi(GameObject& object, int layer, const UiNode* parent, bool parentHasRect,
                           const State& inherited, const UiNode* rootNode) {
  if (!object.activeSelf() || object.isDestroyed()) return;
  UiNode node;
  bool hasRect = false;
  if (rootNode) {
    node = *rootNode;
    hasRect = true;
  } else {
    RectTransform* rt = nullptr;
    for (const auto& c : object.components())
      if (!c->isDestroyed())
        if ((rt = dynamic_cast<RectTransform*>(c.get()))) break;
    if (rt) {
      // Only the direct parent's rectangle counts: below an object without a RectTransform the
      // rectangle is resolved against none.
      node.rect = rt->Resolve(parentHasRect ? &parent->rect : nullptr);
      hasRect = true;
    }
    node.pose = ChildPose(parent->pose, object.transform());
  }

  State state = inherited;
  bool hittable = false;
  bool clips = false;
  // Canvas groups first: they apply to this object's own graphics too.
  for (const auto& c : object.components()) {
    if (c->isDestroyed()) continue;
    if (!c->enabled()) {
      if (!rootNode && dynamic_cast<Canvas*>(c.get())) return;  // a switched-off canvas hides its part
      continue;
    }
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
      // Nested groups multiply, 0.5 inside 0.5 giving 0.25, and an inner group cannot turn
      // raycasts back on once an outer one has turned them off.
      state.alpha *= g->alpha;
      state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    } else if (!rootNode) {
      if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->overrideSorting) {
        layer = NewLayer(cv, layers_[static_cast<std::size_t>(layer)].world);
        // A world layer needs its own entry to be sorted and drawn; Build finds overlay layers by
        // itself.
        if (layers_[static_cast<std::size_t>(layer)].world)
          world_.push_back({cv->sortingOrder, sequence_++, nullptr, layer, {}});
        state.clipped = false;  // a layer of its own is not cut by masks of the one it left
      }
    }
  }
  node.alpha = state.alpha;
  // Taken only now, because NewLayer above may have moved the layers.
  UiLayer* L = &layers_[static_cast<std::size_t>(layer)];
  for (const auto& c : object.components()) {
    if (c->isDestroyed() || !c->enabled()) continue;
    auto* ub = dynamic_cast<UiBehaviour*>(c.get());
    if (!ub) continue;
    if (auto* g = dynamic_cast<Graphic*>(ub)) {
      if (options_.draws) L->draws.push_back({UiDrawItem::Op::Draw, g, node, {}});
      if (g->raycastTarget) hittable = true;
    }
    if (ub->CatchesPointer()) hittable = true;
    if (ub->ClipsChildren()) clips = true;
  }
  // Recorded before this object's own clip is applied, so it is cut by its ancestors' masks but
  // not by its own. Hits are gathered even when draws are switched off.
  if (hittable && state.blocksRaycasts && hasRect) L->hits.push_back({&object, node, state.clipped, state.clip});

  if (clips && hasRect) {
    const UiRect bounds = ScreenBounds(node.pose, node.rect);
    // Intersecting with the inherited clip keeps a nested mask from showing more than the outer
    // one allows.
    state.clip = state.clipped ? UiRect::Intersect(state.clip, bounds) : bounds;
    state.clipped = true;
    if (options_.draws)
      L->draws.push_back({UiDrawItem::Op::PushClip, nullptr, {}, Screen::ToTopLeft(state.clip, screenHeight_)});
  } else {
    // Without a rectangle no PushClip was added, so the PopClip below must be skipped too.
    clips = false;
  }
  for (GameObject* child : object.children()) WalkUi(*child, layer, &node, hasRect, state, nullptr);
  if (clips && options_.draws) {
    // The children may have added layers: re-fetch the pointer.
    layers_[static_cast<std::size_t>(layer)].draws.push_back({UiDrawItem::Op::PopClip, nullptr, {}, {}});
  }
}

}  // namespace engine
