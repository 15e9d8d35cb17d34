// The buy window: count and price, paying in each currency, the too-few-diamonds notice, what a purchase
// grants and announces, the "new" mark, the rewarded-video path and the paused game time.
#include <gtest/gtest.h>

#include "BuyWalletFixture.h"
#include "menus/wallet/DiamondShopPopup.h"

namespace {

using namespace menus_test;
using qb::CharacterID;
using qb::ItemID;
using qb::MessageID;
using qb::MoneyType;
using Result = qb::IVideoAds::ShowResult;

// Drives the buy window the way a player does: the fixture shows the popup and hands it an item,
// ball or special item, the tests press buttons by their path under this prefix, and the results
// are read from labels, the profile and message counts. A new profile holds 50 diamonds, which the
// expected balances build on. Message counts are running totals, so a test either takes a count
// beforehand and compares the difference, or expects an absolute number. A closed window is gone
// only after a frame has run, hence the Frames calls before checks that it is no longer open.
const std::string kWindow = "MainCanvas/BuyPopup/Window/";

// The shop the tests open is the real one (its template is registered with the buy window's).
class BuyPopupTest : public BuyWalletTest {};

TEST_F(BuyPopupTest, ThreeUnitsOfItemCCostSixDiamondsAddThreeAndAreKeptOnDisk) {
  // The log records only while it lives, so it has to exist before the window closes.
  MessageLog closes(MessageID::Popup_Close);
  // Counts are taken before the window opens, so the later checks measure this purchase alone.
  const auto itemRefreshes = Sent(MessageID::Shop_Buy_ItemListRefrash);
  const auto walletUpdates = Sent(MessageID::User_Update_Diamond);
  qb::BuyPopup* buy = OpenForItem(ItemID::ItemC);
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(TextAt(kWindow + "Header/Title"), Item(ItemID::ItemC).Name());
  EXPECT_EQ(TextAt(kWindow + "Content"), Item(ItemID::ItemC).Content());
  EXPECT_EQ(TextAt(kWindow + "CountControl/Count"), "x 1");
  EXPECT_EQ(TextAt(kWindow + "PricePlate/Price"), "2");
  EXPECT_TRUE(Shown(kWindow + "PricePlate/DiamondSymbol"));
  EXPECT_FALSE(Shown(kWindow + "PricePlate/BadgeSymbol"));
  EXPECT_FALSE(Shown(kWindow + "PricePlate/StarSymbol"));

  // The count starts at 1, so two presses make 3, and at 2 diamonds each the price goes from 2 to
  // 6.
  ASSERT_TRUE(Click(kWindow + "CountControl/PlusButton"));
  ASSERT_TRUE(Click(kWindow + "CountControl/PlusButton"));
  EXPECT_EQ(TextAt(kWindow + "CountControl/Count"), "x 3");
  EXPECT_EQ(TextAt(kWindow + "PricePlate/Price"), "6");
  ASSERT_TRUE(Click(kWindow + "BuyButton"));

  // 50 to start with, less 3 x 2, leaves 44.
  EXPECT_EQ(user().Diamond(), 44);
  EXPECT_EQ(user().GetItemCount(ItemID::ItemC), 3);
  EXPECT_EQ(Sent(MessageID::Shop_Buy_ItemListRefrash), itemRefreshes + 1);
  EXPECT_EQ(Sent(MessageID::User_Update_Diamond), walletUpdates + 1);
  EXPECT_EQ(Sent(MessageID::Shop_Buy_PopupClose), 1u);
  EXPECT_EQ(closes.popups(), std::vector<Popup>{Popup::BuyPopup});
  // No frame has run since the purchase, so this press falls between the sale and the removal of
  // the window. The balance is read again after the frame to show that it was not charged twice.
  EXPECT_FALSE(Click(kWindow + "BuyButton")) << "a second press before the window goes does nothing";
  Frames(1);
  EXPECT_FALSE(IsOpen(Popup::BuyPopup));
  EXPECT_EQ(user().Diamond(), 44);

  // Paying saved the defaults file, and it holds the items as well.
  qb::UserManager::ResetForTests();
  // user() asks for the instance on each call, so after the reset these values have to come from
  // what was saved rather than from memory.
  EXPECT_EQ(user().Diamond(), 44);
  EXPECT_EQ(user().GetItemCount(ItemID::ItemC), 3);
}

TEST_F(BuyPopupTest, TooFewDiamondsAskToGetMoreAndChangeNothing) {
  // 5 diamonds against a price of 70 takes the refusal path.
  SetDiamonds(5);
  qb::BuyPopup* buy = OpenForBall(CharacterID::Character_002);
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(TextAt(kWindow + "PricePlate/Price"), "70");
  ASSERT_TRUE(Click(kWindow + "BuyButton"));
  EXPECT_EQ(NoticeText(), Text(qb::TextID::LackDiamond));
  // Without this check, a missing text would let the comparison above pass with two empty strings.
  EXPECT_FALSE(Text(qb::TextID::LackDiamond).empty());
  EXPECT_EQ(user().Diamond(), 5);
  EXPECT_FALSE(user().HasBall(CharacterID::Character_002));
  // A refused purchase must not select the ball either, so the first ball stays in use.
  EXPECT_EQ(user().CurrentBallID(), CharacterID::Character_001);
  // The window counts as still open, so its close message must not have gone out.
  EXPECT_EQ(Sent(MessageID::Shop_Buy_PopupClose), 0u);

  // No: back to the buy window, nothing else.
  ASSERT_TRUE(Click("MainCanvas/NoticePopup/Window/No"));
  Frames(1);
  EXPECT_TRUE(IsOpen(Popup::BuyPopup));
  EXPECT_FALSE(IsOpen(Popup::DiamondShopPopup));

  // Yes: the diamond wallet opens over the buy window, which stays.
  ASSERT_TRUE(Click(kWindow + "BuyButton"));
  ASSERT_TRUE(Click("MainCanvas/NoticePopup/Window/Yes"));
  Frames(1);
  EXPECT_TRUE(IsOpen(Popup::BuyPopup));
  EXPECT_TRUE(IsOpen(Popup::DiamondShopPopup));
  EXPECT_FALSE(IsOpen(Popup::NoticePopup));
  EXPECT_EQ(user().Diamond(), 5);
  EXPECT_FALSE(user().HasBall(CharacterID::Character_002));
}

TEST_F(BuyPopupTest, ABoughtBallIsOwnedAndChosenAtOnce) {
  // Only the ball list should be refreshed by this purchase, and its count is compared with the
  // one taken here.
  const auto ballRefreshes = Sent(MessageID::Shop_Buy_BallListRefrash);
  qb::BuyPopup* buy = OpenForBall(CharacterID::Character_005);
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(TextAt(kWindow + "Header/Title"), "Blue Circle");
  // Shown is false for a missing object as well as a hidden one, so this holds whichever way the
  // control is left out.
  EXPECT_FALSE(Shown(kWindow + "CountControl")) << "a ball is bought once";
  EXPECT_FALSE(Shown(kWindow + "VideoButton")) << "only items are given for a video";
  ASSERT_TRUE(Click(kWindow + "BuyButton"));
  EXPECT_TRUE(user().HasBall(CharacterID::Character_005));
  EXPECT_EQ(user().CurrentBallID(), CharacterID::Character_005);
  // The ball costs 10, so 50 becomes 40.
  EXPECT_EQ(user().Diamond(), 40);
  EXPECT_FALSE(user().NewItemGot()) << "a ball bought in a window the player is looking at is not new";
  EXPECT_EQ(Sent(MessageID::Shop_Buy_BallListRefrash), ballRefreshes + 1);
}

TEST_F(BuyPopupTest, ABoughtSpecialItemIsOwnedAndSwitchedOn) {
  // The fixture has no helper for special items, so the window is opened bare and filled by
  // BuySpecialItem below.
  qb::BuyPopup* buy = OpenBuyPopup();
  ASSERT_NE(buy, nullptr);
  const auto& guide = Special(qb::SpecialItemID::Guide);
  buy->BuySpecialItem(guide, Icon(guide.IconName));
  EXPECT_EQ(buy->moneyType(), MoneyType::Diamond);
  EXPECT_FALSE(Shown(kWindow + "CountControl"));
  ASSERT_TRUE(Click(kWindow + "BuyButton"));
  EXPECT_TRUE(user().HasSpecialItem(qb::SpecialItemID::Guide));
  EXPECT_TRUE(user().IsSelectedSpecialItem(qb::SpecialItemID::Guide));
  // The price is read from the catalogue, so the check follows the table if the price changes, as
  // long as 50 diamonds still cover it.
  EXPECT_EQ(user().Diamond(), 50 - guide.Price);
  EXPECT_EQ(Sent(MessageID::Shop_Buy_SpecialItemListRefrash), 1u);
}

TEST_F(BuyPopupTest, TheCountNeverGoesBelowOne) {
  struct Case {
    std::vector<char> presses;  // '+' or '-'
    int count;
  };
  // A minus at 1 is dropped, not remembered: minus then plus gives 2, not 1. Plus, minus, minus
  // goes 1, 2, 1 and stays at 1.
  const std::vector<Case> cases = {
      {{'-'}, 1}, {{'-', '-', '-'}, 1}, {{'+', '-', '-'}, 1}, {{'+', '+', '-'}, 2}, {{'-', '+'}, 2},
  };
  for (const Case& c : cases) {
    // Each case opens the window again and relies on the count starting from 1, whatever the case
    // before left in it.
    qb::BuyPopup* buy = OpenForItem(ItemID::ItemD);  // 3 diamonds each
    ASSERT_NE(buy, nullptr);
    for (char p : c.presses)
      ASSERT_TRUE(Click(kWindow + (p == '+' ? "CountControl/PlusButton" : "CountControl/MinusButton")));
    EXPECT_EQ(buy->count(), c.count);
    // The price follows the count at once: a count of 2 gives 3 x 2 = 6, in the window's own value
    // and in its label.
    EXPECT_EQ(buy->price(), 3 * c.count);
    EXPECT_EQ(TextAt(kWindow + "CountControl/Count"), "x " + std::to_string(c.count));
    EXPECT_EQ(TextAt(kWindow + "PricePlate/Price"), std::to_string(3 * c.count));
    // Closing and running a frame clears the window away before the next case opens it.
    ASSERT_TRUE(Click(kWindow + "CloseButton"));
    Frames(1);
  }
  EXPECT_EQ(user().Diamond(), 50) << "closing buys nothing";
}

TEST_F(BuyPopupTest, AnItemBoughtOutsideTheShopSetsTheNewMark) {
  for (const bool shopOpen : {true, false}) {
    SCOPED_TRACE(shopOpen ? "inside the shop" : "from the play screen");
    // Both passes need a new profile: the item count is expected to be 1 each time, and a mark or
    // an open shop from the first pass would spoil the second.
    FreshStart();
    if (shopOpen) {
      ASSERT_NE(popups().ShowPopup(Popup::ItemShopPopup), nullptr);
    }
    ASSERT_NE(OpenForItem(ItemID::ItemA), nullptr);
    ASSERT_TRUE(Click(kWindow + "BuyButton"));
    EXPECT_EQ(user().GetItemCount(ItemID::ItemA), 1);
    // The mark is the opposite of the shop being open: a player already looking at the shop needs
    // no hint that something new arrived.
    EXPECT_EQ(user().NewItemGot(), !shopOpen);
    Frames(1);
  }
}

TEST_F(BuyPopupTest, ClosingAnnouncesTheListThatMayHaveChanged) {
  MessageLog closes(MessageID::Popup_Close);
  ASSERT_NE(OpenForItem(ItemID::ItemB), nullptr);
  ASSERT_TRUE(Click(kWindow + "CloseButton"));
  Frames(1);
  // Closing without a purchase still refreshes the list, and which list depends on what the window
  // was offering: items here, balls below.
  EXPECT_EQ(Sent(MessageID::Shop_Buy_ItemListRefrash), 1u);
  ASSERT_NE(OpenForBall(CharacterID::Character_003), nullptr);
  ASSERT_TRUE(Click(kWindow + "CloseButton"));
  Frames(1);
  EXPECT_EQ(Sent(MessageID::Shop_Buy_BallListRefrash), 1u);
  // One close message for each of the two windows.
  EXPECT_EQ(Sent(MessageID::Shop_Buy_PopupClose), 2u);
  EXPECT_EQ(closes.popups(), (std::vector<Popup>{Popup::BuyPopup, Popup::BuyPopup}));
  EXPECT_FALSE(IsOpen(Popup::BuyPopup));
}

TEST_F(BuyPopupTest, BadgeAndStarPricesArePaidInTheirCurrencyOrNotAtAll) {
  struct Case {
    MoneyType money;
    int held;
    bool bought;
  };
  // The price is 3 in every case. 5 badges leave 2, 2 stars are one short, and 3 stars are exactly
  // enough and leave 0.
  for (const Case& c : {Case{MoneyType::Badge, 0, false}, Case{MoneyType::Badge, 5, true},
                        Case{MoneyType::Star, 2, false}, Case{MoneyType::Star, 3, true}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.money)) + " held " + std::to_string(c.held));
    FreshStart();
    if (c.money == MoneyType::Badge) user().AddBadge(c.held);
    if (c.money == MoneyType::Star) user().AddStar(c.held);
    // A copy of the catalogue row, so changing its currency and price leaves the shared table as
    // it is for other tests.
    qb::CharacterData ball = Ball(CharacterID::Character_006);
    ball.MoneyType = c.money;
    ball.Price = 3;
    // Taken after the badges or stars were added, so the updates sent by adding them are not
    // counted as payment.
    const auto badgeUpdates = Sent(MessageID::User_Update_Badge);
    const auto starUpdates = Sent(MessageID::User_Update_Star);
    qb::BuyPopup* buy = OpenBuyPopup();
    ASSERT_NE(buy, nullptr);
    // OpenForBall would read the unchanged catalogue row, so the altered copy is passed in
    // directly.
    buy->BuyBall(ball, Icon(ball.IconName));
    EXPECT_EQ(Shown(kWindow + "PricePlate/BadgeSymbol"), c.money == MoneyType::Badge);
    EXPECT_EQ(Shown(kWindow + "PricePlate/StarSymbol"), c.money == MoneyType::Star);
    EXPECT_FALSE(Shown(kWindow + "PricePlate/DiamondSymbol"));
    ASSERT_TRUE(Click(kWindow + "BuyButton"));
    EXPECT_EQ(user().HasBall(CharacterID::Character_006), c.bought);
    EXPECT_EQ(user().Diamond(), 50) << "never paid in diamonds";
    const int left = c.money == MoneyType::Badge ? user().BadgeCount() : user().StarCount();
    EXPECT_EQ(left, c.bought ? c.held - 3 : c.held);
    const auto updates = c.money == MoneyType::Badge ? Sent(MessageID::User_Update_Badge) - badgeUpdates
                                                     : Sent(MessageID::User_Update_Star) - starUpdates;
    // A refused payment must not announce a wallet change, so the count may only move when the
    // ball was bought.
    EXPECT_EQ(updates, c.bought ? 1u : 0u);
    EXPECT_EQ(NoticeText().has_value(), !c.bought) << "a price that cannot be paid says so";
    Frames(1);
  }
}

// ---- rewarded video --------------------------------------------------------------------------------

TEST_F(BuyPopupTest, AWatchedVideoGivesTheChosenCountWithoutSpending) {
  // The fake video service is used from here on, and a shown video stays unanswered until the test
  // calls Report.
  StartedHub();
  ASSERT_NE(OpenForItem(ItemID::ItemB), nullptr);
  ASSERT_TRUE(Click(kWindow + "CountControl/PlusButton"));
  ASSERT_TRUE(Click(kWindow + "VideoButton"));
  // One request must have reached the video service before a result is reported for it.
  ASSERT_EQ(videos->placements.size(), 1u);
  videos->Report(Result::Finished);
  Frames(1);
  // The reward is the count chosen in the window, 1 raised to 2 by the plus button, not a fixed
  // single item.
  EXPECT_EQ(user().GetItemCount(ItemID::ItemB), 2);
  EXPECT_EQ(user().Diamond(), 50);
  EXPECT_TRUE(user().NewItemGot()) << "the video was watched outside the shop";
  EXPECT_EQ(Sent(MessageID::Shop_Buy_ItemListRefrash), 1u);
  EXPECT_EQ(Sent(MessageID::Shop_Buy_PopupClose), 1u);
  // The reward is checked after one frame, the disappearance of the window after a second.
  Frames(1);
  EXPECT_FALSE(IsOpen(Popup::BuyPopup));
}

TEST_F(BuyPopupTest, AVideoThatDoesNotPayLeavesTheWindowUsable) {
  StartedHub();
  ASSERT_NE(OpenForItem(ItemID::ItemA), nullptr);
  // Skipped, failed, and one that never answers at all.
  for (const Result result : {Result::Skipped, Result::Failed}) {
    // The button has to work again after each unpaid result, otherwise the second round could not
    // press it.
    ASSERT_TRUE(Click(kWindow + "VideoButton"));
    videos->Report(result);
    Frames(2);
    EXPECT_TRUE(IsOpen(Popup::BuyPopup));
    EXPECT_EQ(user().GetItemCount(ItemID::ItemA), 0);
  }
  // No result is reported for this one, so the window has to stay usable while the answer is
  // outstanding.
  ASSERT_TRUE(Click(kWindow + "VideoButton"));
  Frames(2);
  EXPECT_TRUE(TimeStopped());
  ASSERT_TRUE(Click(kWindow + "CountControl/PlusButton"));
  ASSERT_TRUE(Click(kWindow + "BuyButton"));
  EXPECT_EQ(user().GetItemCount(ItemID::ItemA), 2);
  // Two at 2 diamonds each: 50 - 4 = 46.
  EXPECT_EQ(user().Diamond(), 46);
  Frames(1);
  EXPECT_FALSE(IsOpen(Popup::BuyPopup));
  EXPECT_FALSE(TimeStopped());

  // The silent video finishing after the window was bought and closed pays nothing more.
  videos->Report(Result::Finished);
  // The frames give the late result time to be handled, so an item granted by it would show up as
  // a count of 3.
  Frames(2);
  EXPECT_EQ(user().GetItemCount(ItemID::ItemA), 2);
}

TEST_F(BuyPopupTest, WithoutAVideoNetworkTheVideoButtonChangesNothing) {
  // The empty backends go in before the hub starts, replacing the recording fakes of the fixture.
  qb::InstallServiceBackends(qb::NullServiceBackends());
  StartedHub();
  ASSERT_NE(OpenForItem(ItemID::ItemD), nullptr);
  ASSERT_TRUE(Click(kWindow + "VideoButton"));
  Frames(3);
  EXPECT_TRUE(IsOpen(Popup::BuyPopup));
  EXPECT_EQ(user().GetItemCount(ItemID::ItemD), 0);
  // A normal purchase still goes through, so the press without an answer has not locked the
  // window.
  ASSERT_TRUE(Click(kWindow + "BuyButton"));
  EXPECT_EQ(user().GetItemCount(ItemID::ItemD), 1);
}

// ---- game time -------------------------------------------------------------------------------------

TEST_F(BuyPopupTest, GameTimeStopsWhileTheWindowIsOpenAndBehindItsNotice) {
  EXPECT_FALSE(TimeStopped());
  SetDiamonds(1);
  ASSERT_NE(OpenForItem(ItemID::ItemB), nullptr);
  // TimeStopped wants both the time manager's flag and an engine time scale of 0, so the two
  // cannot drift apart unnoticed.
  EXPECT_TRUE(TimeStopped());
  ASSERT_TRUE(Click(kWindow + "BuyButton"));  // too few: the notice stacks on top
  ASSERT_TRUE(Click("MainCanvas/NoticePopup/Window/No"));
  Frames(1);
  // Closing the notice must give back only its own hold on the time, if it took one, and not the
  // one of the window below.
  EXPECT_TRUE(TimeStopped()) << "the buy window is still open";
  ASSERT_TRUE(Click(kWindow + "CloseButton"));
  Frames(1);
  EXPECT_FALSE(TimeStopped());
  // Holds on the time are counted, so a leftover one shows here as a number other than 0.
  EXPECT_EQ(qb::TimeManager::Instance().reference(), 0);

  // The back key closes it too: time runs again and the listeners hear the window close, once.
  ASSERT_NE(OpenForItem(ItemID::ItemB), nullptr);
  EXPECT_TRUE(TimeStopped());
  // This test has already closed a window once, so the back key is measured from fresh counts.
  const auto closes = Sent(MessageID::Shop_Buy_PopupClose);
  const auto popupCloses = Sent(MessageID::Popup_Close);
  PressBack();
  Frames(1);
  EXPECT_FALSE(IsOpen(Popup::BuyPopup));
  EXPECT_FALSE(TimeStopped());
  EXPECT_EQ(Sent(MessageID::Shop_Buy_PopupClose), closes + 1);
  EXPECT_EQ(Sent(MessageID::Popup_Close), popupCloses + 1);
}

}  // namespace
