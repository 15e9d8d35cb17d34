// A boss run's end in the play controller: the boss score and clock, the clear with its shot-clear voice
// and banner, the stage's record and the reward drawn for it, the lost run and its continue.
#include <algorithm>
#include <any>

#include "boss/BossDataManager.h"
#include "core/SoundManager.h"
#include "core/TempDataManager.h"
#include "engine/platform/Logging.h"
#include "gameplay/control/PlayController.h"
#include "profile/Catalogues.h"
#include "profile/UserManager.h"
#include "run/CurrentRun.h"
#include "run/StageSaveManager.h"
#include "services/AnalyticsManager.h"
#include "ui/shared/RandomItem.h"

namespace qb {

namespace {

std::optional<int> CurrentBossID() {
  const std::any boss = TempDataManager::Instance().GetData(TempDataManager::Key::BossID);
  if (!boss.has_value()) return std::nullopt;
  return std::any_cast<int>(boss);
}

void BossSound(SoundManager::VOICE voice) {
  if (auto* s = SoundManager::Instance()) s->PlayVoice(voice);
}

}  // namespace

void PlayController::MessagePlayBossScore(MessageSender, int args) { _bossScore += static_cast<std::int64_t>(args); }

void PlayController::MessagePlayBossEnd(MessageSender, int args) {
  if (_bossClearing) return;
  _timeCheckEnable = false;
  const std::optional<int> boss = CurrentBossID();
  if (!boss) return;
  _bossClearing = true;
  const int a = std::max(args, 0);
  const BossData* stage = BossDataManager::Instance().GetBossData(*boss);
  const std::string label = stage ? stage->Name2() : std::string();
  double wait = 0;
  if (a < 3) {
    static constexpr SoundManager::VOICE kVoices[] = {SoundManager::VOICE::VOICE_OneShotClear,
                                                      SoundManager::VOICE::VOICE_TwoShotClear,
                                                      SoundManager::VOICE::VOICE_TreeShotClear};
    static constexpr std::string_view kEvents[] = {AnalyticsManager::ActionName::OneShotAllClear,
                                                   AnalyticsManager::ActionName::TwoShotAllClear,
                                                   AnalyticsManager::ActionName::ThreeShotAllClear};
    BossSound(kVoices[a]);
    AnalyticsManager::Instance().SendEvent(kEvents[a], label);
    MessageManager::Instance().Send<MessageID::Play_Boss_ShotClearDirenction>(this, a + 1);
    wait = BOSS_SHOT_CLEAR_WAIT;
  } else {
    BossSound(SoundManager::VOICE::VOICE_MissionClear);
  }
  // The clear is kept and paid at once, before the banner's wait, and the stage is not resumed after it:
  // a process that ends anywhere in the clear neither loses it nor plays it (and pays it) again. A record
  // counts as a clear only with a positive volley count, so a clear in the first volley counts one.
  auto& user = UserManager::Instance();
  user.UpdateBossScore(*boss, _bossScore);
  user.ClearBoss(*boss, std::max(_playSeconds, 1), a + 1, _bossScore);
  user.SaveData();
  // The reward goes pending in the same write that marks the run save as paid for; a start that finds
  // that run save again discards it and hands the reward out, once.
  const ItemData* item = RandomItem::GetItem();
  auto& run = CurrentRun::Instance();
  run.PayDragonBalls(0, item ? std::optional<ItemID>(item->ItemID) : std::nullopt);
  run.CollectPrize();
  run.Discard();
  StartSequence(FinishBossClear(*boss, a, wait, item));
}

engine::Sequence PlayController::FinishBossClear(int bossID, int a, double wait, const ItemData* item) {
  if (wait > 0) co_await engine::WaitSeconds(wait);
  if (auto* s = SoundManager::Instance()) s->PlayFX(SoundManager::FX::FX_GameOver, true);
  const int seconds = std::max(_playSeconds, 1);
  AnalyticsManager::Instance().SendEvent(AnalyticsManager::ActionName::BossClearReward,
                                         item ? item->Name() : std::string());
  BossClearResult result{.seconds = seconds, .volleys = a + 1, .score = _bossScore, .reward = {}};
  if (item) result.reward = item;
  engine::log::Info("Boss clear: stage {} in {} volleys, {} s, score {}, reward {}", bossID, a + 1, seconds, _bossScore,
                    item ? std::string(ToName(item->ItemID)) : std::string("none"));
  _bossCleared = true;
  MessageManager::Instance().Send<MessageID::Play_Boss_GameClear>(nullptr, result);
}

void PlayController::RecordBoss() {
  if (!IsBossMode(_run.mode)) return;
  auto& save = StageSaveManager::Instance();
  save.SetBossScore(_bossScore);
  save.SetBossPlaySeconds(_playSeconds);
}

void PlayController::MessagePlayBossGameOver(MessageSender) {
  _timeCheckEnable = false;
  _state = RunState::Lost;
  if (auto* s = SoundManager::Instance()) s->PlayFX(SoundManager::FX::FX_GameOver);
  // The stage's best score counts a lost run too.
  if (const std::optional<int> boss = CurrentBossID()) {
    auto& user = UserManager::Instance();
    user.UpdateBossScore(*boss, _bossScore);
    user.SaveData();
  }
}

void PlayController::MessagePlayBossContinue(MessageSender) {
  StoreContinue(_bossScore);
  RecordBoss();  // the game-over screen discarded the run save; the continue writes it again
  _autoShot = false;
  ApplyBallChange();
  _timeCheckEnable = true;
  _state = RunState::Continuing;
}

void PlayController::MessagePlayBossStart(MessageSender) {
  if (_firstAutoShot) ReFireSavedVolley();
}

}  // namespace qb
