/*
 * Runs three item effects on one pattern: Play activates the object and starts a tween, and ending
 * it kills the tween and deactivates the object. The bar and the sweeper act through trigger
 * contacts with bricks, while the swing is only a picture beside a published message. The bar ends
 * by itself one step after its first brick; the other two run until Stop.
 */
#include "gameplay/items/ItemEffects.h"

#include "core/Constants.h"
#include "core/MessageManager.h"
#include "core/SoundManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/SpriteRenderer.h"
#include "gameplay/bricks/BrickBase.h"

namespace qb {

// ---- ItemBCheck -----------------------------------------------------------------------------------

void ItemBCheck::Awake() {
  // Taken once, so a repeated Awake cannot replace the start point with a place the bar has moved
  // to.
  if (!_basePosTaken) {
    _basePos = transform().position();
    _basePosTaken = true;
  }
}

void ItemBCheck::Play() {
  if (gameObject().activeSelf()) return;  // a bar already waiting keeps waiting
  if (auto* p = Picture.get()) p->SetEnabled(true);
  gameObject().SetActive(true);
  _collision = false;
  transform().SetPosition(_basePos);
  _move.Kill();
  _move = engine::Tweens().MoveY(&gameObject(), ARRIVAL_POS_Y, RISE_TIME).SetEase(engine::EaseType::Linear);
}

void ItemBCheck::OnTriggerEnter2D(engine::Collider2D& other) {
  if (_collision || !other.gameObject().CompareTag(Tag::Brick)) return;
  // The first brick met marks the row; every brick met in this same step goes with it.
  const engine::Vec3 at = other.transform().position();
  // Only the brick's height and depth are passed on, since a whole row is meant: a brick at (1.5,
  // 2, 0) gives (0, 2, 0).
  MessageManager::Instance().Send<MessageID::Play_Effect_BoxCol>(this, engine::Vec3{0, at.y, at.z});
  _collision = true;
  if (auto* p = Picture.get()) p->SetEnabled(false);
  StartSequence(StopNextFrame());
}

engine::Sequence ItemBCheck::StopNextFrame() {
  co_await engine::NextStep();
  _move.Kill();
  gameObject().SetActive(false);
}

// ---- ItemCCheck -----------------------------------------------------------------------------------

void ItemCCheckDestroyArea::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(Tag::Brick)) return;
  // Searches the parents too, since the touched collider may sit on a child of the brick.
  if (auto* brick = other.gameObject().GetComponentInParent<BrickBase>()) brick->DestroyBrick(true, 0);
  if (!_disable) {
    // Only the first use in a scene ends at its first brick; the flag is never cleared.
    _disable = true;
    StartSequence(DeactivateNextFrame());
  }
}

engine::Sequence ItemCCheckDestroyArea::DeactivateNextFrame() {
  co_await engine::NextStep();
  gameObject().SetActive(false);
}

void ItemCCheck::Play() {
  if (gameObject().activeSelf()) return;
  gameObject().SetActive(true);
  // The area may have switched itself off after its first brick, so Play turns it on again.
  if (auto* area = DestroyArea.get()) area->gameObject().SetActive(true);
  transform().SetLocalRotation(0);
  _spin.Kill();
  // The loop is endless until Stop kills it. A turn takes 1 second, so the sound plays once a
  // second, first after a full turn.
  _spin = engine::Tweens()
              .RotateLocal(&gameObject(), 360.0f, TURN_SECONDS)
              .SetEase(engine::EaseType::Linear)
              .SetLoops(-1, engine::LoopType::Restart)
              .OnStepComplete([] {
                if (auto* s = SoundManager::Instance()) s->PlayFX(SoundManager::FX::FX_Item_ItemB);
              });
}

void ItemCCheck::Stop() {
  if (!gameObject().activeSelf()) return;
  _spin.Kill();
  transform().SetLocalRotation(0);
  if (auto* area = DestroyArea.get()) area->gameObject().SetActive(false);
  gameObject().SetActive(false);
}

// ---- ItemDCheck -----------------------------------------------------------------------------------

void ItemDCheck::Play() {
  gameObject().SetActive(true);
  // A repeated use while swinging leaves the tween alone and only sends the message again. One way
  // from 82 to -82 degrees takes 0.5 s, so there and back takes 1 s.
  if (!_animation) {
    transform().SetLocalRotation(SWING_ANGLE);
    _swing = engine::Tweens()
                 .RotateLocal(&gameObject(), -SWING_ANGLE, SWING_TIME)
                 .SetEase(engine::EaseType::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo);
    _animation = true;
  }
  MessageManager::Instance().Send<MessageID::Play_Ball_RandomDir>(this);
}

void ItemDCheck::Stop() {
  if (!gameObject().activeSelf()) return;
  _swing.Kill();
  _animation = false;
  gameObject().SetActive(false);
}

}  // namespace qb
