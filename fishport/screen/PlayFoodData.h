#pragma once
// The food timer of the main screens: the time left until the next creature goes hungry (the living one
// with the soonest deadline within the next 50 hours), and a press that opens the fishing port.
// PlayFoodData::ins() once it has started.
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace qb {

class PlayFoodData : public engine::Component {
 public:
  static PlayFoodData* ins();
  /// What the port's record creators call: recompute the soonest deadline if a timer is up.
  static void RefreshIfShown();

  engine::ObjectId TimeText;
  bool TimeCheck = false;
  int listId = -1;
  int listIndex = -1;

  void UpDataFoodTime();
  void GoFishPort();

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
};

/// A timer plate with its button under `parent` ("PlayFoodData": Icon, Time), placed by `box`-like values.
PlayFoodData* BuildFoodTimer(engine::GameObject* parent, float x, float y);

}  // namespace qb
