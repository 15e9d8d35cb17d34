#pragma once
// Makes and recycles bricks: one pool per BrickType, template "Prefabs/Bricks/" + the type's member name.
#include <string>

#include "core/GameTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace qb {

class BrickFactory : public engine::Component {
 public:
  static constexpr const char* TEMPLATE_FOLDER = "Prefabs/Bricks/";
  static std::string TemplatePath(BrickType type);

  /// A pooled copy of the type's template with its BrickManager set; nullptr for None or an unknown type.
  engine::GameObject* CreateBrick(BrickType type);
  /// Returns the brick to its pool after `delay` seconds (at once for 0).
  void Despawn(engine::GameObject* brick, float delay);
};

}  // namespace qb
