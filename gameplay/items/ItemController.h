#pragma once
// The item-mode row: fills the slots from the profile's selected items at scene start and starts the
// item effects when a slot announces a use. Outside the item mode the whole row stays inactive and
// subscribes to nothing.
#include <map>
#include <vector>

#include "core/GameTypes.h"
#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/ui/ComponentRef.h"

namespace qb {

class ItemSlot;
class ItemBCheck;
class ItemCCheck;
class ItemDCheck;

class ItemController : public engine::Component {
 public:
  std::vector<engine::ComponentRef<ItemSlot>> ItemSlotList;  // screen order
  engine::ComponentRef<qb::ItemBCheck> ItemBCheck;
  engine::ComponentRef<qb::ItemCCheck> ItemCCheck;
  engine::ComponentRef<qb::ItemDCheck> ItemDCheck;

  void Awake() override;
  void Start() override;

  /// The first slot of the item, or nullptr.
  ItemSlot* SlotOf(ItemID id) const;

 private:
  void MessagePlayItemUse(MessageSender, const ItemData*);
  void MessageShopBuyItemListRefrash(MessageSender);
  void MessagePlayBallAllStop(MessageSender);

  std::map<ItemID, engine::ComponentRef<ItemSlot>> _itemSlotDic;
};

}  // namespace qb
