#pragma once
// Colour variants of a brick: with the special item "Brick" selected, every spawn picks one of
// BrickSprite for the brick's picture (and the same index of GageSprite for its first child's picture);
// otherwise the template's look stays.
#include <vector>

#include "engine/scene/Component.h"
#include "gameplay/floor/Look.h"

namespace qb {

class BrickColor : public engine::Component {
 public:
  std::vector<Look> BrickSprite;
  std::vector<Look> GageSprite;

  /// The variant shown since the last spawn; −1 for the template's own look.
  int CurrentIndex() const { return _index; }

  void Awake() override;
  void OnEnable() override;

 private:
  Look _brickDefault, _gageDefault;
  int _index = -1;
};

}  // namespace qb
