/*
 * Fills the shop's item list and keeps the stock figures on its rows current. Awake builds a row
 * for each entry that ItemsOnSale returns, and Refresh rewrites the counts alone, both on enabling
 * and on the refresh message. A tap sends a purchase request without changing the count itself;
 * the new figure comes with the next refresh.
 */
#include "menus/shop/ItemScrollView.h"

#include "core/GameTypes.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "menus/shop/ShopLook.h"
#include "profile/UserManager.h"

namespace qb {

// ---- one item --------------------------------------------------------------------------------------

void UIItemBox::SetItemData(const ItemData* itemData, std::string icon, int itemCount, bool selected) {
  // With null data the icon and count are still set, but the texts keep their old values, taps do
  // nothing and Refresh passes the row over.
  _itemData = itemData;
  _selected = selected;
  if (auto* picture = Icon.get()) picture->SetSprite(std::move(icon));
  if (itemData) {
    if (auto* name = NameText.get()) name->SetText(itemData->Name());
    if (auto* content = ContentText.get()) content->SetText(itemData->Content());
    if (auto* price = PriceText.get()) price->SetText(std::to_string(itemData->Price));
  }
  SetCount(itemCount);
}

void UIItemBox::SetCount(int itemCount) {
  _count = itemCount;
  if (auto* count = CountText.get()) count->SetText("x " + std::to_string(itemCount));
}

void UIItemBox::OnClickButton() {
  if (!_itemData) return;
  SoundManager::Play();
  // Selection comes before the request, so whoever handles the message already finds the item
  // selected.
  if (_itemData->EquipEnable) UserManager::Instance().SelectItem(_itemData->ItemID);
  MessageManager::Instance().Send<MessageID::Shop_Buy_Item>(this, _itemData);
}

// ---- the list --------------------------------------------------------------------------------------

std::vector<const ItemData*> ItemScrollView::ItemsOnSale() {
  // The shop's page builder also calls this, to place the video row below the last box. A changed
  // filter therefore moves both together.
  std::vector<const ItemData*> items;
  for (const ItemData* item : ItemDataManager::Instance().GetEnumerator())
    if (item->Price > 0 && item->ItemID != ItemID::Diamond) items.push_back(item);
  return items;
}

// Content must be set before this runs, or the list stays empty. The content's height is not set
// here, since the page builder adds a further row below the boxes and sizes for both.
void ItemScrollView::Awake() {
  engine::GameObject* content = engine::Live(Content);
  if (!content) return;
  const UserManager& user = UserManager::Instance();
  int index = 0;
  for (const ItemData* item : ItemsOnSale()) {
    UIItemBox* box =
        shop::BuildItemBox(content, std::string(ToName(item->ItemID)), {BOX_WIDTH, BOX_HEIGHT}, SlotPosition(index++));
    box->SetItemData(item, std::string(shop::BUTTON_FOLDER) + item->ButtonName, user.GetItemCount(item->ItemID),
                     user.IsSelectedItem(item->ItemID));
    _boxes.emplace_back(box);
  }
}

void ItemScrollView::OnEnable() {
  MessageManager::Instance().Subscribe<MessageID::Shop_Buy_ItemListRefrash>(
      this, &ItemScrollView::MessageShopBuyItemListRefrash);
  Refresh();
}

void ItemScrollView::OnDisable() {
  MessageManager::Instance().Unsubscribe<MessageID::Shop_Buy_ItemListRefrash>(
      this, &ItemScrollView::MessageShopBuyItemListRefrash);
}

void ItemScrollView::MessageShopBuyItemListRefrash(MessageSender) { Refresh(); }

void ItemScrollView::Refresh() {
  const UserManager& user = UserManager::Instance();
  for (const auto& ref : _boxes)
    if (UIItemBox* box = ref.get(); box && box->data()) box->SetCount(user.GetItemCount(box->data()->ItemID));
}

}  // namespace qb
