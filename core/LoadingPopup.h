#pragma once
// The loading overlay's animation: its ball bounces for ever between local y 60 and 120
// (0.3 s up with InQuad, 0.3 s down with OutQuad). It runs on unscaled time, because the overlay is
// often up while a notice has paused the game.
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/tween/Tween.h"

namespace qb {

class LoadingPopup : public engine::Component {
 public:
  static constexpr float kLowY = 60;
  static constexpr float kHighY = 120;
  static constexpr float kHalfBounce = 0.3f;

  engine::ObjectId ball;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::TweenSequence _bounce;
};

}  // namespace qb
