/*
 * Animates the play screen's hint pictures with tweens, bus messages and a per-step pulse. In
 * Awake each component gives its box a picture through Dress, and all but TouchFingerEff also
 * subscribe to messages there. Later messages start or stop tweens, move the marker, or switch the
 * finger on and off, which runs its OnEnable and OnDisable. Endless loops are ended by killing the
 * tweens of the hint's own object, while Tween_All_Kill ends every tween in the system.
 */
#include "gameplay/hints/Hints.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/floor/Art.h"

namespace qb {

namespace {

/// A hint's art. The play scene builds each hint as a plain box; the hint brings its picture and the box
/// size that shows the picture undistorted. A box that already has a picture keeps it.
engine::Picture* Dress(engine::Component& hint, const char* sprite, engine::Vec2 size, float alpha) {
  // The result tells the caller whether the picture was applied here: null means there is no
  // Picture, or that it already had a sprite and its colour and size were left alone.
  auto* p = hint.gameObject().GetComponent<engine::Picture>();
  if (!p || !p->sprite().empty()) return nullptr;
  p->SetSprite(sprite);
  p->SetColor({1, 1, 1, alpha});
  engine::RectTransform::Of(hint.gameObject()).SetSizeDelta(size);
  return p;
}

// Canvas sizes of the hint pictures (their art scaled evenly).
constexpr engine::Vec2 kStartSize{360, 360};    // Start, 480×480
// Scaled by 4/3: 480 becomes 640, and 40 becomes 53.3, rounded to 53.
constexpr engine::Vec2 kTouchBarSize{640, 53};  // TouchBar, 480×40
constexpr engine::Vec2 kTouchMarkSize{48, 60};  // TouchMark, 64×80
// Scaled by 0.8. The fingertip is measured from the art's top left corner, so below it becomes x =
// (48/140 - 0.5) * 112 = -17.6 and y = (0.5 - 8/180) * 144 = 65.6 from the centre.
constexpr engine::Vec2 kFingerSize{112, 144};   // Finger, 140×180, fingertip at (48, 8)
constexpr engine::Vec2 kPulseSize{80, 80};      // Pulse, 128×128
/// The pulse rings the fingertip: its offset from the finger's centre (canvas units, y up).
constexpr engine::Vec2 kFingertip{(48.0f / 140.0f - 0.5f) * kFingerSize.x, (0.5f - 8.0f / 180.0f) * kFingerSize.y};

// Appends the fade, so it starts only when the steps already in the sequence are over.
void FadeTo(engine::TweenSequence& seq, engine::Picture& p, float alpha, float duration) {
  seq.Append(engine::Tweens()
                 .FadeMember(p, &engine::Picture::color, &engine::Picture::SetColor, alpha, duration)
                 .SetEase(engine::EaseType::Linear));
}

}  // namespace

// ---- StartDirection -------------------------------------------------------------------------------

void StartDirection::Awake() {
  Dress(*this, art::HINT_START, kStartSize, 1.0f);
  // Looked up separately because Dress returns null for a box that came with its own sprite, and
  // Start has to animate that picture too.
  _startImage = gameObject().GetComponent<engine::Picture>();
  MessageManager::Instance().Subscribe<MessageID::Tween_All_Kill>(this, &StartDirection::MessageTweenAllKill);
}

void StartDirection::Start() {
  if (!_startImage) return;
  gameObject().SetActive(true);
  // Dress left the picture opaque; it must be transparent before the first fade in.
  _startImage->SetColor({1, 1, 1, 0});
  // Runs 0.1 s of waiting and four fades of 0.5 s, 2.1 s in all, and then switches the object off.
  auto seq = engine::Tweens().NewSequence();
  seq.SetTarget(&gameObject());
  seq.AppendInterval(0.1f);
  FadeTo(seq, *_startImage, 1.0f, 0.5f);
  FadeTo(seq, *_startImage, 0.1f, 0.5f);
  FadeTo(seq, *_startImage, 1.0f, 0.5f);
  FadeTo(seq, *_startImage, 0.0f, 0.5f);
  // The callback runs about two seconds later, when the object may be gone, so it holds the id and
  // resolves it again instead of keeping a pointer.
  const engine::ObjectId self = gameObject().id();
  seq.AppendCallback([self] {
    if (auto* o = engine::Engine::Get().Resolve(self)) o->SetActive(false);
  });
}

void StartDirection::MessageTweenAllKill(MessageSender) { engine::Tweens().KillAll(); }

// ---- TouchEffectDirection -------------------------------------------------------------------------

void TouchEffectDirection::Awake() {
  Dress(*this, art::HINT_TOUCH_BAR, kTouchBarSize, 0.85f);
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Touch_Down>(this, &TouchEffectDirection::MessagePlayTouchDown);
  bus.Subscribe<MessageID::Play_Ball_Shot>(this, &TouchEffectDirection::MessagePlayBallShot);
  bus.Subscribe<MessageID::Play_Brick_Ready>(this, &TouchEffectDirection::MessagePlayBrickReady);
  bus.Subscribe<MessageID::Tween_All_Kill>(this, &TouchEffectDirection::MessageTweenAllKill);
}

// Ends the tween only. The width is put back separately, by the next touch or by Play_Brick_Ready.
void TouchEffectDirection::StopPulse() { engine::Tweens().Kill(&gameObject()); }

void TouchEffectDirection::MessagePlayTouchDown(MessageSender) {
  // A second touch without a shot in between would otherwise put another endless loop on top of
  // the first.
  StopPulse();
  // The tween starts from the current scale, so without this reset a bar stopped half way would
  // swing between that width and 0.1.
  transform().SetLocalScale({1, 1, 1});
  // Narrows the bar to a tenth of its width in 0.7 s and widens it again in the next 0.7 s, until
  // StopPulse.
  engine::Tweens()
      .Scale(&gameObject(), engine::Vec3{0.1f, 1, 1}, 0.7f)
      .SetEase(engine::EaseType::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void TouchEffectDirection::MessagePlayBallShot(MessageSender) { StopPulse(); }

void TouchEffectDirection::MessagePlayBrickReady(MessageSender) { transform().SetLocalScale({1, 1, 1}); }

void TouchEffectDirection::MessageTweenAllKill(MessageSender) { engine::Tweens().KillAll(); }

// ---- TouchFingerDirection -------------------------------------------------------------------------

void TouchFingerDirection::Awake() {
  Dress(*this, art::HINT_FINGER, kFingerSize, 1.0f);
  // Read before any tween moves the finger, since OnEnable returns to this position at each
  // showing.
  _basePos = transform().localPosition();
  auto& bus = MessageManager::Instance();
  // The subscriptions are made here and not in OnEnable, because MessageShow has to reach the
  // finger while it is switched off.
  bus.Subscribe<MessageID::Play_Brick_Ready>(this, &TouchFingerDirection::MessageShow);
  bus.Subscribe<MessageID::Play_Brick_Ready_ContinueAfter>(this, &TouchFingerDirection::MessageShow);
  bus.Subscribe<MessageID::Play_GameOver>(this, &TouchFingerDirection::MessageShow);
  bus.Subscribe<MessageID::Play_Touch_Down>(this, &TouchFingerDirection::MessageHide);
  bus.Subscribe<MessageID::Play_Ball_Bottom_Collision>(this, &TouchFingerDirection::MessageHide);
  bus.Subscribe<MessageID::Play_Brick_Bottom_Arrival>(this, &TouchFingerDirection::MessageHide);
  bus.Subscribe<MessageID::Tween_All_Kill>(this, &TouchFingerDirection::MessageTweenAllKill);
}

// Resets position and colour, then starts the slide and the fade. Both last 1 s, so they repeat in
// step.
void TouchFingerDirection::OnEnable() {
  // Every showing starts the hint from its home position.
  transform().SetLocalPosition(_basePos);
  auto& tweens = engine::Tweens();
  tweens.Kill(&gameObject());
  auto* picture = gameObject().GetComponent<engine::Picture>();
  // An earlier showing may have been cut off in mid-fade; this restores full opacity.
  if (picture) picture->SetColor(engine::Color::White());
  engine::Vec3 end = _basePos;
  // The target is an absolute local x, not an offset: from a home x of 20 the finger travels 140
  // units. Its y and z stay at home.
  end.x = kTouchHintTravel;
  tweens.MoveLocal(&gameObject(), end, 1.0f).SetEase(engine::EaseType::Linear).SetLoops(-1);
  if (picture)
    tweens.FadeMember(*picture, &engine::Picture::color, &engine::Picture::SetColor, 0.2f, 1.0f)
        .SetEase(engine::EaseType::Linear)
        .SetLoops(-1);
}

// The loops have no end of their own, so hiding the finger has to stop them.
void TouchFingerDirection::OnDisable() { engine::Tweens().Kill(&gameObject()); }

void TouchFingerDirection::MessageShow(MessageSender) { gameObject().SetActive(true); }

void TouchFingerDirection::MessageHide(MessageSender) {
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void TouchFingerDirection::MessageTweenAllKill(MessageSender) { engine::Tweens().KillAll(); }

// ---- TouchMark ------------------------------------------------------------------------------------

void TouchMark::Awake() {
  Dress(*this, art::HINT_TOUCH_MARK, kTouchMarkSize, 1.0f);
  // Keeps the y and z of the layout; the handlers below replace x alone.
  _localPos = transform().localPosition();
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Touch_Drag>(this, &TouchMark::MessagePlayTouchDrag);
  bus.Subscribe<MessageID::Play_Brick_Ready>(this, &TouchMark::MessageReset);
  bus.Subscribe<MessageID::Play_Brick_Ready_ContinueAfter>(this, &TouchMark::MessageReset);
}

void TouchMark::MessagePlayTouchDrag(MessageSender, float args) {
  // The position is set, not accumulated: 0.5 puts the marker at 80 and -1 at -160. The value is
  // not clamped here.
  _localPos.x = args * kTouchHintTravel;
  transform().SetLocalPosition(_localPos);
}

void TouchMark::MessageReset(MessageSender) {
  _localPos.x = 0;
  transform().SetLocalPosition(_localPos);
}

// ---- TouchFingerEff -------------------------------------------------------------------------------

void TouchFingerEff::Awake() {
  // The pulse moves to the fingertip only if it was dressed here and sits under the finger hint;
  // elsewhere it keeps its place. The parent is tested before it is used.
  if (Dress(*this, art::HINT_PULSE, kPulseSize, 0.8f) && gameObject().parent() &&
      gameObject().parent()->GetComponent<TouchFingerDirection>())
    engine::RectTransform::Of(gameObject()).SetAnchoredPosition(kFingertip);
}

// Starts from the scale and alpha the object has now, growing and fading out first.
void TouchFingerEff::OnEnable() {
  NowScale = transform().localScale();
  if (auto* p = gameObject().GetComponent<engine::Picture>()) NowAlpha = p->alpha();
  SizeUp = true;
  AlpaOn = false;
}

// Scale and alpha each run back and forth between their own limits, one fixed amount per step.
// With the default values a sweep takes about 17 steps for the scale and 10 for the alpha, so the
// two drift against each other.
void TouchFingerEff::FixedUpdate() {
  if (SizeUp) {
    NowScale.x += sizeUpSpeed;
    NowScale.y += sizeUpSpeed;
    // The limit is tested after the step, so the scale can pass it by up to one step before
    // turning. Only x is tested; y takes the same steps.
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
    // Starts from the current colour so that only the alpha changes.
    engine::Color c = p->color();
    c.a = NowAlpha;
    p->SetColor(c);
  }
  transform().SetLocalScale({NowScale.x, NowScale.y, 0});
}

}  // namespace qb
