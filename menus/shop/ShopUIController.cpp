/*
 * Turns the shop's messages into page changes and buy windows. A tab press only sends Shop_Tap
 * with its index; the controller receives it, shows the matching page and sets the look of the
 * tabs. A chosen row arrives as Shop_Buy_Item or Shop_Buy_Ball and goes on to a freshly opened
 * BuyPopup. Subscriptions last from OnEnable to OnDisable. The profile is saved once, in Close or
 * else in OnDestroy, and _closed tells the two apart.
 */
#include "menus/shop/ShopUIController.h"

#include <string>

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "profile/UserManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/Art.h"
#include "ui/Palette.h"
#include "ui/shared/BuyPopup.h"

namespace qb {

namespace {

std::string IconPath(const std::string& iconName) { return "Textures/Icons/" + iconName; }

}  // namespace

// ---- tabs ------------------------------------------------------------------------------------------

void ShopTapButton::OnClickButton(int index) {
  SoundManager::Play(SoundManager::FX::FX_ButtonClick);
  // The tab leaves its own look alone here: ShowPage answers the message and sets the tabs
  // together, so two of them never end up selected.
  MessageManager::Instance().Send<MessageID::Shop_Tap>(this, index);
}

void ShopTapButton::Selected() {
  _selected = true;
  if (auto* face = Face.get()) face->SetSprite(ui::art::TabOn);
  if (auto* caption = Caption.get()) caption->SetColor(ui::kInk);
}

void ShopTapButton::Unselected() {
  _selected = false;
  if (auto* face = Face.get()) face->SetSprite(ui::art::TabOff);
  if (auto* caption = Caption.get()) caption->SetColor(ui::kTextSoft);
}

// ---- the shop --------------------------------------------------------------------------------------

void ShopUIController::Awake() { ShowPage(FIRST_TAB); }

void ShopUIController::OnEnable() {
  // The sequence waits a frame before it looks at the coupon flag, so the pulse is sent after this
  // method has finished.
  StartSequence(AfterShown());
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Shop_Buy_Item>(this, &ShopUIController::MessageShopBuyItem);
  bus.Subscribe<MessageID::Shop_Buy_Ball>(this, &ShopUIController::MessageShopBuyBall);
  bus.Subscribe<MessageID::Shop_Tap>(this, &ShopUIController::MessageShopTap);
  if (AdManager* ads = AdManager::Instance()) ads->MoveLower();
}

// Mirrors OnEnable: a handler subscribed there needs its matching line here, or the bus would keep
// a handler of a hidden shop.
void ShopUIController::OnDisable() {
  auto& bus = MessageManager::Instance();
  bus.Unsubscribe<MessageID::Shop_Buy_Item>(this, &ShopUIController::MessageShopBuyItem);
  bus.Unsubscribe<MessageID::Shop_Buy_Ball>(this, &ShopUIController::MessageShopBuyBall);
  bus.Unsubscribe<MessageID::Shop_Tap>(this, &ShopUIController::MessageShopTap);
}

void ShopUIController::OnDestroy() {
  // The back key closes the newest popup without the back button: what was chosen here is kept all the same.
  if (!_closed) UserManager::Instance().SaveData();
}

engine::Sequence ShopUIController::AfterShown() {
  co_await engine::NextFrame();
  // A coupon used on the options screen has paid diamonds: the counter shows where they went.
  auto& settings = engine::Settings();
  // A missing key reads as 0, so without a coupon nothing is sent. Clearing the flag afterwards
  // gives one pulse per coupon, not one per opening of the shop.
  if (settings.GetInt(COUPON_USED_KEY, 0) == 1) {
    MessageManager::Instance().Send<MessageID::Diamond_Effect>(this);
    settings.SetInt(COUPON_USED_KEY, 0);
  }
}

// Page i and tab i are matched by position. With three pages, index 1 hides page 0, shows page 1
// and hides page 2. An index outside the lists is not rejected: it hides the pages and leaves the
// tabs unselected.
void ShopUIController::ShowPage(int index) {
  _currentPage = index;
  for (std::size_t i = 0; i < Pages.size(); ++i)
    if (engine::GameObject* page = engine::Live(Pages[i])) page->SetActive(static_cast<int>(i) == index);
  for (std::size_t i = 0; i < Tabs.size(); ++i) {
    ShopTapButton* tab = Tabs[i].get();
    if (!tab) continue;
    if (static_cast<int>(i) == index)
      tab->Selected();
    else
      tab->Unselected();
  }
}

void ShopUIController::MessageShopTap(MessageSender, int index) { ShowPage(index); }

// Returns null, after logging, when there is no popup manager, no popup or no BuyPopup component
// on it, so callers must test the result before filling the window.
BuyPopup* ShopUIController::OpenBuyPopup() {
  PopupManager* popups = PopupManager::Instance();
  engine::GameObject* popup = popups ? popups->ShowPopup(PopupManager::Popup::BuyPopup) : nullptr;
  auto* buy = popup ? popup->GetComponent<BuyPopup>() : nullptr;
  if (!buy) engine::log::Error("The shop could not open the buy window");
  return buy;
}

void ShopUIController::MessageShopBuyItem(MessageSender, const ItemData* item) {
  // Tested before OpenBuyPopup, so a message without an item never opens an empty window.
  if (!item) return;
  if (BuyPopup* buy = OpenBuyPopup()) buy->BuyItem(*item, IconPath(item->IconName));
}

void ShopUIController::MessageShopBuyBall(MessageSender, const CharacterData* ball) {
  if (!ball) return;
  if (BuyPopup* buy = OpenBuyPopup()) buy->BuyBall(*ball, IconPath(ball->IconName));
}

void ShopUIController::Close() {
  if (_closed) return;
  // Set before the popup is closed, so that OnDestroy finds it and does not save a second time. It
  // also makes a repeated press do nothing.
  _closed = true;
  UserManager::Instance().SaveData();
  PopupManager::Close(&gameObject());
}

// ---- back ------------------------------------------------------------------------------------------

void ShopBackButton::OnClickButton() {
  SoundManager::Play(SoundManager::FX::FX_PlayUI_ButtonClick);
  AnalyticsManager::Instance().SendView(AnalyticsManager::SceneName::Main);
  if (auto* shop = Shop.get()) shop->Close();
}

}  // namespace qb
