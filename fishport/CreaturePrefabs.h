#pragma once
// Template names of the port's creatures and plain placeholder templates for them.
//
// The placeholders are registered in the engine's prefab registry only under names nobody registered
// yet, so real creature templates registered earlier win. Layout of a placeholder:
//   fish "Prefabs/FishingPort/Fish_01".."Fish_04": root (PlaceholderFishState), children "NoDie" and
//     "DieFihs" (alive and dead look, one shown) and "CharterAni" (PlaceholderCharterAni);
//   little dragon "Prefabs/FishingPort/NoDragon_0".."4" and dragon "Prefabs/FishingPort/Dragon_0".."4":
//     root (PlaceholderDragonLogic), child "HeadBox" with child "HeadAni" (PlaceholderCharterAni).
#include <string>

#include "engine/scene/Component.h"
#include "fishport/CreatureViews.h"

namespace qb {

/// "Prefabs/FishingPort/Fish_0N" for look N-1 (0..3), "…/NoDragon_N", "…/Dragon_N" for look N.
std::string FishPrefabPath(int fishId);
std::string NoDragonPrefabPath(int fishId);
std::string DragonPrefabPath(int fishId);

/// Registers the placeholders for every creature template name that has no builder yet.
void RegisterCreaturePlaceholders();

class PlaceholderFishState : public engine::Component, public FishLookView {
 public:
  void InitFish(bool dead) override;
  bool dead = false;
};

class PlaceholderCharterAni : public engine::Component, public SparkleView {
 public:
  void StartNewCharter() override { NewCharter = true; }
  bool NewCharter = false;
};

class PlaceholderDragonLogic : public engine::Component, public DragonBodyView {
 public:
  void Init(const FishRecord& record) override { this->record = record; }
  FishRecord record;
};

}  // namespace qb
