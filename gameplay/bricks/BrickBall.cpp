/*
 * Handles contacts of ball bricks and passes their pick-up on. A ball contact leads to GetBall,
 * which detaches the pick-up from the anchor and lets it go, while the bottom line leads through
 * ReachedBottom to DestroyBrick, which later calls DestroyBrickImpl to grant it. In a moving
 * brick, body and carrier report contacts separately but share the brick's _isRemove flag, so
 * whichever ends the brick first shuts the other out. Bricks are reused, so enabling one undoes
 * what its last life changed.
 */
#include "gameplay/bricks/BrickBall.h"

#include "core/Constants.h"
#include "core/MessageManager.h"
#include "core/SoundManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/SpriteRenderer.h"
#include "gameplay/balls/CharacterItem.h"

namespace qb {

namespace {
bool IsBall(const engine::Collision2D& c) { return c.gameObject && c.gameObject->CompareTag(Tag::Ball); }
bool IsBottomLine(const engine::Collision2D& c) { return c.gameObject && c.gameObject->CompareTag(Tag::Wall_Bottom); }
void BrickSound(SoundManager::FX fx) {
  if (auto* sm = SoundManager::Instance()) sm->PlayFX(fx);
}
}  // namespace

// ---- still ball brick

void BrickBall::SetBall(CharacterID ballID) {
  MessageManager::Instance().Send<MessageID::Play_Ball_Item_Create>(this, {ballID, Ball});
}

void BrickBall::OnEnableImpl() {
  // A copy back from the pool must not carry an old pick-up: the new one has to be the anchor's first child.
  if (!Ball) return;
  // The loop runs over a local list because SetParent below takes children off the anchor.
  const auto children = Ball->children();
  for (engine::GameObject* child : children)
    if (auto* item = child->GetComponent<CharacterItem>()) {
      child->SetParent(nullptr);
      item->RemoveBall();
    }
}

// Takes the first child whatever it is; the callers check that it carries a CharacterItem.
engine::GameObject* BrickBall::DetachPickUp() {
  if (!Ball || Ball->children().empty()) return nullptr;
  engine::GameObject* child = Ball->children().front();
  child->SetParent(nullptr, true);
  return child;
}

// Has no guard of its own: callers test _isRemove first, and RemoveBrick then sets it. The brick
// leaves even when no pick-up is found, which is merely logged.
void BrickBall::GetBall() {
  engine::GameObject* child = DetachPickUp();
  if (auto* item = child ? child->GetComponent<CharacterItem>() : nullptr)
    item->Get();
  else
    engine::log::Error("Not BallItem !! {}", child ? child->name() : gameObject().name());
  RemoveBrick();
}

// Called from the DestroyBrick sequence just before the brick returns to its pool, so the pick-up
// is off the anchor by then.
void BrickBall::DestroyBrickImpl() {
  engine::GameObject* child = DetachPickUp();
  if (auto* item = child ? child->GetComponent<CharacterItem>() : nullptr) item->DestroyBallItem();
}

// DestroyBrick sets _isRemove at once, so body and carrier meeting the line together count as one.
void BrickBall::ReachedBottom() {
  if (_isRemove) return;
  DestroyBrick(true, 0);
}

void BrickBall::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (_isRemove) return;
  if (IsBottomLine(collision))
    ReachedBottom();
  else if (IsBall(collision))
    GetBall();
}

// ---- moving ball brick

void BrickBallMove::Awake() {
  if (!bodyImage) bodyImage = gameObject().GetComponent<engine::SpriteRenderer>();
  // Kept before the first sweep moves the anchor; read at a later spawn, it would be wherever the
  // last sweep stopped.
  if (Ball) _carrierStartX = Ball->transform().localPosition().x;
}

void BrickBallMove::OnEnableImpl() {
  BrickBall::OnEnableImpl();
  if (bodyImage) bodyImage->SetEnabled(true);
  // RemoveBody switched these off in an earlier life. BrickBase::OnEnable has already looked up
  // _collider when this hook runs.
  if (_collider) _collider->SetEnabled(true);
  IsSideRemove = false;
  StartCarrier();
}

void BrickBallMove::OnDisable() {
  // The sweep loops without end, so it has to be stopped when the brick is switched off.
  _carrierMove.Kill();
  _carrierMove = {};
}

void BrickBallMove::StartCarrier() {
  // Every spawn starts the carrier's sweep afresh from its template position.
  if (!Ball) return;
  _carrierMove.Kill();
  engine::Vec3 p = Ball->transform().localPosition();
  p.x = _carrierStartX;
  Ball->transform().SetLocalPosition(p);
  _carrierMove = engine::Tweens()
                     .MoveLocalX(Ball, EndPos, Duration)
                     .SetEase(engine::EaseType::Linear)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

// Sets IsSideRemove but not _isRemove, so the carrier still reacts. A moving brick therefore
// announces its removal here for the body, and again when the carrier leaves.
void BrickBallMove::RemoveBody(bool withSound) {
  if (IsSideRemove || _isRemove) return;
  if (withSound) BrickSound(SoundManager::FX::FX_Coll_Brick);
  IsSideRemove = true;
  MessageManager::Instance().Send<MessageID::Play_Brick_Remove>(this, MessageID::Play_Brick_Remove);
  // The values are passed as parameters because those are copied into the coroutine's frame;
  // captures would die with the lambda while the sequence waits.
  StartSequence([](BrickBallMove* self, bool wait) -> engine::Sequence {
    // After a ball contact the body stays for 0.1 s; more ball contacts in that time stop at the
    // IsSideRemove test.
    if (wait) co_await engine::WaitSeconds(0.1);
    if (self->bodyImage) self->bodyImage->SetEnabled(false);
    if (self->_collider) self->_collider->SetEnabled(false);
  }(this, withSound));
}

void BrickBallMove::ForceRemoveOnlyBrick() {
  StartSequence([](BrickBallMove* self) -> engine::Sequence {
    co_await engine::NextStep();
    self->RemoveBody(false);
  }(this));
}

void BrickBallMove::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (_isRemove) return;
  if (IsBottomLine(collision))
    ReachedBottom();
  else if (IsBall(collision))
    RemoveBody(true);
}

// ---- carrier

void BrickBallMoveCollison::Awake() {
  if (!brick) brick = gameObject().GetComponentInParent<BrickBallMove>();
}

void BrickBallMoveCollison::OnEnable() {
  // Touch switches the collider off when a ball takes the pick-up, so a reused brick needs it back
  // on.
  if (auto* c = gameObject().GetComponent<engine::Collider2D>()) c->SetEnabled(true);
}

// Does not ask whether the body is still there: a ball that reaches the carrier first takes the
// pick-up and the whole brick leaves.
void BrickBallMoveCollison::Touch(engine::GameObject& other) {
  if (!brick || brick->IsRemove()) return;
  if (other.CompareTag(Tag::Ball)) {
    if (auto* c = gameObject().GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    brick->GetBall();
  } else if (other.CompareTag(Tag::Wall_Bottom)) {
    brick->ReachedBottom();
  }
}

void BrickBallMoveCollison::OnTriggerEnter2D(engine::Collider2D& other) { Touch(other.gameObject()); }

void BrickBallMoveCollison::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject) Touch(*collision.gameObject);
}

// ---- obstacle

void BrickObstacle::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (IsBall(collision)) BrickSound(SoundManager::FX::FX_ObstacleBrick);
}

}  // namespace qb
