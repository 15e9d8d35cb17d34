#pragma once
// One row of the dragon view: a little dragon or dragon by (kind, position in its list), with its level,
// its life left, the large-fish counter of its level-up, and feed and revive buttons. The row looks its
// creature up again whenever it acts, so after the lists change it acts on whatever record now stands at
// its position. Lives as long as the port screen.
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/time/Sequence.h"
#include "fishport/FishData.h"

namespace engine {
class GameObject;
}

namespace qb {

class DragonLvUpButton : public engine::Component {
 public:
  static constexpr double TIME_UPDATE_SECONDS = 0.2;

  int DragonId = 3;  // 3 little dragon, 4 dragon
  int DragonNumber = 0;
  FishRecord FD;
  engine::ObjectId NowIcon, LvText, NowLvText;
  engine::ObjectId LvUpUseFishText, LvUpUseFishGage, FoodListTime;
  engine::ObjectId Revival;

  void initDragonButton(int kind, int number);
  /// The large-fish counter: living large fish "/10", the gauge full at ten.
  void ReCountCheck();
  void OnClick_LvUpEvent();
  void OnClick_EatFood();
  void OnClick_Rivival();
  void OnEnable() override;

  /// Builds a row's objects under `row` (an empty rectangle of the list) and returns its component:
  /// NowIcon, LvText, NowLvText, LvUpGrup/{Count, Gage/Gage_On}, FoodGrup/{LifeTime, Button}, Revival.
  static DragonLvUpButton* Build(engine::GameObject* row);

 private:
  engine::Sequence ListTimeUpdate();
  void WriteLevel();
};

}  // namespace qb
