#include "gameplay/input/InputController.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRaycast.h"
#include "run/StageSaveManager.h"

namespace qb {

engine::Vec2 PointerPosition() {
  const auto& in = engine::Input::Global();
  if (in.TouchCount() > 0) return in.GetTouch(0).position;
  return in.MousePosition();
}

int PointerTouchCount() { return engine::Input::Global().TouchCount(); }

bool IsGameTimePaused() { return engine::Time::timeScale() == 0.0f; }

void InputController::Awake() {
  // Presses on the touch area reach us through the pointer dispatcher; make sure it runs.
  engine::PointerDispatcher::Get();
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Brick_Ready>(this, &InputController::MessagePlayBrickReady);
  bus.Subscribe<MessageID::Play_Brick_Ready_ContinueAfter>(this, &InputController::MessagePlayBrickReadyContinueAfter);
  bus.Subscribe<MessageID::Play_Brick_Bottom_Arrival>(this, &InputController::MessageInputOff);
  bus.Subscribe<MessageID::Play_Brick_Clean>(this, &InputController::MessageInputOff);
  bus.Subscribe<MessageID::Play_GameOver>(this, &InputController::MessagePlayGameOver);
  bus.Subscribe<MessageID::Play_Pause>(this, &InputController::MessageInputOff);
  bus.Subscribe<MessageID::Play_Resume>(this, &InputController::MessagePlayResume);
  bus.Subscribe<MessageID::Play_Ball_Shot>(this, &InputController::MessagePlayBallShot);
  bus.Subscribe<MessageID::Play_Ball_All_Stop>(this, &InputController::MessagePlayBallAllStop);
  bus.Subscribe<MessageID::Play_Touch_Cancel>(this, &InputController::MessagePlayTouchCancel);
  bus.Subscribe<MessageID::Play_Direction_SetPosition>(this, &InputController::MessagePlayDirectionSetPosition);
  bus.Subscribe<MessageID::Play_InputLock>(this, &InputController::MessagePlayInputLock);
  bus.Subscribe<MessageID::Play_Boss_BrickAllBroken>(this, &InputController::MessageInputOff);
  bus.Subscribe<MessageID::Play_Boss_GameOver>(this, &InputController::MessageInputOff);
}

void InputController::Start() {
  // A resumed board is rebuilt and slides in before its turn is announced; aiming stays closed until then.
  const auto& save = StageSaveManager::Instance();
  if (save.HasLastPlayedData() && save.NormalData()) {
    _awaitBoard = true;
    _inputEnable = false;
  }
}

// ---- messages -------------------------------------------------------------------------------------

// The turn and the continue open aiming unless a volley is still out. A resumed run re-fires its saved
// volley on the same turn message: whichever handler runs first, the shot keeps aiming closed.
void InputController::MessagePlayBrickReady(MessageSender) {
  _awaitBoard = false;
  _shotFire = false;
  _inputEnable = !_volleyOut;
}

void InputController::MessagePlayBrickReadyContinueAfter(MessageSender) {
  _awaitBoard = false;
  _inputEnable = !_volleyOut;
  _shotFire = false;
}

void InputController::MessageInputOff(MessageSender) { _inputEnable = false; }

void InputController::MessagePlayGameOver(MessageSender) { _inputEnable = false; }

void InputController::MessagePlayResume(MessageSender) {
  // A volley in the air (recalled or not) keeps aiming closed until the next turn.
  if (!_shotFire && !_volleyOut && !_awaitBoard) _inputEnable = true;
}

void InputController::MessagePlayBallShot(MessageSender) {
  _shotFire = true;
  _volleyOut = true;
  _inputEnable = false;
}

void InputController::MessagePlayBallAllStop(MessageSender) { _volleyOut = false; }

void InputController::MessagePlayTouchCancel(MessageSender) {
  _keyAim = false;  // the guide hides on every cancel: the next key shows it again
  if (_inputEnable && _touchDown && !IsGameTimePaused()) {
    _touchDown = false;
    _drag = false;
  }
}

void InputController::MessagePlayDirectionSetPosition(MessageSender, const engine::Vec3& args) { _ballPosition = args; }

void InputController::MessagePlayInputLock(MessageSender, bool args) { _inputEnable = args; }

// ---- geometry -------------------------------------------------------------------------------------

engine::Vec2 InputController::ScreenOfWorld(engine::Vec3 world) const {
  if (auto* cam = engine::Camera::main()) {
    const engine::Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  return {world.x, world.y};
}

engine::Vec2 InputController::ScreenOf(engine::ObjectId object) const {
  if (auto* o = engine::Engine::Get().Resolve(object)) return ScreenOfWorld(o->transform().position());
  return {};
}

float InputController::ShotDirectionWorldX() const {
  if (auto* o = engine::Engine::Get().Resolve(ShotDirection)) return o->transform().position().x;
  return _ballPosition.x;
}

float InputController::GetMaxDegree(float direction) const {
  const float x = ShotDirectionWorldX();
  float k;
  if (direction > 0)
    k = x > 0 ? -6.0f : -1.4f;  // towards the right wall
  else
    k = x > 0 ? 1.4f : 6.0f;  // towards the left wall (or straight up)
  return MAX_DEGREE - k * x;
}

float InputController::SignedAngleFromUp(engine::Vec2 d) {
  // acos of the dot product with straight up, as the engine's angle helper computes it.
  const double lenSq = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y;
  float a = 0;
  if (std::sqrt(lenSq) >= 1e-15) {
    double c = d.y / std::sqrt(lenSq);
    c = std::clamp(c, -1.0, 1.0);
    a = static_cast<float>(std::acos(c)) * 57.29578f;
  }
  return d.x > 0 ? -a : a;
}

bool InputController::IsPointerOverUIObject(engine::Vec2 screenPosition) {
  return engine::IsPointerOverUi(screenPosition);
}

void InputController::LockRewardButton(bool interactive) {
  if (rewardButtonLock) rewardButtonLock(interactive);
}

// ---- pointer --------------------------------------------------------------------------------------

void InputController::OnMouseDown() {
  if (PointerTouchCount() > 1 || _drag || !_inputEnable || IsGameTimePaused()) return;
  const engine::Vec2 p = PointerPosition();
  if (IsPointerOverUIObject(p)) return;

  LockRewardButton(false);
  _keyAim = false;  // a finger takes over a key aim
  _touchDown = true;
  _beginPosition = {p.x, p.y, 0};
  _drag = true;
  _baseMoveRate = 0;
  _ballInput = false;

  const float yTop = ScreenOf(BallCheckPointTop).y;
  const float yBottom = ScreenOf(BallCheckPointBottom).y;
  const float bx = ScreenOfWorld(_ballPosition).x;
  if (yBottom <= p.y && p.y <= yTop && std::fabs(bx - p.x) < BALL_GRAB_TOLERANCE) {
    _ballInput = true;
  } else {
    const engine::Vec2 l = ScreenOf(ShotDirection);
    if (p.y > l.y) {
      const engine::Vec2 d = p - l;
      _baseMoveRate = SignedAngleFromUp(d) / GetMaxDegree(d.x);
      _screenInput = true;
    } else {
      const int w = engine::Screen::width();
      const float band = OFFSET_BAND_RATE * static_cast<float>(w);
      const float edge = static_cast<float>(w / 2) - 0.5f * band;
      if (edge <= p.x && p.x <= edge + band) _baseMoveRate = 2.0f * (p.x - edge) / band - 1.0f;
      _screenInput = false;
    }
  }
  MessageManager::Instance().Send<MessageID::Play_Touch_Down>(this);
}

void InputController::Update() {
  if (!_inputEnable || !_drag || PointerTouchCount() > 1) return;
  const engine::Vec2 p = PointerPosition();
  const float w = static_cast<float>(engine::Screen::width());
  float r;
  if (_ballInput) {
    r = (p.x - _beginPosition.x) / w / MOVE_X_RATE;
  } else if (_screenInput) {
    const engine::Vec2 d = p - ScreenOf(ShotDirection);
    _dir = d;
    r = SignedAngleFromUp(d) / GetMaxDegree(d.x);
  } else {
    r = _baseMoveRate + (p.x - _beginPosition.x) / w / MOVE_X_RATE;
  }
  _moveRate = std::clamp(r, -1.0f, 1.0f);
  _angle = GetMaxDegree(_moveRate) * _moveRate;
  if (_angle != _preAngle) {
    auto& bus = MessageManager::Instance();
    bus.Send<MessageID::Play_Touch_Drag>(this, _moveRate);
    bus.Send<MessageID::Play_Touch_Drag_Euler>(this, _angle);
    _preAngle = _angle;
  }
}

void InputController::OnMouseUp() {
  if (PointerTouchCount() > 1) return;
  if (_keyAim) return;  // a press refused at touch-down: it must not fire the keys' aim
  if (!_inputEnable || !_touchDown || IsGameTimePaused()) {
    LockRewardButton(true);
    return;
  }
  _touchDown = false;
  _drag = false;
  MessageManager::Instance().Send<MessageID::Play_Touch_Up>(this);
  _inputEnable = false;
  _ballInput = false;
}

// ---- keys ---------------------------------------------------------------------------------------

bool InputController::KeysMayAim() const { return _inputEnable && !_drag && !IsGameTimePaused(); }

void InputController::SetKeyAngle(float angle, bool always) {
  // The limits of the finger: narrower towards the nearer wall.
  const float right = GetMaxDegree(1.0f);   // negative
  const float left = -GetMaxDegree(-1.0f);  // positive
  angle = std::clamp(angle, right, left);
  if (angle > 0)
    _moveRate = angle / GetMaxDegree(-1.0f);
  else if (angle < 0)
    _moveRate = angle / GetMaxDegree(1.0f);
  else
    _moveRate = 0;
  _moveRate = std::clamp(_moveRate, -1.0f, 1.0f);
  _angle = angle;
  if (always || _angle != _preAngle) {
    auto& bus = MessageManager::Instance();
    bus.Send<MessageID::Play_Touch_Drag>(this, _moveRate);
    bus.Send<MessageID::Play_Touch_Drag_Euler>(this, _angle);
    _preAngle = _angle;
  }
}

void InputController::BeginKeyAim() {
  LockRewardButton(false);
  _touchDown = true;
  _keyAim = true;
  _ballInput = false;
  _screenInput = false;
  MessageManager::Instance().Send<MessageID::Play_Touch_Down>(this);
  // The guide starts straight up on a touch-down; the keys go on from the last aim (the launch point
  // may have moved since, so it is held inside this turn's limits).
  SetKeyAngle(_angle, true);
}

bool InputController::KeyAimTurn(float degrees) {
  if (!KeysMayAim()) return false;
  if (!_keyAim) BeginKeyAim();
  SetKeyAngle(_angle + degrees, false);
  return true;
}

bool InputController::KeyFire() {
  if (!KeysMayAim()) return false;
  if (!_keyAim) BeginKeyAim();
  _touchDown = false;
  _keyAim = false;
  MessageManager::Instance().Send<MessageID::Play_Touch_Up>(this);
  _inputEnable = false;
  _ballInput = false;
  return true;
}

}  // namespace qb
