/*
 * Holds the life cycle shared by the bricks: enabling resets the leaving flags, and a brick then
 * leaves either whole through RemoveBrick or broken through DestroyBrick. Both set _isRemove
 * before they announce anything, so contact handlers ignore the brick while it waits to go, and
 * both end in ReturnToPool.
 */
#include "gameplay/bricks/BrickBase.h"

#include "core/Constants.h"
#include "core/MessageManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "gameplay/bricks/BrickFactory.h"

namespace qb {

void BrickBase::OnEnable() {
  // Collider and flags are set before the hook because BrickBallMove's OnEnableImpl uses
  // _collider.
  _collider = gameObject().GetComponent<engine::BoxCollider2D>();
  _isRemove = false;
  _destroying = false;
  OnEnableImpl();
}

engine::Vec2 BrickBase::LocalPosition() const { return transform().localPosition().xy(); }

void BrickBase::ReturnToPool(float delay) {
  if (BrickManager) {
    BrickManager->Despawn(&gameObject(), delay);
  } else if (engine::Pools().IsSpawned(&gameObject())) {
    if (delay > 0)
      engine::Pools().Despawn(&gameObject(), delay);
    else
      engine::Pools().Despawn(&gameObject());
  }
}

void BrickBase::RemoveBrick() {
  _isRemove = true;
  MessageManager::Instance().Send<MessageID::Play_Brick_Remove>(this, MessageID::Play_Brick_Remove);
  // The short delay keeps the object for a moment after the announcement.
  ReturnToPool(0.02f);
}

void BrickBase::DestroyBrick(bool removeNotice, float delay) {
  // One break per brick: a second request (another item, a continue) while it breaks changes nothing.
  if (_destroying) return;
  // Both flags are set now and not in the sequence, so the brick counts as leaving during the
  // whole delay.
  _destroying = true;
  _isRemove = true;
  StartSequence([](BrickBase* self, bool notice, float wait) -> engine::Sequence {
    co_await engine::WaitSeconds(wait);
    auto& bus = MessageManager::Instance();
    // Position and messages go out while the brick is still in place; DestroyBrickImpl must also
    // come before the return, so that a ball brick can hand over its pick-up.
    bus.Send<MessageID::Play_Brick_Destroy>(self, self->transform().position());
    if (notice) bus.Send<MessageID::Play_Brick_Remove>(self, MessageID::Play_Brick_Destroy);
    self->DestroyBrickImpl();
    self->ReturnToPool(0);
  }(this, removeNotice, delay));
}

void BrickBase::OnTriggerEnter2D(engine::Collider2D& other) {
  // The line-clear bar breaks what it sweeps.
  if (!_isRemove && other.gameObject().CompareTag(Tag::Item_ItemBCheckor)) DestroyBrick(true, 0);
}

}  // namespace qb
