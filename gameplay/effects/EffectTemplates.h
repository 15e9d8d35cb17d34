#pragma once
// The effect templates "Prefabs/Effects/CircleParticle", "StartParticle", "BrickBreakerParticle",
// "ItemParticle" and "PlusImage" (placeholder looks: flashes, particle bursts, a tinted plus sign).
namespace qb {

void RegisterEffectTemplates();

}  // namespace qb
