/*
 * Keeps game time paused while the quit popup is enabled, and turns its two buttons into
 * save-and-quit or close.
 */
#include "gameplay/screens/UIGameEnd.h"

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "profile/UserManager.h"

namespace qb {

namespace {
void Click() {
  if (auto* sound = SoundManager::Instance()) sound->PlayFX(SoundManager::FX::FX_ButtonClick);
}
}  // namespace

void UIGameEnd::OnEnable() {
  // The flag keeps Pause and Resume in pairs.
  if (_pausing) return;
  _pausing = true;
  TimeManager::Instance().Pause();
}

void UIGameEnd::OnDisable() {
  if (!_pausing) return;
  _pausing = false;
  TimeManager::Instance().Resume();
}

void UIGameEnd::OnClickYes() {
  Click();
  // The profile is saved before the application is asked to quit.
  UserManager::Instance().SaveData();
  engine::Application::Quit();
}

void UIGameEnd::OnClickNo() {
  Click();
  PopupManager::Close(&gameObject());
}

}  // namespace qb
