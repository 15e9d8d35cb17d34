#pragma once
// The loading scene's routine: opens the profile and looks for a run cut short.
//   1. wait one frame
//   2. loading overlay; sharing and sign-in services; wait one frame
//   3. Login(): the profile with the game version GAME_VERSION, answering ResultLogin
//   4. ResultLogin: a forced update shows FORCE_UPDATE_TEXT and quits after OK (Quit); otherwise
//      analytics and NextScene
//   5. NextScene: wait one frame; overlay off; adverts; the run save. A saved run is resumed in
//      "GameScene" in its own mode; after the fishing port's start button a new run starts in the mode
//      pushed last; otherwise "MainScene".
#include "engine/scene/Component.h"

namespace qb {

class LoadingScene : public engine::Component {
 public:
  static constexpr long long GAME_VERSION = 2002000001LL;
  static constexpr const char* FORCE_UPDATE_TEXT = "Please update to the latest version.";

  void Start() override;

  void Login();
  void ResultLogin(bool loginSucceed, bool forceUpdate);
  engine::Sequence NextScene();
  engine::Sequence Quit();

  long long version() const { return _version; }

 private:
  engine::Sequence StartRoutine();
  long long _version = 0;
};

}  // namespace qb
