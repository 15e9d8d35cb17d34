#pragma once
// The board of a boss run: the stage's hand-made layout instead of generated rows. It builds the pieces once
// (BossPieces.h), moves and turns the animated ones every physics step on its own clock, and keeps the turn
// limit. A turn is one volley and the board never slides:
//   - the volley that breaks the last Boss or Gauge brick clears the stage: Play_Boss_BrickAllBroken with
//     the volleys used minus one, at the moment of the break;
//   - otherwise, a frame after the balls are back, Play_Brick_Ready with the turns played so far, or
//     Play_Boss_GameOver with the run's boss score once the turns are used up;
//   - Play_Boss_Continue adds turns to a lost run, which goes on with Play_Brick_Ready_ContinueAfter.
// The run save keeps the stage, the turn limit, the bricks' points, the pick-ups and the animation clock; a
// resumed run is rebuilt from it and announces its turn again. In normal and item runs it switches itself off.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/GameTypes.h"
#include "core/MessageManager.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace qb {

struct BossData;
struct BossStageData;
struct BossSaveData;
class BossPiece;

class BossBoard : public engine::Component {
 public:
  /// The node the pieces are built under; it stands at the field's top-left corner.
  engine::GameObject* Board = nullptr;

  /// Builds the pieces of `stage` from `layout` (the scene does this in Start from the BossID hand-over).
  /// False, with the reason, for a layout that cannot be built; the board is then empty.
  bool Build(const BossData& stage, const BossStageData& layout, std::string* error = nullptr);

  // ---- state, for the HUD, the run save, the state dump and tests
  const BossData* Stage() const { return _stage; }
  int TurnsPlayed() const { return _turnsPlayed; }
  int TurnLimit() const { return _turnLimit; }
  int TurnsLeft() const { return _turnLimit - _turnsPlayed; }
  int BricksLeft() const { return static_cast<int>(_breakables.size()); }
  bool Cleared() const { return _cleared; }
  bool Lost() const { return _lost; }
  double Clock() const { return _clock; }
  std::int64_t Score() const { return _score; }
  const std::vector<BossPiece*>& Pieces() const { return _pieces; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void MessagePlayBallShot(MessageSender sender);
  void MessagePlayBallAllStop(MessageSender sender);
  void MessagePlayBrickRemove(MessageSender sender);
  void MessagePlayBossScore(MessageSender sender, int points);
  void MessagePlayBossContinue(MessageSender sender, int turns);
  void MessagePlaySaveBrickInfo(MessageSender sender);

 private:
  void PoseAnimated();
  /// Writes the stage, turn limit, clock, bricks and pick-ups into the run save (not to disk).
  void SaveBoard() const;
  /// A run cut short: the pieces as saved at its last turn start, then that turn is announced again.
  void Restore(const BossSaveData& data);

  const BossData* _stage = nullptr;
  std::vector<BossPiece*> _pieces;
  std::vector<BossPiece*> _animated;
  std::unordered_set<const engine::Component*> _breakables;  // bricks still standing
  int _turnsPlayed = 0;
  int _turnLimit = 0;
  bool _inVolley = false;
  bool _cleared = false;
  bool _lost = false;
  bool _holdClock = false;  // a resumed board, until its turn is announced
  double _clock = 0;
  std::int64_t _score = 0;
};

}  // namespace qb
