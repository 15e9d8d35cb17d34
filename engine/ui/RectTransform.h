#pragma once
// Rectangle layout of a UI object, with the semantics of the engine the game was designed on:
//
//   anchorMin/anchorMax  normalised points of the parent's rectangle (0,0 = lower-left, 1,1 = upper-right)
//   pivot                normalised point of this rectangle that the object's position refers to
//   sizeDelta            size minus the distance between the anchors (the plain size when they meet)
//   anchoredPosition     the pivot's offset from the anchor reference point (the anchors' rectangle
//                        interpolated by the pivot)
//
// All values are in the parent's local units (canvas units under an unscaled parent). y is up.
//
// The object's Transform stays the one truth for rotation, scale and z. Its local x/y is kept in step
// with anchoredPosition: setting anchoredPosition moves the transform at once, and moving the
// transform directly (a local move tween, SetPosition) is taken over into anchoredPosition at the next
// layout. So when the parent's rectangle changes size, the object keeps its anchoredPosition.
//
// This syncing applies only when the parent object has a RectTransform. Without one (the root of a
// world-space canvas, an object not under a canvas) the transform is left alone and the rectangle is
// sizeDelta placed around the pivot. The rectangle of a screen-overlay root canvas is the canvas itself.
#include <array>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  /// The object's RectTransform, added if it has none.
  static RectTransform& Of(GameObject& object);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  /// Reads the transform first, so a direct move since the last layout is reflected.
  Vec2 anchoredPosition();

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  /// Anchors at one point with a fixed size: the common case for buttons and icons.
  void Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
  /// Anchors at the parent's corners, inset by the given margins (all zero: fill the parent).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  /// Sets the width (axis 0) or height (axis 1) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  /// Local rectangle (relative to the pivot), with the chain of parents brought up to date.
  UiRect rect();
  Vec2 size() { return rect().size(); }
  /// Screen corners (bottom-left origin px): lower-left, upper-left, upper-right, lower-right.
  std::array<Vec2, 4> GetScreenCorners();
  /// Axis-aligned screen bounds of those corners.
  UiRect ScreenBounds();

  // --- layout pass (the UI builder calls this top-down every frame) ---
  /// Computes the rectangle from the parent's (null: the parent has no RectTransform) and keeps the
  /// transform's local position in step.
  UiRect Resolve(const UiRect* parentRect);

  void OnDestroy() override;

 private:
  friend class Canvas;
  Vec2 AnchorReference(const UiRect& parent) const;
  /// Takes a direct transform move into anchoredPosition.
  void Pull(const UiRect& parent);
  /// The parent's rectangle, resolved up the chain; false when the parent has none.
  bool ParentRect(UiRect& out);
  void Changed();

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchoredPosition_{};
  Vec2 written_{};            // local x/y last written to the transform
  bool synced_ = false;       // written_ is valid
  Canvas* canvas_ = nullptr;  // a Canvas on the same object (set by the canvas)
};

}  // namespace engine
