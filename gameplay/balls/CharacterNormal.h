#pragma once
// The player's balls: speed-up and random direction items, and the watchdogs that put a stalled or
// escaped ball back below its launch point (it then lands there). CharacterVarious01/02 are balls whose
// look cycles with the firing tick (five and three looks, their object's children).
#include "gameplay/balls/CharacterBase.h"

namespace qb {

class CharacterNormal : public CharacterBase {
 public:
  /// World x and y beyond which a ball counts as escaped from the field.
  static constexpr float BOUND_BOX_OUT_CHECK_LEFT = -3.3f;
  static constexpr float BOUND_BOX_OUT_CHECK_RIGHT = 3.3f;
  static constexpr float BOUND_BOX_OUT_CHECK_TOP = 5.0f;
  /// Degrees either side of straight up for the random direction of item D.
  static constexpr float RANDOM_DIR_MAX_ANGLE = 82.0f;

  virtual void SetFireNumber(int /*number*/) {}

  void AwakeImpe() override;
  void RemoveBallImpl() override;
  void FixedUpdate() override;
  void Update() override;

  void MessagePlayBallSpeedUp(MessageSender sender);
  void MessagePlayBallRandomDir(MessageSender sender);
};

/// Shows one of its children as its look; Fire picks the look from the firing tick.
class CharacterVarious : public CharacterNormal {
 public:
  void Init() override;
  void Fire(float angle, int shotNumber) override;

 protected:
  explicit CharacterVarious(int lookCount) : _lookCount(lookCount) {}
  void ShowLook(int index);

 private:
  int _lookCount;
};

/// Five looks (Character_013): tick n shows look (n mod 5) − 1, look 4 on multiples of 5.
class CharacterVarious01 final : public CharacterVarious {
 public:
  CharacterVarious01() : CharacterVarious(5) {}
};

/// Three looks (Character_014).
class CharacterVarious02 final : public CharacterVarious {
 public:
  CharacterVarious02() : CharacterVarious(3) {}
};

}  // namespace qb
