#include "fishport/tank/GameCharterAni.h"

#include <cmath>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Picture.h"
#include "fishport/PortInfo.h"
#include "fishport/tank/CreatureLooks.h"
#include "fishport/tank/DragonLogic.h"

namespace qb {
namespace {

engine::Picture* PictureOf(engine::ObjectId id) {
  engine::GameObject* o = engine::Live(id);
  return o ? o->GetComponent<engine::Picture>() : nullptr;
}

/// The creatures' own generator: where they swim is looks only, so it never moves the game's sequence
/// (a seeded run plays the same board with or without a tank on the screen).
engine::Rng& TankRandom() {
  static engine::Rng rng(engine::Rng::kDefaultSeed);
  return rng;
}

/// A random direction: a point inside the unit circle, normalised (never the centre itself).
engine::Vec2 RandomDirection() {
  auto& rng = TankRandom();
  for (;;) {
    const engine::Vec2 p{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
    const float length = std::sqrt(p.x * p.x + p.y * p.y);
    if (length > 1e-3f && length <= 1.0f) return {p.x / length, p.y / length};
  }
}

/// How much larger the tank's units are than this object's parent's: the scales between the parent and
/// the creature's root (the object the port scales by kind), so every creature swims on the same circle.
float ParentScale(const engine::GameObject& self) {
  float scale = 1;
  for (const engine::GameObject* o = self.parent(); o; o = o->parent()) {
    scale *= o->transform().localScale().x;
    if (o->GetComponent<FishStateScript>() || o->GetComponent<DragonLogic>()) break;
  }
  return scale > 1e-4f ? scale : 1.0f;
}

}  // namespace

void GameCharterAni::Awake() {
  NowImageNumber = 0;
  if (!engine::Live(MyImage))
    if (auto* picture = gameObject().GetComponentInChildren<engine::Picture>(true))
      MyImage = picture->gameObject().id();
  if (!Image_Ani.empty())
    if (auto* picture = PictureOf(MyImage)) picture->SetSprite(Image_Ani[0]);
  engine::SetActive(NewEffect, false);
  engine::SetActive(touchEffect, false);
  NowTime = engine::Time::time();
  ChooseTarget();
}

void GameCharterAni::ChooseTarget() {
  const engine::Vec2 direction = RandomDirection();
  EndPos = {direction.x * MoveArea, direction.y * MoveArea};
  const float scale = ParentScale(gameObject());
  const engine::Vec3 local = transform().localPosition();
  const engine::Vec2 here{local.x * scale, local.y * scale};
  digree = PortInfo::LookAt2D(here, EndPos);
  transform().SetLocalRotation(digree);
  engine::Tweens().Kill(&gameObject());
  engine::Tweens()
      .MoveLocal(&gameObject(), {EndPos.x / scale, EndPos.y / scale, 0}, MoveSpeed)
      .SetEase(engine::EaseType::OutQuad);
}

void GameCharterAni::FixedUpdate() {
  const double now = engine::Time::time();
  if (!Image_Ani.empty() && now - NowTime > ImageSpeed) {
    NowImageNumber = (NowImageNumber + 1) % static_cast<int>(Image_Ani.size());
    const std::string& frame = Image_Ani[static_cast<std::size_t>(NowImageNumber)];
    if (auto* picture = PictureOf(MyImage)) picture->SetSprite(frame);
    if (auto* shadow = PictureOf(ShadowSpr)) shadow->SetSprite(frame);
    NowTime = now;
  }
  const float scale = ParentScale(gameObject());
  const engine::Vec3 here = transform().localPosition();
  const float dx = here.x * scale - EndPos.x, dy = here.y * scale - EndPos.y;
  if (std::sqrt(dx * dx + dy * dy) < ARRIVED_DISTANCE) ChooseTarget();
}

void GameCharterAni::Update() {
  if (!NewCharter) return;
  const double now = engine::Time::time();
  if (NewCharterState == 0) {
    NewCharShowTime = now;
    engine::SetActive(NewEffect, true);
    NewCharterState = 1;
  } else if (NewCharterState == 1) {
    if (now - NewCharShowTime > NEW_SPARKLE_SECONDS) NewCharterState = 2;
  } else {
    NewCharter = false;
    engine::SetActive(NewEffect, false);
    NewCharterState = 0;
  }
}

void GameCharterAni::OnfishTouch(float value) {
  SoundManager::Play(SoundManager::FX::FX_Coll_Wall);
  if (engine::GameObject* effect = engine::Live(touchEffect)) {
    // A ripple that grows and goes.
    effect->SetActive(true);
    effect->transform().SetLocalScale({0.3f, 0.3f, 1});
    engine::Tweens().Kill(effect);
    engine::Tweens().Scale(effect, 1.2f, 0.4f).SetEase(engine::EaseType::OutQuad).OnComplete([id = effect->id()] {
      engine::SetActive(id, false);
    });
  }
  PortInfo& port = *PortInfo::ins();
  port.SetGamePoint(port.GamePoint() + value);
}

}  // namespace qb
