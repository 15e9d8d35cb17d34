#include "gameplay/hints/Hints.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Picture.h"

namespace qb {

namespace {

void FadeTo(engine::TweenSequence& seq, engine::Picture& p, float alpha, float duration) {
  seq.Append(engine::Tweens()
                 .FadeMember(p, &engine::Picture::color, &engine::Picture::SetColor, alpha, duration)
                 .SetEase(engine::EaseType::Linear));
}

}  // namespace

// ---- StartDirection -------------------------------------------------------------------------------

void StartDirection::Awake() {
  _startImage = gameObject().GetComponent<engine::Picture>();
  MessageManager::Instance().Subscribe(MessageID::Tween_All_Kill, this, &StartDirection::MessageTweenAllKill);
}

void StartDirection::Start() {
  if (!_startImage) return;
  gameObject().SetActive(true);
  _startImage->SetColor({1, 1, 1, 0});
  auto seq = engine::Tweens().NewSequence();
  seq.SetTarget(&gameObject());
  seq.AppendInterval(0.1f);
  FadeTo(seq, *_startImage, 1.0f, 0.5f);
  FadeTo(seq, *_startImage, 0.1f, 0.5f);
  FadeTo(seq, *_startImage, 1.0f, 0.5f);
  FadeTo(seq, *_startImage, 0.0f, 0.5f);
  const engine::ObjectId self = gameObject().id();
  seq.AppendCallback([self] {
    if (auto* o = engine::Engine::Get().Resolve(self)) o->SetActive(false);
  });
}

void StartDirection::MessageTweenAllKill(MessageSender, const std::any&) { engine::Tweens().KillAll(); }

// ---- TouchEffectDirection -------------------------------------------------------------------------

void TouchEffectDirection::Awake() {
  auto& bus = MessageManager::Instance();
  bus.Subscribe(MessageID::Play_Touch_Down, this, &TouchEffectDirection::MessagePlayTouchDown);
  bus.Subscribe(MessageID::Play_Ball_Shot, this, &TouchEffectDirection::MessagePlayBallShot);
  bus.Subscribe(MessageID::Play_Brick_Ready, this, &TouchEffectDirection::MessagePlayBrickReady);
  bus.Subscribe(MessageID::Tween_All_Kill, this, &TouchEffectDirection::MessageTweenAllKill);
}

void TouchEffectDirection::StopPulse() { engine::Tweens().Kill(&gameObject()); }

void TouchEffectDirection::MessagePlayTouchDown(MessageSender, const std::any&) {
  StopPulse();
  transform().SetLocalScale({1, 1, 1});
  engine::Tweens()
      .Scale(&gameObject(), engine::Vec3{0.1f, 1, 1}, 0.7f)
      .SetEase(engine::EaseType::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void TouchEffectDirection::MessagePlayBallShot(MessageSender, const std::any&) { StopPulse(); }

void TouchEffectDirection::MessagePlayBrickReady(MessageSender, const std::any&) {
  transform().SetLocalScale({1, 1, 1});
}

void TouchEffectDirection::MessageTweenAllKill(MessageSender, const std::any&) { engine::Tweens().KillAll(); }

// ---- TouchFingerDirection -------------------------------------------------------------------------

void TouchFingerDirection::Awake() {
  _basePos = transform().localPosition();
  auto& bus = MessageManager::Instance();
  bus.Subscribe(MessageID::Play_Brick_Ready, this, &TouchFingerDirection::MessageShow);
  bus.Subscribe(MessageID::Play_Brick_Ready_ContinueAfter, this, &TouchFingerDirection::MessageShow);
  bus.Subscribe(MessageID::Play_GameOver, this, &TouchFingerDirection::MessageShow);
  bus.Subscribe(MessageID::Play_Touch_Down, this, &TouchFingerDirection::MessageHide);
  bus.Subscribe(MessageID::Play_Ball_Bottom_Collision, this, &TouchFingerDirection::MessageHide);
  bus.Subscribe(MessageID::Play_Brick_Bottom_Arrival, this, &TouchFingerDirection::MessageHide);
  bus.Subscribe(MessageID::Tween_All_Kill, this, &TouchFingerDirection::MessageTweenAllKill);
}

void TouchFingerDirection::OnEnable() {
  // Every showing starts the hint from its home position.
  transform().SetLocalPosition(_basePos);
  auto& tweens = engine::Tweens();
  tweens.Kill(&gameObject());
  auto* picture = gameObject().GetComponent<engine::Picture>();
  if (picture) picture->SetColor(engine::Color::White());
  engine::Vec3 end = _basePos;
  end.x = kTouchHintTravel;
  tweens.MoveLocal(&gameObject(), end, 1.0f).SetEase(engine::EaseType::Linear).SetLoops(-1);
  if (picture)
    tweens.FadeMember(*picture, &engine::Picture::color, &engine::Picture::SetColor, 0.2f, 1.0f)
        .SetEase(engine::EaseType::Linear)
        .SetLoops(-1);
}

void TouchFingerDirection::OnDisable() { engine::Tweens().Kill(&gameObject()); }

void TouchFingerDirection::MessageShow(MessageSender, const std::any&) { gameObject().SetActive(true); }

void TouchFingerDirection::MessageHide(MessageSender, const std::any&) {
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void TouchFingerDirection::MessageTweenAllKill(MessageSender, const std::any&) { engine::Tweens().KillAll(); }

// ---- TouchMark ------------------------------------------------------------------------------------

void TouchMark::Awake() {
  _localPos = transform().localPosition();
  auto& bus = MessageManager::Instance();
  bus.Subscribe(MessageID::Play_Touch_Drag, this, &TouchMark::MessagePlayTouchDrag);
  bus.Subscribe(MessageID::Play_Brick_Ready, this, &TouchMark::MessageReset);
  bus.Subscribe(MessageID::Play_Brick_Ready_ContinueAfter, this, &TouchMark::MessageReset);
}

void TouchMark::MessagePlayTouchDrag(MessageSender, const std::any& args) {
  _localPos.x = std::any_cast<float>(args) * kTouchHintTravel;
  transform().SetLocalPosition(_localPos);
}

void TouchMark::MessageReset(MessageSender, const std::any&) {
  _localPos.x = 0;
  transform().SetLocalPosition(_localPos);
}

// ---- TouchFingerEff -------------------------------------------------------------------------------

void TouchFingerEff::OnEnable() {
  NowScale = transform().localScale();
  if (auto* p = gameObject().GetComponent<engine::Picture>()) NowAlpha = p->alpha();
  SizeUp = true;
  AlpaOn = false;
}

void TouchFingerEff::FixedUpdate() {
  if (SizeUp) {
    NowScale.x += sizeUpSpeed;
    NowScale.y += sizeUpSpeed;
    if (NowScale.x > sizeMax) SizeUp = false;
  } else {
    NowScale.x -= sizeUpSpeed;
    NowScale.y -= sizeUpSpeed;
    if (NowScale.x < sizeMin) SizeUp = true;
  }
  if (AlpaOn) {
    NowAlpha += AlpaSpeed;
    if (NowAlpha > AlpaMax) AlpaOn = false;
  } else {
    NowAlpha -= AlpaSpeed;
    if (NowAlpha < AlpaMin) AlpaOn = true;
  }
  if (auto* p = gameObject().GetComponent<engine::Picture>()) {
    engine::Color c = p->color();
    c.a = NowAlpha;
    p->SetColor(c);
  }
  transform().SetLocalScale({NowScale.x, NowScale.y, 0});
}

}  // namespace qb
