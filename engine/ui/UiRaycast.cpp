/*
 * Both queries build a fresh UiDisplayList and walk its layers and their hits backwards, last
 * drawn first, RaycastUi collecting each match and RaycastUiTop stopping at the first by returning
 * false from its visitor.
 */
#include "engine/ui/UiRaycast.h"

#include "engine/ui/UiDisplayList.h"

namespace engine {

bool UiHitContains(const UiHitItem& h, Vec2 p) {
  if (h.clipped && !h.clip.Contains(p)) return false;
  // Pose2D::Inverse turns a zero-scaled axis into local 0 for whatever point it gets, so without
  // this test a collapsed element whose rect spans 0 would be hit from far away.
  if (h.node.pose.scale.x == 0 || h.node.pose.scale.y == 0) return false;
  return h.node.rect.Contains(h.node.pose.Inverse(p));
}

namespace {

template <class F>
void ForEachHit(Vec2 p, F&& f) {
  UiDisplayList list;
  list.Build({.worldRenderers = false, .draws = false});
  const std::vector<int> order = list.LayersInDrawOrder();
  for (auto l = order.rbegin(); l != order.rend(); ++l) {
    const auto& hits = list.layer(*l).hits;
    for (auto h = hits.rbegin(); h != hits.rend(); ++h)
      if (UiHitContains(*h, p) && !f(h->object)) return;
  }
}

}  // namespace

std::vector<GameObject*> RaycastUi(Vec2 screenPoint) {
  std::vector<GameObject*> out;
  ForEachHit(screenPoint, [&](GameObject* o) {
    out.push_back(o);
    return true;
  });
  return out;
}

GameObject* RaycastUiTop(Vec2 screenPoint) {
  GameObject* top = nullptr;
  ForEachHit(screenPoint, [&](GameObject* o) {
    top = o;
    return false;
  });
  return top;
}

}  // namespace engine
