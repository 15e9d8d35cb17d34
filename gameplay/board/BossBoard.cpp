/*
 * Runs a boss stage from its fixed layout: builds the pieces, animates them and counts volleys
 * against the turn limit. Start builds the stage and then either restores the run save or writes a
 * first one. From there messages drive it: a shot opens a volley and counts the turn, brick
 * removals empty _breakables and may clear the stage, and the end of the volley leads to the next
 * turn or to the loss. Announcements of a turn or a loss wait one frame, while a clear is sent at
 * once. Piece poses depend on _clock alone, which is why saving the clock is enough to bring them
 * back.
 */
#include "gameplay/board/BossBoard.h"

#include <algorithm>
#include <any>

#include "boss/BossData.h"
#include "boss/BossDataManager.h"
#include "boss/BossLayout.h"
#include "boss/BossStageData.h"
#include "core/TempDataManager.h"
#include "engine/io/Resources.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Sequence.h"
#include "engine/time/Time.h"
#include "gameplay/balls/CharacterItem.h"
#include "gameplay/board/BossPieces.h"
#include "gameplay/bricks/BrickGage.h"
#include "gameplay/floor/Art.h"
#include "run/StageSaveManager.h"

namespace qb {

void BossBoard::Awake() {
  const std::any mode = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
  // Leaving before the subscriptions means that a board switched off in other modes hears none of
  // the messages below.
  if (!mode.has_value() || !IsBossMode(std::any_cast<ModeType>(mode))) {
    gameObject().SetActive(false);
    return;
  }
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Ball_Shot>(this, &BossBoard::MessagePlayBallShot);
  bus.Subscribe<MessageID::Play_Ball_All_Stop>(this, &BossBoard::MessagePlayBallAllStop);
  bus.Subscribe<MessageID::Play_Brick_Remove>(this, &BossBoard::MessagePlayBrickRemove);
  bus.Subscribe<MessageID::Play_Boss_Score>(this, &BossBoard::MessagePlayBossScore);
  bus.Subscribe<MessageID::Play_Boss_Continue>(this, &BossBoard::MessagePlayBossContinue);
  bus.Subscribe<MessageID::Play_Save_BrickInfo>(this, &BossBoard::MessagePlaySaveBrickInfo);
}

void BossBoard::Start() {
  if (_stage) return;  // built already (tests build their own stage)
  auto& save = StageSaveManager::Instance();
  // A resumed run takes its stage from the save; the BossID hand-over counts only for a new one.
  const BossSaveData* resumed = save.HasLastPlayedData() ? save.BossRunData() : nullptr;
  int bossID = 0;
  if (resumed) {
    bossID = resumed->BossID;
  } else {
    const std::any boss = TempDataManager::Instance().GetData(TempDataManager::Key::BossID);
    bossID = boss.has_value() ? std::any_cast<int>(boss) : 0;
  }
  auto& catalogue = BossDataManager::Instance();
  const BossData* stage = catalogue.GetBossData(bossID);
  if (!stage) {
    engine::log::Error("Boss board: no stage {}", bossID);
    return;
  }
  const BossStageData* layout = catalogue.GetBossStageData(stage->ObjectName());
  std::string error;
  if (!layout || !Build(*stage, *layout, &error)) {
    engine::log::Error("Boss board: stage {} cannot be built: {}", stage->Name2(),
                       layout ? error : std::string("no layout"));
    return;
  }
  if (resumed) {
    Restore(*resumed);
    return;
  }
  // A new run is saved at once, so it can be resumed even before its first volley. A resumed one
  // is saved a frame later by Restore.
  SaveBoard();
}

// ---- the run save

void BossBoard::SaveBoard() const {
  if (!_stage) return;
  std::vector<BossBrickInfo> bricks;
  std::vector<BossItemInfo> items;
  for (const BossPiece* piece : _pieces) {
    const engine::GameObject& object = piece->gameObject();
    // A piece is saved as a brick or as a pick-up, whichever component it carries; one with
    // neither is left out.
    if (const auto* brick = object.GetComponent<BrickBossGage>()) {
      // A brick whose IsRemove() is true is written with 0 points, the value Restore takes to mean
      // broken.
      bricks.push_back({piece->Index, brick->IsRemove() ? 0.0f : brick->CurrentHP()});
    } else if (const auto* item = object.GetComponent<CharacterBossItem>()) {
      // A pick-up that is struck but still falling is saved as gone, so a resumed run does not
      // offer it again.
      items.push_back({piece->Index, item->IsRemove || item->IsGot() || !object.activeSelf()});
    }
  }
  auto& save = StageSaveManager::Instance();
  save.SetBossStage(_stage->BossID(), _turnLimit);
  save.SetBossBoardClock(static_cast<float>(_clock));
  save.SetBossBoard(std::move(bricks), std::move(items));
}

void BossBoard::Restore(const BossSaveData& data) {
  _turnLimit = std::max(data.TurnLimit, 1);
  // The saved Turn counts from 1 and names the turn being played. Turn 3 means two finished
  // volleys, so _turnsPlayed becomes 2 and the repeated volley raises it to 3 again.
  _turnsPlayed = std::max(data.Turn - 1, 0);
  _clock = data.BoardClock;
  auto find = [this](int index) -> BossPiece* {
    for (BossPiece* piece : _pieces)
      if (piece->Index == index) return piece;
    return nullptr;
  };
  for (const BossBrickInfo& info : data.BossBrickInfoList) {
    BossPiece* piece = find(info.Number);
    auto* brick = piece ? piece->gameObject().GetComponent<BrickBossGage>() : nullptr;
    if (!brick) {
      engine::log::Warn("Run save: stage {} has no brick {}", _stage->Name2(), info.Number);
      continue;
    }
    if (info.CurrentHP <= 0) {
      // Broken before the run was cut short: gone without a word.
      _breakables.erase(static_cast<const engine::Component*>(brick));
      piece->gameObject().SetActive(false);
    } else {
      // Capped at the brick's own maximum, in case the save holds more points than the stage now
      // gives it.
      brick->SetHP(std::min(info.CurrentHP, brick->MaxHP()), brick->MaxHP());
    }
  }
  for (const BossItemInfo& info : data.BossItemInfoList) {
    BossPiece* piece = find(info.Number);
    if (!piece || !piece->gameObject().GetComponent<CharacterBossItem>()) {
      engine::log::Warn("Run save: stage {} has no pick-up {}", _stage->Name2(), info.Number);
      continue;
    }
    if (info.IsRemove) piece->gameObject().SetActive(false);
  }
  PoseAnimated();
  // The turn is announced as at every turn start; a volley cut short goes again from there, so the pieces
  // wait where it met them until then.
  _holdClock = true;
  StartSequence([](BossBoard* self) -> engine::Sequence {
    // Restore is called from Start, so the wait puts the announcement after Start has returned.
    co_await engine::NextFrame();
    self->SaveBoard();
    // A copy: a handler may fire the next volley at once, which counts a turn on this board.
    const int played = self->_turnsPlayed;
    MessageManager::Instance().Send<MessageID::Play_Brick_Ready>(self, played);
    self->_holdClock = false;
  }(this));
}

bool BossBoard::Build(const BossData& stage, const BossStageData& layout, std::string* error) {
  if (!Board) Board = &gameObject();
  auto placements = bosslayout::ResolvePlacements(layout, stage, error);
  // Also marks the board as built: Start does nothing once this is set.
  _stage = &stage;
  _turnLimit = stage.Turn;
  if (!placements) return false;
  // The boss brick wears the stage's own face when it is shipped.
  std::string face = art::BOSS_FACE_FOLDER + stage.IconName();
  if (!engine::Resources::Exists(face, {".svg", ".png"})) face.clear();
  for (const bosslayout::Placement& p : *placements) {
    engine::GameObject* object = BuildBossPiece(p, stage.PlusBallCount, Board, face);
    auto* piece = object->GetComponent<BossPiece>();
    _pieces.push_back(piece);
    if (piece->Animated()) _animated.push_back(piece);
    // Bricks of other kinds stay out of the set, so breaking them does not count towards clearing.
    // Pointers are stored as engine::Component, the type MessagePlayBrickRemove casts its sender
    // to, so that both compare equal.
    if (bosslayout::IsBreakable(p.kind))
      _breakables.insert(static_cast<const engine::Component*>(object->GetComponent<BrickBossGage>()));
  }
  PoseAnimated();
  return true;
}

// ---- motion

void BossBoard::FixedUpdate() {
  // The clock stands still when nothing is animated or while a resumed board waits for its turn.
  if (_animated.empty() || _holdClock) return;
  _clock += engine::Time::fixedDeltaTime();
  PoseAnimated();
}

void BossBoard::PoseAnimated() {
  for (BossPiece* piece : _animated) {
    engine::GameObject& object = piece->gameObject();
    // Inactive pieces are broken or taken and need no pose.
    if (!object.activeSelf()) continue;
    // A struck pick-up falls on its own.
    if (auto* item = object.GetComponent<CharacterBossItem>(); item && item->IsGot()) continue;
    // The position is worked out from Home and the clock, not added to the last one, so no error
    // builds up and posing twice at the same time changes nothing.
    object.transform().SetLocalPosition(BossLocalPosition(piece->Home + piece->OffsetAt(_clock)));
    object.transform().SetLocalRotation(piece->AngleAt(_clock));
  }
}

// ---- turns

void BossBoard::MessagePlayBallShot(MessageSender) {
  // Only the first shot message of a volley counts a turn; more of them before the balls stop are
  // ignored.
  if (_cleared || _lost || _inVolley) return;
  _inVolley = true;
  ++_turnsPlayed;
  // The volley is saved with the pieces where they stand now, so that one cut short meets them there again.
  StageSaveManager::Instance().SetBossBoardClock(static_cast<float>(_clock));
}

// Takes the pieces as they are at the moment of the request.
void BossBoard::MessagePlaySaveBrickInfo(MessageSender) { SaveBoard(); }

void BossBoard::MessagePlayBrickRemove(MessageSender sender) {
  // erase returns 0 for a sender that is not in the set, such as another kind of brick or one
  // already counted, so a repeated message has no effect. The rest runs when the last brick leaves
  // the set.
  if (_breakables.erase(static_cast<const engine::Component*>(sender)) == 0 || !_breakables.empty() || _cleared) return;
  _cleared = true;
  // A stage cleared in the third volley reports 2. The lower bound keeps a break before any volley
  // from reporting -1.
  MessageManager::Instance().Send<MessageID::Play_Boss_BrickAllBroken>(this, std::max(_turnsPlayed - 1, 0));
}

void BossBoard::MessagePlayBossScore(MessageSender, int points) { _score += points; }

void BossBoard::MessagePlayBallAllStop(MessageSender) {
  if (!_inVolley) return;
  _inVolley = false;
  if (_cleared) return;
  // The turn was counted when the volley began, so with a limit of 10 the tenth volley loses the
  // run if it ends without a clear. The flag is set now and also stops new shots before the loss
  // is announced.
  if (_turnsPlayed >= _turnLimit) _lost = true;
  // The next turn (or the end) is announced one frame on, once everybody has taken the end of the volley.
  StartSequence([](BossBoard* self) -> engine::Sequence {
    co_await engine::NextFrame();
    // Bricks may still be removed during the frame of waiting; a cleared stage must not go on to
    // another turn or a loss.
    if (self->_cleared) co_return;
    auto& bus = MessageManager::Instance();
    if (self->_lost) {
      bus.Send<MessageID::Play_Boss_GameOver>(self, self->_score);
    } else {
      // Saved before the announcement, because a handler may fire at once and change the board.
      self->SaveBoard();
      const int played = self->_turnsPlayed;
      bus.Send<MessageID::Play_Brick_Ready>(self, played);
    }
  }(this));
}

void BossBoard::MessagePlayBossContinue(MessageSender, int turns) {
  // Turns can be added only to a lost run. With 10 of 10 played, 3 more make the limit 13 and
  // TurnsLeft 3, and clearing _lost lets MessagePlayBallShot accept volleys again.
  if (!_lost) return;
  _lost = false;
  _turnLimit += turns;
  // The play controller takes the continue first, whatever the order of subscription.
  StartSequence([](BossBoard* self) -> engine::Sequence {
    co_await engine::NextFrame();
    const int played = self->_turnsPlayed;
    MessageManager::Instance().Send<MessageID::Play_Brick_Ready_ContinueAfter>(self, played);
  }(this));
}

}  // namespace qb
