/*
 * Works out an overlay canvas's scale and size from the current logical screen and writes them to
 * its transform. Nothing is cached: size, rectangle and transform each go back to scaleFactor.
 * Awake links the canvas to its RectTransform and OnDestroy undoes that.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

float Canvas::scaleFactor() const {
  const Vec2 s = Screen::size();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float lw = std::log2(s.x / referenceResolution.x);
  const float lh = std::log2(s.y / referenceResolution.y);
  const float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
  // On a 540×1920 screen with match 0.5, lw is -1 and lh is 0, so the scale is 2^-0.5, about 0.71.
  return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::canvasSize() const {
  const float k = scaleFactor();
  const Vec2 s = Screen::size();
  return {s.x / k, s.y / k};
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* p = gameObject().parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::ApplyScreenTransform() {
  Transform& t = transform();
  const Vec2 s = Screen::size();
  const float k = scaleFactor();
  const Vec3 p = t.position();
  // Each setter is called only when its value differs, and z keeps its value.
  if (p.x != s.x * 0.5f || p.y != s.y * 0.5f) t.SetPosition({s.x * 0.5f, s.y * 0.5f, p.z});
  if (t.rotation() != 0) t.SetRotation(0);
  const Vec3 ls = t.localScale();
  if (ls.x != k || ls.y != k) t.SetLocalScale({k, k, ls.z});
}

UiRect Canvas::overlayRect() const {
  const Vec2 c = canvasSize();
  return {-c.x * 0.5f, -c.y * 0.5f, c.x, c.y};
}

void Canvas::Awake() {
  RectTransform& rt = RectTransform::Of(gameObject());
  rt.canvas_ = this;
  PointerDispatcher::Get();  // a screen with UI takes touches
}

void Canvas::OnDestroy() {
  // The link is cleared only while it still points here, so another canvas's link survives.
  if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && rt->canvas_ == this) rt->canvas_ = nullptr;
}

}  // namespace engine
