#pragma once
// The effect objects of the play items:
//   ItemBCheck             line clear: a bar rises from below the board and clears the first row it meets
//   ItemCCheck             destroy area: a spinning sweeper; its child ItemCCheckDestroyArea destroys the
//                          bricks it touches
//   ItemDCheck             random direction: a swinging indicator; each use turns every ball
// The bar and the sweeper's area are kinematic triggers, so the physics reports the bricks they meet.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/time/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace qb {

class ItemBCheck : public engine::Component {
 public:
  /// World y where the line-clear bar stops, and the seconds it takes to rise there.
  static constexpr float ARRIVAL_POS_Y = 2.46f;
  static constexpr float RISE_TIME = 1.0f;

  engine::ComponentRef<engine::SpriteRenderer> Picture;

  void Awake() override;
  void Play();
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  bool collision() const { return _collision; }
  engine::Vec3 basePos() const { return _basePos; }

 private:
  engine::Sequence StopNextFrame();
  engine::Vec3 _basePos{};
  bool _basePosTaken = false;
  bool _collision = false;
  engine::Tween _move;
};

class ItemCCheckDestroyArea : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  bool disabled() const { return _disable; }

 private:
  engine::Sequence DeactivateNextFrame();
  bool _disable = false;
};

class ItemCCheck : public engine::Component {
 public:
  /// Seconds per full turn.
  static constexpr float TURN_SECONDS = 1.0f;

  engine::ComponentRef<ItemCCheckDestroyArea> DestroyArea;

  void Play();
  void Stop();

 private:
  engine::Tween _spin;
};

class ItemDCheck : public engine::Component {
 public:
  /// Degrees either side of straight up, and the seconds of one swing.
  static constexpr float SWING_ANGLE = 82.0f;
  static constexpr float SWING_TIME = 0.5f;

  void Play();
  void Stop();
  bool animation() const { return _animation; }

 private:
  bool _animation = false;
  engine::Tween _swing;
};

}  // namespace qb
