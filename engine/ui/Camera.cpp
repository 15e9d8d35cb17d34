/*
 * Maps between world units and screen pixels for an orthographic camera, and picks the main camera
 * among those registered with the UiSystem. Cameras register in OnEnable and leave in OnDisable,
 * and main() searches that list.
 */
#include "engine/ui/Camera.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Camera* Camera::main() {
  UiSystem* ui = UiSystem::Find();
  if (!ui) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : ui->cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    // Fallback: the first enabled camera in the list, used when none carries the tag.
    if (!first) first = c;
  }
  return first;
}

void Camera::FitOrthographicSizeToScreen() {
  SetOrthographicSize(static_cast<float>(OrthographicSizeForScreenHeight(Screen::height())));
}

void Camera::SetOrthographicSize(float halfHeight) {
  // Written as a negation so that NaN is refused too; view() divides by this size.
  if (!(halfHeight > 0)) {
    spdlog::error("Camera '{}': orthographic size {} refused, keeping {}", gameObject().name(), halfHeight,
                  orthographicSize_);
    return;
  }
  orthographicSize_ = halfHeight;
}

float Camera::aspect() const {
  const Vec2 s = Screen::size();
  return s.x / s.y;
}

CameraView Camera::view() const {
  CameraView v;
  v.center = transform().position().xy();
  v.screenSize = Screen::size();
  // The size is half the visible height: 1080 pixels at size 5 give 108 pixels per unit.
  v.pixelsPerUnit = v.screenSize.y / (2 * orthographicSize_);
  return v;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const CameraView v = view();
  const Vec2 s = v.WorldToScreen(world.xy());
  // z is the depth relative to the camera, which ScreenToWorldPoint adds back.
  return {s.x, s.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const CameraView v = view();
  const Vec2 w = v.ScreenToWorld(screen.xy());
  return {w.x, w.y, transform().position().z + screen.z};
}

void Camera::OnEnable() { UiSystem::Get().AddCamera(this); }

void Camera::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->RemoveCamera(this);
}

}  // namespace engine
