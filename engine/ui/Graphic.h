#pragma once
// Base classes of UI components.
//
// UiBehaviour: a component of a UI object (under a Canvas); it makes sure the object has a
// RectTransform. Graphic: a UiBehaviour that draws (Picture, Label). Its colour (alpha included) is
// multiplied by a state tint that a Button sets (pressed, disabled) and by the alpha of CanvasGroups
// above it; `raycastTarget` decides whether UI ray casts see it.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Renderer;
class RectTransform;

/// What the layout pass knows of one UI object when it is drawn or hit-tested.
struct UiNode {
  Pose2D pose;      // the object's local space → logical screen px, bottom-left origin
  UiRect rect;      // the object's rectangle in local space
  float alpha = 1;  // product of the CanvasGroup alphas above (and on) the object
};

struct UiDrawContext {
  Renderer& renderer;
  float screenHeight;  // for converting to the renderer's top-left convention
};

class UiBehaviour : public Component {
 public:
  RectTransform& rectTransform();
  /// Subclasses overriding Awake call this first.
  void Awake() override;
  /// Whether drawing and hits of the children are limited to this object's rectangle.
  virtual bool ClipsChildren() const { return false; }
  /// Whether UI ray casts hit the object for this component even without a graphic (buttons, scroll
  /// views: a drag anywhere in the viewport scrolls).
  virtual bool CatchesPointer() const { return false; }
};

class Graphic : public UiBehaviour {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  bool raycastTarget = true;

  /// Set by a Button whose target graphic this is.
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color c) { stateTint_ = c; }

  /// Draws with the node's placement (called by the scene renderer, in hierarchy order).
  virtual void DrawUi(const UiDrawContext& ctx, const UiNode& node) = 0;

 protected:
  /// colour × state tint, alpha × group alpha.
  Color EffectiveColor(const UiNode& node) const {
    Color c = color_ * stateTint_;
    c.a *= node.alpha;
    return c;
  }

 private:
  Color color_ = Color::White();
  Color stateTint_ = Color::White();
};

/// Limits drawing and UI hits of its children to its own rectangle (axis-aligned screen bounds).
class RectMask : public UiBehaviour {
 public:
  bool ClipsChildren() const override { return true; }
};

}  // namespace engine
