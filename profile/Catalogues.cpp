/*
 * Holds the game's fixed tables of balls, play items and special items, written out as code. Each
 * manager fills itself in its constructor when Instance is first called, and later calls return
 * the same object. Rows keep text ids rather than text, so names and descriptions are looked up
 * whenever they are asked for. The item table also works out what the shop lists and how likely
 * each item is in a draw.
 */
#include "profile/Catalogues.h"

#include <algorithm>
#include <memory>

namespace qb {
namespace {

using T = TextManager::Text;

// Each type M gets a static pointer of its own, which Instance fills and ResetForTests empties.
// After a reset, record pointers taken earlier are dangling.
template <class M>
std::unique_ptr<M>& Slot() {
  static std::unique_ptr<M> instance;
  return instance;
}

// The override wins over the id. With neither, the result is an empty string and the text table is
// not asked.
std::string Localised(const std::string& override, T id) {
  if (!override.empty()) return override;
  if (id == T::None) return {};
  return TextManager::Instance().GetText(id);
}

}  // namespace

// Has neither an override nor the None check of Localised, so a ball row needs a real text id; all
// the rows below have one.
std::string CharacterData::Content() const { return TextManager::Instance().GetText(ContentTextIndex); }
std::string ItemData::Name() const { return Localised(_name, NameTextIndex); }
std::string ItemData::Content() const { return Localised(_content, ContentTextIndex); }
std::string SpecialItemData::Name() const { return Localised(_name, NameTextIndex); }
std::string SpecialItemData::Content() const { return Localised(_content, ContentTextIndex); }

// ---- balls -------------------------------------------------------------------------------------------

CharacterDataManager& CharacterDataManager::Instance() {
  auto& slot = Slot<CharacterDataManager>();
  // Plain new, because the constructor is private and std::make_unique could not call it.
  if (!slot) slot.reset(new CharacterDataManager());
  return *slot;
}
void CharacterDataManager::ResetForTests() { Slot<CharacterDataManager>().reset(); }

// The row order here is the order GetEnumerator hands out. One id may appear once: AddData drops a
// later row with the same id without a word.
CharacterDataManager::CharacterDataManager() {
  struct Row {
    CharacterID id;
    int price;
    const char* name;
    T content;
  };
  const Row rows[] = {
      {CharacterID::Character_001, 0, "Basic One Line", T::CharacterAContent},
      {CharacterID::Character_002, 70, "Two Line Shot", T::CharacterBContent},
      {CharacterID::Character_003, 60, "Move Shot", T::CharacterCContent},
      {CharacterID::Character_004, 90, "Power up 10%", T::CharacterDContent},
      {CharacterID::Character_005, 10, "Blue Circle", T::CharacterEContent},
      {CharacterID::Character_006, 10, "Blue Star", T::CharacterFContent},
      {CharacterID::Character_007, 10, "Green Square", T::CharacterGContent},
      {CharacterID::Character_008, 10, "Blue Triangle", T::CharacterHContent},
      {CharacterID::Character_009, 10, "Blue Cross", T::CharacterIContent},
      {CharacterID::Character_010, 10, "Blue Spin", T::CharacterJContent},
  };
  for (const Row& r : rows) {
    // The icon, button and template names all derive from the id's name, so renaming an id also
    // changes which assets are looked for.
    const std::string key(ToName(r.id));
    CharacterData d;
    d.CharacterID = r.id;
    d.MoneyType = MoneyType::Diamond;
    d.Price = r.price;
    d.IconName = "Icon_" + key;
    d.ButtonIconName = key;
    d.ObjectName = key;
    d.Name = r.name;
    d.RandomRate = 1;
    d.ContentTextIndex = r.content;
    AddData(std::move(d));
  }
}

// ---- play items --------------------------------------------------------------------------------------

ItemDataManager& ItemDataManager::Instance() {
  auto& slot = Slot<ItemDataManager>();
  if (!slot) slot.reset(new ItemDataManager());
  return *slot;
}
void ItemDataManager::ResetForTests() { Slot<ItemDataManager>().reset(); }

ItemDataManager::ItemDataManager() {
  // Takes the fields that differ between the sold items and fills in the rest alike: one unit per
  // purchase, usable on a ball shot and equippable. Price and enableTurn are neighbouring ints, so
  // swapping them would still compile.
  const auto item = [](ItemID id, int price, int enableTurn, float coolTime, bool turnReady, const char* icon,
                       const char* button, int randomRate, T name, T content) {
    ItemData d;
    d.ItemID = id;
    d.Price = price;
    d.BuyCount = 1;
    d.EnableTurnCount = enableTurn;
    d.CoolTime = coolTime;
    d.TurnReadyUse = turnReady;
    d.BallShotUse = true;
    d.IconName = icon;
    d.ButtonName = button;
    d.EquipEnable = true;
    d.RandomRate = randomRate;
    d.NameTextIndex = name;
    d.ContentTextIndex = content;
    return d;
  };
  AddData(item(ItemID::ItemA, 2, -1, 0.0f, true, "Icon_Item_001", "Item_001", 0, T::ItemAName, T::ItemAContent));
  // The one sold item with a turn lock and a fixed draw chance: TurnLockRemaining(0) is 3, and it
  // reaches 0 after three turns. Its rate of 10 means 10 in 10000.
  AddData(item(ItemID::ItemB, 4, 3, 0.0f, true, "Icon_Item_002", "Item_002", 10, T::ItemBName, T::ItemBContent));
  AddData(item(ItemID::ItemC, 2, -1, 0.0f, true, "Icon_Item_003", "Item_003", 0, T::ItemCName, T::ItemCContent));
  // The one item with a cool-down, 2 seconds, and without TurnReadyUse.
  AddData(item(ItemID::ItemD, 3, -1, 2.0f, false, "Icon_Item_004", "Item_004", 0, T::ItemDName, T::ItemDContent));
  // Not sold and never equipped: lets a reward or a draw name one diamond like an item.
  ItemData diamond;
  diamond.ItemID = ItemID::Diamond;
  diamond.Price = 0;
  diamond.BuyCount = 1;
  diamond.EnableTurnCount = -1;
  diamond.CoolTime = 0;
  diamond.TurnReadyUse = false;
  diamond.BallShotUse = false;
  diamond.IconName = "Icon_Diamond";
  diamond.EquipEnable = false;
  diamond.RandomRate = 10;
  // The row has no text id, so without this override Name() would be empty, as Content() is.
  diamond.SetName("Diamond");
  AddData(std::move(diamond));
}

// The pointers refer to the catalogue's own records, so the caller must not keep them past a
// reset.
std::vector<const ItemData*> ItemDataManager::ShopItems() const {
  std::vector<const ItemData*> out;
  for (const ItemData* d : GetEnumerator())
    if (d->IsSold()) out.push_back(d);
  return out;
}

// For the four sold items the fixed part is 10, leaving 9990 for three sharers: 3330, 10, 3330 and
// 3330. With the Diamond row added, the fixed part is 20 and each share is 9980 / 3 = 3326, so the
// chances total 9998; the remainder of the division is given to nobody. The result keeps the order
// of the input, and an empty input gives an empty result.
std::vector<int> ItemDataManager::DrawChances(std::span<const ItemData* const> items) {
  long long fixed = 0;
  int sharing = 0;
  for (const ItemData* d : items) {
    if (d->RandomRate > 0)
      fixed += d->RandomRate;
    else
      ++sharing;
  }
  // Fixed rates adding up to more than 10000 leave the sharers 0, not a negative chance.
  const long long rest = std::max<long long>(0, 10000 - fixed);
  // The test avoids a division by zero when every item has a fixed rate.
  const int share = sharing > 0 ? static_cast<int>(rest / sharing) : 0;
  std::vector<int> out;
  out.reserve(items.size());
  for (const ItemData* d : items) out.push_back(d->RandomRate > 0 ? d->RandomRate : share);
  return out;
}

// ---- special items -----------------------------------------------------------------------------------

SpecialItemDataManager& SpecialItemDataManager::Instance() {
  auto& slot = Slot<SpecialItemDataManager>();
  if (!slot) slot.reset(new SpecialItemDataManager());
  return *slot;
}
void SpecialItemDataManager::ResetForTests() { Slot<SpecialItemDataManager>().reset(); }

// Both rows leave the name and content overrides empty, so their texts come from the text table.
SpecialItemDataManager::SpecialItemDataManager() {
  SpecialItemData guide;
  guide.SpecialItemID = SpecialItemID::Guide;
  guide.Price = 15;
  guide.IconName = "Icon_SpecialGuide";
  guide.NameTextIndex = T::SpecialItemGuideName;
  guide.ContentTextIndex = T::SpecialItemGuideContent;
  AddData(std::move(guide));

  SpecialItemData brick;
  brick.SpecialItemID = SpecialItemID::Brick;
  brick.Price = 15;
  brick.IconName = "icon_ColorBlock";
  brick.NameTextIndex = T::SpecialItemBrickName;
  brick.ContentTextIndex = T::SpecialItemBrickContent;
  AddData(std::move(brick));
}

}  // namespace qb
