/*
 * Runs a tween on the component's own object and can put the object back to its captured start.
 * The base class holds the shared flow: Awake captures the start through Init, OnEnable waits a
 * frame and then plays, OnDisable stops and restores. Subclasses supply Init, Play and ResetTween
 * for alpha, position or rotation. Play has to store its tween in _tween, since looping and
 * stopping act on that handle.
 */
#include "core/TweenComponents.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Picture.h"
#include "engine/ui/SpriteRenderer.h"

namespace qb {

// ---- TweenBase ----------------------------------------------------------------------------------------

void TweenBase::Awake() {
  Init();
  _init = true;
}

void TweenBase::OnEnable() {
  // self is a parameter, not a capture: the coroutine keeps its parameters, while a capture would
  // die with the temporary lambda. The flags are read after the wait, so changes made in the
  // meantime count.
  StartSequence([](TweenBase* self) -> engine::Sequence {
    co_await engine::NextFrame();
    if (self->PlayOnAwake && self->_enablePlay) self->PlayWithLoop();
  }(this));
}

void TweenBase::OnDisable() {
  // Before Init there is no captured start, and ResetTween would write the field defaults, such as
  // position zero.
  if (_init) StopTween();
}

void TweenBase::StopTween() {
  _enablePlay = false;
  // Kill comes before ResetTween, or the live tween could write over the restored value.
  Kill();
  ResetTween();
}

void TweenBase::Restart() {
  // The object is not put back first, so the new pass runs from its present state to the target.
  Kill();
  PlayWithLoop();
}

void TweenBase::PlayWithLoop() {
  Play();
  switch (Loop) {
    case TweenLoop::Restart:
      _tween.SetLoops(-1, engine::LoopType::Restart);
      break;
    case TweenLoop::Yoyo:
      _tween.SetLoops(-1, engine::LoopType::Yoyo);
      break;
    case TweenLoop::None:
      break;
  }
}

void TweenBase::Kill() {
  _tween.Kill();
  _tween = {};
}

// ---- TweenFade ----------------------------------------------------------------------------------------

void TweenFade::Init() {
  if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
    _baseValue = sprite->alpha();
  else if (auto* picture = gameObject().GetComponent<engine::Picture>())
    _baseValue = picture->alpha();
}

void TweenFade::Play() {
  auto& tweens = engine::Tweens();
  if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
    _tween =
        tweens.ToMember(*sprite, &engine::SpriteRenderer::alpha, &engine::SpriteRenderer::SetAlpha, EndValue, Duration);
  else if (auto* picture = gameObject().GetComponent<engine::Picture>())
    _tween = tweens.ToMember(*picture, &engine::Picture::alpha, &engine::Picture::SetAlpha, EndValue, Duration);
  else
    return;
  _tween.SetDelay(Delay);
}

void TweenFade::ResetTween() {
  if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
    sprite->SetAlpha(_baseValue);
  else if (auto* picture = gameObject().GetComponent<engine::Picture>())
    picture->SetAlpha(_baseValue);
}

// ---- TweenMove ----------------------------------------------------------------------------------------

void TweenMove::Init() { _startPos = Local ? transform().localPosition() : transform().position(); }

void TweenMove::Play() {
  auto& tweens = engine::Tweens();
  _tween = Local ? tweens.MoveLocal(&gameObject(), To, Duration) : tweens.Move(&gameObject(), To, Duration);
  _tween.SetEase(engine::EaseType::Linear);
}

// Local must still be what it was in Init, as _startPos was read in that space.
void TweenMove::ResetTween() {
  if (Local)
    transform().SetLocalPosition(_startPos);
  else
    transform().SetPosition(_startPos);
}

// ---- TweenMoveDistance --------------------------------------------------------------------------------

void TweenMoveDistance::Init() {
  _startPos = Local ? transform().localPosition() : transform().position();
  // The end is fixed here, so Restart does not add the distance again: from x 2 with distanceX 3
  // the end is 5, and a restart at 5 still goes to 5.
  _endPos = _startPos + engine::Vec3{distanceX, distanceY, 0};
}

void TweenMoveDistance::Play() {
  auto& tweens = engine::Tweens();
  _tween = Local ? tweens.MoveLocal(&gameObject(), _endPos, Duration) : tweens.Move(&gameObject(), _endPos, Duration);
  _tween.SetEase(engine::EaseType::Linear);
}

void TweenMoveDistance::ResetTween() {
  if (Local)
    transform().SetLocalPosition(_startPos);
  else
    transform().SetPosition(_startPos);
}

// ---- TweenRotate --------------------------------------------------------------------------------------

void TweenRotate::Init() { _startRotation = Local ? transform().localRotation() : transform().rotation(); }

void TweenRotate::Play() {
  auto& tweens = engine::Tweens();
  _tween = Local ? tweens.RotateLocal(&gameObject(), To.z, Duration) : tweens.Rotate(&gameObject(), To.z, Duration);
  _tween.SetEase(engine::EaseType::Linear);
}

void TweenRotate::ResetTween() {
  if (Local)
    transform().SetLocalRotation(_startRotation);
  else
    transform().SetRotation(_startRotation);
}

}  // namespace qb
