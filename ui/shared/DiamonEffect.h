#pragma once
// The pulse of a diamond picture: on Diamond_Effect it grows to 1.5 times the scale it had when created
// over 0.2 s, waits 0.2 s, and shrinks back over 0.5 s, on unscaled time. A new pulse stops the running
// one and starts from wherever the picture is. Listens only while shown.

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace qb {

class DiamonEffect : public engine::Component {
 public:
  static constexpr float PULSE_SCALE = 1.5f;
  static constexpr float GROW_SECONDS = 0.2f;
  static constexpr float HOLD_SECONDS = 0.2f;
  static constexpr float SHRINK_SECONDS = 0.5f;

  engine::Vec3 baseScale() const { return _baseScale; }
  bool IsPulsing() const { return _pulse.IsActive(); }
  /// Starts a pulse (what Diamond_Effect does).
  void Pulse();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MessageDiamondEffect(engine::Component* sender);

  engine::Vec3 _baseScale{1, 1, 1};
  engine::TweenSequence _pulse;
};

}  // namespace qb
