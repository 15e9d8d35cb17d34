/*
 * Finds the ball, puts it at its low point and starts an endless bounce that the component kills
 * when it is destroyed.
 */
#include "core/LoadingPopup.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace qb {

void LoadingPopup::Awake() {
  if (!ball.valid())
    if (engine::GameObject* child = gameObject().FindChild("Ball")) ball = child->id();
  engine::GameObject* b = engine::Engine::Get().Resolve(ball);
  if (!b) return;
  engine::Vec3 p = b->transform().localPosition();
  // Each pass ends at kLowY, so starting there too lets the loop restart without a jump.
  p.y = kLowY;
  b->transform().SetLocalPosition(p);

  auto& tweens = engine::Tweens();
  _bounce = tweens.NewSequence();
  _bounce.Append(tweens.MoveLocalY(b, kHighY, kHalfBounce).SetEase(engine::EaseType::InQuad))
      .Append(tweens.MoveLocalY(b, kLowY, kHalfBounce).SetEase(engine::EaseType::OutQuad))
      .SetLoops(-1, engine::LoopType::Restart)
      .SetUnscaled(true)
      .SetTarget(engine::TweenTarget(b));
}

// With -1 loops the sequence has no end of its own.
void LoadingPopup::OnDestroy() { _bounce.Kill(); }

}  // namespace qb
