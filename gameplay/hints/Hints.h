#pragma once
// Small animated hints on the play screen. None of them changes game state:
//   StartDirection        the start picture that blinks when the scene opens
//   TouchEffectDirection  the bar that pulses while the player aims
//   TouchFingerDirection  the finger that shows how to aim while the board waits for a shot
//   TouchMark             the marker that slides with the aim
//   TouchFingerEff        a generic grow-and-fade pulse for hint pictures
// Each brings its picture (Textures/Hints/...) to the plain box the scene builds for it, when created.

#include "core/MessageManager.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class Picture;
}

namespace qb {

/// Sideways travel of the aim marker and the finger hint, UI units.
inline constexpr float kTouchHintTravel = 160.0f;

class StartDirection : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

 private:
  void MessageTweenAllKill(MessageSender);
  engine::Picture* _startImage = nullptr;
};

class TouchEffectDirection : public engine::Component {
 public:
  void Awake() override;

 private:
  void StopPulse();
  void MessagePlayTouchDown(MessageSender);
  void MessagePlayBallShot(MessageSender);
  void MessagePlayBrickReady(MessageSender);
  void MessageTweenAllKill(MessageSender);
};

class TouchFingerDirection : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MessageShow(MessageSender);
  void MessageHide(MessageSender);
  void MessageTweenAllKill(MessageSender);
  engine::Vec3 _basePos{};
};

class TouchMark : public engine::Component {
 public:
  void Awake() override;

 private:
  void MessagePlayTouchDrag(MessageSender, float);
  void MessageReset(MessageSender);
  engine::Vec3 _localPos{};
};

class TouchFingerEff : public engine::Component {
 public:
  float sizeUpSpeed = 0.1f;
  float sizeMin = 0.3f;
  float sizeMax = 2.0f;
  float AlpaSpeed = 0.1f;
  float AlpaMin = 0.0f;
  float AlpaMax = 1.0f;

  bool SizeUp = true;
  bool AlpaOn = false;
  engine::Vec3 NowScale{1, 1, 1};
  float NowAlpha = 1;

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
};

}  // namespace qb
