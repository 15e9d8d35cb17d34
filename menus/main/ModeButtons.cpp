/*
 * Drives the menu's mode buttons and its shop button. What a button shows is refreshed from the
 * player's records in OnEnable, so returning to the menu picks up new scores. The presses that
 * start a game leave the mode in TempDataManager, clear the message bus and then load the game
 * scene, in that order. Boss mode and the shop open over the menu instead and load nothing here.
 * The daily button also watches the date while it is shown.
 */
#include "menus/main/ModeButtons.h"

#include <string>

#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/GameTypes.h"
#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TempDataManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "menus/boss/BossModePanel.h"
#include "menus/tutorial/TutorialOverlay.h"
#include "profile/UserManager.h"
#include "run/DailyDate.h"
#include "run/DailyRecords.h"
#include "services/AnalyticsManager.h"
#include "services/g_Utile.h"

namespace qb {

namespace {

void SetLabel(engine::ObjectId id, const std::string& text) {
  if (engine::GameObject* o = engine::Live(id))
    if (auto* label = o->GetComponent<engine::Label>()) label->SetText(text);
}

}  // namespace

// ---- normal mode ---------------------------------------------------------------------------------------

void NormalModeButton::OnEnable() {
  SetLabel(ScoreText, std::to_string(UserManager::Instance().NormalModeBestScore()));
}

void NormalModeButton::OnClickButton() {
  // Pushed before the tutorial check, so the mode is already in place if finishing the tutorial
  // starts the game.
  TempDataManager::Instance().PushData(TempDataManager::Key::Mode, ModeType::Normal);
  SoundManager::Play();
  auto& settings = engine::Settings();
  // A key that was never stored reads as 0 and leads to the tutorial.
  if (settings.GetInt(TUTORIAL_KEY, 0) != 0) {
    MessageManager::Instance().Clear();
    AnalyticsManager::Instance().SendView(AnalyticsManager::SceneName::GamePlay_Normal);
    if (g_Utile* hub = g_Utile::ins()) hub->Start_Interstitial_Ad();
    GameSceneManager::Load(SceneIndex::GameScene);
    return;
  }
  // The first press teaches the game; the next one starts it (or finishing the tutorial does).
  CreateTutorialOverlay(gameObject().parent());
  // Stored as soon as the overlay is created, not when it is finished, so a tutorial left halfway
  // does not come back on the next press.
  settings.SetInt(TUTORIAL_KEY, 1);
}

// ---- item mode -----------------------------------------------------------------------------------------

void ItemModeButton::OnEnable() {
  const auto& user = UserManager::Instance();
  // Item mode opens by the best score of normal mode, and reaching ITEM_MODE_OPEN_COUNT exactly is
  // enough. It is worked out only when the button is enabled.
  _open = user.NormalModeBestScore() >= UserManager::ITEM_MODE_OPEN_COUNT;
  // OnClickButton does not look at _open itself, so this is what holds back presses while the mode
  // is locked.
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->SetInteractable(_open);
  engine::SetActive(ScoreTitle, _open);
  engine::SetActive(ScoreText, _open);
  engine::SetActive(LockMark, !_open);
  SetLabel(ScoreText, std::to_string(user.ItemModeBestScore()));
}

void ItemModeButton::OnClickButton() {
  TempDataManager::Instance().PushData(TempDataManager::Key::Mode, ModeType::Item);
  SoundManager::Play();
  UserManager::Instance().ConfirmItemModeFirstPlay();
  MessageManager::Instance().Clear();
  AnalyticsManager::Instance().SendView(AnalyticsManager::SceneName::GamePlay_Item);
  GameSceneManager::Load(SceneIndex::GameScene);
}

// ---- boss mode -----------------------------------------------------------------------------------------

void MainBossModeButton::OnClickButton() {
  SoundManager::Play();
  OpenBossModePanel(engine::GameObject::FindWithTag(std::string(Tag::MainCanvas)));
}

// ---- daily run ----------------------------------------------------------------------------------------

void DailyModeButton::OnEnable() { ShowDay(); }

// Looks at the date at most once a second: after a look at 10.0, a frame at 10.4 returns early and
// one at 11.0 looks again. Unscaled time keeps this going when game time is slowed or stopped. The
// labels are redrawn only when the day has changed, for instance at midnight with the menu open.
void DailyModeButton::Update() {
  const double now = engine::Time::unscaledTime();
  if (now - _lastLook < 1.0) return;
  _lastLook = now;
  if (daily::Today() != _shownDay) ShowDay();
}

void DailyModeButton::ShowDay() {
  // Read once, so the label, the record lookup and _shownDay agree even if the day turns during
  // the call.
  const std::string today = daily::Today();
  _shownDay = today;
  _lastLook = engine::Time::unscaledTime();
  SetLabel(DateText, today);
  auto& text = TextManager::Instance();
  const auto day = DailyRecords::Instance().Find(today);
  // No record for today means the attempt has not been used yet.
  if (!day) {
    SetLabel(StateText, text.TextOr("DailyAttemptOpen", "Today's attempt is open!"));
    return;
  }
  std::string state = text.TextOr("DailyPlayedPractice", "Today: {0} points. Next: practice");
  // Puts the score in place of the three characters "{0}": with 420 the fallback becomes "Today:
  // 420 points. Next: practice". A translation without the placeholder is shown unchanged.
  if (const auto at = state.find("{0}"); at != std::string::npos) state.replace(at, 3, std::to_string(day->score));
  SetLabel(StateText, state);
}

void DailyModeButton::OnClickButton() {
  TempDataManager::Instance().PushData(TempDataManager::Key::Mode, ModeType::Daily);
  SoundManager::Play();
  MessageManager::Instance().Clear();
  AnalyticsManager::Instance().SendView(AnalyticsManager::SceneName::GamePlay_Normal);
  GameSceneManager::Load(SceneIndex::GameScene);
}

// ---- shop ----------------------------------------------------------------------------------------------

void ItemShopButton::OnEnable() { engine::SetActive(NewMark, UserManager::Instance().NewItemGot()); }

void ItemShopButton::OnClickButton() {
  // OnEnable reads the new-item state only when the button is enabled, so the mark is hidden by
  // hand here. ConfirmNewItem below records that the player has seen it.
  engine::SetActive(NewMark, false);
  SoundManager::Play();
  UserManager::Instance().ConfirmNewItem();
  AnalyticsManager::Instance().SendView(AnalyticsManager::SceneName::ItemShop);
  // The shop is a popup over the menu, not a scene change: the menu's own subscriptions (its diamond
  // counter) must keep working while it is open and after it closes, so the bus is left as it is.
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup(PopupManager::Popup::ItemShopPopup);
}

}  // namespace qb
