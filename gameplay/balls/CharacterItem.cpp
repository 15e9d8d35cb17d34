/*
 * Takes a pick-up from waiting, through its fall, to granting its balls. Get marks it as struck
 * and starts the fall tween; contact with the bottom wall then arrives through Touch, and Landed
 * announces the ball count and removes the object. DestroyBallItem grants the count without a
 * fall. The boss variant calls Get itself when a ball touches it and switches its object off
 * instead of using the base removal. The _get flag ties these steps together: it is set while the
 * pick-up is falling.
 */
#include "gameplay/balls/CharacterItem.h"

#include "core/Constants.h"
#include "core/SoundManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/TrailRenderer.h"
#include "gameplay/floor/GameLayout.h"

namespace qb {

namespace {
void PlaySound(SoundManager::FX fx) {
  if (auto* sm = SoundManager::Instance()) sm->PlayFX(fx);
}
}  // namespace

void CharacterItem::Start() {
  // A pick-up shows its first look only and leaves no trail until it falls.
  const auto& children = gameObject().children();
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetActive(i == 0);
  if (auto* trail = gameObject().GetComponent<engine::TrailRenderer>()) trail->emitting = false;
  Init();
}

void CharacterItem::Get() {
  // A second strike during the fall must not restart the tween or send the move message again.
  if (_get) return;
  PlaySound(SoundManager::FX::FX_PlusBall);
  _get = true;
  if (auto* trail = gameObject().GetComponent<engine::TrailRenderer>()) trail->emitting = true;
  MessageManager::Instance().Send<MessageID::Play_Ball_Item_Move>(this);
  _fall = engine::Tweens().MoveY(&gameObject(), layout::BALL_ITEM_FALL_Y, 1.0f).SetEase(engine::EaseType::OutQuad);
}

void CharacterItem::StopFall() {
  _fall.Kill();
  _fall = {};
}

void CharacterItem::Landed() {
  // Cleared before anything is sent, so another contact with the bottom or a late SetBallPosition
  // finds nothing falling and the balls are granted once.
  _get = false;
  StopFall();
  MessageManager::Instance().Send<MessageID::Play_Ball_Item_Get>(this, _ballCount);
  RemoveBall();
}

void CharacterItem::DestroyBallItem() {
  PlaySound(SoundManager::FX::FX_PlusBall);
  MessageManager::Instance().Send<MessageID::Play_Ball_ItemDestroy_Get>(this, _ballCount);
  StopFall();
  RemoveBall();
}

void CharacterItem::SetBallPosition(engine::Vec3 position) {
  // Only a struck, active pick-up may be moved. The tween is stopped afterwards, or it would go on
  // pulling y away from the new position.
  if (!gameObject().activeInHierarchy() || !_get) return;
  transform().SetPosition(position);
  StopFall();
}

void CharacterItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject) Touch(*collision.gameObject);
}

void CharacterItem::OnTriggerEnter2D(engine::Collider2D& other) { Touch(other.gameObject()); }

void CharacterItem::Touch(engine::GameObject& other) {
  if (IsRemove) return;
  if (_get && other.CompareTag(Tag::Wall_Bottom)) Landed();
}

// ---- boss-stage pick-up

void CharacterBossItem::Touch(engine::GameObject& other) {
  if (IsRemove) return;
  // Once struck, further ball contacts are ignored and just the bottom wall counts.
  if (_get) {
    if (other.CompareTag(Tag::Wall_Bottom)) Landed();
    return;
  }
  if (other.CompareTag(Tag::Ball)) {
    Get();
    MessageManager::Instance().Send<MessageID::Play_Effect_PlusBall>(
        this, PlusBallEffect{transform().position(), _ballCount});
    if (auto* sm = SoundManager::Instance()) sm->PlayVoice(SoundManager::VOICE::VOICE_BallPlus);
  }
}

void CharacterBossItem::RemoveBall() {
  IsRemove = true;
  MessageManager::Instance().Unsubscribe<MessageID::Play_Ball_Set_Position>(this,
                                                                            &CharacterBase::MessagePlayBallSetPosition);
  StopFall();
  // The object is a parameter, not a capture: the coroutine keeps its own copy of the pointer,
  // while the lambda itself is gone when this statement ends.
  StartSequence([](engine::GameObject* self) -> engine::Sequence {
    co_await engine::NextStep();
    self->SetActive(false);
  }(&gameObject()));
}

}  // namespace qb
