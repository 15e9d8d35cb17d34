#pragma once
// The aim guides. Exactly one is in use at a time (ShotDirectionController decides):
// - ShotDirection, the ordinary guide: its lines turn rigidly with the published aim angle; on
//   touch-up it hides and publishes Play_Ball_Shot with each line's world angle.
// - ShotDirectionRotate, the two-line guide of the twin-shot ball: two lines placed symmetrically about
//   the aim that swing open and closed once the aim has rested; the shot takes both lines' angles at the
//   moment of release.
// Each guide's object is its pivot; hiding a guide deactivates its object (messages still reach it).
#include <vector>

#include "core/MessageManager.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ComponentRef.h"

namespace qb {

class ShotLine;

class ShotDirection : public engine::Component {
 public:
  std::vector<engine::ComponentRef<ShotLine>> Lines;
  bool Use = true;

  void Awake() override;
  void Show(bool on);
  /// The angles the guide would publish now (each line's world z angle, 0 to 360).
  std::vector<float> ShotAngles() const;

 private:
  void UpdateLines();
  void MessagePlayTouchDown(MessageSender);
  void MessagePlayTouchDragEuler(MessageSender, float);
  void MessagePlayTouchUp(MessageSender);
  void MessagePlayTouchCancel(MessageSender);
  void MessagePlayDirectionSetPosition(MessageSender, const engine::Vec3&);
};

class ShotDirectionRotate : public engine::Component {
 public:
  /// Seconds the aim must rest before the lines swing, and seconds of one swing leg.
  static constexpr float RotateCheckDelay = 0.3f;
  static constexpr float RotateDuration = 1.0f;
  /// Degrees from the aim: the closed and the open angle of each line.
  static constexpr float BeginRotateAngle = 11.0f;
  static constexpr float EndRotateAngle = 77.0f;

  engine::ComponentRef<ShotLine> Line01;  // swings on the counter-clockwise side
  engine::ComponentRef<ShotLine> Line02;  // mirrored
  bool Use = false;

  void Awake() override;
  void Update() override;
  void Show(bool on);
  std::vector<float> ShotAngles() const;

  bool swinging() const { return _swinging; }
  bool checkRotate() const { return _checkRotate; }

 private:
  void StartRotate();
  void StopRotate();
  void SwingLeg(engine::GameObject* line, float sign, float duration);
  void MessagePlayTouchDown(MessageSender);
  void MessagePlayTouchDragEuler(MessageSender, float);
  void MessagePlayTouchUp(MessageSender);
  void MessagePlayTouchCancel(MessageSender);
  void MessagePlayBallBottomCollision(MessageSender, const engine::Vec3&);

  bool _firstBallPosCheck = false;
  engine::Vec3 _basePos{};
  float _line01Rot = 0;
  float _line02Rot = 0;
  float _rotateCheckDelayValue = RotateCheckDelay;
  bool _checkRotate = false;
  bool _swinging = false;
};

class ShotDirectionController : public engine::Component {
 public:
  engine::ComponentRef<ShotDirection> ShotDirection1;
  engine::ComponentRef<ShotDirectionRotate> ShotDirection2;

  void Awake() override;
  void Start() override;

 private:
  void Setup();
  void MessagePlayContinue(MessageSender);
  void MessagePlayBallTwoshotEnable(MessageSender, int);
};

}  // namespace qb
