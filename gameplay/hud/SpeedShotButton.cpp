/*
 * Spends or buys one ItemA per accepted press and tells the run to speed up. OnClickButton settles
 * the cost, starts the icon's pulse, records the use for the replay, sends Play_Ball_SpeedUp and
 * sets _used, which blocks further presses. Play_Ball_Reset and the two volley-over messages clear
 * _used and stop the pulse. _volleyOut follows the shot and volley-over messages and is used only
 * for the replay record.
 */
#include "gameplay/hud/SpeedShotButton.h"

#include <string>

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "profile/Catalogues.h"
#include "profile/UserManager.h"
#include "run/CurrentRun.h"
#include "run/ReplayRecorder.h"

namespace qb {

void SpeedShotButton::Awake() {
  _speedShotItemData = ItemDataManager::Instance().GetData(ItemID::ItemA);
  if (auto* b = ItemButton.get()) b->onClick.AddListener([this] { OnClickButton(); });
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Shop_Buy_ItemListRefrash>(this, &SpeedShotButton::MessageShopBuyItemListRefrash);
  bus.Subscribe<MessageID::Play_Ball_Reset>(this, &SpeedShotButton::MessagePlayBallReset);
  bus.Subscribe<MessageID::Play_Brick_Ready_ContinueAfter>(this, &SpeedShotButton::MessageVolleyOver);
  bus.Subscribe<MessageID::Play_Ball_All_Stop>(this, &SpeedShotButton::MessageVolleyOver);
  bus.Subscribe<MessageID::Play_Ball_Shot>(this, &SpeedShotButton::MessagePlayBallShot);
}

void SpeedShotButton::Start() { Refresh(); }

void SpeedShotButton::Refresh() {
  const int owned = UserManager::Instance().GetItemCount(ItemID::ItemA);
  if (auto* l = ItemPriceValue.get()) l->SetText(std::to_string(_speedShotItemData ? _speedShotItemData->Price : 0));
  if (auto* l = ItemCountValue.get()) l->SetText(std::to_string(owned));
  engine::SetActive(ItemCount, owned > 0);
  engine::SetActive(ItemPrice, owned <= 0);
}

void SpeedShotButton::StopPulse() {
  _pulse.Kill();
  _pulse = {};
  // The pulse fades the icon's own colour, so white is put back after the kill; otherwise the icon
  // could stay partly transparent.
  if (auto* icon = ItemIcon.get()) icon->SetColor(engine::Color::White());
}

void SpeedShotButton::OnClickButton() {
  // Without item data there is no price to charge, so the press is ignored.
  if (_used || !_speedShotItemData) return;
  auto& user = UserManager::Instance();
  if (user.GetItemCount(ItemID::ItemA) <= 0) {
    const int price = _speedShotItemData->Price;
    if (!user.CheckDiamond(price)) {
      if (auto* popups = PopupManager::Instance()) {
        // The answer may come after this button is gone. The callback therefore keeps the object's
        // id instead of this and resolves it when it runs.
        const engine::ObjectId self = gameObject().id();
        popups->ShowNoticePopup(NoticePopup::ButtonType::YesOrNo, TextManager::Instance().GetText(TextID::LackDiamond),
                                [self](bool yes) {
                                  if (!yes) return;
                                  auto* pm = PopupManager::Instance();
                                  if (!pm || !pm->ShowPopup(PopupManager::Popup::DiamondShopPopup)) return;
                                  // Counts are refreshed when the diamond shop closes.
                                  auto* o = engine::Engine::Get().Resolve(self);
                                  if (auto* button = o ? o->GetComponent<SpeedShotButton>() : nullptr)
                                    MessageManager::Instance().Subscribe<MessageID::Popup_Close>(
                                        button, &SpeedShotButton::MessagePopupClose);
                                });
      }
      // _used is still false here, so the button can be pressed again once there are enough
      // diamonds.
      return;
    }
    user.UseDiamond(price);
    // This press uses up one item of the pack, so only the rest is stored: a BuyCount of 3 adds 2,
    // and a BuyCount of 1 adds 0.
    user.AddItem(ItemID::ItemA, _speedShotItemData->BuyCount - 1, false);
    MessageManager::Instance().Send<MessageID::User_Update_Diamond>(this);
  } else {
    user.UseItem(ItemID::ItemA);
  }
  // Ends a running pulse before its handle is overwritten and lets the new one start from full
  // opacity. It fades to 0.3 in 0.5 s and returns in the next 0.5 s.
  StopPulse();
  if (auto* icon = ItemIcon.get())
    _pulse = engine::Tweens()
                 .FadeMember(*icon, &engine::Picture::color, &engine::Picture::SetColor, PULSE_ALPHA, PULSE_SECONDS)
                 .SetEase(engine::EaseType::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo);
  if (auto* sound = SoundManager::Instance()) sound->PlayFX(SoundManager::FX::FX_Item_ItemA);
  // The speed-up shapes the run as the item mode's ItemA does: the replay keeps it as that item.
  ReplayRecorder::Instance().Item(ItemID::ItemA, _volleyOut, CurrentRun::Instance().turn());
  MessageManager::Instance().Send<MessageID::Play_Ball_SpeedUp>(this);
  _used = true;
  // Spending the last item brings the count to 0, and the price then takes the place of the count.
  Refresh();
}

void SpeedShotButton::MessageShopBuyItemListRefrash(MessageSender) { Refresh(); }

void SpeedShotButton::MessagePlayBallShot(MessageSender) { _volleyOut = true; }

// Allows another press without declaring the volley over: _volleyOut keeps its value.
void SpeedShotButton::MessagePlayBallReset(MessageSender) {
  _used = false;
  StopPulse();
}

void SpeedShotButton::MessageVolleyOver(MessageSender) {
  _volleyOut = false;
  if (auto* b = ItemButton.get()) b->SetInteractable(true);
  _used = false;
  StopPulse();
}

void SpeedShotButton::MessagePopupClose(MessageSender, PopupKind args) {
  // The close of another popup is ignored and keeps the subscription. The shop's own close ends
  // it, so it lasts for one visit.
  if (args != PopupManager::Popup::DiamondShopPopup) return;
  MessageManager::Instance().Unsubscribe<MessageID::Popup_Close>(this, &SpeedShotButton::MessagePopupClose);
  Refresh();
}

}  // namespace qb
