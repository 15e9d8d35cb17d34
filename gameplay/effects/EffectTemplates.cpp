/*
 * Registers a builder for each effect under the path EffectFactory uses for its pool, so both
 * sides agree through TemplatePath. Three effects are particle bursts that share one helper and
 * differ in count, sprite, colour, gravity and size. The hit flash and the plus badge are built by
 * hand, since their own components choose a picture at run time. The builders only set up looks
 * and components; the timing of a played copy lies with the factory and those components.
 */
#include "gameplay/effects/EffectTemplates.h"

#include <string>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/SpriteRenderer.h"
#include "gameplay/effects/EffectFactory.h"
#include "gameplay/effects/PlayEffects.h"
#include "gameplay/floor/Art.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/floor/WorldShapes.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using Effect = EffectFactory::Effect;

// Common recipe for the particle effects. Speed, lifetime and shrink factor are the same for all
// of them, so a change here alters stars, shards and dots together.
GameObject* Burst(const std::string& name, GameObject* parent, int count, const char* sprite, Color colour,
                  float gravity, engine::Vec2 sizes) {
  auto* o = GameObject::Create(name, parent);
  auto* burst = o->AddComponent<engine::ParticleBurst>(32);
  burst->settings.count = count;
  burst->settings.speed = {0.8f, 2.4f};
  burst->settings.lifetime = {0.25f, 0.5f};
  burst->settings.gravity = gravity;
  burst->settings.startSize = sizes;
  burst->settings.endSizeFactor = 0.3f;
  burst->settings.startColor = colour;
  // Same colour with alpha 0, so particles fade out without shifting in hue.
  burst->settings.endColor = {colour.r, colour.g, colour.b, 0};
  burst->settings.sprite = sprite;
  // PlayEffect only spawns the copy and never starts the burst, so enabling the object has to do
  // it.
  burst->settings.playOnEnable = true;
  burst->sortingOrder = layout::SORT_EFFECT;
  return o;
}

GameObject* BuildFlash(GameObject* parent) {
  auto* o = GameObject::Create(EffectFactory::Name(Effect::CircleParticle), parent);
  // Variant 0 is only the starting picture; BrickCollisionEffect replaces it from its list each
  // time it flashes.
  auto* picture = o->AddComponent<engine::SpriteRenderer>(art::HitFlash(0),
                                                          engine::Vec2{layout::HIT_FLASH_SIZE, layout::HIT_FLASH_SIZE});
  picture->sortingOrder = layout::SORT_EFFECT;
  auto* flash = o->AddComponent<BrickCollisionEffect>();
  // The position in the list is the variant number that the effect index selects, so the order
  // matters. White leaves the sprite's own colours as they are.
  for (int i = 0; i < BrickCollisionEffect::MAX_COLLISION_EFFECT; ++i)
    flash->SpriteList.push_back({art::HitFlash(i), Color::White()});
  return o;
}

GameObject* BuildPlus(GameObject* parent) {
  auto* o = GameObject::Create(EffectFactory::Name(Effect::PlusImage), parent);
  auto* picture = o->AddComponent<engine::SpriteRenderer>(art::PlusBall(PlusImage::COUNTS[0]), layout::PLUS_BADGE_SIZE);
  picture->sortingOrder = layout::SORT_EFFECT;
  auto* plus = o->AddComponent<PlusImage>();
  // Entry i must show COUNTS[i], because PlusImage::IndexOf searches COUNTS and uses the position
  // found to pick from this array.
  for (std::size_t i = 0; i < plus->PlusImages.size(); ++i)
    plus->PlusImages[i] = {art::PlusBall(PlusImage::COUNTS[i]), Color::White()};
  // The label gets no text here; PlusImage::Play writes it, for example "+3" for a count of 3. It
  // is sorted one step above the badge so that the picture does not cover it.
  auto* label = o->AddComponent<WorldText>();
  label->size = layout::PLUS_TEXT_SIZE;
  label->offset = layout::PLUS_TEXT_OFFSET;
  label->outlineColor = Color::Hex(0x0b1021, 0.85f);
  label->sortingOrder = layout::SORT_EFFECT + 1;
  return o;
}

}  // namespace

// Can be called again without harm: a path that is already registered is left alone, which also
// means that a template registered earlier under the same path wins over the one built here.
void RegisterEffectTemplates() {
  auto& prefabs = engine::Engine::Get().prefabs();
  auto add = [&](Effect e, engine::PrefabRegistry::Builder b) {
    const std::string path = EffectFactory::TemplatePath(e);
    if (!prefabs.Has(path)) prefabs.Register(path, std::move(b));
  };
  add(Effect::CircleParticle, BuildFlash);
  // Wall hits throw stars, brick hits and breaks shards, pick-up hits soft glowing dots.
  add(Effect::StartParticle, [](GameObject* p) {
    return Burst(EffectFactory::Name(Effect::StartParticle), p, 8, art::PARTICLE_STAR, Color::Hex(0xfff1b8), 0,
                 {0.1f, 0.18f});
  });
  // The only burst with gravity, 6 against 0 for the stars and dots.
  add(Effect::BrickBreakerParticle, [](GameObject* p) {
    return Burst(EffectFactory::Name(Effect::BrickBreakerParticle), p, 12, art::PARTICLE_SHARD, Color::Hex(0xbfe6ff), 6,
                 {0.08f, 0.16f});
  });
  add(Effect::ItemParticle, [](GameObject* p) {
    return Burst(EffectFactory::Name(Effect::ItemParticle), p, 10, art::PARTICLE_DOT, Color::Hex(0xb9fbc0), 0,
                 {0.12f, 0.22f});
  });
  add(Effect::PlusImage, BuildPlus);
}

}  // namespace qb
