/*
 * Turns play messages into visible effects. EffectController listens for hits, breaks and plus
 * balls and asks the factory for pooled copies at the given position; it also switches the scene's
 * wall and background objects between normal, warning, boss and game-over looks. The pooled
 * components here restart themselves on every use, since a copy still carries the scale, colour
 * and tweens of its last one. LaunchPad stands apart and only follows the launch point between
 * shots.
 */
#include "gameplay/effects/PlayEffects.h"

#include <string>

#include "core/GameTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/SpriteRenderer.h"
#include "gameplay/effects/EffectFactory.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/floor/WorldShapes.h"

namespace qb {

namespace {

using Effect = EffectFactory::Effect;

// Scene objects may be left unset; those are skipped.
void SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

// ---- PlusImage

int PlusImage::IndexOf(int count) {
  for (std::size_t i = 0; i < COUNTS.size(); ++i)
    if (COUNTS[i] == count) return static_cast<int>(i);
  // No badge picture exists for this count; Play takes it as a reason to give the copy back.
  return -1;
}

// Must be called after each spawn, as it both shows the badge and books its return. The badge
// grows for 0.5 s, then stays 1.5 s more, about two seconds in all.
void PlusImage::Play(int count) {
  // Tweens from the copy's previous use are stopped before the scale is reset, or they would go on
  // writing to it.
  _grow.Kill();
  engine::Tweens().Kill(&gameObject());
  transform().SetLocalScale({0, 0, 1});
  _shown = IndexOf(count);
  if (_shown < 0) {
    // Returned at once with delay 0; otherwise an invisible badge of scale zero would stay in use.
    if (factory) factory->Despawn(Effect::PlusImage, &gameObject(), 0);
    return;
  }
  if (auto* picture = gameObject().GetComponent<engine::SpriteRenderer>())
    ApplyLook(*picture, PlusImages[static_cast<std::size_t>(_shown)]);
  if (auto* label = gameObject().GetComponent<WorldText>()) label->text = "+" + std::to_string(count);
  _grow = engine::Tweens().Scale(&gameObject(), 1.0f, 0.5f).SetEase(engine::EaseType::OutBack);
  _grow.OnComplete([this] {
    if (factory) factory->Despawn(Effect::PlusImage, &gameObject(), 1.5f);
  });
}

// ---- BrickCollisionEffect

void BrickCollisionEffect::Awake() {
  MessageManager::Instance().Subscribe<MessageID::Play_Effect_Set_CollisonEffectNumber>(
      this, &BrickCollisionEffect::MessagePlayEffectSetCollisonEffectNumber);
}

// Only stores the variant, without flashing, so a flash already on screen keeps its picture until
// it is next played.
void BrickCollisionEffect::MessagePlayEffectSetCollisonEffectNumber(MessageSender, int args) { _effectIndex = args; }

void BrickCollisionEffect::SetEffectIndex(int index) {
  // Spawning a copy may already have flashed it through OnEnable with the index it had. Only a
  // different index needs a second flash, which then shows the right variant from the start of its
  // fade.
  if (index == _effectIndex) return;
  _effectIndex = index;
  if (isActiveAndEnabled()) Flash();
}

void BrickCollisionEffect::OnEnable() { Flash(); }

void BrickCollisionEffect::Flash() {
  // An older fade still running would keep pulling the alpha down against the new one.
  _fade.Kill();
  auto* picture = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!picture) return;
  if (!SpriteList.empty()) {
    // Wraps an index past the end of the list: with four sprites, index 5 shows sprite 1.
    const auto i = static_cast<std::size_t>(_effectIndex) % SpriteList.size();
    picture->SetSprite(SpriteList[i].sprite);
    picture->color = SpriteList[i].color;
  }
  // The last fade left the alpha at 0, and a list colour may bring its own, so each flash starts
  // fully opaque.
  picture->color.a = 1;
  _fade = engine::Tweens().FadeMember(
      *picture, &engine::SpriteRenderer::color, [](engine::SpriteRenderer& r, engine::Color c) { r.color = c; }, 0.0f,
      Duration);
}

// ---- LaunchPad

void LaunchPad::Awake() {
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Direction_SetPosition>(this, &LaunchPad::MessagePlayDirectionSetPosition);
  bus.Subscribe<MessageID::Play_Ball_Shot>(this, &LaunchPad::MessageHide);
  bus.Subscribe<MessageID::Play_GameOver>(this, &LaunchPad::MessageHide);
}

// Takes only x from the launch point; the pad always sits on the bottom line.
engine::Vec3 LaunchPad::PlaceFor(engine::Vec3 launchPoint) { return {launchPoint.x, layout::BOTTOM_LINE_Y, 0}; }

void LaunchPad::Show(bool on) {
  // Switches the renderer, not the object, so the pad stays active while hidden and the next
  // position message can show it again.
  if (auto* picture = gameObject().GetComponent<engine::SpriteRenderer>()) picture->SetEnabled(on);
}

void LaunchPad::MessagePlayDirectionSetPosition(MessageSender, const engine::Vec3& args) {
  transform().SetPosition(PlaceFor(args));
  Show(true);
}

void LaunchPad::MessageHide(MessageSender) { Show(false); }

// ---- EffectController

void EffectController::Awake() {
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Effect_Collison_Wall>(this, &EffectController::MessageCollisonWall);
  bus.Subscribe<MessageID::Play_Effect_Collison_Brick>(this, &EffectController::MessageCollisonBrick);
  bus.Subscribe<MessageID::Play_Effect_Collison_BallItem>(this, &EffectController::MessageCollisonBallItem);
  bus.Subscribe<MessageID::Play_Brick_Destroy>(this, &EffectController::MessageBrickDestroy);
  bus.Subscribe<MessageID::Play_Effect_PlusBall>(this, &EffectController::MessagePlusBall);
  bus.Subscribe<MessageID::Play_Effect_BoxCol>(this, &EffectController::MessageBoxCol);
  bus.Subscribe<MessageID::Play_Effect_BackgroundEffect>(this, &EffectController::MessageBackgroundEffect);
  bus.Subscribe<MessageID::Play_Warning>(this, &EffectController::MessagePlayWarning);
  bus.Subscribe<MessageID::Play_GameOver>(this, &EffectController::MessagePlayGameOver);
  bus.Subscribe<MessageID::Play_Continue>(this, &EffectController::MessagePlayContinue);
  bus.Subscribe<MessageID::Play_Effect_Set_CollisonEffectNumber>(this,
                                                                 &EffectController::MessageSetCollisonEffectNumber);
}

void EffectController::MessageSetCollisonEffectNumber(MessageSender, int args) {
  // Flashes made later in the volley (the pool grows on demand) take the volley's variant too.
  if (Factory) Factory->collisionEffectNumber = args;
}

// The flash and the stars have separate limits, so in a crowded volley one may be refused while
// the other still appears.
void EffectController::MessageCollisonWall(MessageSender, const engine::Vec3& args) {
  if (!Factory) return;
  const auto p = args;
  Factory->PlayEffect(Effect::CircleParticle, p);
  Factory->PlayEffect(Effect::StartParticle, p);
}

void EffectController::MessageCollisonBrick(MessageSender, const engine::Vec3& args) {
  if (!Factory) return;
  const auto p = args;
  Factory->PlayEffect(Effect::CircleParticle, p);
  Factory->PlayEffect(Effect::BrickBreakerParticle, p);
}

void EffectController::MessageCollisonBallItem(MessageSender, const engine::Vec3& args) {
  if (!Factory) return;
  const auto p = args;
  Factory->PlayEffect(Effect::CircleParticle, p);
  Factory->PlayEffect(Effect::ItemParticle, p);
}

void EffectController::MessageBrickDestroy(MessageSender, const engine::Vec3& args) {
  // Draws on the same limit as the shards of ordinary brick hits, so a break during heavy fire may
  // show none.
  if (Factory) Factory->PlayEffect(Effect::BrickBreakerParticle, args);
}

void EffectController::MessagePlusBall(MessageSender, const PlusBallEffect& args) {
  const auto p = args.position;
  const int count = args.count;
  if (!Factory) return;
  // The badge is not a limited effect, but the spawn can still yield nothing, and a copy that is
  // made must be played to find its way back to the pool.
  if (engine::GameObject* o = Factory->PlayEffect(Effect::PlusImage, p))
    if (auto* plus = o->GetComponent<PlusImage>()) plus->Play(count);
}

// Follows the burst's own length, so the object is not hidden before its particles are done; 0.5 s
// when there is no burst to ask.
float EffectController::BoxColDuration() const {
  if (BoxCol)
    if (auto* burst = BoxCol->GetComponent<engine::ParticleBurst>()) return burst->duration();
  return 0.5f;
}

void EffectController::MessageBoxCol(MessageSender, const engine::Vec3& args) {
  const auto p = args;
  if (!BoxCol) return;
  // There is a single box object, not a pool. A hide still waiting from the previous hit would cut
  // the new burst short.
  if (_boxColHide) StopSequence(_boxColHide);
  BoxCol->transform().SetPosition(p);
  // Off and on again, so that the object is enabled afresh even if the last burst is still
  // showing.
  BoxCol->SetActive(false);
  BoxCol->SetActive(true);
  // The box and the wait are passed as parameters, which the coroutine copies into its own frame.
  // Captures would live in the temporary lambda, which is gone by the time the wait ends.
  _boxColHide = StartSequence([](engine::GameObject* box, float wait) -> engine::Sequence {
    co_await engine::WaitSeconds(wait);
    box->SetActive(false);
  }(BoxCol, BoxColDuration()));
}

void EffectController::MessageBackgroundEffect(MessageSender, ModeType args) {
  const bool boss = IsBossMode(args);
  SetActive(BackgroundBossEffect, boss);
  SetActive(BackgroundEffect, !boss);
}

void EffectController::MessagePlayWarning(MessageSender, int args) {
  // After game over a late warning must not switch the wall effects back on; Play_Continue lifts
  // this block.
  if (_gameOver) return;
  // Only 1 means danger; any other value brings back the normal wall and background.
  const bool warning = args == 1;
  SetActive(BottomWallEffect, !warning);
  SetActive(BottomWallWaningEffect, warning);
  SetActive(BackgroundEffect, !warning);
  SetActive(BackgroundWarningEffect, warning);
  SetActive(BackgroundBossEffect, false);
}

// Both wall effects go dark, whichever was showing, while the background stays as it was.
void EffectController::MessagePlayGameOver(MessageSender) {
  SetActive(BottomWallEffect, false);
  SetActive(BottomWallWaningEffect, false);
  SetActive(GameOver, true);
  _gameOver = true;
}

// Returns to the normal look even if the run was lost during a warning; a new warning message has
// to set that look again.
void EffectController::MessagePlayContinue(MessageSender) {
  SetActive(BottomWallEffect, true);
  SetActive(BackgroundEffect, true);
  SetActive(BottomWallWaningEffect, false);
  SetActive(BackgroundWarningEffect, false);
  SetActive(GameOver, false);
  _gameOver = false;
}

}  // namespace qb
