/*
 * Carries the player from the logo to a playable scene through coroutines joined by callbacks. The
 * start routine brings up the services and ends in the login request; the answer leads either to
 * the forced-update notice or to the routine that picks the next scene. Callbacks keep the
 * object's id instead of a pointer and look the component up again when they fire. The coupon book
 * has to be touched before the profile login, and the saved run has to be loaded before the scene
 * is chosen.
 */
#include "menus/startup/LoadingScene.h"

#include <string>

#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/PopupManager.h"
#include "core/TempDataManager.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "profile/CouponBook.h"
#include "profile/UserManager.h"
#include "run/StageSaveManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/GoogleManager.h"
#include "services/PushManager.h"
#include "services/SNSManager.h"

namespace qb {

namespace {
/// The component again by its object, so an answer that arrives after the scene has gone does nothing.
LoadingScene* Find(engine::ObjectId id) {
  engine::GameObject* o = engine::Engine::Get().Resolve(id);
  return o && !o->isDestroyed() ? o->GetComponent<LoadingScene>() : nullptr;
}
}  // namespace

void LoadingScene::Start() { StartSequence(StartRoutine()); }

engine::Sequence LoadingScene::StartRoutine() {
  co_await engine::NextFrame();
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowLoading(false);
  if (SNSManager* sns = SNSManager::Instance()) sns->Init();
  if (GoogleManager* google = GoogleManager::Instance()) google->Init();
  PushManager::ins();  // from now on, reminders that fall due are shown (those due at start first)
  co_await engine::NextFrame();
  _version = GAME_VERSION;
  Login();
}

void LoadingScene::Login() {
  // A coupon grant cut short by the end of the process is settled against the profile it was written with,
  // before anything else changes the profile.
  CouponBook::Instance();
  const engine::ObjectId self = gameObject().id();
  // A _version of 0 counts as not set yet, so a login asked for before the start routine has
  // filled it still sends GAME_VERSION.
  UserManager::Instance().Init(_version ? _version : GAME_VERSION, [self](bool loginSucceed, bool forceUpdate) {
    if (LoadingScene* scene = Find(self)) scene->ResultLogin(loginSucceed, forceUpdate);
  });
}

void LoadingScene::ResultLogin(bool loginSucceed, bool forceUpdate) {
  engine::log::Info("LoadingScene: login answered (succeed {}, force update {})", loginSucceed, forceUpdate);
  if (forceUpdate) {
    const engine::ObjectId self = gameObject().id();
    if (PopupManager* popups = PopupManager::Instance()) {
      popups->ShowNoticePopup(NoticePopup::ButtonType::OK, FORCE_UPDATE_TEXT, [self](bool) {
        if (LoadingScene* scene = Find(self)) scene->StartSequence(scene->Quit());
      });
    }
    // Analytics and the scene choice stay untouched on this path; the notice's OK leads only to
    // Quit.
    return;
  }
  // A failed login comes this way too, since only forceUpdate decides. The account stays empty
  // when there is no GoogleManager.
  std::string account;
  if (GoogleManager* google = GoogleManager::Instance()) account = google->GetAccount();
  AnalyticsManager::Instance().Init(account, UserManager::Instance().GameVersion());
  StartSequence(NextScene());
}

engine::Sequence LoadingScene::NextScene() {
  co_await engine::NextFrame();
  if (PopupManager* popups = PopupManager::Instance()) popups->HideLoading();
  if (AdManager* ads = AdManager::Instance()) ads->Init();
  auto& runs = StageSaveManager::Instance();
  runs.Load();
  GameSceneManager* scenes = GameSceneManager::Instance();
  if (!scenes) co_return;
  // The data pointer is tested as well as the flag because the next line reads the mode through
  // it. The mode is pushed before the load, so it is in the store when the scene starts.
  if (runs.HasLastPlayedData() && runs.Data()) {
    TempDataManager::Instance().PushData(TempDataManager::Key::Mode, runs.Data()->ModeType);
    scenes->LoadScene(SceneIndex::GameScene);
  } else if (scenes->beforeScene == SceneIndex::FishingPort) {
    AnalyticsManager::Instance().SendView(AnalyticsManager::SceneName::GamePlay_Item);
    scenes->LoadScene(SceneIndex::GameScene);
  } else {
    AnalyticsManager::Instance().SendView(AnalyticsManager::SceneName::Main);
    scenes->LoadScene(SceneIndex::MainScene);
  }
}

engine::Sequence LoadingScene::Quit() {
  co_await engine::NextFrame();
  engine::Application::Quit();
}

}  // namespace qb
