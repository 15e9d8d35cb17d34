#pragma once
// One pass over the loaded scenes that lays out every canvas and lists, in drawing order, what the
// scene renderer draws and what UI ray casts can hit. Built fresh for each frame and each ray cast,
// so it always reflects the objects as they are now (nothing to keep in sync).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;
class GameObject;
class WorldRenderer;

struct UiDrawItem {
  enum class Op : std::uint8_t { Draw, PushClip, PopClip };
  Op op = Op::Draw;
  Graphic* graphic = nullptr;
  UiNode node;
  RectF clip;  // PushClip: renderer coordinates
};

struct UiHitItem {
  GameObject* object = nullptr;
  UiNode node;
  bool clipped = false;
  UiRect clip;  // screen, bottom-left origin
};

struct UiLayer {
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  int sequence = 0;  // discovery order, breaks ties
  bool world = false;
  std::vector<UiDrawItem> draws;
  std::vector<UiHitItem> hits;
};

struct WorldItem {
  int sortingOrder = 0;
  int sequence = 0;
  WorldRenderer* renderer = nullptr;  // or, when null, the world-space canvas layer below
  int layer = -1;
  Pose2D pose;
};

class UiDisplayList {
 public:
  struct Options {
    bool worldRenderers = true;  // ray casts skip them
    bool draws = true;
  };

  void Build(const Options& options);

  const std::optional<CameraView>& camera() const { return camera_; }
  /// Sorted: world items in drawing order.
  const std::vector<WorldItem>& world() const { return world_; }
  /// Sorted: overlay layers in drawing order (indices into layer()).
  const std::vector<int>& overlays() const { return overlays_; }
  const UiLayer& layer(int index) const { return layers_[static_cast<std::size_t>(index)]; }
  /// Every layer in drawing order (world-space canvases first, as they sort among the world items).
  std::vector<int> LayersInDrawOrder() const;

 private:
  struct State {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    UiRect clip;
  };
  int NewLayer(Canvas* canvas, bool world);
  void WalkWorld(GameObject& object, const Pose2D& parentPose);
  void StartCanvas(Canvas& canvas, GameObject& object, const Pose2D& worldPose);
  void WalkUi(GameObject& object, int layer, const UiNode* parent, bool parentHasRect, const State& state,
              const UiNode* rootNode);

  Options options_;
  std::optional<CameraView> camera_;
  float screenHeight_ = 0;
  std::vector<UiLayer> layers_;
  int used_ = 0;
  int sequence_ = 0;
  std::vector<WorldItem> world_;
  std::vector<int> overlays_;
};

}  // namespace engine
