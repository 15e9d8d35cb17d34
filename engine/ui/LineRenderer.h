#pragma once
// A line through a list of points, drawn through the main camera: `width` world units wide, one
// colour, mitred joins; with a texture, each segment shows the picture stretched along it. Points are
// world positions (useWorldSpace) or positions in the object's local space.
#include <span>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/WorldRenderer.h"

namespace engine {

class LineRenderer : public WorldRenderer {
 public:
  int positionCount() const { return static_cast<int>(points_.size()); }
  /// New points start at the origin; fewer drops the last ones.
  void SetPositionCount(int count);
  /// An index outside 0..positionCount-1 is logged and ignored.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::span<const Vec3> positions);

  float width = 0.05f;
  Color color = Color::White();
  bool useWorldSpace = true;
  bool loop = false;
  const std::string& texture() const { return texture_; }
  void SetTexture(std::string resourcePath);

  void DrawWorld(const WorldDrawContext& ctx, const Pose2D& worldPose) override;

 private:
  std::vector<Vec3> points_;
  std::vector<Vec2> scratch_;
  std::string texture_;
  ImageRef image_ = nullptr;
  const Renderer* imageOwner_ = nullptr;
};

}  // namespace engine
