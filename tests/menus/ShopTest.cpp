// The item shop: its pages and tabs, the rows of balls, items and special items and what a tap on each
// does, the lists refreshing after a purchase, the pulsing mark, the coupon's diamond pulse and saving
// when the shop closes.
#include <gtest/gtest.h>

#include <cmath>

#include "BuyWalletFixture.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Picture.h"
#include "menus/shop/BallScrollView.h"
#include "menus/shop/ItemScrollView.h"
#include "menus/shop/ShopLook.h"
#include "menus/shop/ShopUIController.h"
#include "menus/shop/SpecialItemButtons.h"
#include "services/RewardVideo.h"
#include "ui/LocalTexts.h"

namespace shop_test {

using namespace menus_test;
using qb::CharacterID;
using qb::ItemID;
using qb::MessageID;
using qb::SpecialItemID;
using Result = qb::IVideoAds::ShowResult;

// Plays through the item shop as a player would, clicking objects by their path and then checking
// the profile, the popups and what the rows show. The path constants give the tests their
// addresses, and the fixture opens the shop and turns the rows into values that can be compared.
// Most changes reach the rows through a refresh, so the tests let a frame or more pass between a
// click and its checks. Prices are checked against the 50 diamonds a fresh profile starts with.
const std::string kShop = "MainCanvas/ItemShopPopup/";
// These strings are built from one another at start-up, in the order they are defined, so each
// must stay below the ones it uses.
const std::string kWindow = kShop + "Window/";
const std::string kPages = kWindow + "Pages/";
const std::string kBalls = kPages + "BallPage/BallScrollView/Content/";
const std::string kItems = kPages + "ItemPage/ItemScrollView/Content/";
const std::string kSpecial = kPages + "SpecialPage/";
// The buy popup hangs directly under the canvas, beside the shop and not inside it, so its path
// does not start from kShop.
const std::string kBuy = "MainCanvas/BuyPopup/Window/";

class ShopTest : public BuyWalletTest {
 protected:
  // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
  // failed opening therefore gives a null pointer, which a caller must check before using it.
  qb::ShopUIController* OpenShop() {
    engine::GameObject* shop = popups().ShowPopup(Popup::ItemShopPopup);
    EXPECT_NE(shop, nullptr);
    Frames(1);
    return shop ? shop->GetComponent<qb::ShopUIController>() : nullptr;
  }
  static qb::UICharacterBox* BallBox(CharacterID id) {
    engine::GameObject* o = engine::GameObject::Find(kBalls + std::string(qb::ToName(id)));
    return o ? o->GetComponent<qb::UICharacterBox>() : nullptr;
  }
  static std::string Sprite(const std::string& path) {
    engine::GameObject* o = engine::GameObject::Find(path);
    auto* picture = o ? o->GetComponent<engine::Picture>() : nullptr;
    return picture ? picture->sprite() : std::string("<none>");
  }
  // A missing object gives -1, outside the range of a real alpha. An object that is found must
  // carry a Picture.
  static float Alpha(const std::string& path) {
    engine::GameObject* o = engine::GameObject::Find(path);
    return o ? o->GetComponent<engine::Picture>()->color().a : -1;
  }
  /// Each ball's row: {owned (no price tag), selected (its mark)}.
  static std::vector<std::pair<bool, bool>> BallMarks() {
    // Rows follow the enumeration order of the catalogue, the same order OnlyOwnedAndSelected
    // uses, so the two lists can be compared entry by entry.
    std::vector<std::pair<bool, bool>> marks;
    for (const qb::CharacterData* ball : qb::CharacterDataManager::Instance().GetEnumerator()) {
      const std::string row = kBalls + std::string(qb::ToName(ball->CharacterID)) + "/";
      marks.emplace_back(!Shown(row + "BuyBadge"), Shown(row + "Tile/SelectMark"));
    }
    return marks;
  }
  // Builds the list BallMarks should return. With only Character_001 owned and in use, its entry
  // is {true, true} and the other balls get {false, false}.
  static std::vector<std::pair<bool, bool>> OnlyOwnedAndSelected(std::vector<CharacterID> owned, CharacterID current) {
    std::vector<std::pair<bool, bool>> marks;
    for (const qb::CharacterData* ball : qb::CharacterDataManager::Instance().GetEnumerator()) {
      const bool has = std::find(owned.begin(), owned.end(), ball->CharacterID) != owned.end();
      marks.emplace_back(has, ball->CharacterID == current);
    }
    return marks;
  }
};

TEST_F(ShopTest, TheShopOpensOnTheBallPageAndEachTabShowsItsOwnPage) {
  qb::ShopUIController* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  const char* pages[] = {"ItemPage", "BallPage", "SpecialPage"};
  // Checks all three pages and tabs each time, so a page left open behind the chosen one fails
  // too. The position in the pages array is also the tab number.
  const auto shows = [&](int index) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Shown(kPages + pages[i]), i == index) << pages[i];
      EXPECT_EQ(Sprite(kWindow + "Tabs/Tab_" + std::to_string(i)),
                i == index ? "Textures/UI/Tab_On" : "Textures/UI/Tab_Off");
    }
  };
  EXPECT_EQ(shop->currentPage(), 1);
  shows(1);
  EXPECT_EQ(BallMarks(), OnlyOwnedAndSelected({CharacterID::Character_001}, CharacterID::Character_001));
  // Page 2 is reached once from page 0 and once from page 1, so the check does not depend on one
  // particular previous page.
  for (int tab : {0, 2, 1, 2}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(Click(kWindow + "Tabs/Tab_" + std::to_string(tab)));
    EXPECT_EQ(shop->currentPage(), tab);
    shows(tab);
  }
  // Every row of the catalogue is there, in catalogue order, and the item list never shows the Diamond row.
  std::vector<std::string> items;
  // The tab loop ended on the special page, so the item list is hidden here. The true argument
  // lets the search reach it all the same.
  for (const auto& box : engine::GameObject::FindObjectOfType<qb::ItemScrollView>(true)->boxes())
    items.push_back(box->gameObject().name());
  EXPECT_EQ(items, (std::vector<std::string>{"ItemA", "ItemB", "ItemC", "ItemD"}));
}

TEST_F(ShopTest, EveryPictureIsShippedArtAndEveryTextIsInBothTables) {
  // The four state captions are listed by hand, and the walk below adds the keys it finds in
  // LocalTexts bindings.
  std::vector<std::string> keys = {qb::shop::text::BallInUse, qb::shop::text::BallOwned, qb::shop::text::SpecialOn,
                                   qb::shop::text::SpecialOff};
  // A new player's shop, then one where everything is owned (the bought pictures).
  for (const bool ownAll : {false, true}) {
    SCOPED_TRACE(ownAll ? "all owned" : "new player");
    FreshStart();
    if (ownAll) {
      for (const qb::CharacterData* ball : qb::CharacterDataManager::Instance().GetEnumerator())
        user().AddCharacter(ball->CharacterID, false);
      user().AddSpecialItem(SpecialItemID::Guide);
      user().AddSpecialItem(SpecialItemID::Brick);
    }
    ASSERT_NE(OpenShop(), nullptr);
    // The trailing slash is cut off to get the path of the popup itself. From there a stack walks
    // the whole tree without asking whether an object is active, so pages behind the open tab are
    // covered as well.
    std::vector<engine::GameObject*> todo = {engine::GameObject::Find(kShop.substr(0, kShop.size() - 1))};
    int pictures = 0;
    while (!todo.empty()) {
      engine::GameObject* o = todo.back();
      todo.pop_back();
      for (auto* c : o->children()) todo.push_back(c);
      for (auto* p : o->GetComponents<engine::Picture>()) {
        if (p->sprite().empty()) continue;  // a plain colour
        ++pictures;
        EXPECT_TRUE(engine::Resources::Exists(p->sprite(), {".svg", ".png"})) << o->Path() << ": " << p->sprite();
      }
      for (auto* texts : o->GetComponents<qb::ui::LocalTexts>())
        for (const auto& b : texts->bindings) keys.push_back(b.key);
    }
    // A lower limit on the count keeps the test from passing when the walk finds next to nothing.
    EXPECT_GT(pictures, 50);
  }
  // Both passes append their bindings, so the eight bound texts count twice: 4 + 16 = 20 keys. A
  // newly bound text in the shop changes this number.
  EXPECT_EQ(keys.size(), 4u + 2 * 8u);  // the state captions; the tabs, the title, the hints and the video row
  for (const char* country : {"KOR", "USA"}) {
    const auto table = qb::TextManager::LoadTable(country);
    ASSERT_TRUE(table) << country;
    for (const std::string& key : keys) {
      const auto it = table->find(key);
      // A key can be in the table without a text, so the entry is tested for a value before that
      // value is tested for being empty.
      EXPECT_TRUE(it != table->end() && it->second && !it->second->empty()) << country << ": " << key;
    }
  }
}

TEST_F(ShopTest, RowsSitInOneColumnAtTheirSlots) {
  OpenShop();
  auto* balls = engine::GameObject::FindObjectOfType<qb::BallScrollView>(true);
  ASSERT_NE(balls, nullptr);
  // Fatal on purpose, because the loop below indexes ten boxes.
  ASSERT_EQ(balls->boxes().size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const engine::Vec2 at = engine::RectTransform::Of(balls->boxes()[i]->gameObject()).anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, 0);
    // Rows are 175 apart going down: the first ball sits at -280, the second at -455 and the tenth
    // at -280 - 1575 = -1855.
    EXPECT_FLOAT_EQ(at.y, -280.0f - 175.0f * i);
  }
  auto* items = engine::GameObject::FindObjectOfType<qb::ItemScrollView>(true);
  ASSERT_NE(items, nullptr);
  // The item rows use the same spacing but start higher, from -90 down to -90 - 525 = -615 for the
  // fourth.
  for (int i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(items->boxes()[i]->gameObject()).anchoredPosition().y,
                    -90.0f - 175.0f * i);
}

TEST_F(ShopTest, BuyingThreeOfItemCTakesSixDiamondsAndEveryItemBoxShowsItsStock) {
  OpenShop();
  ASSERT_TRUE(Click(kWindow + "Tabs/Tab_0"));
  // Stock that arrived without a refresh (a reward, say) shows at the next one, in the first box too.
  user().AddItem(ItemID::ItemA, 2, false);
  ASSERT_TRUE(Click(kItems + "ItemC"));
  ASSERT_TRUE(IsOpen(Popup::BuyPopup));
  EXPECT_EQ(TextAt(kBuy + "Header/Title"), Item(ItemID::ItemC).Name());
  // The count starts at one, so two presses make three.
  ASSERT_TRUE(Click(kBuy + "CountControl/PlusButton"));
  ASSERT_TRUE(Click(kBuy + "CountControl/PlusButton"));
  ASSERT_TRUE(Click(kBuy + "BuyButton"));
  Frames(1);
  EXPECT_FALSE(IsOpen(Popup::BuyPopup));
  EXPECT_TRUE(IsOpen(Popup::ItemShopPopup));
  // Three at 2 diamonds each: 50 - 6 = 44.
  EXPECT_EQ(user().Diamond(), 44);
  EXPECT_FALSE(user().NewItemGot()) << "bought where it is seen";
  const std::pair<ItemID, const char*> stock[] = {
      {ItemID::ItemA, "x 2"}, {ItemID::ItemB, "x 0"}, {ItemID::ItemC, "x 3"}, {ItemID::ItemD, "x 0"}};
  for (const auto& [id, text] : stock)
    EXPECT_EQ(TextAt(kItems + std::string(qb::ToName(id)) + "/Tile/Stock/Count"), text);
}

TEST_F(ShopTest, ABallNotOwnedIsOfferedAndAnOwnedOneIsChosenAtATap) {
  OpenShop();
  // Taken after the shop has opened, so refreshes sent while opening do not count towards the
  // total checked at the end.
  const auto refreshes = Sent(MessageID::Shop_Buy_BallListRefrash);
  ASSERT_TRUE(Click(kBalls + "Character_005"));
  ASSERT_TRUE(IsOpen(Popup::BuyPopup));
  EXPECT_EQ(TextAt(kBuy + "Header/Title"), "Blue Circle");
  EXPECT_EQ(TextAt(kBuy + "PricePlate/Price"), "10");
  ASSERT_TRUE(Click(kBuy + "BuyButton"));
  Frames(1);
  EXPECT_EQ(user().Diamond(), 40);
  // Buying a ball also puts it in use, without a second tap.
  EXPECT_EQ(user().CurrentBallID(), CharacterID::Character_005);
  EXPECT_EQ(BallMarks(),
            OnlyOwnedAndSelected({CharacterID::Character_001, CharacterID::Character_005}, CharacterID::Character_005));
  // An owned ball uses the picture with the _on ending, while one not yet bought keeps the plain
  // picture.
  EXPECT_EQ(Sprite(kBalls + "Character_005/Tile/Icon"), "Textures/Buttons/Character_005_on");
  EXPECT_EQ(Sprite(kBalls + "Character_002/Tile/Icon"), "Textures/Buttons/Character_002");
  EXPECT_EQ(TextAt(kBalls + "Character_005/State"), "In Use");

  // Back to the first ball: chosen at once, nothing to buy.
  ASSERT_TRUE(Click(kBalls + "Character_001"));
  Frames(1);
  EXPECT_FALSE(IsOpen(Popup::BuyPopup));
  EXPECT_EQ(user().CurrentBallID(), CharacterID::Character_001);
  EXPECT_EQ(user().Diamond(), 40);
  EXPECT_EQ(BallMarks(),
            OnlyOwnedAndSelected({CharacterID::Character_001, CharacterID::Character_005}, CharacterID::Character_001));
  EXPECT_EQ(TextAt(kBalls + "Character_005/State"), "Owned");
  // One refresh for the purchase and one for choosing the first ball again.
  EXPECT_EQ(Sent(MessageID::Shop_Buy_BallListRefrash), refreshes + 2);
}

TEST_F(ShopTest, TheOwnedGuideTogglesAndTheOwnedBrickOnlySwitchesOn) {
  user().AddSpecialItem(SpecialItemID::Guide);
  user().AddSpecialItem(SpecialItemID::Brick);
  OpenShop();
  ASSERT_TRUE(Click(kWindow + "Tabs/Tab_2"));
  // The flags are the state expected after the tap. Steps build on each other, because the shop
  // stays open and nothing is reset between them.
  struct Step {
    const char* button;
    bool guideOn, brickOn;
  };
  // A second tap turns the guide off but leaves the brick on. The last step turns the guide on
  // beside the brick, so choosing one does not clear the other.
  const Step steps[] = {{"GuideButton", true, false},
                        {"GuideButton", false, false},
                        {"BrickButton", false, true},
                        {"BrickButton", false, true},
                        {"GuideButton", true, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    ASSERT_TRUE(Click(kSpecial + s.button));
    Frames(1);
    EXPECT_FALSE(IsOpen(Popup::BuyPopup));
    EXPECT_EQ(user().IsSelectedSpecialItem(SpecialItemID::Guide), s.guideOn);
    EXPECT_EQ(user().IsSelectedSpecialItem(SpecialItemID::Brick), s.brickOn);
    EXPECT_EQ(Shown(kSpecial + "GuideButton/Tile/SelectedItemMark"), s.guideOn);
    EXPECT_EQ(Shown(kSpecial + "BrickButton/Tile/SelectedItemMark"), s.brickOn);
  }
  EXPECT_EQ(Sprite(kSpecial + "GuideButton/Tile/Icon"), "Textures/Buttons/SpecialGuide_on");
  EXPECT_FALSE(Shown(kSpecial + "GuideButton/BuyBadge"));
  // Switching owned items is free, so the starting 50 diamonds are untouched.
  EXPECT_EQ(user().Diamond(), 50);
}

TEST_F(ShopTest, ASpecialItemNotOwnedIsBoughtOnceAndStartsSwitchedOn) {
  OpenShop();
  ASSERT_TRUE(Click(kWindow + "Tabs/Tab_2"));
  EXPECT_EQ(Sprite(kSpecial + "BrickButton/Tile/Icon"), "Textures/Buttons/ColorBlock");
  ASSERT_TRUE(Click(kSpecial + "BrickButton"));
  ASSERT_TRUE(IsOpen(Popup::BuyPopup));
  // A special item is owned or not, so the popup offers no count.
  EXPECT_FALSE(Shown(kBuy + "CountControl"));
  ASSERT_TRUE(Click(kBuy + "BuyButton"));
  Frames(1);
  // The brick costs 15: 50 - 15 = 35.
  EXPECT_EQ(user().Diamond(), 35);
  EXPECT_TRUE(user().HasSpecialItem(SpecialItemID::Brick));
  // The purchase itself switches the item on. AddSpecialItem alone does not, as the toggle test
  // above relies on both items starting off.
  EXPECT_TRUE(Shown(kSpecial + "BrickButton/Tile/SelectedItemMark"));
  EXPECT_EQ(Sprite(kSpecial + "BrickButton/Tile/Icon"), "Textures/Buttons/ColorBlock_on");
  EXPECT_EQ(TextAt(kSpecial + "BrickButton/State"), "On");
}

TEST_F(ShopTest, TheSelectedMarkPulsesOnRealTimeWhileGameTimeIsStopped) {
  user().AddSpecialItem(SpecialItemID::Guide);
  // Selected before the shop opens, so the mark is already on when the tab is shown and its pulse
  // starts with the page.
  user().SelectSpecialItem(SpecialItemID::Guide, false);
  OpenShop();
  ASSERT_TRUE(Click(kWindow + "Tabs/Tab_2"));
  qb::TimeManager::Instance().Pause();
  const std::string mark = kSpecial + "GuideButton/Tile/SelectedItemMark/";
  const double start = engine::Time::unscaledTime();
  // From 0.4 up to 1 in a second, back down in the next, and so on: (time since shown, alpha).
  const std::pair<double, float> samples[] = {{0.5, 0.7f}, {1.0, 1.0f}, {1.5, 0.7f}, {2.0, 0.4f}, {2.5, 0.7f}};
  for (const auto& [at, alpha] : samples) {
    // Waits towards a fixed time after the start, so a frame that runs over does not push the
    // later samples further off.
    Wait(start + at - engine::Time::unscaledTime());
    // At 0.6 a second, the tolerance of 0.03 allows a sample to be about 0.05 seconds early or
    // late.
    EXPECT_NEAR(Alpha(mark + "Glow"), alpha, 0.03f) << at;
    EXPECT_NEAR(Alpha(mark + "Check"), alpha, 0.03f) << at;
  }
  qb::TimeManager::Instance().Resume();
  // Switched off, the mark goes and its pulse with it.
  ASSERT_TRUE(Click(kSpecial + "GuideButton"));
  Frames(1);
  engine::GameObject* hidden = engine::GameObject::Find(kSpecial + "GuideButton")->FindChild("Tile/SelectedItemMark");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(hidden->GetComponent<qb::SelectedItemMark>()->IsPulsing());
}

TEST_F(ShopTest, AfterACouponTheDiamondCounterPulsesOnceMoreWhenTheShopOpens) {
  auto& settings = engine::Settings();
  std::vector<std::uint64_t> pulses;  // Diamond_Effect sent while the shop opens, without and with a coupon
  // The pass without a coupon measures how many pulses an ordinary opening sends. The coupon pass
  // is compared with that number, so the test does not fix the ordinary count.
  for (const int coupon : {0, 1}) {
    SCOPED_TRACE(coupon);
    FreshStart();
    settings.SetInt("CouponUsed", coupon);
    const auto before = Sent(MessageID::Diamond_Effect);
    ASSERT_NE(popups().ShowPopup(Popup::ItemShopPopup), nullptr);
    Frames(3);
    pulses.push_back(Sent(MessageID::Diamond_Effect) - before);
    // Opening the shop uses up the mark left by the coupon, so the extra pulse comes once. The
    // default of -1 tells a deleted key from a stored 0.
    EXPECT_EQ(settings.GetInt("CouponUsed", -1), 0);
  }
  EXPECT_EQ(pulses[1], pulses[0] + 1);
}

TEST_F(ShopTest, TheVideoRowGivesARandomItemRevealsItOverTheShopAndTheListShowsIt) {
  // The last item video was long ago and ten are left today.
  auto& settings = engine::Settings();
  // 5000 seconds is well beyond the ten-minute wait shown at the end of the test, so the row is
  // ready to be tapped. These settings are written before the shop opens.
  settings.SetInt(qb::RewardVideoItem::SAVE_KEY, qb::RewardVideoBase::GetNowSecond() - 5000);
  settings.SetInt(qb::RewardVideoItem::COUNT_KEY, 10);
  settings.SetString(qb::RewardVideoItem::DAY_KEY, engine::DateTime::Now().ToText());
  OpenShop();
  ASSERT_TRUE(Click(kWindow + "Tabs/Tab_0"));
  const std::string reward = kItems + "VideoRow/VideoSlot/ShopVideoItemReward";
  ASSERT_TRUE(Click(reward));
  // The tap only asks for a video. The item is given once the fake service reports that the video
  // finished.
  ASSERT_EQ(videos->placements.size(), 1u);
  videos->Report(Result::Finished);
  Frames(1);

  EXPECT_EQ(user().Diamond(), 50);
  int given = 0;
  // The draw is random, so the test does not name the item. It adds up the stock over all items on
  // sale, which must come to one, and checks the revealed name against whichever item has it.
  for (const qb::ItemData* item : qb::ItemScrollView::ItemsOnSale()) {
    const int count = user().GetItemCount(item->ItemID);
    given += count;
    EXPECT_EQ(TextAt(kItems + std::string(qb::ToName(item->ItemID)) + "/Tile/Stock/Count"),
              "x " + std::to_string(count));
    if (count == 1) {
      EXPECT_EQ(TextAt(kShop + "RandomBox/RandomItemDirection/Name"), item->Name());
    }
  }
  EXPECT_EQ(given, 1);
  EXPECT_TRUE(Shown(kShop + "RandomBox/RandomItemDirection")) << "revealed over the shop";
  // One of the ten videos is used up, leaving nine, and the ten-minute wait has just begun.
  EXPECT_EQ(TextAt(reward + "/Time"), "10:00 (9)");
}

TEST_F(ShopTest, LeavingTheShopSavesWhatWasChosenThereByTheBackButtonOrTheBackKey) {
  for (const bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "back button");
    FreshStart();
    user().AddCharacter(CharacterID::Character_003, false);  // owned but not yet on disk
    user().AddSpecialItem(SpecialItemID::Guide);
    OpenShop();
    ASSERT_TRUE(Click(kBalls + "Character_003"));
    ASSERT_TRUE(Click(kWindow + "Tabs/Tab_2"));
    ASSERT_TRUE(Click(kSpecial + "GuideButton"));
    if (backKey)
      popups().OnBackKey();
    else
      ASSERT_TRUE(Click(kWindow + "ShopBackButton"));
    Frames(1);
    EXPECT_FALSE(IsOpen(Popup::ItemShopPopup));
    // Drops the profile held in memory, so the next user() call has to load it again. The choices
    // can then only come from what closing the shop saved.
    qb::UserManager::ResetForTests();
    EXPECT_EQ(user().CurrentBallID(), CharacterID::Character_003);
    EXPECT_TRUE(user().IsSelectedSpecialItem(SpecialItemID::Guide));
  }
}

}  // namespace shop_test
