#pragma once
// Turns the finger on the play area into an aim and publishes it; it never fires balls itself (the aim
// guide does that on Play_Touch_Up). Sits on the touch area's collider: the pointer dispatcher calls
// OnMouseDown/OnMouseUp for presses that began there; the aim follows the pointer in Update.
//
// Each touch is classified once, at touch-down: ball-drag (it grabbed the launch ball), pointing (it
// began above the launch point) or offset-drag (anything else). Positions are screen pixels with the
// origin at the bottom left; world points are converted through the main camera.
//
// Keys and controllers aim too (PlayKeys reads them): the first turn of a key aim shows the guide as a
// touch-down does, starting from the last aim; KeyFire releases it as a touch-up does. The same gate and
// the same limits apply; a finger pressed meanwhile takes the aim over.

#include <functional>

#include "core/MessageManager.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/PointerHandler.h"

namespace qb {

class InputController : public engine::Component, public engine::PointerHandler {
 public:
  /// Fraction of the screen width a sideways drag covers to turn the aim from straight up to the limit.
  static constexpr float MOVE_X_RATE = 0.35f;
  /// Degrees: the base aim limit (negative: to the right), narrowed or widened by the launch point.
  static constexpr float MAX_DEGREE = -82.0f;
  /// A press this close (screen px, strictly less) to the launch point's x grabs the ball.
  static constexpr float BALL_GRAB_TOLERANCE = 12.0f;
  /// Width of the offset-drag band, as a fraction of the screen width, centred on the screen.
  static constexpr float OFFSET_BAND_RATE = 0.53f;

  // Scene references (set when the scene is built).
  engine::ObjectId BallCheckPointTop;
  engine::ObjectId BallCheckPointBottom;
  engine::ObjectId ShotDirection;  // the aim guide's pivot; stands at the launch point
  /// Locks (false) or frees (true) the reward-advert button while a touch aims; the turn cycle owns the
  /// button, the scene assembler connects the two.
  std::function<void(bool interactive)> rewardButtonLock;

  /// The signed aim limit in degrees for an aim whose horizontal sense is the sign of `direction`.
  float GetMaxDegree(float direction) const;
  /// A UI element lies under the screen point (presses there never aim).
  static bool IsPointerOverUIObject(engine::Vec2 screenPosition);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

  /// Turns the aim by `degrees` (positive: to the left), held inside the limits; false while aiming is
  /// closed or a finger aims.
  bool KeyAimTurn(float degrees);
  /// Fires along the current aim (the guide shows first if no key has aimed yet); false while aiming is
  /// closed or a finger aims.
  bool KeyFire();
  bool keyAim() const { return _keyAim; }

  // Read by tests and the state dump.
  bool inputEnable() const { return _inputEnable; }
  bool touchDown() const { return _touchDown; }
  bool drag() const { return _drag; }
  bool shotFire() const { return _shotFire; }
  bool volleyOut() const { return _volleyOut; }
  bool ballInput() const { return _ballInput; }
  bool screenInput() const { return _screenInput; }
  float moveRate() const { return _moveRate; }
  float angle() const { return _angle; }
  float baseMoveRate() const { return _baseMoveRate; }
  engine::Vec3 ballPosition() const { return _ballPosition; }

 private:
  void MessagePlayBrickReady(MessageSender);
  void MessagePlayBrickReadyContinueAfter(MessageSender);
  void MessageInputOff(MessageSender);
  void MessagePlayGameOver(MessageSender);
  void MessagePlayResume(MessageSender);
  void MessagePlayBallShot(MessageSender);
  void MessagePlayBallAllStop(MessageSender);
  void MessagePlayTouchCancel(MessageSender);
  void MessagePlayDirectionSetPosition(MessageSender, const engine::Vec3&);
  void MessagePlayInputLock(MessageSender, bool);

  /// Screen position of a scene object's world position (main camera).
  engine::Vec2 ScreenOf(engine::ObjectId object) const;
  engine::Vec2 ScreenOfWorld(engine::Vec3 world) const;
  float ShotDirectionWorldX() const;
  /// The signed aim rotation of a screen vector from the launch point: 0 up, positive to the left.
  static float SignedAngleFromUp(engine::Vec2 d);
  void LockRewardButton(bool interactive);
  bool KeysMayAim() const;
  void BeginKeyAim();
  /// Sets the aim to `angle` held inside the limits and publishes it when it changed (or always).
  void SetKeyAngle(float angle, bool always);

  engine::Vec3 _beginPosition{};
  bool _touchDown = false;
  bool _drag = false;
  float _moveRate = 0;
  float _angle = 0;
  float _preAngle = 0;
  float _baseMoveRate = 0;
  bool _inputEnable = true;
  bool _ballInput = false;
  bool _screenInput = false;
  bool _shotFire = false;
  // Balls of a volley are out: from its shot until the end of the volley (Play_Ball_All_Stop), whoever
  // fired it (the player, or a resumed run re-firing its saved volley). No message opens aiming meanwhile.
  bool _volleyOut = false;
  // A resumed run waits for its rebuilt board to announce the turn before anything can be aimed.
  bool _awaitBoard = false;
  // The guide shows for a key aim (a touch-down was published for it and no touch-up or cancel yet).
  bool _keyAim = false;
  engine::Vec2 _dir{};
  engine::Vec3 _ballPosition{};
};

/// The pointer as the game reads it: the first touch, or the mouse when no finger is down.
engine::Vec2 PointerPosition();
/// Fingers on the screen (the mouse counts as one while its button is held).
int PointerTouchCount();
/// Game time stands still (a pause popup is open).
bool IsGameTimePaused();

}  // namespace qb
