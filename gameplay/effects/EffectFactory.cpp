/*
 * Keeps one pool per effect and hands out copies that go back by themselves. Awake builds the
 * template paths and creates the pools, so it has to run before PlayEffect, which finds a pool by
 * its path. PlayEffect checks the limit, spawns a copy and books its return after the time the
 * copy's own component needs. The plus badge is the exception: it receives a pointer to the
 * factory and returns itself through Despawn.
 */
#include "gameplay/effects/EffectFactory.h"

#include "engine/pool/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ParticleBurst.h"
#include "gameplay/effects/PlayEffects.h"

namespace qb {

const char* EffectFactory::Name(Effect effect) {
  switch (effect) {
    case Effect::CircleParticle:
      return "CircleParticle";
    case Effect::StartParticle:
      return "StartParticle";
    case Effect::BrickBreakerParticle:
      return "BrickBreakerParticle";
    case Effect::ItemParticle:
      return "ItemParticle";
    case Effect::PlusImage:
      return "PlusImage";
  }
  return "";
}

const char* EffectFactory::PoolName(Effect effect) {
  switch (effect) {
    case Effect::CircleParticle:
      return "EffectCollison_Circle";
    case Effect::StartParticle:
      return "EffectCollison_Star";
    case Effect::BrickBreakerParticle:
      return "EffectCollison_Brick";
    default:
      return "EffectEtc";
  }
}

std::string EffectFactory::TemplatePath(Effect effect) { return std::string(TEMPLATE_FOLDER) + Name(effect); }

void EffectFactory::Awake() {
  auto& pools = engine::Pools();
  // Enum values double as indices into the path array, so they must run from 0 without gaps and
  // EFFECT_COUNT must match them.
  for (int i = 0; i < EFFECT_COUNT; ++i) {
    const auto e = static_cast<Effect>(i);
    _paths[static_cast<std::size_t>(i)] = TemplatePath(e);
    engine::PoolOptions options;
    options.parent = poolHolder ? poolHolder : &gameObject();
    // The effect name is appended because ItemParticle and PlusImage share the pool name
    // "EffectEtc"; this gives "EffectEtc_ItemParticle" and "EffectEtc_PlusImage".
    options.holderName = std::string(PoolName(e)) + "_" + Name(e);
    pools.CreatePool(_paths[static_cast<std::size_t>(i)], options);
  }
}

// Brings back the copies still on screen. Paths are empty if Awake has not run, and those are
// skipped.
void EffectFactory::OnDisable() {
  auto& pools = engine::Pools();
  for (const std::string& path : _paths)
    if (!path.empty()) pools.DespawnAll(path);
}

int EffectFactory::InUse(Effect effect) const {
  return engine::Pools().CountSpawned(_paths[static_cast<std::size_t>(effect)]);
}

engine::GameObject* EffectFactory::PlayEffect(Effect effect, engine::Vec3 position) {
  // With 10 copies in use another is still made, the eleventh; with 11 in use the request is
  // refused. Callers must therefore expect nullptr.
  if (IsLimited(effect) && InUse(effect) > EFFECT_COLLISON_COUNT_LIMIT) return nullptr;
  const std::string& path = _paths[static_cast<std::size_t>(effect)];
  engine::GameObject* object = engine::Pools().Spawn(path, nullptr, position);
  if (!object) return nullptr;
  switch (effect) {
    case Effect::CircleParticle: {
      auto* flash = object->GetComponent<BrickCollisionEffect>();
      if (flash) flash->SetEffectIndex(collisionEffectNumber);
      // The extra 0.1 s lets the fade finish before the copy goes back to its pool.
      Despawn(effect, object, (flash ? flash->Duration : 0.3f) + 0.1f);
      break;
    }
    case Effect::PlusImage:
      // No return is booked here, so the caller must call Play on the badge, or the copy stays
      // out.
      if (auto* plus = object->GetComponent<PlusImage>()) plus->factory = this;
      break;
    default: {
      auto* burst = object->GetComponent<engine::ParticleBurst>();
      Despawn(effect, object, burst ? burst->duration() : 0.5f);
      break;
    }
  }
  return object;
}

void EffectFactory::Despawn(Effect, engine::GameObject* object, float delay) {
  if (!object) return;
  auto& pools = engine::Pools();
  // Ignores a copy that is already back in its pool.
  if (!pools.IsSpawned(object)) return;
  if (delay > 0)
    pools.Despawn(object, delay);
  else
    pools.Despawn(object);
}

}  // namespace qb
