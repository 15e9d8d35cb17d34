#pragma once
// The diamond counter of the menus and the play screen. The number it shows counts to the wallet over
// 0.1 s of unscaled time (so it still moves while a popup has paused the game) whenever the wallet
// changes: when it starts, on User_Update_Diamond, and in any frame in which the wallet differs from the
// value last seen (a change nobody announced). Each count sends Diamond_Effect, so the diamond pulses.

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/tween/Tween.h"

namespace qb {

class MyDiamondInfo : public engine::Component {
 public:
  /// Settings-store key of the diamond video's time, read when the counter is created.
  static constexpr const char* REWARD_TIME_KEY = "RewardTime";
  static constexpr float COUNT_SECONDS = 0.1f;

  /// The object whose Label shows the number.
  engine::ObjectId DiamondText;

  int _currentDiamond = 0;
  int NowDiaCount = 0;
  float RewardVideoTime = 0;

  /// Counts the shown number to the wallet and sends Diamond_Effect.
  void UpdateDiamond();
  /// Opens the diamond wallet window.
  void OnClickDiamond();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void MessageUserUpdateDiamond(engine::Component* sender);
  void ShowNumber(int value);

  engine::Tween _count;
};

}  // namespace qb
