#pragma once
// The two small look components of the tank: a fish's alive or dead look (FishStateScript) and a group
// of pictures that fade together (CharAlpaAni).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "fishport/CreatureViews.h"

namespace qb {

class FishStateScript : public engine::Component, public FishLookView {
 public:
  engine::ObjectId NoDie;
  engine::ObjectId DieFihs;
  /// Shows DieFihs and hides NoDie when dead, the reverse otherwise.
  void InitFish(bool dead) override;
  bool dead() const { return _dead; }

 private:
  bool _dead = false;
};

/// Every frame: when AlpaValue differs from the value last applied, every picture of ChildSPR turns
/// white with that alpha.
class CharAlpaAni : public engine::Component {
 public:
  std::vector<engine::ObjectId> ChildSPR;
  float AlpaValue = 1;
  void Update() override;

 private:
  float _applied = -1;
};

}  // namespace qb
