/*
 * Collects the two consents and moves on once both are on. Each check handler passes its flag and
 * mark to Toggle, which flips them together and, the first time both flags are true, stores the
 * consent and loads the next scene.
 */
#include "menus/startup/AgreeController.h"

#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "profile/UserManager.h"

namespace qb {

void AgreeController::Awake() {
  if (PopupManager* popups = PopupManager::Instance()) popups->Init();
  // Hides the marks to match the two flags, which start as false.
  for (engine::ObjectId mark : {Check1Mark, Check2Mark})
    if (engine::GameObject* o = engine::Engine::Get().Resolve(mark)) o->SetActive(false);
}

void AgreeController::Toggle(bool& value, engine::ObjectId mark) {
  SoundManager::Play();
  value = !value;
  if (engine::GameObject* o = engine::Engine::Get().Resolve(mark)) o->SetActive(value);
  // After the first success a tap still flips its mark, but neither stores the consent nor loads
  // again.
  if (!(_check1 && _check2) || _done) return;
  _done = true;  // one load, however fast the player taps
  UserManager::Instance().SetIsAgree(true);
  if (GameSceneManager* scenes = GameSceneManager::Instance()) scenes->LoadScene(SceneIndex::LoadingScene);
}

void AgreeController::OnCheck1() { Toggle(_check1, Check1Mark); }
void AgreeController::OnCheck2() { Toggle(_check2, Check2Mark); }

void AgreeController::OnClose() {
  SoundManager::Play();
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup(PopupManager::Popup::GameEnd);
}

}  // namespace qb
