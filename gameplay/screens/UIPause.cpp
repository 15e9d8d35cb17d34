/*
 * Runs the pause popup and the ways out of a run. Enabling it sets the texts, picks the exit
 * button for the mode and pauses game time; disabling it resumes time and tells the play scene.
 * Resume only closes the popup. Restart and the two exits also pay for the score, discard the run,
 * clear the message bus and load a scene.
 */
#include "gameplay/screens/UIPause.h"

#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/GameTypes.h"
#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TempDataManager.h"
#include "core/TextManager.h"
#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "gameplay/hud/PlayUIButtons.h"
#include "profile/UserManager.h"
#include "run/CurrentRun.h"
#include "services/AnalyticsManager.h"
#include "services/g_Utile.h"

namespace qb {

namespace {

void LoadScene(std::string_view name) {
  if (auto* scenes = GameSceneManager::Instance()) scenes->LoadScene(name);
}

}  // namespace

// Takes the score from the current run, so it must be called before that run is discarded.
int CreditRunScore() {
  auto& run = CurrentRun::Instance();
  run.PayDragonBalls(run.score());
  return run.score();
}

void UIPause::SetButtonLan() {
  for (const LocalLabel& l : changeText)
    if (auto* label = l.label.get()) label->SetText(TextManager::Instance().TextOr(l.key, l.fallback));
}

void UIPause::OnEnable() {
  SetButtonLan();
  const auto mode = TempDataManager::Instance().Mode();
  const bool boss = mode && IsBossMode(*mode);
  // Exactly one of the two exits is active; without a stored mode it is the home button.
  engine::SetActive(BossListButton, boss);
  engine::SetActive(HomeButton, !boss);
  if (!_pausing) {
    _pausing = true;
    TimeManager::Instance().Pause();
  }
}

void UIPause::OnDisable() {
  if (!_pausing) return;
  _pausing = false;
  if (auto* sound = SoundManager::Instance()) sound->UnPauseBGM();
  TimeManager::Instance().Resume();
  // Sent after time is running again, so listeners do not react inside a paused game.
  MessageManager::Instance().Send<MessageID::Play_Resume>(this);
}

void UIPause::Close() {
  PopupManager::Close(&gameObject());
}

void UIPause::OnResume() {
  PlayButtonClick();
  Close();
}

void UIPause::OnClickRestart() {
  if (auto* sound = SoundManager::Instance()) sound->StopBGM();
  PlayButtonClick();
  UserManager::Instance().SaveData();
  // Comes before Close because disabling the popup sends Play_Resume; the order decides who can
  // still receive it.
  MessageManager::Instance().Clear();
  Close();
  // Paid first, marking the run save as paid, then discarded: a kill in between neither loses the
  // Dragon Balls nor resumes the run to pay it again.
  CreditRunScore();
  CurrentRun::Instance().Discard();
  LoadScene(SceneIndex::GameScene);
  if (auto* hub = g_Utile::ins()) hub->Start_Interstitial_Ad();
}

void UIPause::OnClickHome() { Leave(false); }
void UIPause::OnClickBossList() { Leave(true); }

void UIPause::Leave(bool toBossList) {
  if (auto* sound = SoundManager::Instance()) sound->StopBGM();
  PlayButtonClick();
  // Must precede the Clear below, while the screens that stop the tweens are still subscribed.
  MessageManager::Instance().Send<MessageID::Tween_All_Kill>();
  const auto mode = TempDataManager::Instance().Mode();
  // Read before the run is paid and discarded, for the score event below.
  const int score = CurrentRun::Instance().score();
  // Other modes, such as daily and boss runs, send no score event.
  if (mode == ModeType::Normal || mode == ModeType::Item) {
    const auto action =
        mode == ModeType::Normal ? AnalyticsManager::ActionName::NormalScore : AnalyticsManager::ActionName::ItemScore;
    AnalyticsManager::Instance().SendEvent(action, std::to_string(score));
  }
  // Paid first, marking the run save as paid, then discarded: a kill in between neither loses the
  // Dragon Balls nor resumes the run to pay it again.
  CreditRunScore();
  CurrentRun::Instance().Discard();
  // Follows the payment, so any change that made to the profile is saved before the scene changes.
  UserManager::Instance().SaveData();
  MessageManager::Instance().Clear();
  Close();
  // The message says that the leaving steps are done; only the scene load remains.
  engine::log::Info("나가기 과정 끝");
  LoadScene(toBossList ? SceneIndex::BossStageScene : SceneIndex::MainScene);
}

}  // namespace qb
