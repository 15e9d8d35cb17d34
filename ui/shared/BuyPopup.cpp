#include "ui/shared/BuyPopup.h"

#include <algorithm>

#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "profile/UserManager.h"
#include "services/AnalyticsManager.h"
#include "services/g_Utile.h"

namespace qb {

namespace {

void SetText(engine::ObjectId id, std::string text) {
  if (auto* o = engine::Live(id))
    if (auto* label = o->GetComponent<engine::Label>()) label->SetText(std::move(text));
}

void PlayFX(SoundManager::FX fx) {
  if (auto* sound = SoundManager::Instance()) sound->PlayFX(fx);
}

template <MessageID ID>
void Send(engine::Component* sender) {
  MessageManager::Instance().Send<ID>(sender);
}

void SendListRefresh(bool item, engine::Component* sender) {
  if (item)
    Send<MessageID::Shop_Buy_ItemListRefrash>(sender);
  else
    Send<MessageID::Shop_Buy_BallListRefrash>(sender);
}

}  // namespace

// ---- showing a record ------------------------------------------------------------------------------

void BuyPopup::OnEnable() {
  _count = 1;
  UpdateCount();
  if (_pausing) return;
  _pausing = true;
  TimeManager::Instance().Pause();
}

void BuyPopup::OnDisable() {
  // Closed some other way than its buttons (the back key closes the newest popup): the lists and the item
  // slots still need to hear that the window is gone.
  if (!_closed && gameObject().isDestroyed()) {
    _closed = true;
    SendListRefresh(IsItem(), this);
    Send<MessageID::Shop_Buy_PopupClose>(this);
    MessageManager::Instance().Send<MessageID::Popup_Close>(this, PopupManager::Popup::BuyPopup);
  }
  if (!_pausing) return;
  _pausing = false;
  TimeManager::Instance().Resume();
}

void BuyPopup::BuyItem(const ItemData& itemData, const std::string& iconPath) {
  _record = itemData;
  Show(iconPath, itemData.Name(), itemData.Content(), itemData.Price, MoneyType::Diamond, true);
  SetText(CountText, "x " + std::to_string(itemData.BuyCount));
}

void BuyPopup::BuyBall(const CharacterData& ballData, const std::string& iconPath) {
  _record = ballData;
  Show(iconPath, ballData.Name, ballData.Content(), ballData.Price, ballData.MoneyType, false);
}

void BuyPopup::BuySpecialItem(const SpecialItemData& specialItemData, const std::string& iconPath) {
  _record = specialItemData;
  Show(iconPath, specialItemData.Name(), specialItemData.Content(), specialItemData.Price, MoneyType::Diamond, false);
}

void BuyPopup::Show(const std::string& iconPath, const std::string& name, const std::string& content, int price,
                    MoneyType moneyType, bool countControls) {
  if (auto* o = engine::Live(Icon))
    if (auto* picture = o->GetComponent<engine::Picture>()) picture->SetSprite(iconPath);
  SetText(NameText, name);
  SetText(ContentText, content);
  _basePrice = price;
  _price = price;
  _moneyType = moneyType;
  SetText(PriceText, std::to_string(_price));
  engine::SetActive(DiamondSymbol, moneyType == MoneyType::Diamond);
  engine::SetActive(BadgeSymbol, moneyType == MoneyType::Badge);
  engine::SetActive(StarSymbol, moneyType == MoneyType::Star);
  engine::SetActive(CountControl, countControls);
  // Only an item can be granted for a video; balls and special items are bought.
  engine::SetActive(VideoButton, countControls);
  if (!layout.set) return;
  if (auto* o = engine::Live(ContentText)) {
    auto& rect = engine::RectTransform::Of(*o);
    rect.SetAnchoredPosition(countControls ? layout.contentPosWithCount : layout.contentPosAlone);
    rect.SetSizeDelta(countControls ? layout.contentSizeWithCount : layout.contentSizeAlone);
  }
  if (auto* o = engine::Live(BuyButton)) {
    auto& rect = engine::RectTransform::Of(*o);
    rect.SetAnchoredPosition({countControls ? layout.buyXWithVideo : layout.buyXAlone, rect.anchoredPosition().y});
  }
}

// ---- count -----------------------------------------------------------------------------------------

void BuyPopup::OnClickPlus() {
  PlayFX(SoundManager::FX::FX_ButtonClick);
  ++_count;
  UpdateCount();
}

void BuyPopup::OnClickMinus() {
  PlayFX(SoundManager::FX::FX_ButtonClick);
  _count = std::max(1, _count - 1);
  UpdateCount();
}

void BuyPopup::UpdateCount() {
  _price = _count * _basePrice;
  SetText(CountText, "x " + std::to_string(_count));
  SetText(PriceText, std::to_string(_price));
}

// ---- buying ----------------------------------------------------------------------------------------

bool BuyPopup::NewMark() {
  // Bought inside the shop the player sees it at once; bought from the play screen, the shop button of
  // the main menu says that something new is waiting.
  PopupManager* popups = PopupManager::Instance();
  return !(popups && popups->IsOpenedPopup(PopupManager::Popup::ItemShopPopup));
}

bool BuyPopup::CanPay() {
  UserManager& user = UserManager::Instance();
  PopupManager* popups = PopupManager::Instance();
  switch (_moneyType) {
    case MoneyType::Diamond:
      if (user.CheckDiamond(_price)) return true;
      if (popups)
        popups->ShowNoticePopup(
            NoticePopup::ButtonType::YesOrNo,
            TextManager::Instance().TextOr("LackDiamond", "Not enough diamonds.\nWould you like to get more?"),
            [](bool yes) {
              if (!yes) return;
              if (PopupManager* p = PopupManager::Instance()) p->ShowPopup(PopupManager::Popup::DiamondShopPopup);
            });
      return false;
    case MoneyType::Badge:
      if (user.CheckBadge(_price)) return true;
      if (popups)
        popups->ShowNoticePopup(NoticePopup::ButtonType::OK,
                                TextManager::Instance().TextOr("LackBadge", "Not enough badges."));
      return false;
    case MoneyType::Star:
      if (user.CheckStar(_price)) return true;
      if (popups)
        popups->ShowNoticePopup(NoticePopup::ButtonType::OK,
                                TextManager::Instance().TextOr("LackStar", "Not enough stars."));
      return false;
  }
  return false;
}

void BuyPopup::Grant() {
  UserManager& user = UserManager::Instance();
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  using Action = AnalyticsManager::ActionName;
  if (const auto* item = std::get_if<ItemData>(&_record)) {
    analytics.SendEvent(Action::ItemBuy, item->Name());
    user.AddItem(item->ItemID, _count, NewMark());
    Send<MessageID::Shop_Buy_ItemListRefrash>(this);
  } else if (const auto* ball = std::get_if<CharacterData>(&_record)) {
    analytics.SendEvent(Action::BallBuy, ball->Name);
    user.AddCharacter(ball->CharacterID, false);
    user.SelectBall(ball->CharacterID);  // a bought ball is played at once
    Send<MessageID::Shop_Buy_BallListRefrash>(this);
  } else if (const auto* special = std::get_if<SpecialItemData>(&_record)) {
    analytics.SendEvent(Action::SpecialItemBuy, special->Name());
    user.AddSpecialItem(special->SpecialItemID);
    user.SelectSpecialItem(special->SpecialItemID, false);  // a new special item starts switched on
    Send<MessageID::Shop_Buy_SpecialItemListRefrash>(this);
  }
}

void BuyPopup::Pay() {
  UserManager& user = UserManager::Instance();
  switch (_moneyType) {
    case MoneyType::Star:
      user.UseStar(_price);
      Send<MessageID::User_Update_Star>(nullptr);
      break;
    case MoneyType::Badge:
      user.UseBadge(_price);
      Send<MessageID::User_Update_Badge>(nullptr);
      break;
    case MoneyType::Diamond:
      user.UseDiamond(_price);
      Send<MessageID::User_Update_Diamond>(this);
      break;
  }
}

void BuyPopup::OnClickBuy() {
  if (_closed) return;
  if (std::holds_alternative<std::monostate>(_record)) {
    engine::log::Warn("BuyPopup: nothing to buy yet");
    return;
  }
  PlayFX(SoundManager::FX::FX_Item_Wear);
  if (!CanPay()) return;  // the window stays open behind the notice
  Grant();
  // Paying saves the defaults file, which then holds what was granted as well.
  Pay();
  Close();
}

// ---- rewarded video --------------------------------------------------------------------------------

void BuyPopup::OnClickVideoReward() {
  if (_closed || !IsItem()) return;
  g_Utile* hub = g_Utile::ins();
  if (!hub) return;
  // The hub pays this window when the video is watched to the end; a failed, skipped or silent video
  // pays nothing and leaves the window as it is, so the player can still buy or close.
  hub->_RewardSt = 3;
  hub->SetPopupInstance(this);
  hub->ShowRewardedAd();
}

void BuyPopup::OnReward() {
  const auto* item = std::get_if<ItemData>(&_record);
  if (_closed || !item) return;
  PlayFX(SoundManager::FX::FX_Item_Wear);
  AnalyticsManager::Instance().SendEvent(AnalyticsManager::ActionName::ItemBuy, item->Name());
  UserManager::Instance().AddItem(item->ItemID, _count, NewMark());
  Send<MessageID::Shop_Buy_ItemListRefrash>(this);
  Close();
}

// ---- closing ---------------------------------------------------------------------------------------

void BuyPopup::OnClickClose() {
  if (_closed) return;
  PlayFX(SoundManager::FX::FX_ButtonClick);
  SendListRefresh(IsItem(), this);
  Close();
}

void BuyPopup::Close() {
  // The window goes at the end of the frame; a second press before then must not act again.
  _closed = true;
  Send<MessageID::Shop_Buy_PopupClose>(this);
  MessageManager::Instance().Send<MessageID::Popup_Close>(this, PopupManager::Popup::BuyPopup);
  PopupManager::Close(&gameObject());
}

}  // namespace qb
