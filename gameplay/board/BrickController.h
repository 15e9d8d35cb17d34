#pragma once
// The brick board of normal and item runs. After every volley it adds a row at the top of the seven-slot
// grid and slides the whole board down one row in 0.3 s, then announces the next turn (Play_Brick_Ready) —
// unless a brick reached the bottom line during the slide. It keeps the bricks row by row (oldest first),
// writes them into the run save, rebuilds a saved board, notices an empty board (Play_Brick_Clean) and
// clears the lowest rows when a lost run is continued. In boss modes it switches itself off.
//
// Positions: bricks sit in BrickBoard at local (BRICK_BASE_WIDTH × slot + offset, BRICK_BASE_HEIGHT × row)
// in board units; the board node moves down one row height per row, so the newest row always settles at
// the anchor's height.
#include <array>
#include <vector>

#include "core/GameTypes.h"
#include "core/MessageManager.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace qb {

class BrickBase;
class BrickBallMove;
class BrickFactory;
struct NormalSaveData;

class BrickController : public engine::Component {
 public:
  /// Board slots per row.
  static constexpr int HORIZONTAL_SLOT_COUNT = 7;
  /// Slot codes (and width flags) of one-, two- and three-slot bricks.
  static constexpr int BRICK_CHECK_B1 = 2;
  static constexpr int BRICK_CHECK_B2 = 4;
  static constexpr int BRICK_CHECK_B3 = 8;
  /// Hit points per row index (boss gauge bricks).
  static constexpr float BRICK_GAGE_HP_INCREASE_PER_LINE = 0.5f;
  /// Rows a continue clears, and the seconds between two of them.
  static constexpr int CONTINUE_DESTROY_BLOCK_LINE = 6;
  static constexpr float CONTINUE_DESTROY_BLOCK_LINE_DELAY = 0.15f;
  /// Seconds of one slide of the board.
  static constexpr float BOARD_MOVE_TIME = 0.3f;
  /// Seconds before an item-cleared board advances on its own.
  static constexpr float CLEAN_ADVANCE_DELAY = 0.7f;
  /// Row lists kept; beyond it the oldest ROWS_DROPPED are forgotten.
  static constexpr int MAX_KEPT_ROWS = 20;
  static constexpr int ROWS_DROPPED = 5;

  // ---- scene values and references
  float BRICK_BASE_WIDTH = 144;
  float BRICK_BASE_HEIGHT = 120;
  BrickFactory* BrickManager = nullptr;
  engine::GameObject* BrickBoard = nullptr;
  engine::GameObject* brickBoardAnchor = nullptr;
  engine::GameObject* bottomCollider = nullptr;
  engine::GameObject* canvas = nullptr;

  // ---- state, for the state dump and tests
  int CurrentLine() const { return _currentLine; }
  int NextBrickNumber() const { return _brickNumber; }
  const std::vector<std::vector<BrickBase*>>& Bricks() const { return _bricks; }
  const std::vector<BrickBallMove*>& SideRemovedBricks() const { return _sideRemovedbricks; }
  const std::array<int, HORIZONTAL_SLOT_COUNT>& SlotCheck() const { return _createBrickSlotCheck; }
  bool BrickBottomArrival() const { return _brickBottomArrival; }
  bool BallShot() const { return _ballShot; }
  int ConsecutiveLineClearCount() const { return _checkConsecutivelyClearItemUseCount; }
  /// Bricks on the board now (rows and side-removed carriers).
  int BrickCount() const;

  /// Creates row `_currentLine` and slides the board (from the second row on).
  void CreateNewLine();
  /// Writes every brick into the run save.
  void SaveBrickInfo();

  void Awake() override;
  void Start() override;

  void MessagePlayBallShot(MessageSender sender);
  void MessagePlayBallAllStop(MessageSender sender);
  void MessagePlayBrickRemove(MessageSender sender);
  void MessagePlayBrickBottomArrival(MessageSender sender);
  void MessagePlayContinue(MessageSender sender);
  void MessagePlayItemUse(MessageSender sender, const ItemData* args);
  void MessagePlaySaveBrickInfo(MessageSender sender);
  void MessageTweenAllKill(MessageSender sender);

 private:
  void Rebuild(const NormalSaveData& data);
  void AnnounceTurn();
  void MoveBoard(float worldY, bool outBack);
  void RecordBrick(BrickBase& brick, int rowIndex, bool useHP);
  void UpdateLineClearCount();
  float RowHeightWorld() const;
  /// Tells every hit-point brick on the board the newest row's strength (the high-contrast shades).
  void ShareLadderTop();

  ModeType _mode = ModeType::Normal;
  int _currentLine = 0;
  std::array<int, HORIZONTAL_SLOT_COUNT> _createBrickSlotCheck{};
  engine::Vec3 _currentPosition{};
  std::vector<std::vector<BrickBase*>> _bricks;
  std::vector<BrickBallMove*> _sideRemovedbricks;
  bool _brickBottomArrival = false;
  bool _ballShot = false;
  bool _checkUseLineClearItem = false;
  int _checkLineClearItemUseLastTurn = 0;
  int _checkConsecutivelyClearItemUseCount = 0;
  int _brickNumber = 1;
  engine::Tween _boardMove;
};

}  // namespace qb
