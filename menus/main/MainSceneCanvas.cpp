/*
 * Sets up the main menu when its canvas starts and hides the promotional banner on request. Scene
 * objects are held as ids and looked up through engine::Live, and a lookup that gives null skips
 * just that step, so the rest of the setup still runs. Whether the banner was already shown is
 * kept in a static flag of LogoController, which outlives this component and its scene.
 */
#include "menus/main/MainSceneCanvas.h"

#include <string>

#include "core/ChangeText.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "menus/startup/LogoController.h"
#include "services/AdManager.h"
#include "services/g_Utile.h"
#include "ui/LocalTexts.h"

namespace qb {

void MainSceneCanvas::Start() {
  if (g_Utile* hub = g_Utile::ins()) hub->init();
  if (AdManager* ads = AdManager::Instance()) ads->MoveLower();
  PopupManager::Instance();  // the back key is watched from the menu on

  if (!LogoController::MyBannerShow) {
    if (engine::GameObject* banner = engine::Live(BannerPanel)) {
      banner->SetActive(true);
      if (engine::GameObject* dragon = engine::Live(TitleDragon))
        dragon->transform().SetLocalScale({BANNER_DRAGON_SCALE, BANNER_DRAGON_SCALE, BANNER_DRAGON_SCALE});
      // Index 1 depends on the order of the banner's children, and the size check keeps it in
      // range.
      if (banner->children().size() > 1) banner->children()[1]->SetActive(true);
    }
    // Set even when BannerPanel gave no object, so a later menu visit does not try again.
    LogoController::MyBannerShow = true;
  }

  if (engine::GameObject* version = engine::Live(VersionText))
    if (auto* label = version->GetComponent<engine::Label>())
      label->SetText(std::string(VERSION_PREFIX) + std::string(engine::Application::Version()));

  if (auto* texts = gameObject().GetComponent<ChangeText>()) texts->SetButtonLan();
  if (auto* texts = gameObject().GetComponent<ui::LocalTexts>()) texts->SetTexts();

  // The match is exact: "KOR" picks LOGO_KOR, while any other code, an empty one included, picks
  // LOGO_GLOBAL.
  if (engine::GameObject* logo = engine::Live(Logo))
    if (auto* picture = logo->GetComponent<engine::Picture>())
      picture->SetSprite(TextManager::Instance().CurrentContryCode() == "KOR" ? LOGO_KOR : LOGO_GLOBAL);
}

void MainSceneCanvas::OnClickCloseBanner() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFX(SoundManager::FX::FX_ButtonClick);
  if (engine::GameObject* banner = engine::Live(BannerPanel)) banner->SetActive(false);
}

}  // namespace qb
