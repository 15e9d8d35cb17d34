/*
 * Publishes Play_Touch_Cancel, on which InputController can drop an open aim without a shot; Awake
 * hooks up the popup route, the engine callbacks use Cancel.
 */
#include "gameplay/input/InputOutCheck.h"

#include "core/PopupManager.h"
#include "gameplay/input/InputController.h"

namespace qb {

void InputOutCheck::Awake() {
  MessageManager::Instance().Subscribe<MessageID::Popup_Open>(this, &InputOutCheck::MessagePopupOpen);
}

void InputOutCheck::OnApplicationPause(bool paused) {
  if (paused) Cancel();
}

void InputOutCheck::Cancel() {
  if (PointerTouchCount() <= 1) MessageManager::Instance().Send<MessageID::Play_Touch_Cancel>(this);
}

// Bypasses Cancel, so the finger count does not matter here.
void InputOutCheck::MessagePopupOpen(MessageSender, PopupKind args) {
  if (args == PopupManager::Popup::Pause) MessageManager::Instance().Send<MessageID::Play_Touch_Cancel>(this);
}

}  // namespace qb
