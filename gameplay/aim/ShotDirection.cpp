/*
 * Two aim guides listen to the same touch messages, and the Use flag decides which of them
 * answers; a controller sets that flag from the current ball and the two-shot message. Touch down
 * shows the guide at rotation 0, a drag turns its pivot, and touch up sends Play_Ball_Shot with
 * the lines' world angles, after they have passed through ReplayRecorder. The rotating guide adds
 * a countdown that a drag restarts and whose end starts the swing tweens. Those tweens turn the
 * lines without any message, so that guide redraws from Update, while the ordinary one redraws on
 * touch messages.
 */
#include "gameplay/aim/ShotDirection.h"

#include <cmath>

#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/aim/ShotLine.h"
#include "profile/UserManager.h"
#include "run/ReplayRecorder.h"

namespace qb {

// ---- ShotDirection --------------------------------------------------------------------------------

void ShotDirection::Awake() {
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Touch_Down>(this, &ShotDirection::MessagePlayTouchDown);
  bus.Subscribe<MessageID::Play_Touch_Drag_Euler>(this, &ShotDirection::MessagePlayTouchDragEuler);
  bus.Subscribe<MessageID::Play_Touch_Up>(this, &ShotDirection::MessagePlayTouchUp);
  bus.Subscribe<MessageID::Play_Touch_Cancel>(this, &ShotDirection::MessagePlayTouchCancel);
  bus.Subscribe<MessageID::Play_Direction_SetPosition>(this, &ShotDirection::MessagePlayDirectionSetPosition);
}

void ShotDirection::Show(bool on) { gameObject().SetActive(on); }

void ShotDirection::UpdateLines() {
  for (auto& l : Lines)
    if (auto* line = l.get()) line->UpdateLine();
}

// Null entries are skipped, so the result can be shorter than Lines and its indices need not
// match.
std::vector<float> ShotDirection::ShotAngles() const {
  std::vector<float> angles;
  angles.reserve(Lines.size());
  for (const auto& l : Lines)
    if (auto* line = l.get()) angles.push_back(line->WorldAngle());
  return angles;
}

void ShotDirection::MessagePlayTouchDown(MessageSender) {
  if (!Use) return;
  Show(true);
  // The turn comes before the redraw because each line casts its ray along its world rotation; the
  // other way round, the guide would show the previous aim.
  transform().SetRotation(0);
  UpdateLines();
}

void ShotDirection::MessagePlayTouchDragEuler(MessageSender, float args) {
  const float angle = args;
  if (!Use) return;
  transform().SetRotation(angle);
  UpdateLines();
}

void ShotDirection::MessagePlayTouchUp(MessageSender) {
  if (!Use) return;
  Show(false);
  // The guide is already hidden here, but the angles come from the lines' transforms, not from
  // what is drawn.
  MessageManager::Instance().Send<MessageID::Play_Ball_Shot>(this, ReplayRecorder::Instance().ShotAngles(ShotAngles()));
}

void ShotDirection::MessagePlayTouchCancel(MessageSender) { Show(false); }

void ShotDirection::MessagePlayDirectionSetPosition(MessageSender, const engine::Vec3& args) {
  transform().SetPosition(args);
}

// ---- ShotDirectionRotate --------------------------------------------------------------------------

void ShotDirectionRotate::Awake() {
  _basePos = transform().position();
  // The lines return to these rotations on touch down, since a swing leaves them at whatever angle
  // it had reached.
  if (auto* l = Line01.get()) _line01Rot = l->transform().localRotation();
  if (auto* l = Line02.get()) _line02Rot = l->transform().localRotation();
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Touch_Down>(this, &ShotDirectionRotate::MessagePlayTouchDown);
  bus.Subscribe<MessageID::Play_Touch_Drag_Euler>(this, &ShotDirectionRotate::MessagePlayTouchDragEuler);
  bus.Subscribe<MessageID::Play_Touch_Up>(this, &ShotDirectionRotate::MessagePlayTouchUp);
  bus.Subscribe<MessageID::Play_Touch_Cancel>(this, &ShotDirectionRotate::MessagePlayTouchCancel);
  bus.Subscribe<MessageID::Play_Ball_Bottom_Collision>(this, &ShotDirectionRotate::MessagePlayBallBottomCollision);
}

void ShotDirectionRotate::Show(bool on) { gameObject().SetActive(on); }

std::vector<float> ShotDirectionRotate::ShotAngles() const {
  std::vector<float> angles;
  if (auto* l = Line01.get()) angles.push_back(l->WorldAngle());
  if (auto* l = Line02.get()) angles.push_back(l->WorldAngle());
  return angles;
}

// Kills by target object, so it ends the closing leg as well as the endless swing. It doesn't turn
// the lines back; touch down does that.
void ShotDirectionRotate::StopRotate() {
  auto& tweens = engine::Tweens();
  if (auto* l = Line01.get()) tweens.Kill(&l->gameObject());
  if (auto* l = Line02.get()) tweens.Kill(&l->gameObject());
  _swinging = false;
}

void ShotDirectionRotate::SwingLeg(engine::GameObject* line, float sign, float duration) {
  // Close to the begin angle first, then swing open and closed for as long as the finger rests.
  engine::Tweens()
      .RotateLocal(line, sign * BeginRotateAngle, duration)
      .SetEase(engine::EaseType::Linear)
      .OnComplete([line, sign] {
        // Runs from 11 to 77 degrees in RotateDuration and back until StopRotate kills it; with
        // sign -1 it runs from -11 to -77.
        engine::Tweens()
            .RotateLocal(line, sign * EndRotateAngle, RotateDuration)
            .SetEase(engine::EaseType::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
      });
}

void ShotDirectionRotate::StartRotate() {
  auto* l1 = Line01.get();
  auto* l2 = Line02.get();
  if (!l1 || !l2) return;
  const float z = NormalizeDegrees(l1->transform().localRotation());
  // The closing time grows with the distance from the closed angle: Line01 at 50 degrees gives (50
  // - 11) / 77, about 0.51 s. Below 11 degrees the quotient is negative and becomes 0. Both legs
  // use Line01's value, so the lines begin the open swing together.
  const float t = std::fmax(0.0f, (std::fabs(z) - BeginRotateAngle) / EndRotateAngle);
  SwingLeg(&l1->gameObject(), +1, t);
  SwingLeg(&l2->gameObject(), -1, t);
  _swinging = true;
}

void ShotDirectionRotate::Update() {
  if (!Use) return;
  if (_checkRotate) {
    _rotateCheckDelayValue -= engine::Time::deltaTime();
    if (_rotateCheckDelayValue <= 0) {
      StartRotate();
      // Cleared even when StartRotate gave up for want of a line, so a touch down leads to at most
      // one attempt.
      _checkRotate = false;
    }
  }
  if (auto* l = Line01.get()) l->UpdateLine();
  if (auto* l = Line02.get()) l->UpdateLine();
}

void ShotDirectionRotate::MessagePlayTouchDown(MessageSender) {
  if (!Use) return;
  engine::log::Debug("ShotDirectionRotate MessagePlaTouchDown");
  _rotateCheckDelayValue = RotateCheckDelay;
  _checkRotate = true;
  Show(true);
  transform().SetRotation(0);
  // Running tweens must end before the stored rotations are set, or they would go on turning the
  // lines away from them.
  StopRotate();
  if (auto* l = Line01.get()) l->transform().SetLocalRotation(_line01Rot);
  if (auto* l = Line02.get()) l->transform().SetLocalRotation(_line02Rot);
}

void ShotDirectionRotate::MessagePlayTouchDragEuler(MessageSender, float args) {
  const float angle = args;
  if (!Use) return;
  transform().SetRotation(angle);
  // Restarts the rest countdown. Once the swing has begun _checkRotate is false, so a drag then
  // only turns the pivot and the lines keep swinging about the new aim.
  _rotateCheckDelayValue = RotateCheckDelay;
}

void ShotDirectionRotate::MessagePlayTouchUp(MessageSender) {
  // Cleared ahead of the Use test, so the next landing moves the pivot even while the other guide
  // is in use.
  _firstBallPosCheck = false;
  if (!Use) return;
  engine::log::Debug("ShotDirectionRotate MessagePlayTouchUp");
  MessageManager::Instance().Send<MessageID::Play_Ball_Shot>(this, ReplayRecorder::Instance().ShotAngles(ShotAngles()));
  StopRotate();
  _checkRotate = false;
  Show(false);
}

void ShotDirectionRotate::MessagePlayTouchCancel(MessageSender) { Show(false); }

void ShotDirectionRotate::MessagePlayBallBottomCollision(MessageSender, const engine::Vec3& args) {
  const auto pos = args;
  // After a release only the first landing counts. The pivot takes x and z from it but keeps its
  // own starting height: with a base y of -4, a landing at (1.5, -3.9) puts it at (1.5, -4).
  if (_firstBallPosCheck) return;
  transform().SetPosition({pos.x, _basePos.y, pos.z});
  _firstBallPosCheck = true;
}

// ---- ShotDirectionController ----------------------------------------------------------------------

void ShotDirectionController::Awake() {
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Continue>(this, &ShotDirectionController::MessagePlayContinue);
  bus.Subscribe<MessageID::Play_Boss_Continue>(this, &ShotDirectionController::MessagePlayContinue);
  bus.Subscribe<MessageID::Play_Ball_Twoshot_Enable>(this, &ShotDirectionController::MessagePlayBallTwoshotEnable);
}

void ShotDirectionController::Start() { Setup(); }

void ShotDirectionController::Setup() {
  auto* one = ShotDirection1.get();
  auto* two = ShotDirection2.get();
  if (one) one->Show(false);
  if (two) two->Show(false);
  // With Character_002 the Use flags stay as they are and the two-shot message sets them; other
  // balls get the ordinary guide.
  if (UserManager::Instance().CurrentBallID() != CharacterID::Character_002) {
    if (one) one->Use = true;
    if (two) two->Use = false;
  }
}

void ShotDirectionController::MessagePlayContinue(MessageSender) { Setup(); }

void ShotDirectionController::MessagePlayBallTwoshotEnable(MessageSender, int args) {
  const int value = args;
  // Only 1 selects the rotating guide; 0 or another number selects the ordinary one.
  const bool two = value == 1;
  if (auto* d = ShotDirection1.get()) d->Use = !two;
  if (auto* d = ShotDirection2.get()) d->Use = two;
  engine::log::Debug("MessagePlayBallTwoshotEnable:{}", value);
}

}  // namespace qb
