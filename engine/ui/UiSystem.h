#pragma once
// Engine system of the UI layer: the logical screen size, the renderer the UI measures with, the
// registry of enabled cameras and that of the enabled layout elements (LayoutElement.h). Added to the
// current engine on first use (Engine::Reset drops it).
#include <vector>

#include "engine/Engine.h"
#include "engine/math/Vec.h"

namespace engine {

class Camera;
class LayoutElement;
class Renderer;

class UiSystem final : public EngineSystem {
 public:
  /// The system of the current engine, created on first use.
  static UiSystem& Get();
  /// The system if it exists (no creation), for teardown paths.
  static UiSystem* Find();

  Vec2 screenSize() const { return screen_; }
  void SetScreenSize(Vec2 size) { screen_ = size; }

  /// False when no frame of this engine will ever be drawn (a headless run that takes no screenshot):
  /// purely visual per-frame work, such as recording trails, then skips itself. True by default.
  bool framesDrawn() const { return framesDrawn_; }
  void SetFramesDrawn(bool drawn) { framesDrawn_ = drawn; }

  /// The renderer labels measure with and pictures take native sizes from. Set by SceneRenderer when
  /// it draws, or by the application right after making its renderer. Not owned; may be null.
  Renderer* renderer() const { return renderer_; }
  void SetRenderer(Renderer* r) { renderer_ = r; }

  // Cameras register themselves while enabled (Camera::main reads this).
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  const std::vector<Camera*>& cameras() const { return cameras_; }

  // Layout elements register themselves while enabled; RunLayout calls each, in the order they were
  // enabled, with the renderer about to draw (SceneRenderer does this before every frame).
  void AddLayout(LayoutElement* e);
  void RemoveLayout(LayoutElement* e);
  void RunLayout(Renderer& renderer);

 private:
  bool framesDrawn_ = true;
  Vec2 screen_{1080, 1920};
  Renderer* renderer_ = nullptr;
  std::vector<Camera*> cameras_;
  std::vector<LayoutElement*> layouts_;
  std::vector<LayoutElement*> running_;  // the copy RunLayout walks
};

}  // namespace engine
