#include "gameplay/board/BossBoard.h"

#include <algorithm>
#include <any>

#include "boss/BossData.h"
#include "boss/BossDataManager.h"
#include "boss/BossLayout.h"
#include "boss/BossStageData.h"
#include "core/TempDataManager.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Sequence.h"
#include "engine/time/Time.h"
#include "gameplay/balls/CharacterItem.h"
#include "gameplay/board/BossPieces.h"
#include "gameplay/bricks/BrickGage.h"

namespace qb {

void BossBoard::Awake() {
  const std::any mode = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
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
}

void BossBoard::Start() {
  if (_stage) return;  // built already (tests build their own stage)
  const std::any boss = TempDataManager::Instance().GetData(TempDataManager::Key::BossID);
  const int bossID = boss.has_value() ? std::any_cast<int>(boss) : 0;
  auto& catalogue = BossDataManager::Instance();
  const BossData* stage = catalogue.GetBossData(bossID);
  if (!stage) {
    engine::log::Error("Boss board: no stage {}", bossID);
    return;
  }
  const BossStageData* layout = catalogue.GetBossStageData(stage->ObjectName());
  std::string error;
  if (!layout || !Build(*stage, *layout, &error))
    engine::log::Error("Boss board: stage {} cannot be built: {}", stage->Name2(),
                       layout ? error : std::string("no layout"));
}

bool BossBoard::Build(const BossData& stage, const BossStageData& layout, std::string* error) {
  if (!Board) Board = &gameObject();
  auto placements = bosslayout::ResolvePlacements(layout, stage, error);
  _stage = &stage;
  _turnLimit = stage.Turn;
  if (!placements) return false;
  for (const bosslayout::Placement& p : *placements) {
    engine::GameObject* object = BuildBossPiece(p, stage.PlusBallCount, Board);
    auto* piece = object->GetComponent<BossPiece>();
    _pieces.push_back(piece);
    if (piece->Animated()) _animated.push_back(piece);
    if (bosslayout::IsBreakable(p.kind))
      _breakables.insert(static_cast<const engine::Component*>(object->GetComponent<BrickBossGage>()));
  }
  PoseAnimated();
  return true;
}

// ---- motion

void BossBoard::FixedUpdate() {
  if (_animated.empty()) return;
  _clock += engine::Time::fixedDeltaTime();
  PoseAnimated();
}

void BossBoard::PoseAnimated() {
  for (BossPiece* piece : _animated) {
    engine::GameObject& object = piece->gameObject();
    if (!object.activeSelf()) continue;
    // A struck pick-up falls on its own.
    if (auto* item = object.GetComponent<CharacterBossItem>(); item && item->IsGot()) continue;
    object.transform().SetLocalPosition(BossLocalPosition(piece->Home + piece->OffsetAt(_clock)));
    object.transform().SetLocalRotation(piece->AngleAt(_clock));
  }
}

// ---- turns

void BossBoard::MessagePlayBallShot(MessageSender) {
  if (_cleared || _lost || _inVolley) return;
  _inVolley = true;
  ++_turnsPlayed;
}

void BossBoard::MessagePlayBrickRemove(MessageSender sender) {
  if (_breakables.erase(static_cast<const engine::Component*>(sender)) == 0 || !_breakables.empty() || _cleared) return;
  _cleared = true;
  MessageManager::Instance().Send<MessageID::Play_Boss_BrickAllBroken>(this, std::max(_turnsPlayed - 1, 0));
}

void BossBoard::MessagePlayBossScore(MessageSender, int points) { _score += points; }

void BossBoard::MessagePlayBallAllStop(MessageSender) {
  if (!_inVolley) return;
  _inVolley = false;
  if (_cleared) return;
  if (_turnsPlayed >= _turnLimit) _lost = true;
  // The next turn (or the end) is announced one frame on, once everybody has taken the end of the volley.
  StartSequence([](BossBoard* self) -> engine::Sequence {
    co_await engine::NextFrame();
    if (self->_cleared) co_return;
    auto& bus = MessageManager::Instance();
    if (self->_lost)
      bus.Send<MessageID::Play_Boss_GameOver>(self, self->_score);
    else
      bus.Send<MessageID::Play_Brick_Ready>(self, self->_turnsPlayed);
  }(this));
}

void BossBoard::MessagePlayBossContinue(MessageSender, int turns) {
  if (!_lost) return;
  _lost = false;
  _turnLimit += turns;
  // The play controller takes the continue first, whatever the order of subscription.
  StartSequence([](BossBoard* self) -> engine::Sequence {
    co_await engine::NextFrame();
    MessageManager::Instance().Send<MessageID::Play_Brick_Ready_ContinueAfter>(self, self->_turnsPlayed);
  }(this));
}

}  // namespace qb
