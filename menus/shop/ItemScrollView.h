#pragma once
// The shop's item page: one box per play item on sale (catalogue rows with a price that are not the
// Diamond row), in catalogue order, in one column; the first at y = FIRST_Y below the content's top edge,
// each next one STEP_Y lower. While shown the boxes show the stock (Shop_Buy_ItemListRefrash, and once
// when shown).
//
//   <item id>                        UIItemBox, the Button (the row)
//     Tile/{Icon, Stock/Count}       the item's tile and the stock held ("x N")
//     Name, Content                  its name and description
//     BuyBadge/{DiamondSymbol, Price}   the price of one
// A tap equips the item (when it can be equipped) and asks to buy it (Shop_Buy_Item).
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/ComponentRef.h"
#include "profile/Catalogues.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace qb {

class UIItemBox : public engine::Component {
 public:
  engine::ComponentRef<engine::Picture> Icon;
  engine::ComponentRef<engine::Label> NameText, ContentText, PriceText, CountText;

  void SetItemData(const ItemData* itemData, std::string icon, int itemCount, bool selected);
  /// Shows the stock.
  void SetCount(int itemCount);
  void OnClickButton();

  const ItemData* data() const { return _itemData; }
  int shownCount() const { return _count; }

 private:
  const ItemData* _itemData = nullptr;
  int _count = 0;
  bool _selected = false;
};

class ItemScrollView : public engine::Component {
 public:
  static constexpr float FIRST_Y = -90;
  static constexpr float STEP_Y = 175;
  static constexpr float BOX_WIDTH = 880;
  static constexpr float BOX_HEIGHT = 160;

  engine::ObjectId Content;

  const std::vector<engine::ComponentRef<UIItemBox>>& boxes() const { return _boxes; }
  engine::Vec2 SlotPosition(int index) const { return {0, FIRST_Y - STEP_Y * static_cast<float>(index)}; }
  /// The items the list shows, in its order.
  static std::vector<const ItemData*> ItemsOnSale();
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MessageShopBuyItemListRefrash(MessageSender sender);

  std::vector<engine::ComponentRef<UIItemBox>> _boxes;
};

}  // namespace qb
