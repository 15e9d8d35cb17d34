#pragma once
// The options screen's controller: the tabs, the sound and notification switches, the language, the
// game-service account, leaderboards and achievements, the cloud save and load, the social page, the
// coupon and credits windows, the tutorial replay and the way back to the main menu.
//
// Labels it keeps up to date: GoogleSignState ("Sign in" / "Sign out"), MuteState ("Sound ON", or
// "Sound OFF" at alpha 0.5), PushState ("Push ON", or "Push OFF" at alpha 0.5) and FacebookState
// ("Login with Facebook" / "Logout"); their words come from the text tables. The language buttons are
// the pictures named "1" (KOR) and "2" (USA) under Tab2; the chosen one is drawn white, the other grey.
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace qb {

class OptionController : public engine::Component {
 public:
  static constexpr std::string_view PUSH_KEY = "PushOnOff";
  static constexpr engine::Color kUnselectedLanguage{0.7f, 0.7f, 0.7f, 0.7f};
  static constexpr float kOffAlpha = 0.5f;

  /// The parts of the screen (set by the scene builder).
  engine::ObjectId Tab1, Tab2, Tab3;
  engine::ObjectId TabBar;  // the row of tabs (ui::TabGroup)
  engine::ObjectId GoogleSignState, MuteState, PushState, FacebookState;
  engine::ObjectId AnalyticsState;       // "Analytics ON", or "Analytics OFF" at alpha 0.5
  engine::ObjectId SoundIcon, PushIcon;  // the glyphs beside the sound and notification labels

  /// Button name -> country code.
  const std::map<std::string, std::string>& languageDic() const { return _languageDic; }
  /// 1, 2 or 3: the panel shown.
  int currentTab() const { return _tab; }
  /// The name of the language button drawn as chosen ("" before the screen is shown).
  const std::string& selectedLanguageButton() const { return _selectedButton; }

  void OnClickTab(int index);
  void OnClickLanguage(engine::GameObject* buttonObj);
  void SelectLanguage(std::string_view language);
  void OnClickSound();
  void OnClickPush();
  /// The desktop's analytics switch: events are kept in a local file only while it is on.
  void OnClickAnalytics();
  void OnClickGoogle();
  void OnClickSaveAndLoad();
  void OnClickLeaderboard();
  void OnClickAchievement();
  void OnClickFacebook();
  void ResultFacebookLogin(bool succeed);
  void OnClickCoupon();
  void OnClickCredit();
  /// The window of the game's pages (WebviewSubPopup): one link button per page.
  void OnClickPages();
  void OnClickTutorial();
  void OnClickBack();

  void Awake() override;
  void OnEnable() override;

 private:
  /// Every label the controller writes itself, in the current language.
  void SetStateLabels();
  void SetGoogleLabel();
  void SetSoundLabel();
  void SetPushLabel();
  void SetAnalyticsLabel();
  void SetFacebookLabel(bool loggedIn);
  void OpenSaveLoad();
  engine::Sequence LeaderboardRoutine();

  std::map<std::string, std::string> _languageDic;
  std::string _selectedButton;
  int _tab = 1;
  bool _facebookLoggedIn = false;
  bool _leaving = false;
};

}  // namespace qb
