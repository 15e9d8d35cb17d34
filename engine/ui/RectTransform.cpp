/*
 * Computes a rectangle from anchors, pivot, size delta and anchored position, and writes the
 * matching local position to the Transform. Resolve remembers what it wrote in written_; a
 * Transform that differs later was moved by other code, and Pull turns that move into a new
 * anchored position. rect() asks the parent for its rectangle first, so a chain of RectTransforms
 * is resolved from the top down. Setters store their value and call Changed, which repeats the
 * layout at once when the parent has a RectTransform.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return *object.AddComponent<RectTransform>();
}

// The point that the anchored position is measured from: the pivot's share of the way between the
// two anchors, in the parent's space.
Vec2 RectTransform::AnchorReference(const UiRect& p) const {
  const Vec2 lo{p.x + anchorMin_.x * p.w, p.y + anchorMin_.y * p.h};
  const Vec2 hi{p.x + anchorMax_.x * p.w, p.y + anchorMax_.y * p.h};
  return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::Pull(const UiRect& parent) {
  // Without an earlier write under a parent there is nothing to compare with, so a difference
  // would mean nothing.
  if (!synced_) return;
  const Vec3 lp = transform().localPosition();
  if (lp.x == written_.x && lp.y == written_.y) return;
  // Inverts the position formula in Resolve, so the next layout leaves the object where it was
  // moved to.
  anchoredPosition_ = Vec2{lp.x, lp.y} - AnchorReference(parent);
  written_ = {lp.x, lp.y};
}

UiRect RectTransform::Resolve(const UiRect* parent) {
  // A root overlay canvas takes its rectangle and transform from the screen; anchors and size
  // delta play no part.
  if (canvas_ && canvas_->isRootOverlay()) {
    canvas_->ApplyScreenTransform();
    return canvas_->overlayRect();
  }
  if (!parent) {
    synced_ = false;  // the transform is free here
    // With no parent rectangle the size delta is the whole size, and the origin is the pivot.
    return {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
  }
  Pull(*parent);
  const UiRect& p = *parent;
  const Vec2 lo{p.x + anchorMin_.x * p.w, p.y + anchorMin_.y * p.h};
  const Vec2 hi{p.x + anchorMax_.x * p.w, p.y + anchorMax_.y * p.h};
  // For a parent with x = -200 and width 400, anchors 0.25 and 0.75 lie at -100 and 100; a size
  // delta of 20 gives width 220, and a centred pivot puts the returned x at -110.
  const Vec2 size = (hi - lo) + sizeDelta_;
  const Vec2 local = Vec2{lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y} + anchoredPosition_;
  Transform& t = transform();
  const Vec3 lp = t.localPosition();
  // Writes only on a real change and keeps z, which the layout does not own.
  if (lp.x != local.x || lp.y != local.y) t.SetLocalPosition({local.x, local.y, lp.z});
  written_ = local;
  synced_ = true;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Looks at the direct parent only; a parent without a RectTransform counts as none, even if one
// sits higher up.
bool RectTransform::ParentRect(UiRect& out) {
  GameObject* parent = gameObject().parent();
  if (!parent) return false;
  auto* prt = parent->GetComponent<RectTransform>();
  if (!prt) return false;
  out = prt->rect();
  return true;
}

UiRect RectTransform::rect() {
  UiRect p;
  const bool has = ParentRect(p);
  return Resolve(has ? &p : nullptr);
}

Vec2 RectTransform::anchoredPosition() {
  // Takes over a direct move of the Transform before answering, so the caller does not read a
  // stale value.
  if (synced_) {
    const Vec3 lp = transform().localPosition();
    if (lp.x != written_.x || lp.y != written_.y) {
      UiRect p;
      if (ParentRect(p)) Pull(p);
    }
  }
  return anchoredPosition_;
}

void RectTransform::Changed() {
  // Re-run the layout of this object now, so the transform is right for code that reads it next.
  if (!gameObject().parent() || !gameObject().parent()->GetComponent<RectTransform>()) return;
  rect();
}

// Every setter first takes over a direct transform move, so changing anchors never loses one.
void RectTransform::SetAnchorMin(Vec2 v) {
  anchoredPosition();
  anchorMin_ = v;
  Changed();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  anchoredPosition();
  anchorMax_ = v;
  Changed();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}
void RectTransform::SetPivot(Vec2 v) {
  anchoredPosition();
  pivot_ = v;
  Changed();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  anchoredPosition();
  sizeDelta_ = v;
  Changed();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  Changed();
}

void RectTransform::Place(Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
  // Anchors sharing one point make the size independent of the parent's size.
  anchorMin_ = anchorMax_ = anchor;
  pivot_ = pivot;
  sizeDelta_ = size;
  anchoredPosition_ = pos;
  Changed();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  // offsetMin = (left, bottom) and offsetMax = (-right, -top) expressed as size and position.
  sizeDelta_ = {-(left + right), -(bottom + top)};
  // Left 10, right 30 and a centred pivot give a size delta of -40 and x = 10 - 20 = -10; in a
  // parent 100 wide that is a width of 60 starting 10 from the left.
  anchoredPosition_.x = left - (left + right) * pivot_.x;
  anchoredPosition_.y = bottom - (bottom + top) * pivot_.y;
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  anchoredPosition();
  UiRect p;
  // With no parent rectangle the parent's share is zero and the size is stored as it is. Under a
  // parent 200 wide with anchors 0 and 1, a width of 150 is stored as -50.
  const Vec2 parentSize = ParentRect(p) ? p.size() : Vec2{};
  if (axis == 0)
    sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  Changed();
}

std::array<Vec2, 4> RectTransform::GetScreenCorners() {
  // Must come before the Transform is read, because resolving the rectangle may move it.
  const UiRect r = rect();
  const Transform& t = transform();
  const Vec3 pos = t.position();
  const Vec3 s = t.lossyScale();
  const Pose2D pose{pos.xy(), t.rotation(), {s.x, s.y}};
  return {pose.Apply({r.x, r.y}), pose.Apply({r.x, r.y + r.h}), pose.Apply({r.x + r.w, r.y + r.h}),
          pose.Apply({r.x + r.w, r.y})};
}

UiRect RectTransform::ScreenBounds() {
  const auto c = GetScreenCorners();
  // Starting from a real corner keeps the origin out of the bounds; for a rotated rectangle the
  // result is the upright box around it.
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return UiRect::FromMinMax(lo, hi);
}

void RectTransform::OnDestroy() { canvas_ = nullptr; }

}  // namespace engine
