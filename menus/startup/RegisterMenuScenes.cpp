#include "menus/startup/RegisterMenuScenes.h"

#include <string>

#include "core/Constants.h"
#include "engine/Engine.h"
#include "fishport/screen/FishingPortScene.h"
#include "menus/cloud/SaveLoadPopup.h"
#include "menus/coupon/CouponInputPopup.h"
#include "menus/main/MainScene.h"
#include "menus/options/OptionScene.h"
#include "menus/startup/StartupScenes.h"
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
  RegisterFishingPortScene();
  RegisterTutorialTemplate();
  RegisterSaveLoadTemplate();
  RegisterCouponTemplate();
  ui::RegisterUiTemplates();  // the "coming soon" notice and the others the menus open
}

}  // namespace qb
