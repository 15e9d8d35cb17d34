/*
 * A single coroutine brings up the services in a fixed order, with waits between the groups, and
 * then leaves for the next scene. The consent test comes after the last wait, so it reads the
 * country and the consent as they stand at that moment. Without a GameSceneManager the routine
 * ends and loads nothing.
 */
#include "menus/startup/LogoController.h"

#include "boss/BossDataManager.h"
#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Application.h"
#include "engine/platform/Logging.h"
#include "profile/UserManager.h"
#include "services/AnalyticsManager.h"
#include "services/g_Utile.h"

namespace qb {

bool LogoController::NeedsAgreement() {
  return TextManager::Instance().CurrentContryCode() == "KOR" && !UserManager::Instance().IsAgree();
}

void LogoController::Start() { StartSequence(StartRoutine()); }

engine::Sequence LogoController::StartRoutine() {
  engine::log::Info("LogoController: start-up");
  engine::Settings().SetFloat(REWARD_TIME_KEY, 0.0f);
  engine::Application::SetKeepScreenAwake(true);
  co_await engine::WaitSeconds(FIRST_WAIT_SECONDS);

  if (g_Utile* hub = g_Utile::ins()) hub->init();
  co_await engine::NextFrame();

  auto& analytics = AnalyticsManager::Instance();
  analytics.GoogleAnalyticsStartTracking();
  analytics.SendView(AnalyticsManager::SceneName::Logo);
  if (PopupManager* popups = PopupManager::Instance()) popups->Init();
  BossDataManager::Instance().Init();
  // The flag is static and outlives this scene, so passing through the logo again has to clear it
  // explicitly.
  MyBannerShow = false;
  co_await engine::WaitSeconds(LOGO_WAIT_SECONDS);

  GameSceneManager* scenes = GameSceneManager::Instance();
  if (!scenes) co_return;
  if (NeedsAgreement()) {
    scenes->LoadScene(SceneIndex::AgreeScene);
  } else {
    analytics.SendView(AnalyticsManager::SceneName::LoadingScene);
    scenes->LoadScene(SceneIndex::LoadingScene);
  }
}

}  // namespace qb
