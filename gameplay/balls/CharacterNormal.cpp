/*
 * Keeps player balls moving and applies the two item effects that reach them by message.
 * FixedUpdate restores lost speed and puts back a stalled ball, Update puts back one that has left
 * the field, and both item handlers set _usedItem so that the next physics step leaves the new
 * velocity alone. The subscriptions made in AwakeImpe are undone in RemoveBallImpl.
 */
#include "gameplay/balls/CharacterNormal.h"

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "gameplay/balls/BallMath.h"

namespace qb {

using engine::Vec2;
using engine::Vec3;

void CharacterNormal::AwakeImpe() {
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Ball_SpeedUp>(this, &CharacterNormal::MessagePlayBallSpeedUp);
  bus.Subscribe<MessageID::Play_Ball_RandomDir>(this, &CharacterNormal::MessagePlayBallRandomDir);
}

void CharacterNormal::RemoveBallImpl() {
  auto& bus = MessageManager::Instance();
  bus.Unsubscribe<MessageID::Play_Ball_SpeedUp>(this, &CharacterNormal::MessagePlayBallSpeedUp);
  // Extra balls come and go every few ticks; their handlers must not pile up on the bus for the whole run.
  bus.Unsubscribe<MessageID::Play_Ball_RandomDir>(this, &CharacterNormal::MessagePlayBallRandomDir);
}

void CharacterNormal::FixedUpdate() {
  if (_usedItem) {
    _usedItem = false;
    return;
  }
  // A negative _checkStartAt means no start time is set. The tiny margin keeps rounding in the
  // clock from putting the checks off by a step.
  if (!_checkStart && _checkStartAt >= 0 && engine::Time::time() + 1e-9 >= _checkStartAt) _checkStart = true;
  if (!_rigidbody || !_checkStart || _forceMove || !_moving) return;
  const Vec2 v = _rigidbody->velocity();
  // Each axis is tested by itself, so (0.9, 0.9) counts as stalled although its length is about
  // 1.27.
  if (std::abs(v.x) < 1.0f && std::abs(v.y) < 1.0f) {
    PutBack();
  } else if (v.Length() < _currentMagnitude - 1.0f) {
    _rigidbody->SetVelocity(v.Normalized() * _currentMagnitude);
  }
}

void CharacterNormal::Update() {
  const Vec3 p = transform().position();
  // The bottom is not tested, and a ball exactly on a bound still counts as inside.
  if (p.x < BOUND_BOX_OUT_CHECK_LEFT || p.x > BOUND_BOX_OUT_CHECK_RIGHT || p.y > BOUND_BOX_OUT_CHECK_TOP) PutBack();
}

void CharacterNormal::MessagePlayBallSpeedUp(MessageSender) {
  _currentMagnitude = Shot_Magnitude_SpeedUp;
  _usedItem = true;
  if (_moving && _rigidbody) {
    Vec2 dir = _rigidbody->velocity().Normalized();
    // A ball without velocity has no direction to keep, so it takes its shot direction.
    if (dir.LengthSquared() == 0) dir = _shotDirection.xy();
    _rigidbody->SetVelocity(dir * _currentMagnitude);
  }
}

void CharacterNormal::MessagePlayBallRandomDir(MessageSender) {
  _usedItem = true;
  const float angle = engine::Random().Range(-RANDOM_DIR_MAX_ANGLE, RANDOM_DIR_MAX_ANGLE);
  _shotDirection = Vec3(ballmath::DirectionFromAngle(angle));
  if (_moving) {
    if (_rigidbody) _rigidbody->SetVelocity(_shotDirection.xy() * _currentMagnitude);
  } else {
    // A ball at rest has no velocity to turn; the flag records that _shotDirection already holds a
    // random direction.
    _randomDir = true;
  }
}

// ---- balls with several looks

void CharacterVarious::ShowLook(int index) {
  const auto& children = gameObject().children();
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<int>(i) == index);
}

void CharacterVarious::Init() { ShowLook(0); }

void CharacterVarious::Fire(float angle, int shotNumber) {
  // Ticks count from 1 and looks from 0. With three looks, ticks 1, 2, 3 and 4 give remainders 1,
  // 2, 0 and 1, and so looks 0, 1, 2 and 0.
  const int r = shotNumber % _lookCount;
  ShowLook(r == 0 ? _lookCount - 1 : r - 1);
  CharacterNormal::Fire(angle, shotNumber);
}

}  // namespace qb
