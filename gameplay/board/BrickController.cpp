#include "gameplay/board/BrickController.h"

#include <algorithm>
#include <map>
#include <string>

#include "core/SoundManager.h"
#include "core/TempDataManager.h"
#include "engine/platform/Logging.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/board/RowGenerator.h"
#include "gameplay/bricks/BrickBall.h"
#include "gameplay/bricks/BrickBase.h"
#include "gameplay/bricks/BrickFactory.h"
#include "gameplay/bricks/BrickGage.h"
#include "gameplay/floor/BrickTypes.h"
#include "gameplay/floor/GameLayout.h"
#include "profile/Catalogues.h"
#include "profile/UserManager.h"
#include "run/CurrentRun.h"
#include "run/DailyDate.h"
#include "run/ReplayRecorder.h"
#include "run/StageSaveManager.h"

namespace qb {

namespace {

void PlaySound(SoundManager::FX fx) {
  if (auto* sm = SoundManager::Instance()) sm->PlayFX(fx);
}

}  // namespace

// ---- creation

void BrickController::Awake() {
  auto& temp = TempDataManager::Instance();
  const bool colourful = UserManager::Instance().IsSelectedSpecialItem(SpecialItemID::Brick);
  _mode = std::any_cast<ModeType>(temp.GetData(TempDataManager::Key::Mode));
  // The daily board looks the same for everybody who has the coloured bricks that day.
  int colour = 0;
  if (colourful)
    colour = _mode == ModeType::Daily ? daily::BrickColorIndex(CurrentRun::Instance().BoardDate())
                                      : engine::Random().Range(0, 5);
  temp.PushData(TempDataManager::Key::BrickColorIndex, colour);

  if (!IsEndlessMode(_mode)) {
    // Boss stages have no row generator.
    gameObject().SetActive(false);
    return;
  }

  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Ball_Shot>(this, &BrickController::MessagePlayBallShot);
  bus.Subscribe<MessageID::Play_Ball_All_Stop>(this, &BrickController::MessagePlayBallAllStop);
  bus.Subscribe<MessageID::Play_Brick_Remove>(this, &BrickController::MessagePlayBrickRemove);
  bus.Subscribe<MessageID::Play_Brick_Bottom_Arrival>(this, &BrickController::MessagePlayBrickBottomArrival);
  bus.Subscribe<MessageID::Play_Continue>(this, &BrickController::MessagePlayContinue);
  bus.Subscribe<MessageID::Play_Item_Use>(this, &BrickController::MessagePlayItemUse);
  bus.Subscribe<MessageID::Play_Save_BrickInfo>(this, &BrickController::MessagePlaySaveBrickInfo);
  bus.Subscribe<MessageID::Tween_All_Kill>(this, &BrickController::MessageTweenAllKill);

  if (BrickBoard && brickBoardAnchor) BrickBoard->transform().SetPosition(brickBoardAnchor->transform().position());
  if (BrickBoard) _currentPosition = BrickBoard->transform().position();
}

void BrickController::Start() {
  auto& save = StageSaveManager::Instance();
  if (save.HasLastPlayedData()) {
    if (const NormalSaveData* data = save.NormalData()) Rebuild(*data);
    return;
  }
  // The first row of a new run is placed without a slide and without a turn announcement, drawn from
  // the run's own seed.
  ReplayRecorder::Instance().PrepareNewRun(_mode);
  CreateNewLine();
}

float BrickController::RowHeightWorld() const {
  const float scale = BrickBoard ? BrickBoard->transform().lossyScale().y : 1.0f;
  return BRICK_BASE_HEIGHT * scale;
}

int BrickController::BrickCount() const {
  int n = static_cast<int>(_sideRemovedbricks.size());
  for (const auto& row : _bricks) n += static_cast<int>(row.size());
  return n;
}

// ---- rows

void BrickController::CreateNewLine() {
  if (!BrickManager || !BrickBoard) return;
  const int n = _currentLine;
  RowPlan plan;
  if (_mode == ModeType::Daily) {
    // Drawn from the day and the row alone: the same board for every player that day.
    engine::Rng rng(daily::RowSeed(CurrentRun::Instance().BoardDate(), n));
    plan = rowgen::Generate(n, _mode, rng);
  } else {
    plan = rowgen::Generate(n, _mode, engine::Random());
  }
  _createBrickSlotCheck = plan.slotCheck;
  const CharacterID ball = UserManager::Instance().CurrentBallID();

  std::vector<BrickBase*> row;
  for (int slot = 0; slot < HORIZONTAL_SLOT_COUNT; ++slot) {
    const BrickType type = plan.kinds[static_cast<std::size_t>(slot)];
    if (type == BrickType::None) continue;
    engine::GameObject* object = BrickManager->CreateBrick(type);
    auto* brick = object ? object->GetComponent<BrickBase>() : nullptr;
    if (!brick) continue;
    brick->BrickType = type;
    brick->Number = _brickNumber++;
    brick->RowIndex = n;
    object->SetName("Brick" + std::to_string(brick->Number));
    if (bricktype::IsBall(type)) {
      static_cast<BrickBall*>(brick)->SetBall(ball);
    } else if (auto* gage = dynamic_cast<BrickGage*>(brick)) {
      gage->SetHP(n == 0 ? 1.0f : static_cast<float>(n) * BRICK_GAGE_HP_INCREASE_PER_LINE);
    }
    object->SetParent(BrickBoard, false);
    object->transform().SetLocalPosition(
        {BRICK_BASE_WIDTH * static_cast<float>(slot) + layout::BrickOffset(bricktype::Width(type)),
         BRICK_BASE_HEIGHT * static_cast<float>(n), 0});
    row.push_back(brick);
  }

  _currentLine = n + 1;
  StageSaveManager::Instance().SetNormalCurrentLine(_currentLine);
  _bricks.push_back(std::move(row));
  if (static_cast<int>(_bricks.size()) > MAX_KEPT_ROWS) _bricks.erase(_bricks.begin(), _bricks.begin() + ROWS_DROPPED);
  ShareLadderTop();

  _currentPosition.y -= RowHeightWorld();
  if (_currentLine >= 2) MoveBoard(_currentPosition.y + RowHeightWorld(), true);
}

void BrickController::ShareLadderTop() {
  // The newest row's strength, as CreateNewLine gives it (the first row has one point).
  const int newest = std::max(_currentLine - 1, 0);
  const float top = newest == 0 ? 1.0f : static_cast<float>(newest) * BRICK_GAGE_HP_INCREASE_PER_LINE;
  for (const auto& row : _bricks)
    for (BrickBase* brick : row)
      if (auto* gage = dynamic_cast<BrickGage*>(brick)) gage->SetLadderTop(top);
}

void BrickController::MoveBoard(float worldY, bool outBack) {
  // A new slide replaces one still running, so one settled board gives one announcement.
  _boardMove.Kill();
  _boardMove = engine::Tweens().MoveY(BrickBoard, worldY, BOARD_MOVE_TIME);
  if (outBack) _boardMove.SetEase(engine::EaseType::OutBack);
  _boardMove.OnComplete([this] {
    _boardMove = {};
    AnnounceTurn();
  });
}

void BrickController::AnnounceTurn() {
  if (_brickBottomArrival) return;
  SaveBrickInfo();
  PlaySound(SoundManager::FX::FX_Move_BrickBoard);
  MessageManager::Instance().Send<MessageID::Play_Brick_Ready>(this, CurrentRun::Instance().turn());
}

// ---- the run save

void BrickController::RecordBrick(BrickBase& brick, int rowIndex, bool useHP) {
  float hp = 0;
  if (useHP)
    if (auto* gage = dynamic_cast<BrickGage*>(&brick)) hp = gage->CurrentHP();
  auto* moving = dynamic_cast<BrickBallMove*>(&brick);
  const bool sideRemoved = moving && moving->IsSideRemove;
  StageSaveManager::Instance().SetNormalBrickInfo(brick.Number, rowIndex, brick.BrickType, brick.LocalPosition(), hp,
                                                  sideRemoved, brick.IsRemove());
}

void BrickController::SaveBrickInfo() {
  for (const auto& row : _bricks)
    for (BrickBase* brick : row) RecordBrick(*brick, brick->RowIndex, true);
  for (BrickBallMove* brick : _sideRemovedbricks) RecordBrick(*brick, brick->RowIndex, false);
  // The row count goes with the bricks: a fresh record (a new run, a continue) starts without it.
  StageSaveManager::Instance().SetNormalCurrentLine(_currentLine);
  StageSaveManager::Instance().ArrangeNormalBricks(_currentLine);
}

void BrickController::Rebuild(const NormalSaveData& data) {
  if (bottomCollider) bottomCollider->SetActive(false);
  // A run always has its first row; a record claiming none (damaged, or written before the first row was)
  // would leave the next row without its slide and the turn without its announcement.
  _currentLine = std::max(data.CurrentLine, 1);
  const CharacterID ball = UserManager::Instance().CurrentBallID();
  std::map<int, std::vector<BrickBase*>> groups;
  int highest = 0;
  for (const NormalBrickInfo& info : data.NormalBrickInfoList) {
    engine::GameObject* object = BrickManager ? BrickManager->CreateBrick(info.BrickType) : nullptr;
    auto* brick = object ? object->GetComponent<BrickBase>() : nullptr;
    if (!brick) {
      engine::log::Warn("Run save: brick {} of unknown type {} skipped", info.Number, static_cast<int>(info.BrickType));
      continue;
    }
    brick->BrickType = info.BrickType;
    brick->Number = info.Number;
    brick->RowIndex = info.RowIndex;
    object->SetName("Brick" + std::to_string(info.Number));
    highest = std::max(highest, info.Number);
    if (auto* gage = dynamic_cast<BrickGage*>(brick)) {
      gage->SetHP(info.CurrentHP, info.MaxHP);
    } else if (auto* moving = dynamic_cast<BrickBallMove*>(brick)) {
      moving->SetBall(ball);
      if (info.IsSideRemove) {
        moving->ForceRemoveOnlyBrick();
        _sideRemovedbricks.push_back(moving);
      }
    } else if (auto* still = dynamic_cast<BrickBall*>(brick)) {
      still->SetBall(ball);
    }
    object->SetParent(BrickBoard, false);
    object->transform().SetLocalPosition({info.PositionX, info.PositionY, 0});
    groups[info.RowIndex].push_back(brick);
  }
  // Numbering goes on after the highest saved number (a board of one brick numbered 1 included).
  if (!data.NormalBrickInfoList.empty()) _brickNumber = std::max(_brickNumber, highest + 1);
  for (auto& [rowIndex, bricks] : groups) _bricks.push_back(std::move(bricks));
  ShareLadderTop();

  _currentPosition.y -= RowHeightWorld() * static_cast<float>(_currentLine);
  MoveBoard(_currentPosition.y + RowHeightWorld(), false);
  StartSequence([](BrickController* self) -> engine::Sequence {
    co_await engine::WaitSeconds(BOARD_MOVE_TIME);
    if (self->bottomCollider) self->bottomCollider->SetActive(true);
  }(this));
}

// ---- messages

void BrickController::MessagePlayBallShot(MessageSender) { _ballShot = true; }

void BrickController::MessagePlayBallAllStop(MessageSender) {
  _ballShot = false;
  CreateNewLine();
  _checkUseLineClearItem = false;
}

void BrickController::MessagePlayBrickBottomArrival(MessageSender) { _brickBottomArrival = true; }

void BrickController::MessagePlaySaveBrickInfo(MessageSender) { SaveBrickInfo(); }

void BrickController::MessageTweenAllKill(MessageSender) { engine::Tweens().KillAll(); }

void BrickController::MessagePlayItemUse(MessageSender, const ItemData* args) {
  const ItemData* item = args;
  if (!_checkUseLineClearItem) _checkUseLineClearItem = item && item->ItemID == ItemID::ItemB;
}

void BrickController::UpdateLineClearCount() {
  if (!_checkUseLineClearItem) return;
  if (_checkLineClearItemUseLastTurn == 0) {
    _checkLineClearItemUseLastTurn = _currentLine;
  } else if (_currentLine - _checkLineClearItemUseLastTurn == 1) {
    ++_checkConsecutivelyClearItemUseCount;
    _checkLineClearItemUseLastTurn = _currentLine;
  } else {
    _checkLineClearItemUseLastTurn = 0;
    _checkConsecutivelyClearItemUseCount = 0;
  }
}

void BrickController::MessagePlayBrickRemove(MessageSender sender) {
  auto* brick = dynamic_cast<BrickBase*>(sender);
  if (!brick) return;
  auto* moving = dynamic_cast<BrickBallMove*>(brick);
  const bool sideRemoved = moving && moving->IsSideRemove;
  StageSaveManager::Instance().SetNormalBrickInfo(brick->Number, 0, brick->BrickType, brick->LocalPosition(), 0,
                                                  sideRemoved, brick->IsRemove());
  auto sameNumber = [brick](const BrickBallMove* b) { return b->Number == brick->Number; };
  if (sideRemoved && !brick->IsRemove() &&
      std::none_of(_sideRemovedbricks.begin(), _sideRemovedbricks.end(), sameNumber))
    _sideRemovedbricks.push_back(moving);
  // A carrier that has left for good is no longer on the board (its object goes back to the pool).
  if (brick->IsRemove()) std::erase_if(_sideRemovedbricks, [brick](const BrickBallMove* b) { return b == brick; });

  bool wasOnBoard = false;
  for (auto& row : _bricks) {
    auto it = std::find(row.begin(), row.end(), brick);
    if (it != row.end()) {
      row.erase(it);
      wasOnBoard = true;
      break;
    }
  }

  // Only the brick that empties the board makes an all-clear: a carrier leaving an already empty board
  // (its body went earlier) does not clear it a second time.
  const bool empty = std::all_of(_bricks.begin(), _bricks.end(), [](const auto& row) { return row.empty(); });
  if (!wasOnBoard || !empty) return;
  MessageManager::Instance().Send<MessageID::Play_Brick_Clean>(this);
  if (_ballShot) return;
  // Emptied by an item between volleys: the board advances by itself.
  StartSequence([](BrickController* self) -> engine::Sequence {
    co_await engine::WaitSeconds(CLEAN_ADVANCE_DELAY);
    self->UpdateLineClearCount();
    self->_checkUseLineClearItem = false;
    MessageManager::Instance().Send<MessageID::Play_Ball_All_Stop>(self);
    if (self->_checkConsecutivelyClearItemUseCount > 0) self->CreateNewLine();
  }(this));
}

void BrickController::MessagePlayContinue(MessageSender) {
  StageSaveManager::Instance().SetNormalCurrentLine(_currentLine);
  _brickBottomArrival = false;

  // Rows are counted on the board's grid (each brick's RowIndex), not in the bookkeeping: a resumed board
  // keeps no list for a row that had emptied, so six lists can reach far higher than six rows.
  int lowest = _currentLine;
  for (const auto& row : _bricks)
    for (const BrickBase* brick : row) lowest = std::min(lowest, brick->RowIndex);
  int cleared = 0;
  if (lowest < _currentLine) {
    const int end = std::min(lowest + CONTINUE_DESTROY_BLOCK_LINE, _currentLine);
    for (auto& row : _bricks)
      std::erase_if(row, [&](BrickBase* brick) {
        if (brick->RowIndex >= end) return false;
        brick->DestroyBrick(false, CONTINUE_DESTROY_BLOCK_LINE_DELAY * static_cast<float>(brick->RowIndex - lowest));
        return true;
      });
    cleared = end - lowest;
  } else {
    // An empty board: the oldest rows kept are counted, as there is no brick to count from.
    cleared = static_cast<int>(std::min<std::size_t>(CONTINUE_DESTROY_BLOCK_LINE, _bricks.size()));
  }
  // Each cleared row sounds when it breaks; play resumes one step after the last row broke.
  StartSequence([](BrickController* self, int rows) -> engine::Sequence {
    const double start = engine::Time::time();
    auto waitUntil = [start](double offset) { return engine::WaitSeconds(start + offset - engine::Time::time()); };
    for (int i = 0; i < rows; ++i) {
      if (i > 0) co_await waitUntil(CONTINUE_DESTROY_BLOCK_LINE_DELAY * i);
      PlaySound(SoundManager::FX::FX_PlusBall);
    }
    co_await waitUntil(CONTINUE_DESTROY_BLOCK_LINE_DELAY * (rows + 1));
    MessageManager::Instance().Send<MessageID::Play_Brick_Ready_ContinueAfter>(self, CurrentRun::Instance().turn());
  }(this, cleared));
}

}  // namespace qb
