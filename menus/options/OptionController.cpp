/*
 * Connects the buttons of the options screen to the managers behind them and keeps the state
 * labels in step. Awake fills the language table and OnEnable then selects the current language,
 * which needs that table. Switch handlers change the setting first and afterwards rewrite their
 * label from the stored or live state. Dialogs and sign-ins answer later, so their callbacks carry
 * the object's id and check that it is still live before they touch the controller. OnClickBack
 * saves and loads the main scene, for the button and the back key alike.
 */
#include "menus/options/OptionController.h"

#include <string>

#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TempDataManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "menus/cloud/SaveLoadPopup.h"
#include "menus/coupon/CouponInputPopup.h"
#include "menus/main/MenuChecks.h"
#include "menus/tutorial/TutorialOverlay.h"
#include "profile/UserManager.h"
#include "services/AnalyticsManager.h"
#include "services/GoogleManager.h"
#include "services/SNSManager.h"
#include "services/backends/LocalFileAnalytics.h"
#include "services/g_Utile.h"
#include "ui/Art.h"
#include "ui/LocalTexts.h"
#include "ui/NoticeWindow.h"
#include "ui/Tabs.h"

namespace qb {

namespace {

using Names = AnalyticsManager;
using engine::GameObject;

void OptionEvent(std::string_view action, std::string_view label) {
  AnalyticsManager::Instance().SendEvent(action, label);
}

std::string OptionText(std::string_view key, std::string_view fallback) {
  return TextManager::Instance().TextOr(key, fallback);
}

engine::Label* StateLabel(engine::ObjectId id) {
  GameObject* o = engine::Engine::Get().Resolve(id);
  return o ? o->GetComponent<engine::Label>() : nullptr;
}

void SetStateIcon(engine::ObjectId id, std::string_view name) {
  if (GameObject* o = engine::Engine::Get().Resolve(id))
    if (auto* p = o->GetComponent<engine::Picture>()) p->SetSprite(ui::art::Icon(name));
}

/// White text, dimmed to `alpha`.
void SetStateText(engine::ObjectId id, std::string text, float alpha = 1.0f) {
  if (engine::Label* label = StateLabel(id)) {
    label->SetText(std::move(text));
    label->SetColor({1, 1, 1, alpha});
  }
}

// Either sign of a session counts, and no hub means signed out. The label and the button both ask
// here, so the word shown matches what a press does.
bool SignedInToGameService() {
  g_Utile* hub = g_Utile::ins();
  return hub && (hub->bLogin() || hub->IsAuthenticated());
}

}  // namespace

void OptionController::Awake() {
  // Keys are the object names of the language buttons, values the codes given to ChangeLanguage. A
  // further language needs an entry here and a picture of that name under Tab2.
  _languageDic = {{"1", "KOR"}, {"2", "USA"}};
  SNSManager* sns = SNSManager::Instance();
  // Read before SetStateLabels, which draws the Facebook label from this field.
  _facebookLoggedIn = sns && sns->IsFacebookLogin();
  SetStateLabels();
  // The back key leaves the way the back button does (saving first); it lapses with this screen.
  if (PopupManager* popups = PopupManager::Instance())
    popups->SetBackAction(gameObject().id(), [this] { OnClickBack(); });
}

// Selecting the language already in use marks its button and writes the texts afresh each time the
// screen is enabled.
void OptionController::OnEnable() { SelectLanguage(TextManager::Instance().CurrentContryCode()); }

void OptionController::SetStateLabels() {
  SetGoogleLabel();
  SetSoundLabel();
  SetPushLabel();
  SetAnalyticsLabel();
  SetFacebookLabel(_facebookLoggedIn);
}

void OptionController::SetGoogleLabel() {
  SetStateText(GoogleSignState, SignedInToGameService() ? OptionText("OptionSignOut", "Sign out")
                                                        : OptionText("OptionSignIn", "Sign in"));
}

void OptionController::SetSoundLabel() {
  const SoundManager* sound = SoundManager::Instance();
  const bool muted = sound && sound->IsMute();
  if (muted)
    SetStateText(MuteState, OptionText("OptionSoundOff", "Sound OFF"), kOffAlpha);
  else
    SetStateText(MuteState, OptionText("OptionSoundOn", "Sound ON"));
  SetStateIcon(SoundIcon, muted ? "SoundOff" : "SoundOn");
}

void OptionController::SetPushLabel() {
  // With nothing stored, notifications count as on. OnClickPush reads with the same default, so
  // the first press turns them off.
  const bool on = engine::Settings().GetInt(PUSH_KEY, 1) == 1;
  if (on)
    SetStateText(PushState, OptionText("OptionPushOn", "Push ON"));
  else
    SetStateText(PushState, OptionText("OptionPushOff", "Push OFF"), kOffAlpha);
  SetStateIcon(PushIcon, on ? "Bell" : "BellOff");
}

void OptionController::SetAnalyticsLabel() {
  if (LocalFileAnalytics::Enabled())
    SetStateText(AnalyticsState, OptionText("OptionAnalyticsOn", "Analytics ON"));
  else
    SetStateText(AnalyticsState, OptionText("OptionAnalyticsOff", "Analytics OFF"), kOffAlpha);
}

// Remembers the state as well as drawing it, because SetStateLabels redraws from the field after a
// language change.
void OptionController::SetFacebookLabel(bool loggedIn) {
  _facebookLoggedIn = loggedIn;
  SetStateText(FacebookState, loggedIn ? OptionText("OptionFacebookLogout", "Logout")
                                       : OptionText("OptionFacebookLogin", "Login with Facebook"));
}

void OptionController::OnClickTab(int index) {
  // Tabs count from 1 while panels and the tab bar count from 0: index 2 shows panels[1], which is
  // Tab2, and selects entry 1 of the bar. Other numbers are ignored and the current panel stays.
  if (index < 1 || index > 3) return;
  _tab = index;
  const engine::ObjectId panels[] = {Tab1, Tab2, Tab3};
  // Hides the three panels before showing one, so it does not matter which was open.
  for (engine::ObjectId id : panels)
    if (GameObject* o = engine::Engine::Get().Resolve(id)) o->SetActive(false);
  if (GameObject* o = engine::Engine::Get().Resolve(panels[index - 1])) o->SetActive(true);
  // The row of tabs follows when the choice comes from elsewhere (a script, the controller itself).
  if (GameObject* bar = engine::Engine::Get().Resolve(TabBar))
    if (auto* tabs = bar->GetComponent<ui::TabGroup>(); tabs && tabs->selected() != index - 1) tabs->Select(index - 1);
}

void OptionController::OnClickLanguage(GameObject* buttonObj) {
  // The current language is the fallback for a null button or a name missing from the table; the
  // question is still asked, and a yes selects the same language again.
  std::string lan = TextManager::Instance().CurrentContryCode();
  if (buttonObj)
    if (auto it = _languageDic.find(buttonObj->name()); it != _languageDic.end()) lan = it->second;
  SoundManager::Play();
  if (PopupManager* popups = PopupManager::Instance())
    popups->ShowNoticePopup(NoticePopup::ButtonType::YesOrNo, TextManager::Instance().GetText(TextID::ChangeLanguage),
                            [this, id = gameObject().id(), lan](bool yes) {
                              if (yes && engine::Live(id)) SelectLanguage(lan);
                            });
}

// Marks the chosen button, switches the language and rewrites the texts, in that order. With "USA"
// the picture named "2" turns white with its "Selected" child shown, while "1" turns grey. A code
// missing from the table leaves no button chosen, yet is still passed to ChangeLanguage.
void OptionController::SelectLanguage(std::string_view language) {
  _selectedButton.clear();
  if (GameObject* tab = engine::Engine::Get().Resolve(Tab2)) {
    for (auto* picture : tab->GetComponentsInChildren<engine::Picture>(true)) {
      auto it = _languageDic.find(picture->gameObject().name());
      // Tab2 may hold other pictures; those whose names are not language keys are left alone.
      if (it == _languageDic.end()) continue;
      const bool chosen = it->second == language;
      picture->SetColor(chosen ? engine::Color::White() : kUnselectedLanguage);
      if (GameObject* mark = picture->gameObject().FindChild("Selected")) mark->SetActive(chosen);
      if (chosen) _selectedButton = it->first;
    }
  }
  TextManager& texts = TextManager::Instance();
  // Showing the screen under a --lang of this run re-applies nothing: that language is not the
  // player's choice until a button says so.
  const bool onlyShowing = texts.HasLanguageOverride() && language == texts.CurrentContryCode();
  if (!onlyShowing) texts.ChangeLanguage(language);
  // Every text on the screen (and in its open windows) switches at once.
  ui::RefreshTexts();
  // These labels are composed in code from a state, so they are looked up again once the language
  // has changed.
  SetStateLabels();
}

void OptionController::OnClickSound() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  // The new state is worked out once and used for both the switch and the event, so the two agree.
  const bool mute = !sound->IsMute();
  sound->SetMute(mute);
  OptionEvent(Names::ActionName::Mute, mute ? Names::LabelName::MuteOn : Names::LabelName::MuteOff);
  SetSoundLabel();
  SoundManager::Play();  // after the switch: a press that mutes is silent, one that unmutes is heard
}

void OptionController::OnClickPush() {
  SoundManager::Play();
  // A stored value other than 1 counts as off, so a press on it gives 1.
  const int next = engine::Settings().GetInt(PUSH_KEY, 1) == 1 ? 0 : 1;
  engine::Settings().SetInt(PUSH_KEY, next);
  OptionEvent(Names::ActionName::PushNotice, next == 1 ? Names::LabelName::PushOn : Names::LabelName::PushOff);
  SetPushLabel();
}

void OptionController::OnClickAnalytics() {
  SoundManager::Play();
  LocalFileAnalytics::SetEnabled(!LocalFileAnalytics::Enabled());
  SetAnalyticsLabel();
}

void OptionController::OnClickGoogle() {
  SoundManager::Play();
  g_Utile* hub = g_Utile::ins();
  if (!hub) return;
  // One button serves both ways: a session is ended at once and the label redrawn, while signing
  // in redraws it when the answer arrives.
  if (SignedInToGameService()) {
    hub->LogoutGPGS();
    SetGoogleLabel();
    return;
  }
  if (hub->IsAuthenticated()) return;
  const engine::ObjectId self = gameObject().id();
  // The result is not used: SetGoogleLabel asks the hub again, so a failed sign-in simply shows
  // "Sign in" once more.
  hub->LoginGPGS([this, self](bool) {
    if (engine::Live(self)) SetGoogleLabel();
  });
}

// Runs in up to three steps: the notice, a sign-in if there is no connection, then the save and
// load window. Each callback checks the id again, since the player can leave the screen between
// steps.
void OptionController::OnClickSaveAndLoad() {
  OptionEvent(Names::ActionName::SaveAndLoad, Names::LabelName::Google);
  SoundManager::Play();
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  const engine::ObjectId self = gameObject().id();
  popups->ShowNoticePopup(
      NoticePopup::ButtonType::OK,
      OptionText("OptionSaveLoadwarning", "Saving and loading use your game service account.\nIf you are not signed in, you sign in first."),
      [this, self](bool) {
        if (!engine::Live(self)) return;
        // Fetched when the notice is answered, not when it opens, so no pointer is held while it
        // waits.
        GoogleManager* google = GoogleManager::Instance();
        if (!google) return;
        if (google->IsConnected()) {
          OpenSaveLoad();
          return;
        }
        google->Login([this, self](bool succeed) {
          if (!engine::Live(self)) return;
          SetGoogleLabel();
          if (succeed) OpenSaveLoad();  // a failed sign-in ends here
        });
      });
}

void OptionController::OpenSaveLoad() {
  GoogleManager* google = GoogleManager::Instance();
  // Without a manager the account is passed as an empty string; if the window does not open, the
  // player gets the unavailable notice instead.
  if (!OpenSaveLoadPopup(google ? google->GetAccount() : std::string{})) ui::ShowServiceUnavailable();
}

void OptionController::OnClickLeaderboard() {
  SoundManager::Play();
  OptionEvent(Names::ActionName::Leaderboard, Names::LabelName::Google);
  // Checked before the routine starts, so no scores are handed over when the lists cannot be
  // shown.
  if (!menu::PlatformListsAvailable()) {
    ui::ShowServiceUnavailable();
    return;
  }
  StartSequence(LeaderboardRoutine());
}

// Hands the normal mode's best score and best turn to the hub first, then waits a frame before
// asking for the list.
engine::Sequence OptionController::LeaderboardRoutine() {
  const auto& user = UserManager::Instance();
  if (g_Utile* hub = g_Utile::ins()) {
    hub->_AddLeaderboardData(g_Utile::LeaderboardBestScore, user.NormalModeBestScore());
    hub->_AddLeaderboardData(g_Utile::LeaderboardBestTurn, user.NormalModeBestTurn());
  }
  co_await engine::NextFrame();
  // Looked up again after the wait, because a pointer from the frame before might no longer be
  // valid.
  if (g_Utile* hub = g_Utile::ins()) hub->Show_Leaderboard_ID({});  // every leaderboard
}

void OptionController::OnClickAchievement() {
  SoundManager::Play();
  OptionEvent(Names::ActionName::Achievement, Names::LabelName::Google);
  if (!menu::PlatformListsAvailable()) {
    ui::ShowServiceUnavailable();
    return;
  }
  if (g_Utile* hub = g_Utile::ins()) hub->Show_Achievements();
}

void OptionController::OnClickFacebook() {
  SoundManager::Play();
  if (g_Utile* hub = g_Utile::ins()) hub->OnBtnFaceBook();
}

// A failed login changes nothing, so the label keeps its last state.
void OptionController::ResultFacebookLogin(bool succeed) {
  if (succeed) SetFacebookLabel(true);
}

void OptionController::OnClickCoupon() {
  OptionEvent(Names::ActionName::Coupon, Names::ActionName::Coupon);
  SoundManager::Play(SoundManager::FX::FX_PlayUI_ButtonClick);
  // A false return means the window did not open, and the notice tells the player so.
  if (!OpenCouponInputPopup()) ui::ShowServiceUnavailable();
}

void OptionController::OnClickCredit() {
  OptionEvent(Names::ActionName::Credit, Names::ActionName::Credit);
  SoundManager::Play(SoundManager::FX::FX_PlayUI_ButtonClick);
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup(PopupManager::Popup::CreditPopup);
}

void OptionController::OnClickPages() {
  SoundManager::Play();
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup(PopupManager::Popup::WebviewSubPopup);
}

void OptionController::OnClickTutorial() {
  SoundManager::Play();
  // Without a mode, finishing the overlay only closes it.
  TempDataManager::Instance().PopData(TempDataManager::Key::Mode);
  CreateTutorialOverlay(GameObject::FindWithTag(Tag::MainCanvas));
}

void OptionController::OnClickBack() {
  if (_leaving) return;  // the button and the back key in one frame leave once
  // Set before the work below and not cleared again in this class, so one controller leaves at
  // most once.
  _leaving = true;
  AnalyticsManager::Instance().SendView(Names::SceneName::Main);
  SoundManager::Play(SoundManager::FX::FX_PlayUI_ButtonClick);
  // Saved before the scene load is asked for, so the main menu starts from stored progress.
  UserManager::Instance().SaveData();
  MessageManager::Instance().Clear();
  GameSceneManager::Load(SceneIndex::MainScene);
}

}  // namespace qb
