#pragma once
// The play effects driven by the bus.
//
// EffectController  hit bursts, brick breaks, plus-count pictures and the line-clear burst from the
//                   effect pools; switches the bottom-line glow and the backgrounds between their normal,
//                   warning, boss and game-over looks.
// PlusImage         the "+n balls" picture: grows in, then goes back to its pool.
// BrickCollisionEffect  the hit flash: one of ten looks (chosen per volley), faded out over Duration.
// LaunchPad         the glow under the resting ball: follows the launch point, hidden while a volley flies.
#include <array>
#include <vector>

#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "gameplay/floor/Look.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace qb {

class EffectFactory;

class PlusImage : public engine::Component {
 public:
  /// Pictures for the counts 5, 10, 20, 30, … 90 and 99, in this order.
  static constexpr std::array<int, 11> COUNTS{5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99};
  std::array<Look, 11> PlusImages{};
  EffectFactory* factory = nullptr;

  /// The picture index for a count, or −1 when there is none (nothing is shown).
  static int IndexOf(int count);
  void Play(int count);
  /// The picture shown by the last Play, −1 when none.
  int ShownIndex() const { return _shown; }

 private:
  engine::Tween _grow;
  int _shown = -1;
};

class BrickCollisionEffect : public engine::Component {
 public:
  /// Hit-effect variants a brick can show (chosen per volley).
  static constexpr int MAX_COLLISION_EFFECT = 10;
  std::vector<Look> SpriteList;
  float Duration = 0.3f;
  int EffectIndex() const { return _effectIndex; }
  /// Takes a variant and shows it afresh (a copy made after the volley's number was announced).
  void SetEffectIndex(int index);

  void Awake() override;
  void OnEnable() override;
  void MessagePlayEffectSetCollisonEffectNumber(MessageSender sender, int args);

 private:
  void Flash();
  int _effectIndex = 0;
  engine::Tween _fade;
};

class LaunchPad : public engine::Component {
 public:
  void Awake() override;
  /// Where the glow stands for a launch point: on the bottom line below it.
  static engine::Vec3 PlaceFor(engine::Vec3 launchPoint);

 private:
  void Show(bool on);
  void MessagePlayDirectionSetPosition(MessageSender sender, const engine::Vec3& args);
  void MessageHide(MessageSender sender);
};

class EffectController : public engine::Component {
 public:
  EffectFactory* Factory = nullptr;
  engine::GameObject* GameOver = nullptr;
  engine::GameObject* BottomWallEffect = nullptr;
  engine::GameObject* BottomWallWaningEffect = nullptr;
  engine::GameObject* BackgroundEffect = nullptr;
  engine::GameObject* BackgroundWarningEffect = nullptr;
  engine::GameObject* BackgroundBossEffect = nullptr;
  engine::GameObject* BoxCol = nullptr;
  /// How long the line-clear burst stays (its particles' duration when it has a ParticleBurst).
  float BoxColDuration() const;

  bool IsGameOver() const { return _gameOver; }

  void Awake() override;
  void MessageCollisonWall(MessageSender sender, const engine::Vec3& args);
  void MessageCollisonBrick(MessageSender sender, const engine::Vec3& args);
  void MessageCollisonBallItem(MessageSender sender, const engine::Vec3& args);
  void MessageBrickDestroy(MessageSender sender, const engine::Vec3& args);
  void MessagePlusBall(MessageSender sender, const PlusBallEffect& args);
  void MessageBoxCol(MessageSender sender, const engine::Vec3& args);
  void MessageBackgroundEffect(MessageSender sender, ModeType args);
  void MessagePlayWarning(MessageSender sender, int args);
  void MessagePlayGameOver(MessageSender sender);
  void MessagePlayContinue(MessageSender sender);
  void MessageSetCollisonEffectNumber(MessageSender sender, int args);

 private:
  bool _gameOver = false;
  engine::SequenceId _boxColHide = 0;
};

}  // namespace qb
