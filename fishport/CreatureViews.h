#pragma once
// What the port asks of a creature's scene object. The creature components implement these:
// the fish look switch (FishStateScript), the wandering animation with its new-creature sparkle
// (GameCharterAni, on the fish's child "CharterAni" and the dragon's "HeadBox/HeadAni") and the dragon
// body (DragonLogic, on the dragon's root). The placeholder templates in CreaturePrefabs implement them
// too, until the real templates are registered.
#include "fishport/FishData.h"

namespace qb {

class FishLookView {
 public:
  virtual ~FishLookView() = default;
  /// Shows the dead look when `dead`, the alive look otherwise.
  virtual void InitFish(bool dead) = 0;
};

class SparkleView {
 public:
  virtual ~SparkleView() = default;
  /// Starts the new-creature sparkle (sets NewCharter).
  virtual void StartNewCharter() = 0;
};

class DragonBodyView {
 public:
  virtual ~DragonBodyView() = default;
  /// Hands the record over; the body grows to its level.
  virtual void Init(const FishRecord& record) = 0;
  /// The record's level went up by one: one more segment before the tail.
  virtual void AddBody() {}
  /// The creature was revived: its own pictures again, and it swims at its usual pace.
  virtual void Revive(FishKind /*kind*/) {}
};

}  // namespace qb
