#pragma once
// A UI component that places other UI objects from what they measure (the width of a text, say) just
// before a frame is drawn, with the renderer that draws it: the frame shows the result at once, a
// single offscreen frame (a screenshot) too.
//
// Registered with the UI system while it is enabled in an active object; the scene renderer calls
// LayOut before it lists what to draw. Inside LayOut, move and size objects and read labels' layouts
// (they measure with that renderer); do not create, destroy, enable or disable anything.
#include "engine/ui/Graphic.h"

namespace engine {

class LayoutElement : public UiBehaviour {
 public:
  /// Subclasses overriding these call them too.
  void OnEnable() override;
  void OnDisable() override;

  virtual void LayOut(Renderer& renderer) = 0;
};

}  // namespace engine
