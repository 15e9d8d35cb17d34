#pragma once
// The first scene's routine (about 1.1 s): starts the services, analytics and the popup manager, builds
// the boss catalogue, then hands over to the terms screen or the loading scene.
//   1. log; settings "RewardTime" = 0; keep the screen awake; wait 0.1 s
//   2. start the services hub; wait one frame
//   3. analytics tracking and the view "로고"; popup manager; boss catalogue; MyBannerShow = false; wait 1 s
//   4. the view "로딩"; load "LoadingScene" — or "AgreeScene" when the terms still need consent
#include "engine/scene/Component.h"

namespace qb {

class LogoController : public engine::Component {
 public:
  static constexpr float FIRST_WAIT_SECONDS = 0.1f;
  static constexpr float LOGO_WAIT_SECONDS = 1.0f;
  static constexpr const char* REWARD_TIME_KEY = "RewardTime";

  /// False at launch; true once the main menu has shown its promotional banner.
  static inline bool MyBannerShow = false;

  /// The terms screen comes first on a Korean device whose player has not accepted them yet: the
  /// current country is "KOR" and the stored consent is missing.
  static bool NeedsAgreement();

  void Start() override;

 private:
  engine::Sequence StartRoutine();
};

}  // namespace qb
