#pragma once
// The visible walls (left, right, top) and the bottom line of the board, and the danger zone.
//
// Wall            flashes its lit look when a ball hits it; can blink in a loop (the top wall's warning).
// WallController  the idle animation at the start of a run, stopped for good by the first shot; the top
//                 wall's warning blink; hides the top wall from game over until a continue.
// WallBottom      the bottom line: the first brick touching it since the start or the last continue
//                 publishes Play_Brick_Bottom_Arrival.
// WarningArea     the danger zone: a brick inside it at a board-ready message starts the danger state
//                 (music, voice, Play_Warning 1); an empty zone at a board-ready ends it (Play_Warning 0).
#include <optional>

#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "gameplay/floor/Look.h"

namespace engine {
class SpriteRenderer;
}

namespace qb {

class Wall : public engine::Component {
 public:
  engine::SpriteRenderer* targetImage = nullptr;
  std::optional<Look> NormalSprite;
  std::optional<Look> CollisionSprite;

  /// Shows the lit look for `delay` s, then the normal look (and again and again with `loop`). Dropped
  /// while another blink of this wall runs, on an inactive wall, or when a look is missing.
  void PlayBlink(float delay, bool loop);
  void StopBlink();
  bool IsBlinking() const { return !_animationEnd; }
  /// Whether the lit look is showing.
  bool IsLit() const { return _lit; }

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void Show(bool lit);
  bool _animationEnd = true;
  bool _lit = false;
};

/// Only the sound of a ball touching a moving or triangular wall piece.
class WallMoveSound : public engine::Component {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
class WallTriangleSound : public engine::Component {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class WallController : public engine::Component {
 public:
  /// Seconds per step of the idle wall animation.
  static constexpr float START_ANIMATION_DEALY = 0.5f;
  Wall* Top = nullptr;
  Wall* Left = nullptr;
  Wall* Right = nullptr;

  bool IdleAnimationRunning() const;

  void Awake() override;
  void MessagePlayStart(MessageSender sender);
  void MessagePlayBallShot(MessageSender sender);
  void MessagePlayWarning(MessageSender sender, int args);
  void MessagePlayGameOver(MessageSender sender);
  void MessagePlayContinue(MessageSender sender);

 private:
  engine::SequenceId _idle = 0;
};

class WallBottom : public engine::Component {
 public:
  bool Reported() const { return _brickCheck; }

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void MessagePlayContinue(MessageSender sender);

 private:
  void Touch(engine::GameObject& other);
  bool _brickCheck = false;
};

class WarningArea : public engine::Component {
 public:
  bool IsWarning() const { return _warning; }
  bool BrickInside() const { return _waringCheck; }

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void MessagePlayBrickReady(MessageSender sender);
  void MessagePlayGameOver(MessageSender sender);
  void MessagePlayContinue(MessageSender sender);

 private:
  bool _warning = false;
  bool _waringCheck = false;
  bool _gameOver = false;
};

}  // namespace qb
