#pragma once
// Fits the main camera to the screen when it is created: half-height = screen height in pixels / 200,
// divided as integers (1920 gives 9, 1280 gives 6), so menus and play share one world scale.
#include "engine/scene/Component.h"

namespace qb {

class SetupCamera : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace qb
