#pragma once
// The main menu's canvas component. When the menu opens: starts the services hub (once per process) and
// puts the banner advert at the bottom; at the first visit of a launch shows the promotional banner
// (the title dragon grows to 1.5 and the banner's window, its second child, is shown); writes
// "Ver : " + the version; fills the labels in the current language; picks the logo of the country
// ("Menu/Logo" in Korea, "Menu/Logo_Global" elsewhere).
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace qb {

class MainSceneCanvas : public engine::Component {
 public:
  static constexpr const char* VERSION_PREFIX = "Ver : ";
  static constexpr const char* LOGO_KOR = "Textures/Menu/Logo";
  static constexpr const char* LOGO_GLOBAL = "Textures/Menu/Logo_Global";
  static constexpr float BANNER_DRAGON_SCALE = 1.5f;

  engine::ObjectId BannerPanel;
  engine::ObjectId TitleDragon;
  engine::ObjectId VersionText;
  engine::ObjectId Logo;

  void Start() override;
  /// The banner's close buttons.
  void OnClickCloseBanner();
};

}  // namespace qb
