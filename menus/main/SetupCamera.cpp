/*
 * Sets the orthographic size once on Awake, using the camera on its own object or else the main
 * camera; with neither, nothing happens.
 */
#include "menus/main/SetupCamera.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

namespace qb {

void SetupCamera::Awake() {
  engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) camera = engine::Camera::main();
  if (!camera) return;
  camera->SetOrthographicSize(
      static_cast<float>(engine::Camera::OrthographicSizeForScreenHeight(engine::Screen::height())));
}

}  // namespace qb
