/*
 * Plays a grow, hold and shrink sequence on the object's scale, started by a message or by a
 * direct call to Pulse. Awake must record the base scale before either can run, since both ends of
 * the sequence are computed from it.
 */
#include "ui/shared/DiamonEffect.h"

#include "core/MessageManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace qb {

void DiamonEffect::Awake() { _baseScale = transform().localScale(); }

void DiamonEffect::OnEnable() {
  MessageManager::Instance().Subscribe<MessageID::Diamond_Effect>(this, &DiamonEffect::MessageDiamondEffect);
}

void DiamonEffect::OnDisable() {
  MessageManager::Instance().Unsubscribe<MessageID::Diamond_Effect>(this, &DiamonEffect::MessageDiamondEffect);
  // A hidden picture comes back at its own size.
  _pulse.Kill();
  transform().SetLocalScale(_baseScale);
}

void DiamonEffect::MessageDiamondEffect(engine::Component*) { Pulse(); }

void DiamonEffect::Pulse() {
  _pulse.Kill();
  engine::TweenSystem& tweens = engine::Tweens();
  engine::GameObject* self = &gameObject();
  _pulse = tweens.NewSequence();
  // Scaled from the stored base, not the current size, so pulses in quick succession never add up.
  _pulse.Append(tweens.Scale(self, _baseScale * PULSE_SCALE, GROW_SECONDS).SetEase(engine::EaseType::OutQuad))
      .AppendInterval(HOLD_SECONDS)
      .Append(tweens.Scale(self, _baseScale, SHRINK_SECONDS).SetEase(engine::EaseType::OutQuad))
      .SetUnscaled()
      .SetTarget(self);
}

}  // namespace qb
