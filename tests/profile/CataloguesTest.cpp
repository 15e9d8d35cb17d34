// The three fixed catalogues: lookups, insertion order, shop list, localised names, draw chances.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "core/TextManager.h"
#include "profile/Catalogues.h"

namespace {

using namespace qb;

// Pins the rows of the ball, item and special item catalogues, which are shared managers reached
// through Instance(). GetData looks a row up by id, while GetEnumerator gives the rows in the
// order they were added. The shop list, the draw chances and the turn lock are then checked
// against the item rows. Two tests touch shared state: one tries to add a row with a used id, the
// other switches the language.
class CataloguesTest : public savetest::SaveTest {};

TEST_F(CataloguesTest, IdsWithoutRowsGiveNothing) {
  // These ids exist in the enum but have no row: the balls end at number 10. Callers must be ready
  // for a null pointer.
  for (auto id : {CharacterID::None, CharacterID::Character_011, CharacterID::Character_014, CharacterID::RandmomMax})
    EXPECT_EQ(CharacterDataManager::Instance().GetData(id), nullptr) << static_cast<int>(id);
  EXPECT_EQ(ItemDataManager::Instance().GetData(ItemID::None), nullptr);
  for (auto id : {SpecialItemID::None, SpecialItemID::Wall, SpecialItemID::ItemPack1, SpecialItemID::ItemPack2})
    EXPECT_EQ(SpecialItemDataManager::Instance().GetData(id), nullptr) << static_cast<int>(id);
}

TEST_F(CataloguesTest, AddDataKeepsTheFirstRecordOfAnId) {
  auto& balls = CharacterDataManager::Instance();
  const auto before = balls.GetEnumerator().size();
  // Uses an id that already has a row, with another price and name, so an overwrite would show as
  // well as a second row.
  CharacterData impostor;
  impostor.CharacterID = CharacterID::Character_002;
  impostor.Price = 1;
  impostor.Name = "Impostor";
  balls.AddData(impostor);
  EXPECT_EQ(balls.GetData(CharacterID::Character_002)->Price, 70);
  EXPECT_EQ(balls.GetData(CharacterID::Character_002)->Name, "Two Line Shot");
  EXPECT_EQ(balls.GetEnumerator().size(), before);
}

TEST_F(CataloguesTest, BallRowsInInsertionOrder) {
  const int prices[] = {0, 70, 60, 90, 10, 10, 10, 10, 10, 10};
  const char* names[] = {"Basic One Line", "Two Line Shot", "Move Shot",     "Power up 10%", "Blue Circle",
                         "Blue Star",      "Green Square",  "Blue Triangle", "Blue Cross",   "Blue Spin"};
  const auto& rows = CharacterDataManager::Instance().GetEnumerator();
  // Stops the test on a wrong count, because the loop below indexes ten rows.
  ASSERT_EQ(rows.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const CharacterData& d = *rows[static_cast<std::size_t>(i)];
    // Row, id and texture names go together: row 0 has id 1, the key Character_001 and the icon
    // Icon_Character_001.
    const std::string key = fmt::format("Character_{:03}", i + 1);
    SCOPED_TRACE(key);
    EXPECT_EQ(d.CharacterID, static_cast<CharacterID>(i + 1));
    EXPECT_EQ(d.Price, prices[i]);
    EXPECT_EQ(d.MoneyType, MoneyType::Diamond);
    EXPECT_EQ(d.RandomRate, 1);
    EXPECT_EQ(d.IconName, "Icon_" + key);
    EXPECT_EQ(d.ButtonIconName, key);
    EXPECT_EQ(d.ObjectName, key);
    EXPECT_EQ(d.Name, names[i]);
    // The content texts must follow each other in the enum in ball order, starting at
    // CharacterAContent; a text inserted between them would shift every later ball.
    EXPECT_EQ(d.ContentTextIndex,
              static_cast<TextManager::Text>(static_cast<int>(TextManager::Text::CharacterAContent) + i));
  }
}

TEST_F(CataloguesTest, ItemRowsAndTheShopList) {
  const auto& items = ItemDataManager::Instance();
  std::vector<ItemID> order;
  for (const ItemData* d : items.GetEnumerator()) order.push_back(d->ItemID);
  // Diamond is a row of the item catalogue, in last place, but the shop list below leaves it out.
  EXPECT_EQ(order, (std::vector<ItemID>{ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD, ItemID::Diamond}));

  std::vector<ItemID> shop;
  for (const ItemData* d : items.ShopItems()) shop.push_back(d->ItemID);
  EXPECT_EQ(shop, (std::vector<ItemID>{ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD}));

  const ItemData& b = *items.GetData(ItemID::ItemB);
  EXPECT_EQ(b.Price, 4);
  // This count of 3 turns is what the turn lock test relies on, and the rate of 10 is what the
  // draw chances rely on.
  EXPECT_EQ(b.EnableTurnCount, 3);
  EXPECT_EQ(b.RandomRate, 10);
  const ItemData& d = *items.GetData(ItemID::ItemD);
  EXPECT_FLOAT_EQ(d.CoolTime, 2.0f);
  EXPECT_FALSE(d.TurnReadyUse);
  EXPECT_TRUE(d.BallShotUse);
  const ItemData& diamond = *items.GetData(ItemID::Diamond);
  EXPECT_FALSE(diamond.EquipEnable);
  EXPECT_EQ(diamond.IconName, "Icon_Diamond");
  EXPECT_TRUE(diamond.ButtonName.empty());
}

TEST_F(CataloguesTest, DiamondKeepsItsNameInEveryLanguageWhileItemsFollowTheLanguage) {
  auto& text = TextManager::Instance();
  text.Init();
  const auto& items = ItemDataManager::Instance();
  text.ChangeLanguage("USA");
  // Kept as a copy, so the English name can still be compared after the switch.
  const std::string english = items.GetData(ItemID::ItemA)->Name();
  EXPECT_EQ(items.GetData(ItemID::Diamond)->Name(), "Diamond");
  EXPECT_EQ(english, text.GetText(TextManager::Text::ItemAName));
  text.ChangeLanguage("KOR");
  EXPECT_EQ(items.GetData(ItemID::Diamond)->Name(), "Diamond");
  // The name follows the current language at each call, so the same row now gives another text.
  EXPECT_EQ(items.GetData(ItemID::ItemA)->Name(), text.GetText(TextManager::Text::ItemAName));
  EXPECT_NE(items.GetData(ItemID::ItemA)->Name(), english);
  EXPECT_TRUE(items.GetData(ItemID::Diamond)->Content().empty());
}

TEST_F(CataloguesTest, SpecialItemRows) {
  const auto& rows = SpecialItemDataManager::Instance().GetEnumerator();
  // Only two special items have rows, fewer than the enum has ids.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->SpecialItemID, SpecialItemID::Guide);
  EXPECT_EQ(rows[0]->IconName, "Icon_SpecialGuide");
  EXPECT_EQ(rows[1]->SpecialItemID, SpecialItemID::Brick);
  EXPECT_EQ(rows[1]->IconName, "icon_ColorBlock");
  EXPECT_EQ(rows[0]->Price, 15);
  EXPECT_EQ(rows[1]->Price, 15);
}

TEST_F(CataloguesTest, DrawChancesSplitTheRestAmongUnweightedItems) {
  const auto& items = ItemDataManager::Instance();
  const std::vector<const ItemData*> four{items.GetData(ItemID::ItemA), items.GetData(ItemID::ItemB),
                                          items.GetData(ItemID::ItemC), items.GetData(ItemID::ItemD)};
  // The chances add up to 10000. ItemB keeps its own rate of 10, and the other three share the
  // remaining 9990, which is 3330 each. Results come in the order of the input.
  EXPECT_EQ(ItemDataManager::DrawChances(four), (std::vector<int>{3330, 10, 3330, 3330}));
}

TEST_F(CataloguesTest, OnlyTheLineClearItemIsTurnLocked) {
  const auto& items = ItemDataManager::Instance();
  struct Case {
    ItemID id;
    int elapsed;
    // ItemB waits for 3 turns, so it is still locked after 2 and free after exactly 3. The other
    // items are free from turn 0.
    bool locked;
  } cases[] = {{ItemID::ItemA, 0, false}, {ItemID::ItemB, 0, true},  {ItemID::ItemB, 2, true},
               {ItemID::ItemB, 3, false}, {ItemID::ItemC, 0, false}, {ItemID::ItemD, 0, false}};
  for (const auto& c : cases)
    EXPECT_EQ(items.GetData(c.id)->TurnLockRemaining(c.elapsed) > 0, c.locked)
        << static_cast<int>(c.id) << " after " << c.elapsed;
}

}  // namespace
