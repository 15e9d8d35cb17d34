#pragma once
// The one logical screen the game sees: 1080×1920 pixels unless a test sets another size. Pointer
// positions, UI ray casts and the camera's world-to-screen conversion all use it, with the game's
// convention: origin at the BOTTOM-LEFT, y up. The renderer draws with the origin at the top-left;
// ToTopLeft/FromTopLeft are the only place where the two meet.
//
// The size lives in the current engine (UiSystem), so Engine::Reset brings back the default.
#include "engine/math/Vec.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Screen {
 public:
  static constexpr Vec2 kDefaultSize{1080, 1920};

  static int width();
  static int height();
  static Vec2 size();
  /// Sets the logical size (both sides > 0, otherwise ignored with a log line); the input layer is
  /// told too, so its top-left feeds convert with the same height.
  static void SetSize(Vec2 size);

  /// Bottom-left point to the renderer's top-left convention, and back.
  static Vec2 ToTopLeft(Vec2 bottomLeft) { return {bottomLeft.x, size().y - bottomLeft.y}; }
  static Vec2 FromTopLeft(Vec2 topLeft) { return {topLeft.x, size().y - topLeft.y}; }
  /// With the height passed in, for loops that convert many points.
  static Vec2 ToTopLeft(Vec2 bottomLeft, float screenHeight) { return {bottomLeft.x, screenHeight - bottomLeft.y}; }
  static RectF ToTopLeft(const UiRect& r, float screenHeight) { return {r.x, screenHeight - r.y - r.h, r.w, r.h}; }
};

}  // namespace engine
