/*
 * Keeps a label in step with the wallet by counting from the number on show to the new total.
 * Start, the message handler and the per-frame comparison all end in UpdateDiamond, which replaces
 * the running tween. NowDiaCount holds the target of the latest count, while _currentDiamond
 * follows the tween's steps.
 */
#include "ui/shared/MyDiamondInfo.h"

#include <string>

#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "profile/UserManager.h"

namespace qb {

void MyDiamondInfo::Awake() {
  RewardVideoTime = engine::Settings().GetFloat(REWARD_TIME_KEY, 0.0f);
  MessageManager::Instance().Subscribe<MessageID::User_Update_Diamond>(this, &MyDiamondInfo::MessageUserUpdateDiamond);
}

void MyDiamondInfo::OnDestroy() {
  _count.Kill();
  MessageManager::Instance().Unsubscribe<MessageID::User_Update_Diamond>(this,
                                                                         &MyDiamondInfo::MessageUserUpdateDiamond);
}

void MyDiamondInfo::Start() { UpdateDiamond(); }

void MyDiamondInfo::Update() {
  if (UserManager::Instance().Diamond() != NowDiaCount) UpdateDiamond();
}

void MyDiamondInfo::MessageUserUpdateDiamond(engine::Component*) { UpdateDiamond(); }

void MyDiamondInfo::UpdateDiamond() {
  const int target = UserManager::Instance().Diamond();
  // Recorded before the count runs, so Update finds no difference on the next frame and does not
  // restart the tween.
  NowDiaCount = target;
  _count.Kill();
  const engine::ObjectId self = gameObject().id();
  // Counting begins at the last value the tween delivered: if 40 is showing on the way from 0 to
  // 100 and the wallet becomes 70, the new count runs from 40 to 70.
  _count = engine::Tweens()
               .Number<int>(_currentDiamond, target, COUNT_SECONDS,
                            [this, self](int value) {
                              // The lambda captures a raw this, so the object is looked up by id
                              // before any member is touched.
                              if (!engine::Engine::Get().Resolve(self)) return;
                              _currentDiamond = value;
                              ShowNumber(value);
                            })
               .SetEase(engine::EaseType::Linear)
               .SetUnscaled()
               .SetTarget(self);
  MessageManager::Instance().Send<MessageID::Diamond_Effect>(this);
}

void MyDiamondInfo::ShowNumber(int value) {
  engine::GameObject* text = engine::Engine::Get().Resolve(DiamondText);
  if (!text) return;
  if (auto* label = text->GetComponent<engine::Label>()) label->SetText(std::to_string(value));
}

void MyDiamondInfo::OnClickDiamond() {
  if (PopupManager* popups = PopupManager::Instance()) {
    // One wallet window at a time: a second tap while it is up does nothing.
    if (popups->IsOpenedPopup(PopupManager::Popup::DiamondShopPopup)) return;
    popups->ShowPopup(PopupManager::Popup::DiamondShopPopup);
  }
}

}  // namespace qb
