/*
 * Fills the engine's registries with the menu scenes and templates, so that they can later be
 * created by name. Four scenes are registered directly, while the other screens and the templates
 * go through their own functions. It also gives the fishing port a callback that opens the
 * tutorial. That callback runs only when the port calls it, so it may rely on the tutorial
 * template that is registered after it.
 */
#include "menus/startup/RegisterMenuScenes.h"

#include <string>

#include "core/Constants.h"
#include "core/TempDataManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "fishport/screen/FishingPortManager.h"
#include "fishport/screen/FishingPortScene.h"
#include "menus/boss/BossStageScene.h"
#include "menus/cloud/SaveLoadPopup.h"
#include "menus/coupon/CouponInputPopup.h"
#include "menus/main/MainScene.h"
#include "menus/options/OptionScene.h"
#include "menus/records/RecordsPopups.h"
#include "menus/startup/StartupScenes.h"
#include "menus/tutorial/TutorialController.h"
#include "menus/tutorial/TutorialOverlay.h"
#include "ui/NoticeWindow.h"

namespace qb {

void RegisterMenuScenes() {
  auto& scenes = engine::Engine::Get().scenes();
  scenes.Register(std::string(SceneIndex::LogoScene), BuildLogoScene);
  scenes.Register(std::string(SceneIndex::LoadingScene), BuildLoadingScene);
  scenes.Register(std::string(SceneIndex::AgreeScene), BuildAgreeScene);
  scenes.Register(std::string(SceneIndex::MainScene), BuildMainScene);
  RegisterOptionScene();
  RegisterBossStageScene();
  RegisterFishingPortScene();
  // The port's help button opens the tutorial on its fishing-port page.
  FishingPortManager::SetTutorialOpener([] {
    TempDataManager::Instance().PopData(TempDataManager::Key::Mode);  // closing it must not start a run
    engine::GameObject* canvas = engine::GameObject::FindWithTag(std::string(Tag::MainCanvas));
    engine::GameObject* tutorial =
        engine::Engine::Get().prefabs().Instantiate(std::string(TUTORIAL_TEMPLATE_PATH), canvas);
    if (!tutorial) return;
    tutorial->transform().SetLocalPosition({0, 0, 0});
    tutorial->transform().SetLocalRotation(0);
    // A new overlay starts on page 0, so it is sent on to FISH_PAGE: page 7, with the strip
    // heading for -1080 × 7 = -7560.
    if (auto* controller = tutorial->GetComponentInChildren<TutorialController>(true)) controller->FishTutorial();
  });
  RegisterTutorialTemplate();
  RegisterSaveLoadTemplate();
  RegisterCouponTemplate();
  RegisterRecordScreens();
  ui::RegisterUiTemplates();  // the "coming soon" notice and the others the menus open
}

}  // namespace qb
