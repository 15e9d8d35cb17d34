/*
 * Connects the item slots, the profile's item counts and the effect objects. Awake decides by the
 * stored mode whether the row runs, and Start fills the slots and the item-to-slot map that the
 * message handlers use. A use message refreshes the slot's count and starts the effect; the end of
 * a volley stops the sweeper and the swing.
 */
#include "gameplay/items/ItemController.h"

#include "core/TempDataManager.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "gameplay/items/ItemEffects.h"
#include "gameplay/items/ItemSlot.h"
#include "profile/Catalogues.h"
#include "profile/UserManager.h"
#include "run/StageSaveManager.h"

namespace qb {

// The effects are switched off before the mode test, so they start hidden in the other modes too.
void ItemController::Awake() {
  if (auto* b = ItemBCheck.get()) b->gameObject().SetActive(false);
  if (auto* c = ItemCCheck.get()) c->gameObject().SetActive(false);
  if (auto* d = ItemDCheck.get()) d->gameObject().SetActive(false);
  const std::any mode = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
  // An empty any must be caught first, because any_cast on it would throw.
  if (!mode.has_value() || std::any_cast<ModeType>(mode) != ModeType::Item) {
    gameObject().SetActive(false);
    return;
  }
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Item_Use>(this, &ItemController::MessagePlayItemUse);
  bus.Subscribe<MessageID::Shop_Buy_ItemListRefrash>(this, &ItemController::MessageShopBuyItemListRefrash);
  bus.Subscribe<MessageID::Play_Ball_All_Stop>(this, &ItemController::MessagePlayBallAllStop);
}

void ItemController::Start() {
  const int currentTurn = StageSaveManager::Instance().TurnLockStart();
  auto& user = UserManager::Instance();
  const auto& selected = user.SelectedItemEnumerator();
  // Stops at the shorter list: with 4 items and 3 slots the fourth gets none. A skipped item
  // leaves its slot untouched, and later items keep their positions.
  for (std::size_t i = 0; i < selected.size() && i < ItemSlotList.size(); ++i) {
    ItemSlot* slot = ItemSlotList[i].get();
    const ItemData* record = ItemDataManager::Instance().GetData(selected[i]);
    if (!slot) continue;
    if (!record) {
      engine::log::Error("ItemController: no item record for {}", ToName(selected[i]));
      continue;
    }
    slot->SetInfo(record, "Textures/Icons/" + record->IconName, user.GetItemCount(record->ItemID), currentTurn);
    if (!_itemSlotDic.contains(record->ItemID)) _itemSlotDic.emplace(record->ItemID, slot);
  }
}

ItemSlot* ItemController::SlotOf(ItemID id) const {
  const auto it = _itemSlotDic.find(id);
  return it == _itemSlotDic.end() ? nullptr : it->second.get();
}

// args must not be null. The count is read back from the profile; nothing is deducted here.
void ItemController::MessagePlayItemUse(MessageSender, const ItemData* args) {
  const ItemData* record = args;
  if (ItemSlot* slot = SlotOf(record->ItemID)) slot->UpdateCount(UserManager::Instance().GetItemCount(record->ItemID));
  switch (record->ItemID) {
    case ItemID::ItemA:
      MessageManager::Instance().Send<MessageID::Play_Ball_SpeedUp>(this);
      break;
    case ItemID::ItemB:
      if (auto* b = ItemBCheck.get()) b->Play();
      break;
    case ItemID::ItemC:
      if (auto* c = ItemCCheck.get()) c->Play();
      break;
    case ItemID::ItemD:
      if (auto* d = ItemDCheck.get()) d->Play();
      break;
    default:
      break;
  }
}

void ItemController::MessageShopBuyItemListRefrash(MessageSender) {
  auto& user = UserManager::Instance();
  for (auto& [id, slot] : _itemSlotDic)
    if (auto* s = slot.get()) s->UpdateCount(user.GetItemCount(id));
}

// The bar is left out: it ends itself after meeting a brick, so it may wait across volleys.
void ItemController::MessagePlayBallAllStop(MessageSender) {
  if (auto* c = ItemCCheck.get()) c->Stop();
  if (auto* d = ItemDCheck.get()) d->Stop();
}

}  // namespace qb
