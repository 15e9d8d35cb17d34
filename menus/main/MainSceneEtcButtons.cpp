/*
 * Turns presses on the menu's small buttons into analytics events, click sounds, scene loads and
 * calls to the services hub. The ways to a leaderboard meet in ShowLeaderboard, which first checks
 * that the platform has list screens and otherwise shows a notice. The main leaderboard button
 * goes through a sequence that hands over the player's bests before it asks for the list. The hub,
 * the sound manager and the sharing manager may be null, and their part is then skipped.
 */
#include "menus/main/MainSceneEtcButtons.h"

#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/MessageManager.h"
#include "core/SoundManager.h"
#include "menus/main/MenuChecks.h"
#include "profile/UserManager.h"
#include "services/AnalyticsManager.h"
#include "services/SNSManager.h"
#include "services/g_Utile.h"
#include "ui/NoticeWindow.h"

namespace qb {

namespace {

using Names = AnalyticsManager;

void Sound(SoundManager::FX fx = SoundManager::FX::FX_ButtonClick) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFX(fx);
}

void Event(std::string_view action, std::string_view label) { AnalyticsManager::Instance().SendEvent(action, label); }

// An empty id asks for the list of all leaderboards, any other for that one board. The
// availability check comes before the hub, so the player gets the notice even when there is no
// hub.
void ShowLeaderboard(std::string_view id) {
  if (!menu::PlatformListsAvailable()) {
    ui::ShowServiceUnavailable();
    return;
  }
  if (g_Utile* hub = g_Utile::ins()) hub->Show_Leaderboard_ID(id);
}

}  // namespace

void MainSceneEtcButtons::OnClickSetting() {
  AnalyticsManager::Instance().SendView(Names::SceneName::OptionScene);
  Sound();
  // The profile is saved and the message bus cleared before the load, so the menu's subscriptions
  // do not outlive the menu's objects.
  UserManager::Instance().SaveData();
  MessageManager::Instance().Clear();
  GameSceneManager::Load(SceneIndex::OptionScene);
}

void MainSceneEtcButtons::OnClickLeaderboard() {
  Sound();
  Event(Names::ActionName::Leaderboard, Names::LabelName::Google);
  StartSequence(LeaderboardRoutine());
}

// Hands both normal mode bests to the hub, then waits one frame before the list is requested.
engine::Sequence MainSceneEtcButtons::LeaderboardRoutine() {
  const auto& user = UserManager::Instance();
  if (g_Utile* hub = g_Utile::ins()) {
    hub->_AddLeaderboardData(g_Utile::LeaderboardBestScore, user.NormalModeBestScore());
    hub->_AddLeaderboardData(g_Utile::LeaderboardBestTurn, user.NormalModeBestTurn());
  }
  co_await engine::NextFrame();
  ShowLeaderboard({});  // every leaderboard
}

// This button and the turn one send no scores themselves; LeaderboardRoutine does that.
void MainSceneEtcButtons::OnClickLeaderboard_Score() { ShowLeaderboard(g_Utile::LeaderboardBestScore); }

void MainSceneEtcButtons::OnClickLeaderboard_Turn() { ShowLeaderboard(g_Utile::LeaderboardBestTurn); }

void MainSceneEtcButtons::OnClickAchievement() {
  Sound();
  Event(Names::ActionName::Achievement, Names::LabelName::Google);
  if (!menu::PlatformListsAvailable()) {
    ui::ShowServiceUnavailable();
    return;
  }
  if (g_Utile* hub = g_Utile::ins()) hub->Show_Achievements();
}

void MainSceneEtcButtons::OnClick_FishingPort() {
  Sound(SoundManager::FX::FX_PlayUI_ButtonClick);
  AnalyticsManager::Instance().SendView(Names::SceneName::FhisPort);
  MessageManager::Instance().Clear();
  GameSceneManager::Load(SceneIndex::FishingPort);
}

void MainSceneEtcButtons::OnClickFriend() {
  Event(Names::ActionName::Share, Names::LabelName::Facebook);
  if (g_Utile* hub = g_Utile::ins()) hub->OnBtnFaceBook();
  if (SNSManager* sns = SNSManager::Instance()) sns->Share();
}

void MainSceneEtcButtons::OnClickFaceBook() {
  if (g_Utile* hub = g_Utile::ins()) hub->OnBtnFaceBook();
}

void MainSceneEtcButtons::OnClick_FaceBook() {
  if (g_Utile* hub = g_Utile::ins()) hub->OnBtnFaceBook();
}

void MainSceneEtcButtons::OnClickStart() {
  Event(Names::ActionName::Game_Rating, Names::LabelName::Google);
  Sound();
}

void MainSceneEtcButtons::OnClickNewGame() {
  Event(Names::ActionName::MoreGame, Names::LabelName::Velquor);
  Sound();
}

void MainSceneEtcButtons::OnClickPresent() {
  Event(Names::ActionName::DailyReward, Names::LabelName::DailyReward);
  Sound();
}

}  // namespace qb
