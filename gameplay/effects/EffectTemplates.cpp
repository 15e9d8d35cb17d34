#include "gameplay/effects/EffectTemplates.h"

#include <string>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/SpriteRenderer.h"
#include "gameplay/effects/EffectFactory.h"
#include "gameplay/effects/PlayEffects.h"
#include "gameplay/scene/GameLayout.h"
#include "gameplay/scene/WorldShapes.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using Effect = EffectFactory::Effect;

constexpr unsigned kFlashColours[BrickCollisionEffect::MAX_COLLISION_EFFECT] = {
    0xffffff, 0xffd166, 0x06d6a0, 0x4cc9f0, 0xef476f, 0xf4a261, 0xc77dff, 0x80ed99, 0xffafcc, 0x90e0ef};

GameObject* Burst(const std::string& name, GameObject* parent, int count, Color colour, float gravity) {
  auto* o = GameObject::Create(name, parent);
  auto* burst = o->AddComponent<engine::ParticleBurst>(32);
  burst->settings.count = count;
  burst->settings.speed = {0.8f, 2.4f};
  burst->settings.lifetime = {0.25f, 0.5f};
  burst->settings.gravity = gravity;
  burst->settings.startSize = {0.06f, 0.14f};
  burst->settings.startColor = colour;
  burst->settings.endColor = {colour.r, colour.g, colour.b, 0};
  burst->settings.playOnEnable = true;
  burst->sortingOrder = layout::SORT_EFFECT;
  return o;
}

GameObject* BuildFlash(GameObject* parent) {
  auto* o = GameObject::Create(EffectFactory::Name(Effect::CircleParticle), parent);
  auto* picture = o->AddComponent<engine::SpriteRenderer>("", engine::Vec2{0.36f, 0.36f});
  picture->sortingOrder = layout::SORT_EFFECT;
  auto* flash = o->AddComponent<BrickCollisionEffect>();
  for (unsigned c : kFlashColours) flash->SpriteList.push_back({"", Color::Hex(c)});
  return o;
}

GameObject* BuildPlus(GameObject* parent) {
  auto* o = GameObject::Create(EffectFactory::Name(Effect::PlusImage), parent);
  auto* picture = o->AddComponent<engine::SpriteRenderer>("", engine::Vec2{0.7f, 0.4f});
  picture->sortingOrder = layout::SORT_EFFECT;
  auto* plus = o->AddComponent<PlusImage>();
  for (std::size_t i = 0; i < plus->PlusImages.size(); ++i)
    plus->PlusImages[i] = {"", Color::Hex(0x06d6a0, 0.35f + 0.05f * static_cast<float>(i))};
  auto* label = o->AddComponent<WorldText>();
  label->size = 0.3f;
  label->sortingOrder = layout::SORT_EFFECT + 1;
  return o;
}

}  // namespace

void RegisterEffectTemplates() {
  auto& prefabs = engine::Engine::Get().prefabs();
  auto add = [&](Effect e, engine::PrefabRegistry::Builder b) {
    const std::string path = EffectFactory::TemplatePath(e);
    if (!prefabs.Has(path)) prefabs.Register(path, std::move(b));
  };
  add(Effect::CircleParticle, BuildFlash);
  add(Effect::StartParticle,
      [](GameObject* p) { return Burst(EffectFactory::Name(Effect::StartParticle), p, 8, Color::Hex(0xffe066), 0); });
  add(Effect::BrickBreakerParticle, [](GameObject* p) {
    return Burst(EffectFactory::Name(Effect::BrickBreakerParticle), p, 12, Color::Hex(0x8ecae6), 6);
  });
  add(Effect::ItemParticle,
      [](GameObject* p) { return Burst(EffectFactory::Name(Effect::ItemParticle), p, 10, Color::Hex(0x80ed99), 0); });
  add(Effect::PlusImage, BuildPlus);
}

}  // namespace qb
