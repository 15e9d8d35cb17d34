#pragma once
// Makes and recycles every ball object. One pool per ball kind, keyed by the kind's template path
// "Prefabs/Characters/" + its catalogue ObjectName (kinds without a catalogue row use their member name,
// "Character_013"); each pool is declared the first time its kind is asked for, with one copy preloaded.
// A handed-out object always gets a fresh ball component (RemoveBall destroyed the old one).
#include <array>
#include <string>

#include "core/GameTypes.h"
#include "core/MessageManager.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace qb {

class CharacterBase;

class CharacterFactory : public engine::Component {
 public:
  static constexpr const char* TEMPLATE_FOLDER = "Prefabs/Characters/";

  /// Template path of a kind.
  static std::string TemplatePath(CharacterID ball);

  /// A player ball of that kind, tagged "Ball", at rest.
  engine::GameObject* CreateCharacter(CharacterID ball);
  /// A pick-up showing that kind, tagged "Ball_Item".
  engine::GameObject* CreateItemBall(CharacterID ball);
  /// Returns the object to its pool after `delay` seconds of game time.
  void Despawn(engine::GameObject* ball, float delay);
  /// The same for a ball whose factory is unknown.
  static void DespawnObject(engine::GameObject* ball, float delay);

  void Awake() override;
  void MessagePlayBallItemCreate(MessageSender sender, const BallItemSpawn& args);

 private:
  const std::string& PoolFor(CharacterID ball);
  engine::GameObject* Take(CharacterID ball);

  std::array<std::string, 16> _paths;  // by kind; empty until first asked for
};

}  // namespace qb
