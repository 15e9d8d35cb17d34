#pragma once
// Orthographic camera looking down the z axis, never rotated. It shows `orthographicSize` world units
// above and below its position; the width follows the screen's aspect ratio. Screen points are
// logical pixels with the origin at the bottom-left (Screen.h).
//
// Camera::main() is the enabled camera tagged "MainCamera" (the first one enabled), else the first
// enabled camera, else null.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

/// The world-to-screen mapping of a camera at one moment (cheap to copy into draw loops).
struct CameraView {
  Vec2 center;              // world point at the middle of the screen
  float pixelsPerUnit = 1;  // logical pixels per world unit
  Vec2 screenSize{1080, 1920};

  Vec2 WorldToScreen(Vec2 world) const {
    return {(world.x - center.x) * pixelsPerUnit + screenSize.x * 0.5f,
            (world.y - center.y) * pixelsPerUnit + screenSize.y * 0.5f};
  }
  Vec2 ScreenToWorld(Vec2 screen) const {
    return {(screen.x - screenSize.x * 0.5f) / pixelsPerUnit + center.x,
            (screen.y - screenSize.y * 0.5f) / pixelsPerUnit + center.y};
  }
  /// A world pose as a screen pose (same rotation, scale in pixels).
  Pose2D ToScreen(const Pose2D& world) const {
    return {WorldToScreen(world.position), world.rotation, world.scale * pixelsPerUnit};
  }
};

class Camera : public Component {
 public:
  static Camera* main();

  /// The start-up rule of the game: half-height = screen height in pixels / 200, integer division
  /// (1920 → 9, 1280 → 6).
  static int OrthographicSizeForScreenHeight(int screenHeightPixels) { return screenHeightPixels / 200; }
  /// Applies that rule to this camera with the current logical screen height.
  void FitOrthographicSizeToScreen();

  float orthographicSize() const { return orthographicSize_; }
  /// Half-height in world units; values <= 0 are refused (logged) and the old value kept.
  void SetOrthographicSize(float halfHeight);
  /// Screen width / height.
  float aspect() const;

  Color backgroundColor = Color::Black();

  /// x, y: screen pixels, bottom-left origin; z: world distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// z of the screen point is the distance from the camera; the world z is the camera's z plus it.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  CameraView view() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5;
};

}  // namespace engine
