#pragma once
// Ties the play screen's overlay to the run: shows the layout of the mode (ItemMode for item runs,
// NormalMode otherwise), the new-record and shot-clear banners, the shade over the HUD while the player
// aims, the pause window (never once the run is lost, until a continue), the buy window for an item
// slot with none left, and — 2.3 s of game time after the run is lost — the game-over screen, having
// credited the run's score to the fishing port's Dragon Balls at once. A boss run's game-over screen shows
// the attempt's boss score (no Dragon Balls); a cleared boss stage opens the clear screen at once.

#include <cstdint>

#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentRef.h"

namespace qb {

class NewRecordDirection;
class ShotClearDirection;
class UIGameClearBoss;
class UIGameOver;
struct BossClearResult;

class PlayUIController : public engine::Component {
 public:
  /// Seconds from the end of a run to the game-over screen.
  static constexpr double GAME_OVER_DELAY = 2.3;

  // Scene references (set when the HUD is built).
  engine::ComponentRef<engine::Canvas> Canvas;
  engine::ComponentRef<NewRecordDirection> BestScoreDirection;
  engine::ComponentRef<qb::ShotClearDirection> ShotClearDirection;
  engine::ComponentRef<UIGameOver> GameOver;
  engine::ComponentRef<UIGameClearBoss> GameClearBoss;  // boss runs only
  engine::ObjectId NormalMode;
  engine::ObjectId ItemMode;
  engine::ObjectId UIShadow;
  engine::ObjectId createFish;  // the fish box's merge panel, when the play screen has one

  void Awake() override;

  bool gameOver() const { return _gameOver; }
  /// The layout in use.
  engine::ObjectId activeLayout() const;

 private:
  engine::Sequence ShowGameOverLater(int score, int best, int turn);
  engine::Sequence ShowBossGameOverLater(std::int64_t score);

  void MessagePlayScoreNewRecord(MessageSender);
  void MessagePlayPause(MessageSender);
  void MessagePlayGameOver(MessageSender, const std::vector<int>&);
  void MessagePlayContinue(MessageSender);
  void MessagePlayItemBuy(MessageSender, const ItemData*);
  void MessagePlayBossShotClearDirenction(MessageSender, int);
  void MessagePlayBossGameClear(MessageSender, const BossClearResult&);
  void MessagePlayBossGameOver(MessageSender, std::int64_t score);
  void MessagePlayBossContinue(MessageSender);
  void MessagePlayTouchDown(MessageSender);
  void MessagePlayTouchUp(MessageSender);
  void MessagePlayUIActivity(MessageSender, int);

  bool _gameOver = false;
  /// This run has been on the leaderboards already (a continued run ends again).
  bool _runReported = false;
  bool _itemLayout = false;
};

}  // namespace qb
