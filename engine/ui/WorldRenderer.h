#pragma once
// Base of everything drawn in the world through the main camera: sprites, lines, trails, particles.
// The scene renderer draws them in the world layer sorted by sortingOrder, then hierarchy order (a
// world-space Canvas takes part in the same sort), before any screen-overlay canvas.
#include "engine/scene/Component.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Renderer;

struct WorldDrawContext {
  Renderer& renderer;
  CameraView view;
  float screenHeight;
  /// The game time the picture shows: now, or a moment of the frame before when the window draws between
  /// two frames (WorldMotion). What keeps a history of its own (a trail) draws it as it stood then.
  double time = 0;
  /// A world point in the renderer's coordinates (logical px, top-left origin).
  Vec2 ToRender(Vec2 world) const {
    const Vec2 s = view.WorldToScreen(world);
    return {s.x, screenHeight - s.y};
  }
};

class WorldRenderer : public Component {
 public:
  WorldRenderer();
  ~WorldRenderer() override;
  int sortingOrder = 0;
  /// `worldPose` is the object's world placement (position, rotation, scale), computed by the caller.
  virtual void DrawWorld(const WorldDrawContext& ctx, const Pose2D& worldPose) = 0;

 private:
  friend class WorldMotion;
  // Where this item stood as the last captured frame began (WorldMotion::Capture).
  Pose2D previousPose_;
  const GameObject* previousParent_ = nullptr;
  std::int64_t previousFrame_ = -1;
  std::size_t index_ = 0;  // in the list of every world renderer (WorldMotion walks it)
};

}  // namespace engine
