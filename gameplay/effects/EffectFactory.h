#pragma once
// Pooled play effects. Each effect is a template "Prefabs/Effects/" + its member name; the hit effects
// (circle flash, star burst, brick burst) are limited: while more than EFFECT_COLLISON_COUNT_LIMIT copies
// of one are in use a further request shows nothing, so thousands of balls cannot flood the screen.
// Pools ("EffectCollison_Circle", "EffectCollison_Star", "EffectCollison_Brick", "EffectEtc") keep their
// copies under the factory's holder object.
#include <array>
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace qb {

class EffectFactory : public engine::Component {
 public:
  enum class Effect : int {
    CircleParticle = 0,
    StartParticle = 1,
    BrickBreakerParticle = 2,
    ItemParticle = 3,
    PlusImage = 4,
  };
  /// Effect kinds; a limited effect is made only while at most this many of its pool are in use.
  static constexpr int EFFECT_COUNT = 5;
  static constexpr int EFFECT_COLLISON_COUNT_LIMIT = 10;
  static constexpr const char* TEMPLATE_FOLDER = "Prefabs/Effects/";

  static const char* Name(Effect effect);
  /// The pool an effect's copies live in.
  static const char* PoolName(Effect effect);
  static bool IsLimited(Effect effect) { return effect != Effect::ItemParticle && effect != Effect::PlusImage; }
  static std::string TemplatePath(Effect effect);

  /// Where the pools keep their copies (set by the scene; the factory's own object when unset).
  engine::GameObject* poolHolder = nullptr;
  /// The hit-flash variant of the current volley.
  int collisionEffectNumber = 0;

  /// A copy of the effect at `position`, returned to its pool by itself; nullptr when its limit refused it.
  engine::GameObject* PlayEffect(Effect effect, engine::Vec3 position);
  void Despawn(Effect effect, engine::GameObject* object, float delay);
  /// Copies of the effect in use now.
  int InUse(Effect effect) const;

  void Awake() override;
  void OnDisable() override;

 private:
  std::array<std::string, EFFECT_COUNT> _paths;
};

}  // namespace qb
