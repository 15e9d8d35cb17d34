#pragma once
// The turns left of a boss run: a counter "x N" that pulses at every change, and a row of turn icons of
// which the last N stay shown (the others grow, fade and hide). A continue's extra turns bring icons back.
// Animations run on game time.
#include <vector>

#include "core/MessageManager.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace qb {

struct BossData;

class BossTurnInfo : public engine::Component {
 public:
  static constexpr float PULSE_SCALE = 1.5f;
  static constexpr float PULSE_GROW_SECONDS = 0.2f;
  static constexpr float PULSE_HOLD_SECONDS = 0.2f;
  static constexpr float PULSE_BACK_SECONDS = 0.5f;
  static constexpr float ICON_REMOVE_SCALE = 2.0f;
  static constexpr float ICON_REMOVE_SECONDS = 1.0f;

  /// One icon per turn, in screen order; the last ones stand for the turns left.
  std::vector<engine::ComponentRef<engine::Picture>> TurnIcon;

  /// Reads the counter label of this object and its resting scale.
  void Awake() override;

  int moves() const { return _moves; }
  int turn() const { return _turn; }
  /// The value the counter shows.
  int shown() const { return _shown; }
  /// Icons shown and not on their way out.
  int iconsShown() const;

  void MessagePlayBossData(MessageSender, const BossData* data);
  void MessagePlayBrickReady(MessageSender, int turnsPlayed);
  void MessagePlayBossGameOver(MessageSender);
  void MessagePlayBossContinue(MessageSender, int turnsAdded);

 private:
  void CaptureIcons();
  void ShowTurn(int value);

  engine::ComponentRef<engine::Label> _turnValue;
  int _moves = 0;
  int _turn = 0;
  int _shown = 0;
  float _scale = 1;
  engine::Vec3 _turnIconScale{1, 1, 1};
  std::vector<bool> _iconShown;  // per icon: shown and staying
};

}  // namespace qb
