#pragma once
// Smooth motion between frames for the window. While a run is in play every frame is one physics step
// (50 a second), while the display may show more pictures than that; the host then draws each picture
// part of the way between the previous frame and the current one (Time::renderAlpha).
//
// Capture() records where every drawn world item stands, just before the frame that is about to run;
// the scene renderer then draws an item at Between(), its pose `alpha` of the way from that record to its
// pose now. An item that was not recorded for the frame now shown (it appeared, was switched on, or
// frames ran in between that were not captured), that changed parent, or that jumped further than
// kJumpFraction of the view's height in one frame, draws where it is. Only world items move this way;
// canvases draw as they are. Nothing of this touches the simulation: Capture only reads local poses.
#include <cstdint>
#include <vector>

#include "engine/ui/Camera.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class GameObject;
class WorldRenderer;

class WorldMotion {
 public:
  /// A jump of more than this part of the view's height in one frame is a teleport, not motion.
  static constexpr float kJumpFraction = 0.125f;

  /// Records the world pose of every enabled world renderer on an active object.
  static void Capture();
  /// Where to draw `r`, whose pose now is `current`, at `alpha` (0 = as recorded, 1 = now). Sets `moved`
  /// when the pose is one between the two frames.
  static Pose2D Between(const WorldRenderer& r, const Pose2D& current, float alpha, const CameraView& view,
                        bool& moved);

 private:
  friend class WorldRenderer;
  /// Every world renderer alive, in no order (each keeps its place in it).
  static std::vector<WorldRenderer*>& Renderers();
};

}  // namespace engine
