#pragma once
// A little dragon's or dragon's body: a head that wanders (its GameCharterAni), then one segment per level
// and a tail, built one every 0.05 s, each following the one before it. Dead creatures turn to the frozen
// pictures a second after they are built; a revival gives them their own pictures back.
//
// Layout of the object (tank units, see CreaturePrefabs.h for the paths):
//   root (DragonLogic)   "Bodies" (the segments and the tail, built here), "Body_2" and "Tail" (hidden
//                        templates: their pictures and sizes), "HeadBox/HeadAni" (the head: picture and
//                        GameCharterAni; drawn over the body)
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/time/Sequence.h"
#include "fishport/CreatureViews.h"

namespace qb {

/// One segment (or the tail): faces its target and keeps one segment's length behind it.
class DragonBodyLogic : public engine::Component {
 public:
  engine::ObjectId Target;
  float MOVlerpTime = 0.5f;
  float ZPos = 0;
  float Spacing = 0.45f;  // tank units between this segment and its target
  void FixedUpdate() override;
};

class DragonLogic : public engine::Component, public DragonBodyView {
 public:
  static constexpr double BUILD_STEP_SECONDS = 0.05;
  static constexpr double FREEZE_DELAY_SECONDS = 1.0;
  static constexpr float DEAD_MOVE_SPEED = 130;
  static constexpr float REVIVED_MOVE_SPEED = 10;

  engine::ObjectId HeadPos;
  engine::ObjectId BodyTemplate;  // "Body_2"
  engine::ObjectId TailTemplate;  // "Tail"
  engine::ObjectId Bodies;
  int Type = 0;  // segment width: 0 gives 0.5 across, any other 0.7
  FishKind Kind = FishKind::Dragon;
  int DragonLv = 0;
  float MOVlerpTime = 0.25f;
  std::vector<engine::ObjectId> Body;
  FishRecord NowData;
  float StartZPos = 0;
  int BodyCreatCount = 0;
  bool Frozen = false;

  void Init(const FishRecord& record) override;
  void AddBody() override;
  void Revive(FishKind kind) override;
  /// The dead look: the frozen pictures, and the head nearly stands still.
  void NowFreezing();
  /// Builds one entry of the body (a segment, or the tail once every segment is there).
  void CreateDragonBody();
  void OnEnable() override;

 private:
  void StartBuilding();
  void FreezeIfDead();  // a revival within the second keeps its colours
  engine::Sequence After(double seconds, void (DragonLogic::*step)());
  void SetPictures(bool frozen);
};

}  // namespace qb
