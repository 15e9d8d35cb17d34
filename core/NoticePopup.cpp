#include "core/NoticePopup.h"

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

namespace qb {

void NoticePopup::Set(ButtonType buttonType, std::string text, ButtonCallback buttonCallback) {
  _callback = std::move(buttonCallback);
  _buttonType = buttonType;
  const bool yesNo = buttonType == ButtonType::YesOrNo;
  if (auto* o = engine::Live(Yes)) o->SetActive(yesNo);
  if (auto* o = engine::Live(No)) o->SetActive(yesNo);
  if (auto* o = engine::Live(OK)) o->SetActive(!yesNo);
  if (auto* o = engine::Live(Text))
    if (auto* label = o->GetComponent<engine::Label>()) label->SetText(std::move(text));
}

std::string NoticePopup::text() const {
  if (auto* o = engine::Live(Text))
    if (auto* label = o->GetComponent<engine::Label>()) return label->text();
  return {};
}

void NoticePopup::OnClickYes() { Answer(true); }
void NoticePopup::OnClickOK() { Answer(true); }
void NoticePopup::OnClickNo() { Answer(false); }

void NoticePopup::Answer(bool yes) {
  // The window is destroyed at the end of the frame; a second press before then must not answer twice.
  if (_answered) return;
  _answered = true;
  if (auto* sound = SoundManager::Instance()) sound->PlayFX(SoundManager::FX::FX_ButtonClick);
  // Taken out before the call, so a callback that opens another notice sees a clean slate.
  ButtonCallback callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback(yes);
  PopupManager::Close(&gameObject());
}

void NoticePopup::OnEnable() {
  if (_pausing) return;
  _pausing = true;
  TimeManager::Instance().Pause();
}

void NoticePopup::OnDisable() {
  if (!_pausing) return;
  _pausing = false;
  TimeManager::Instance().Resume();
}

}  // namespace qb
