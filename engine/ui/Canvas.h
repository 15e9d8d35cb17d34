#pragma once
// The root of a UI tree. A screen-overlay canvas covers the logical screen, scaled from its reference
// resolution (1080×1920) by matching the screen's width, height or a blend (0 = width, 1 = height,
// interpolated in log space); on the 1080×1920 screen its scale is 1, so one canvas unit is one pixel.
// Its transform is kept at the screen centre with that scale, so UI objects' world positions are
// screen pixels (bottom-left origin), as game code expects of overlay UI.
//
// A world-space canvas is placed by its own transform in the world and drawn through the main camera,
// sorted with the sprites by sortingOrder.
//
// Drawing order: world layer first, then overlay canvases by ascending sortingOrder (ties: hierarchy
// order); within a canvas, parents before children and siblings in order, so later = on top. A canvas
// nested in another draws as part of it, unless overrideSorting makes it a layer of its own with its
// own sortingOrder (popups that must cover everything).
//
// A canvas makes sure the PointerDispatcher of the engine exists, so its buttons take touches.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  /// Nested canvases only: draw (and hit) as a separate layer at sortingOrder.
  bool overrideSorting = false;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 1;

  /// Screen pixels per canvas unit of an overlay canvas.
  float scaleFactor() const;
  /// Size of an overlay canvas in canvas units.
  Vec2 canvasSize() const;
  /// No Canvas on any ancestor.
  bool isRootCanvas() const;
  /// Whether this canvas starts a layer of its own (a root, or a nested one with overrideSorting).
  bool startsLayer() const { return overrideSorting || isRootCanvas(); }
  bool isRootOverlay() const { return renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas(); }

  /// Root overlay canvas: moves the transform to the screen centre with the canvas scale. The layout
  /// pass calls it every frame; call it after changing the screen size if you need positions at once.
  void ApplyScreenTransform();
  /// Local rectangle of a root overlay canvas (centred on its pivot).
  UiRect overlayRect() const;

  void Awake() override;
  void OnDestroy() override;
};

/// Settings for a whole UI subtree: alpha multiplies the drawing of everything below; a
/// non-interactable group makes its buttons non-interactable; with blocksRaycasts off nothing below
/// is hit by UI ray casts (the pointer goes through to what is behind).
class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
