#pragma once
// A hit-point brick: each ball contact takes one point and it leaves the board at zero or below, so a brick
// of p points leaves on the ceil(p)-th contact. Its gauge is a bar (the picture of its first child unless one
// is assigned) filled to current / maximum; the number shown is the contacts still needed.
#include "engine/math/Vec.h"
#include "gameplay/bricks/BrickBase.h"

namespace engine {
class SpriteRenderer;
}

namespace qb {

class WorldText;

class BrickGage : public BrickBase {
 public:
  /// The gauge picture; without one the brick takes no damage.
  engine::SpriteRenderer* gageImage = nullptr;
  /// The number on the brick (optional).
  WorldText* hpText = nullptr;

  /// Current, maximum and origin points = hp (the gauge is not redrawn).
  void SetHP(float hp);
  /// Current and maximum (origin = current), gauge redrawn (a resumed board).
  void SetHP(float currentHp, float maxHp);
  /// Sets the points, redraws, and leaves the board at zero or below.
  void UpdateHP(float currentHp);

  float CurrentHP() const { return _currentHP; }
  float MaxHP() const { return _maxHP; }
  float OriginHP() const { return _originHP; }
  float GageFill() const { return _gageFill; }

  /// The strength of the board's newest row, against which the high-contrast look picks this brick's
  /// shade (0, the default: no shade ladder, as on boss stages). Redraws the look.
  void SetLadderTop(float top);
  /// The shade step shown in the high-contrast look; −1 in the normal look or without a ladder.
  int ShadeStep() const { return _shadeStep; }

  void Awake() override;
  void OnEnableImpl() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void SetGageFill(float fill);
  void RefreshNumber();
  /// The high-contrast look (shade, socket, number outline), or the template's number outline when off.
  void RefreshLook();

  float _currentHP = 1;
  float _maxHP = 1;
  float _originHP = 1;
  float _gageFill = 1;
  float _gageFullWidth = 0;
  float _ladderTop = 0;
  int _shadeStep = -1;
  engine::Color _outlineColour{0, 0, 0, 0};
  float _outlineWidth = 0;
  bool _numberKept = false;
  engine::Color _numberColour = engine::Color::White();
};

/// A hit-point brick of a boss stage: not pooled, switched off one frame after it leaves.
class BrickBossGage final : public BrickGage {
 public:
  std::string ObjectName;
  void RemoveBrick() override;
};

}  // namespace qb
