/*
 * Start hands Bounce to the sequence runner, which gives each ball that resolves its own looping
 * tween and then sets the flag behind started().
 */
#include "menus/main/TitleBallAnimation.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace qb {

void TitleBallAnimation::Start() { StartSequence(Bounce()); }

engine::Sequence TitleBallAnimation::Bounce() {
  co_await engine::NextFrame();
  auto& tweens = engine::Tweens();
  for (engine::ObjectId id : Balls) {
    engine::GameObject* ball = engine::Engine::Get().Resolve(id);
    if (!ball) continue;
    // Drops tweens already on this ball, so that two never drive its y at once.
    tweens.Kill(ball);
    tweens.NewSequence()
        .Append(tweens.MoveLocalY(ball, MoveStartYPos, MoveDuration).SetEase(engine::EaseType::InQuad))
        .Append(tweens.MoveLocalY(ball, MoveEndYPos, MoveDuration).SetEase(engine::EaseType::OutQuad))
        .SetLoops(-1)
        .SetTarget(ball);
  }
  _started = true;
}

}  // namespace qb
