/*
 * Carries a ball through launch, contacts, landing and removal by switching its body between
 * kinematic and dynamic. Fire records the start point and velocity; the contact handlers then send
 * effects and scores, keep the flight off flat and vertical paths, and land the ball at the bottom
 * line through ResetBall. A landing needs _collison, set by an earlier contact or by
 * SetBallPosition, so a fresh ball isn't landed by the line it starts from.
 */
#include "gameplay/balls/CharacterBase.h"

#include <cmath>

#include "core/Constants.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/TrailRenderer.h"
#include "gameplay/balls/BallMath.h"
#include "gameplay/balls/CharacterFactory.h"
#include "gameplay/balls/CharacterItem.h"
#include "gameplay/balls/CharacterNormal.h"

namespace qb {

using engine::Vec2;
using engine::Vec3;

void CharacterBase::Awake() {
  _rigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
  MessageManager::Instance().Subscribe<MessageID::Play_Ball_Set_Position>(this,
                                                                          &CharacterBase::MessagePlayBallSetPosition);
  // The body is looked up before this because ResetBall needs it. ResetBall comes last, so a speed
  // or _randomDir set in AwakeImpe is overwritten.
  AwakeImpe();
  ResetBall();
}

void CharacterBase::OnEnable() {
  if (_rigidbody) _rigidbody->SetKinematic(true);
  IsRemove = false;
}

void CharacterBase::Start() {
  if (auto* trail = gameObject().GetComponent<engine::TrailRenderer>()) trail->emitting = true;
  Init();
}

Vec2 CharacterBase::Velocity() const { return _rigidbody ? _rigidbody->velocity() : Vec2{}; }

void CharacterBase::SetVelocity(Vec2 v) {
  if (_rigidbody) _rigidbody->SetVelocity(v);
}

bool CharacterBase::IsDynamic() const { return _rigidbody && !_rigidbody->isKinematic(); }

void CharacterBase::ResetBall() {
  // This also ends a pending BlinkCollider, so a blink has to start after the reset. _moving and
  // _collison are left to the callers.
  StopAllSequences();
  _checkStartAt = -1;
  _checkStart = false;
  _forceMove = false;
  if (_rigidbody) {
    _rigidbody->Sleep();
    _rigidbody->SetVelocity({0, 0});
    _rigidbody->SetAngularVelocity(0);
    _rigidbody->SetKinematic(true);
  }
  _currentMagnitude = Shot_Magnitude_Normal;
  _randomDir = false;
}

void CharacterBase::Fire(float angle, int /*shotNumber*/) {
  _startPosition = transform().position();
  // With _randomDir set the angle is ignored. Otherwise, at normal speed, 0 launches at (0, 6.2)
  // and 90 at (-6.2, 0).
  if (!_randomDir) _shotDirection = Vec3(ballmath::DirectionFromAngle(angle));
  if (_rigidbody) {
    _rigidbody->WakeUp();
    _rigidbody->SetVelocity({0, 0});
    _rigidbody->SetAngularVelocity(0);
    _rigidbody->SetKinematic(false);
    const Vec2 v = _shotDirection.xy() * _currentMagnitude;
    _rigidbody->SetVelocity(v);
    _currentVelocity = Vec3(v);
  }
  _moving = true;
  _randomPowerCheckCount = engine::Random().Range(20, 30);
  _checkStart = false;
  _checkStartAt = engine::Time::time() + CHECK_START_DELAY;
}

void CharacterBase::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!_moving || !collision.gameObject) return;
  const engine::GameObject& other = *collision.gameObject;

  // Balls pass pick-ups untouched.
  if (other.CompareTag(Tag::Ball_Item)) {
    // Puts back the velocity stored at launch or after the last other contact, in case this
    // contact changed it. The early return also keeps a pick-up from arming the landing.
    SetVelocity(_currentVelocity.xy());
    return;
  }

  if (other.CompareTag(Tag::Wall_Bottom) && collision.relativeVelocity.y >= 0) {
    if (_collison) {
      // The ball is stopped before listeners hear of the landing, and no longer being dynamic it
      // skips the flight correction below.
      ResetBall();
      _moving = false;
      MessageManager::Instance().Send<MessageID::Play_Ball_Bottom_Collision>(this, transform().position());
    }
  } else {
    _collison = true;
    if (other.CompareTag(Tag::Wall)) {
      MessageManager::Instance().Send<MessageID::Play_Effect_Collison_Wall>(this, transform().position());
    } else if (other.CompareTag(Tag::Brick)) {
      auto& bus = MessageManager::Instance();
      bus.Send<MessageID::Play_Boss_Score>(this, 10);
      bus.Send<MessageID::Play_Normal_Score>(this, 10);
      bus.Send<MessageID::Play_Effect_Collison_Brick>(this, transform().position());
    } else if (other.CompareTag(Tag::Obstacle_Move)) {
      MessageManager::Instance().Send<MessageID::Play_Boss_Score>(this, 8);
    }
  }

  // Flight correction: never along the horizontal, never exactly vertical.
  if (IsDynamic()) {
    Vec2 v = Velocity();
    const float speed = v.Length();
    // A velocity of (6.2, 0.05) is about 89.5 degrees from the vertical, so it is turned; a draw
    // of 86 gives about (6.19, 0.43), with the same speed and the same side.
    if (ballmath::NearHorizontal(v, CollisonLimitAngle)) {
      v = ballmath::OffHorizontal(v, engine::Random().Range(84.0f, 89.0f)) * speed;
      SetVelocity(v);
    }
    // Vertical flight, up or down, is sent down and 0 to 10 degrees to the right: 5 degrees at
    // speed 6.2 gives about (0.54, -6.18).
    if (v.x == 0.0f) {
      v = ballmath::DownTurned(engine::Random().Range(0.0f, 10.0f)) * speed;
      SetVelocity(v);
    }
  }
  _currentVelocity = Vec3(Velocity());
}

void CharacterBase::OnCollisionExit2D(const engine::Collision2D& /*collision*/) {
  if (!_moving) return;
  // Counts ended contacts, so the flight is varied only once in some 20 to 30 of them.
  if (--_randomPowerCheckCount >= 1) return;
  auto& rng = engine::Random();
  _randomPowerCheckCount = rng.Range(20, 30);
  if (!IsDynamic()) return;
  const Vec2 v = Velocity();
  if (v.LengthSquared() == 0.0f) return;
  const Vec2 reference = v.y < 0 ? Vec2{0, -1} : Vec2{0, 1};
  const float h = Vec2::Angle(v, reference);
  float a = rng.Range(h - 3.0f, h + 3.0f);
  // Keeps the nudged heading off the vertical and the horizontal: a heading of 84 draws from 81 to
  // 87, and anything above 85 becomes 85.
  a = a < 1.0f ? 1.0f : (a > 85.0f ? 85.0f : a);
  Vec2 dir = reference.Rotated(a);
  if (v.x != 0.0f) dir.x = std::copysign(std::abs(dir.x), v.x);
  // The speed comes from _currentMagnitude, not the present velocity, so repeated nudges can't add
  // up: 6.2 gives 5.89 to 6.51.
  SetVelocity(dir * (_currentMagnitude * rng.Range(0.95f, 1.05f)));
}

void CharacterBase::SetBallPosition(Vec3 position) {
  if (!gameObject().activeInHierarchy()) return;
  // Lets the next bottom contact land a ball that has touched nothing yet. That contact still
  // needs _moving, which isn't changed here.
  _collison = true;
  ResetBall();
  if (_rigidbody)
    _rigidbody->SetPosition(position.xy());
  else
    transform().SetPosition(position);
}

void CharacterBase::PutBack() {
  _forceMove = true;
  // The lowered height stays in _startPosition until Fire records a new one.
  _startPosition.y -= 0.1f;
  SetBallPosition(_startPosition);
}

void CharacterBase::BlinkCollider() {
  auto* collider = gameObject().GetComponent<engine::Collider2D>();
  if (!collider) return;
  collider->SetEnabled(false);
  // The collider is a parameter, not a capture: parameters are copied into the coroutine's frame,
  // while captures would die with the temporary lambda before the sequence resumes.
  StartSequence([](engine::Collider2D* c) -> engine::Sequence {
    co_await engine::NextStep();
    c->SetEnabled(true);
  }(collider));
}

void CharacterBase::MessagePlayBallSetPosition(MessageSender, const engine::Vec3& args) {
  const Vec3 position = args;
  SetBallPosition(position);
  // The sequence that switches it back on belongs to this component; SetBallPosition stopped the old ones.
  if (gameObject().activeInHierarchy()) BlinkCollider();
}

void CharacterBase::RemoveBall() {
  // Keeps a repeated call from asking for a second despawn.
  if (IsRemove) return;
  IsRemove = true;
  RemoveBallImpl();
  MessageManager::Instance().Unsubscribe<MessageID::Play_Ball_Set_Position>(this,
                                                                            &CharacterBase::MessagePlayBallSetPosition);
  DestroyBallComponentsAndDespawn();
}

void CharacterBase::DestroyBallComponentsAndDespawn() {
  // Held in a local because the loops below may destroy this component at once, after which its
  // members can't be used.
  engine::GameObject& object = gameObject();
  // Outside a frame the components go at once (this one included), so the despawn is asked for first.
  if (CharacterFactory)
    CharacterFactory->Despawn(&object, 0.1f);
  else
    CharacterFactory::DespawnObject(&object, 0.1f);
  for (auto* c : object.GetComponents<CharacterNormal>()) engine::GameObject::Destroy(c);
  for (auto* c : object.GetComponents<CharacterItem>()) engine::GameObject::Destroy(c);
}

}  // namespace qb
