/*
 * Turns physics contacts and run messages into wall blinks, sounds and further messages. Ball hits
 * go straight to a sound and, on a plain wall, a short flash. Brick contacts are first stored in
 * flags: the bottom line reports at once and then stays silent until a continue, while the danger
 * zone waits for a board-ready message before it acts. Its Play_Warning travels over the bus to
 * the controller, which blinks the top wall. Each wall runs one blink at a time, guarded by
 * _animationEnd, so idle, flash and warning share that flag.
 */
#include "gameplay/walls/Wall.h"

#include "core/Constants.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "gameplay/bricks/BrickGage.h"

namespace qb {

namespace {

SoundManager* Sound() { return SoundManager::Instance(); }

bool IsBall(const engine::Collision2D& c) { return c.gameObject && c.gameObject->CompareTag(Tag::Ball); }

}  // namespace

// ---- Wall

void Wall::Show(bool lit) {
  // The state is recorded even when there is no image or look to apply, so IsLit follows the
  // request and not the picture.
  _lit = lit;
  const std::optional<Look>& look = lit ? CollisionSprite : NormalSprite;
  if (targetImage && look) ApplyLook(*targetImage, *look);
}

void Wall::PlayBlink(float delay, bool loop) {
  if (!gameObject().activeInHierarchy() || !_animationEnd || !NormalSprite || !CollisionSprite) return;
  // Claims the wall before the sequence starts; two blinks running together would overwrite each
  // other's look.
  _animationEnd = false;
  // The lambda captures nothing and takes its values as parameters, because a coroutine copies
  // parameters into its frame, while captures would die with the temporary lambda at the end of
  // this statement.
  StartSequence([](Wall* self, float wait, bool repeat) -> engine::Sequence {
    for (;;) {
      self->Show(true);
      co_await engine::WaitSeconds(wait);
      self->Show(false);
      if (!repeat) {
        self->_animationEnd = true;
        co_return;
      }
      // A looping blink never sets _animationEnd itself, so it runs until StopBlink. With a delay
      // of 0.2 the wall is lit for 0.2 s and normal for 0.2 s, a 0.4 s cycle.
      co_await engine::WaitSeconds(wait);
    }
  }(this, delay, loop));
}

void Wall::StopBlink() {
  // Sequences stop first so that none can light the wall again. A stopped blink never reaches its
  // own reset, so the look and the flag are restored here by hand.
  StopAllSequences();
  Show(false);
  _animationEnd = true;
}

void Wall::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!IsBall(collision)) return;
  if (auto* sm = Sound()) sm->PlayFX(SoundManager::FX::FX_Coll_Wall);
  // Goes through the same guard as the other blinks, so a hit during the looping warning plays its
  // sound but leaves the loop alone.
  PlayBlink(0.02f, false);
}

void WallMoveSound::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (IsBall(collision))
    if (auto* sm = Sound()) sm->PlayFX(SoundManager::FX::FX_RotationWall);
}

void WallTriangleSound::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (IsBall(collision))
    if (auto* sm = Sound()) sm->PlayFX(SoundManager::FX::FX_RotationWall);
}

// ---- WallController

void WallController::Awake() {
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Start>(this, &WallController::MessagePlayStart);
  bus.Subscribe<MessageID::Play_Ball_Shot>(this, &WallController::MessagePlayBallShot);
  bus.Subscribe<MessageID::Play_Warning>(this, &WallController::MessagePlayWarning);
  bus.Subscribe<MessageID::Play_GameOver>(this, &WallController::MessagePlayGameOver);
  bus.Subscribe<MessageID::Play_Continue>(this, &WallController::MessagePlayContinue);
}

bool WallController::IdleAnimationRunning() const {
  // A stored id can outlive its sequence, so a non-zero value is not enough and the engine is
  // asked as well.
  return _idle != 0 && engine::Engine::Get().sequences().IsRunning(_idle);
}

void WallController::MessagePlayStart(MessageSender) {
  if (IdleAnimationRunning()) return;
  _idle = StartSequence([](WallController* self) -> engine::Sequence {
    const float step = START_ANIMATION_DEALY;
    Wall* walls[] = {self->Left, self->Right, self->Top};
    // One round lasts 3 s with a step of 0.5: left lights at 0, right at 0.5, top at 1.0, all
    // three at 2.0, and they are settled at 2.5 before the next round.
    for (;;) {
      if (self->Left) self->Left->PlayBlink(step, false);
      co_await engine::WaitSeconds(step);
      if (self->Right) self->Right->PlayBlink(step, false);
      co_await engine::WaitSeconds(step);
      if (self->Top) self->Top->PlayBlink(step, false);
      co_await engine::WaitSeconds(2 * step);
      for (Wall* w : walls)
        if (w) w->PlayBlink(step, false);
      co_await engine::WaitSeconds(step);
      // The shared blink and this wait have the same length; stopping explicitly frees each wall's
      // guard for the next round, whichever of the two resumes first.
      for (Wall* w : walls)
        if (w) w->StopBlink();
      co_await engine::WaitSeconds(step);
    }
  }(this));
}

void WallController::MessagePlayBallShot(MessageSender) {
  // The idle sequence has to end before the walls are reset, or its next step would start new
  // blinks.
  if (_idle) StopSequence(_idle);
  _idle = 0;
  for (Wall* w : {Left, Right, Top})
    if (w) w->StopBlink();
}

void WallController::MessagePlayWarning(MessageSender, int args) {
  if (!Top) return;
  if (args == 1)
    Top->PlayBlink(0.2f, true);
  else
    Top->StopBlink();
}

void WallController::MessagePlayGameOver(MessageSender) {
  if (!Top) return;
  // Resets the wall to its normal look before hiding it, so a continue does not bring it back lit.
  // Only the renderer is switched off; the object stays active.
  Top->StopBlink();
  if (Top->targetImage) Top->targetImage->SetEnabled(false);
}

void WallController::MessagePlayContinue(MessageSender) {
  if (Top && Top->targetImage) Top->targetImage->SetEnabled(true);
}

// ---- WallBottom

void WallBottom::Awake() {
  MessageManager::Instance().Subscribe<MessageID::Play_Continue>(this, &WallBottom::MessagePlayContinue);
}

void WallBottom::Touch(engine::GameObject& other) {
  // Only a brick with hit points ends the run; ball bricks carry the same tag and grant their ball here.
  if (_brickCheck || !other.CompareTag(Tag::Brick) || !other.GetComponent<BrickGage>()) return;
  // Set before sending, so bricks that touch the line during or after the message do not report
  // again until Play_Continue.
  _brickCheck = true;
  MessageManager::Instance().Send<MessageID::Play_Brick_Bottom_Arrival>(this);
}

void WallBottom::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject) Touch(*collision.gameObject);
}

void WallBottom::OnTriggerEnter2D(engine::Collider2D& other) { Touch(other.gameObject()); }

void WallBottom::MessagePlayContinue(MessageSender) { _brickCheck = false; }

// ---- WarningArea

void WarningArea::Awake() {
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Brick_Ready>(this, &WarningArea::MessagePlayBrickReady);
  // Both ready messages share one handler, so the zone is also judged when the board comes back
  // after a continue.
  bus.Subscribe<MessageID::Play_Brick_Ready_ContinueAfter>(this, &WarningArea::MessagePlayBrickReady);
  bus.Subscribe<MessageID::Play_GameOver>(this, &WarningArea::MessagePlayGameOver);
  bus.Subscribe<MessageID::Play_Continue>(this, &WarningArea::MessagePlayContinue);
}

void WarningArea::OnTriggerEnter2D(engine::Collider2D& other) {
  // Only records the contact; music and warning wait for the next ready message, so a brick
  // passing through in between changes nothing by itself.
  if (other.gameObject().layer() == Layer::Brick) _waringCheck = true;
}

void WarningArea::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().layer() == Layer::Brick) _waringCheck = false;
}

void WarningArea::MessagePlayBrickReady(MessageSender) {
  // Acts only on a change: with a brick inside and the warning already on, the danger music is not
  // started a second time.
  if (_gameOver || _waringCheck == _warning) return;
  // Only an active zone keeps a danger state (boss runs switch it off).
  if (!gameObject().activeInHierarchy()) return;
  _warning = _waringCheck;
  auto* sm = Sound();
  auto& bus = MessageManager::Instance();
  if (_warning) {
    if (sm) {
      sm->PlayBGM(SoundManager::BGM::BGM_Danger);
      sm->PlayVoice(SoundManager::VOICE::VOICE_Danger);
    }
    bus.Send<MessageID::Play_Warning>(this, 1);
  } else {
    if (sm) sm->StopBGM();
    bus.Send<MessageID::Play_Warning>(this, 0);
    // Re-entering makes the physics report every brick still inside afresh.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
  }
}

void WarningArea::MessagePlayGameOver(MessageSender) {
  if (auto* sm = Sound()) sm->StopBGM();
  _gameOver = true;
}

void WarningArea::MessagePlayContinue(MessageSender) { _gameOver = false; }

}  // namespace qb
