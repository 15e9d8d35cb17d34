/*
 * Runs the special-item buttons and the pulsing mark that shows an item is switched on. A click
 * goes through ClickOwned, which either opens the buy window or lets the subclass switch the item.
 * The switch is stored in UserManager and announced with Shop_Buy_SpecialItemListRefrash, and each
 * button answers by rereading its state in Refresh. Refresh activates or hides the mark object,
 * which in turn starts or stops the pulse.
 */
#include "menus/shop/SpecialItemButtons.h"

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "menus/shop/ShopLook.h"
#include "profile/UserManager.h"
#include "ui/Palette.h"
#include "ui/shared/BuyPopup.h"

namespace qb {

namespace {

engine::Tween Pulse(engine::Picture* mark) {
  if (!mark) return {};
  // Sets the low end of the pulse: the fade runs from this alpha, 0.4, up to 1 in one second and
  // then back, without end. The colour is reset to white as well.
  mark->SetColor({1, 1, 1, SelectedItemMark::LOW_ALPHA});
  return engine::Tweens()
      .FadeMember(*mark, &engine::Picture::color, &engine::Picture::SetColor, 1.0f, SelectedItemMark::PULSE_SECONDS)
      .SetEase(engine::EaseType::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetUnscaled();
}

}  // namespace

// ---- the pulsing mark ------------------------------------------------------------------------------

void SelectedItemMark::OnEnable() {
  // The loops never end by themselves, so old ones are killed before new ones start; otherwise two
  // fades would drive the same picture.
  _fade1.Kill();
  _fade2.Kill();
  _fade1 = Pulse(Mark1.get());
  _fade2 = Pulse(Mark2.get());
}

void SelectedItemMark::OnDisable() {
  _fade1.Kill();
  _fade2.Kill();
}

// ---- the buttons -----------------------------------------------------------------------------------

const SpecialItemData* SpecialItemButton::data() const { return SpecialItemDataManager::Instance().GetData(id()); }

void SpecialItemButton::Awake() {
  // Name, description and price are written once here, as Refresh does not touch them. Without a
  // catalogue row the labels keep the text they had, and the rest of the setup still runs.
  if (const SpecialItemData* row = data()) {
    if (auto* name = NameText.get()) name->SetText(row->Name());
    if (auto* content = ContentText.get()) content->SetText(row->Content());
    if (auto* price = PriceText.get()) price->SetText(std::to_string(row->Price));
  }
  Refresh();
  // Held until OnDestroy rather than OnDisable, so hiding the page does not end the subscription.
  MessageManager::Instance().Subscribe<MessageID::Shop_Buy_SpecialItemListRefrash>(
      this, &SpecialItemButton::MessageShopBuySpecialItemListRefrash);
}

void SpecialItemButton::OnDestroy() {
  MessageManager::Instance().Unsubscribe<MessageID::Shop_Buy_SpecialItemListRefrash>(
      this, &SpecialItemButton::MessageShopBuySpecialItemListRefrash);
}

void SpecialItemButton::MessageShopBuySpecialItemListRefrash(MessageSender) { Refresh(); }

// Keeps no copy of the state: ownership and selection are read from UserManager on each call, so
// it can be called at any time and repeatedly.
void SpecialItemButton::Refresh() {
  const UserManager& user = UserManager::Instance();
  const bool owned = user.HasSpecialItem(id());
  const bool on = user.IsSelectedSpecialItem(id());
  if (engine::GameObject* mark = engine::Live(Mark)) mark->SetActive(on);
  if (engine::GameObject* badge = engine::Live(BuyBadge)) badge->SetActive(!owned);
  if (auto* picture = Icon.get()) picture->SetSprite(owned ? BoughtPicture : Picture);
  if (auto* state = StateText.get()) {
    state->gameObject().SetActive(owned);
    const TextManager& texts = TextManager::Instance();
    state->SetText(on ? texts.TextOr(shop::text::SpecialOn, "On") : texts.TextOr(shop::text::SpecialOff, "Off"));
    state->SetColor(on ? ui::kGold : ui::kTextSoft);
  }
}

// True means the item was already owned before this click. The click that opens the buy window
// returns false, so it never switches the item as well.
bool SpecialItemButton::ClickOwned() {
  SoundManager::Play();
  if (UserManager::Instance().HasSpecialItem(id())) return true;
  const SpecialItemData* row = data();
  PopupManager* popups = PopupManager::Instance();
  // The row is checked before the popup is shown, so a missing row opens no window. It also means
  // that a non-null buy below guarantees a valid row.
  engine::GameObject* popup = row && popups ? popups->ShowPopup(PopupManager::Popup::BuyPopup) : nullptr;
  if (auto* buy = popup ? popup->GetComponent<BuyPopup>() : nullptr)
    buy->BuySpecialItem(*row, "Textures/Icons/" + row->IconName);
  else
    engine::log::Error("The shop could not open the buy window for a special item");
  return false;
}

void GuideItemButton::OnClick() {
  if (!ClickOwned()) return;
  UserManager::Instance().SelectSpecialItem(SpecialItemID::Guide, false);  // on, or off again
  // This button gets its new look through the message too; it does not call Refresh itself.
  MessageManager::Instance().Send<MessageID::Shop_Buy_SpecialItemListRefrash>(this);
}

void SpecialBrickItemButton::OnClick() {
  if (!ClickOwned()) return;
  UserManager& user = UserManager::Instance();
  // The same SelectSpecialItem call switches the guide off when it is on, so without this return a
  // second click would switch the bricks off.
  if (user.IsSelectedSpecialItem(SpecialItemID::Brick)) return;
  user.SelectSpecialItem(SpecialItemID::Brick, false);
  MessageManager::Instance().Send<MessageID::Shop_Buy_SpecialItemListRefrash>(this);
}

}  // namespace qb
