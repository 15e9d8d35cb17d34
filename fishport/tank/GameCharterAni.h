#pragma once
// The wandering of a tank creature (a fish's "CharterAni", a dragon's head "HeadBox/HeadAni"): it flips
// through its picture strip, swims from one random point of a circle to the next, shows a sparkle while
// it is new, and pays Dragon Balls when touched.
//
// Positions are in tank units: the tank's container is the creature's world (the circle's centre is the
// container's origin), so the same creature swims in the port's tank and in the play screen's fish box,
// whatever the scale its kind gives it. Main thread.
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "fishport/CreatureViews.h"

namespace qb {

class GameCharterAni : public engine::Component, public SparkleView {
 public:
  static constexpr float ARRIVED_DISTANCE = 0.5f;
  static constexpr float NEW_SPARKLE_SECONDS = 3.0f;

  engine::ObjectId MyImage;    // the creature's own picture (found when created: the first picture below)
  engine::ObjectId ShadowSpr;  // a shadow showing the same frame (optional)
  std::vector<std::string> Image_Ani;
  float ImageSpeed = 0.1f;
  float MoveArea = 2;
  float MoveSpeed = 0.01f;  // seconds one swim takes
  engine::ObjectId NewEffect;
  engine::ObjectId touchEffect;
  float touchValue = 1;  // Dragon Balls a touch pays
  bool NewCharter = false;

  double NowTime = 0;
  int NowImageNumber = 0;
  engine::Vec2 EndPos{};
  float digree = 0;
  double NewCharShowTime = 0;
  int NewCharterState = 0;

  void StartNewCharter() override { NewCharter = true; }
  /// Plays the touch sound and effect and adds `value` to the Dragon Ball balance.
  void OnfishTouch(float value);
  /// Chooses the next swim target and starts swimming there.
  void ChooseTarget();

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
};

}  // namespace qb
