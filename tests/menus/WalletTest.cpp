// The diamond wallet: the counter that counts and pulses, the wallet window with its diamond video, and
// the shop's video reward button with its wait and daily count.
#include <gtest/gtest.h>

#include "BuyWalletFixture.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Picture.h"
#include "menus/rewards/RandomItemDirection.h"
#include "menus/rewards/ShopVideoItemReward.h"
#include "menus/wallet/DiamondShopPopup.h"
#include "services/AdManager.h"
#include "services/RewardVideo.h"
#include "ui/shared/DiamonEffect.h"
#include "ui/shared/DiamondCounter.h"
#include "ui/shared/MyDiamondInfo.h"

namespace {

using namespace menus_test;
using qb::ItemID;
using qb::MessageID;
using Result = qb::IVideoAds::ShowResult;

// Checks that the diamond counter and the wallet window follow the user's balance, and that a
// reward video pays once and then makes the player wait. Tests put the widgets on the main canvas,
// act through clicks, messages or a reported video result, and run frames before reading the
// labels, because the numbers count towards their target instead of jumping. The expected figures
// start from a balance of 50. VideoRewardTest adds saved video limits, which must be stored before
// the reward button is created.
class WalletTest : public BuyWalletTest {
 protected:
  engine::GameObject* Canvas() { return engine::GameObject::FindWithTag("MainCanvas"); }
  /// A counter on an anchor named "DiamondInfo", as the menus place it.
  engine::GameObject* PlaceCounter() {
    // The anchor's name is part of the paths the tests look up, so renaming it breaks them.
    auto* anchor = engine::GameObject::Create("DiamondInfo", Canvas());
    engine::RectTransform::Of(*anchor).Place({0.5f, 1}, {300, -80}, {320, 100});
    return qb::CreateDiamondCounter(anchor);
  }
  static float ScaleOf(const std::string& path) {
    engine::GameObject* o = engine::GameObject::Find(path);
    // A missing object gives -1, which no real scale here matches, so the check fails instead of
    // crashing.
    return o ? o->transform().localScale().x : -1;
  }
};

TEST_F(WalletTest, TheCounterCountsToEachNewBalanceAndPulses) {
  PlaceCounter();
  const std::string counter = "MainCanvas/DiamondInfo/DiamondCounter/";
  Wait(0.2);
  EXPECT_EQ(TextAt(counter + "Count"), "50");
  Wait(1);
  EXPECT_FLOAT_EQ(ScaleOf(counter + "Symbol"), 1.0f);

  // A purchase in the buy window, which pauses game time: the number still moves down, then rests.
  qb::BuyPopup* buy = OpenForItem(ItemID::ItemD);
  ASSERT_NE(buy, nullptr);
  // The window starts at one piece, so three presses make four.
  buy->OnClickPlus();
  buy->OnClickPlus();
  buy->OnClickPlus();  // 4 x 3 = 12 diamonds
  // Taken before the purchase, since only the difference shows that buying sent exactly one pulse
  // message.
  const auto effects = Sent(MessageID::Diamond_Effect);
  buy->OnClickBuy();
  EXPECT_EQ(Sent(MessageID::Diamond_Effect), effects + 1);
  // One short frame lands inside the count from 50 down to 38; the strict bounds below prove that
  // the number moves through values between them.
  Frame(0.04);
  const int midway = std::stoi(TextAt(counter + "Count"));
  EXPECT_LT(midway, 50);
  EXPECT_GT(midway, 38);
  Wait(0.1);
  EXPECT_EQ(TextAt(counter + "Count"), "38");
  // Only 0.14 s have passed since the purchase, so the symbol is still on its way up.
  EXPECT_GT(ScaleOf(counter + "Symbol"), 1.3f) << "growing towards 1.5 times its size";
  Wait(1);
  EXPECT_FLOAT_EQ(ScaleOf(counter + "Symbol"), 1.0f);
}

TEST_F(WalletTest, TheDiamondPulseGrowsHoldsAndShrinksOnRealTime) {
  PlaceCounter();
  // Leaves time for a pulse caused by placing the counter to end, so the one measured below starts
  // from rest.
  Wait(1.2);
  const std::string symbol = "MainCanvas/DiamondInfo/DiamondCounter/Symbol";
  qb::TimeManager::Instance().Pause();  // the pulse does not care
  qb::MessageManager::Instance().Send<MessageID::Diamond_Effect>();
  struct Point {
    double at;  // seconds since the pulse began
    float low, high;
  };
  double elapsed = 0;
  // The symbol is at full size by 0.2 s, still holds it at 0.38 s, is partway down at 0.65 s and
  // is back to exactly 1 at 0.95 s.
  for (const Point& p :
       {Point{0.2, 1.49f, 1.5f}, Point{0.38, 1.49f, 1.5f}, Point{0.65, 1.05f, 1.45f}, Point{0.95, 1.0f, 1.0f}}) {
    // The points are measured from the start of the pulse, so only the gap is waited: 0.38 - 0.2 =
    // 0.18 s for the second.
    Wait(p.at - elapsed);
    elapsed = p.at;
    EXPECT_GE(ScaleOf(symbol), p.low) << "at " << p.at;
    EXPECT_LE(ScaleOf(symbol), p.high) << "at " << p.at;
  }
}

TEST_F(WalletTest, ABalanceChangedWithoutAMessageIsStillShown) {
  PlaceCounter();
  Wait(0.2);
  // The counter has to notice the new balance by itself, 50 + 7 = 57, without relying on a
  // message.
  user().AddDiamond(7);  // nobody announces it
  Wait(0.2);
  EXPECT_EQ(TextAt("MainCanvas/DiamondInfo/DiamondCounter/Count"), "57");
  auto* info = engine::GameObject::Find("MainCanvas/DiamondInfo/DiamondCounter")->GetComponent<qb::MyDiamondInfo>();
  EXPECT_EQ(info->NowDiaCount, 57);
}

TEST_F(WalletTest, TheCounterOpensTheWalletWindowWhichPausesCountsAndCloses) {
  // Must exist before the first window closes, or that message would be missed.
  MessageLog closes(MessageID::Popup_Close);
  PlaceCounter();
  Wait(0.2);
  ASSERT_TRUE(Click("MainCanvas/DiamondInfo/DiamondCounter/PlusButton"));
  ASSERT_TRUE(IsOpen(Popup::DiamondShopPopup));
  ASSERT_TRUE(Click("MainCanvas/DiamondInfo/DiamondCounter")) << "the pill itself opens it too";
  EXPECT_EQ(popups().OpenPopups().size(), 1u) << "but only once";
  EXPECT_TRUE(TimeStopped());
  const std::string window = "MainCanvas/DiamondShopPopup/Window/";
  EXPECT_EQ(TextAt(window + "Header/Title"), "Diamond");
  // The window counts up from 0 to the balance, and does so while game time is stopped.
  Frame(0.1);
  const int midway = std::stoi(TextAt(window + "Balance/Count"));
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 50);
  Wait(0.3);
  EXPECT_EQ(TextAt(window + "Balance/Count"), "50");
  ASSERT_TRUE(Click(window + "OKButton"));
  Frames(1);
  EXPECT_FALSE(IsOpen(Popup::DiamondShopPopup));
  EXPECT_FALSE(TimeStopped());
  EXPECT_EQ(closes.popups(), std::vector<Popup>{Popup::DiamondShopPopup});

  ASSERT_TRUE(Click("MainCanvas/DiamondInfo/DiamondCounter"));
  ASSERT_TRUE(Click(window + "CloseButton"));
  Frames(1);
  EXPECT_FALSE(IsOpen(Popup::DiamondShopPopup));
  // The log covers both closings, one by the OK button and one by the close button.
  EXPECT_EQ(closes.count(), 2u);
}

TEST_F(WalletTest, TheWalletWindowsDiamondVideoPaysThenWaits) {
  // The hub has to run before the video is reported, because the thank-you notice checked below
  // comes from it.
  StartedHub();
  ASSERT_NE(popups().ShowPopup(Popup::DiamondShopPopup), nullptr);
  const std::string window = "MainCanvas/DiamondShopPopup/Window/";
  ASSERT_TRUE(Shown(window + "VideoButton"));
  EXPECT_EQ(TextAt(window + "VideoButton/Text"), "+1~3");
  ASSERT_TRUE(Click(window + "VideoButton"));
  videos->Report(Result::Finished);
  Frames(1);
  // The amount is drawn at random, so only the range promised by the button's label can be
  // checked.
  const int paid = user().Diamond() - 50;
  EXPECT_GE(paid, 1);
  EXPECT_LE(paid, 3);
  ASSERT_TRUE(NoticeText().has_value()) << "the hub thanks the player";
  Wait(0.4);
  EXPECT_EQ(TextAt(window + "Balance/Count"), std::to_string(user().Diamond()));
  EXPECT_EQ(TextAt(window + "VideoButton/Text"), "03:00");
  EXPECT_FALSE(Click(window + "VideoButton")) << "the next diamond video comes in 3 minutes";
  clock->Advance(179);
  Frames(1);
  EXPECT_TRUE(Click(window + "VideoButton"));
}

TEST_F(WalletTest, WithoutVideosTheWalletWindowOffersNone) {
  // Replaced before the hub and the window are created, so both start without a video service.
  qb::InstallServiceBackends(qb::NullServiceBackends());
  StartedHub();
  ASSERT_NE(popups().ShowPopup(Popup::DiamondShopPopup), nullptr);
  EXPECT_FALSE(Shown("MainCanvas/DiamondShopPopup/Window/VideoButton"));
  EXPECT_TRUE(Shown("MainCanvas/DiamondShopPopup/Window/OKButton"));
}

// ---- the shop's video reward -----------------------------------------------------------------------

class VideoRewardTest : public WalletTest {
 protected:
  /// Stores the item video's limits as if the last video was `secondsAgo` ago with `left` left today.
  void StoreItemLimits(int secondsAgo, int left) {
    auto& settings = engine::Settings();
    // The time of the last video is stored, not the time left: with a wait of 600 s, 535 s ago
    // leaves 65 s.
    settings.SetInt(qb::RewardVideoItem::SAVE_KEY, qb::RewardVideoBase::GetNowSecond() - secondsAgo);
    settings.SetInt(qb::RewardVideoItem::COUNT_KEY, left);
    settings.SetString(qb::RewardVideoItem::DAY_KEY, engine::DateTime::Now().ToText());
  }
  qb::ShopVideoItemReward* PlaceReward() {
    engine::GameObject* o =
        engine::Engine::Get().prefabs().Instantiate(std::string(qb::kShopVideoItemRewardTemplate), Canvas());
    return o ? o->GetComponent<qb::ShopVideoItemReward>() : nullptr;
  }
  // True only when all three signs agree: disabled colour, button not usable, mark hidden. A false
  // result therefore proves just that one of them differs, not that the button is fully awake.
  static bool Grey(const qb::ShopVideoItemReward& reward) {
    return reward.ButtonImage->color() == qb::ShopVideoItemReward::kDisabledColor &&
           !reward.RewardButton->interactable() && !engine::Engine::Get().Resolve(reward.OKMark)->activeSelf();
  }
};

TEST_F(VideoRewardTest, TheLabelShowsTheWaitAndTheVideosLeft) {
  struct Case {
    int secondsAgo, left;
    std::string label;
    bool enabled;
  };
  // 600 - 3599 is negative, which puts the last video in the future and gives 59:59, the longest
  // wait below an hour. A wait long past shows 00:00 instead of a negative time. With no videos
  // left the label also shows 00:00, even 10 s after the last one, and the button stays off.
  const std::vector<Case> cases = {
      {600 - 65, 2, "01:05 (2)", false},  // 65 s to wait
      {600 - 5, 10, "00:05 (10)", false}, {600 - 3599, 1, "59:59 (1)", false}, {600, 3, "00:00 (3)", true},
      {5000, 1, "00:00 (1)", true},       {5000, 0, "00:00 (0)", false},  // none left today
      {10, 0, "00:00 (0)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StoreItemLimits(c.secondsAgo, c.left);
    qb::ShopVideoItemReward* reward = PlaceReward();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->TimeText->text(), c.label);
    EXPECT_EQ(reward->IsRewardEnabled(), c.enabled);
    EXPECT_EQ(Grey(*reward), !c.enabled);
    // The label cannot tell "ready" from "none left today", so the -1 marks the second case.
    if (c.left == 0) {
      EXPECT_EQ(reward->secondsLeft(), -1);
    }
    // The next case needs a new button that reads the newly stored limits, and the old one must be
    // gone by then.
    engine::GameObject::Destroy(&reward->gameObject());
    Frames(1);
  }
}

TEST_F(VideoRewardTest, TheWaitCountsDownOnRealTimeUntilTheButtonWakes) {
  StoreItemLimits(600 - 65, 2);
  qb::ShopVideoItemReward* reward = PlaceReward();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->TimeText->text(), "01:05 (2)");
  // Stops game time to show that the wait runs on without it.
  qb::TimeManager::Instance().Pause();
  // The extra 0.05 s keeps each later check clear of a second boundary: 64.05 s in all leaves
  // 00:01, and 65.05 s leaves 00:00.
  Wait(1.05);  // frames do not fall on whole seconds
  EXPECT_EQ(reward->TimeText->text(), "01:04 (2)");
  Wait(63.0);
  EXPECT_EQ(reward->TimeText->text(), "00:01 (2)");
  EXPECT_TRUE(Grey(*reward));
  Wait(1.0);
  EXPECT_EQ(reward->TimeText->text(), "00:00 (2)");
  EXPECT_TRUE(reward->IsRewardEnabled());
  EXPECT_FALSE(Grey(*reward));
  // Checked separately, since Grey being false does not prove which colour is shown.
  EXPECT_EQ(reward->ButtonImage->color(), qb::ShopVideoItemReward::kEnabledColor);
}

TEST_F(VideoRewardTest, AWatchedVideoGivesOneItemShowsItAndWaitsAgain) {
  StoreItemLimits(5000, 10);
  // The reveal must be in place before the video ends, as it reacts to the prize then.
  engine::GameObject* reveal = qb::BuildRandomItemDirection(Canvas());
  qb::ShopVideoItemReward* reward = PlaceReward();
  ASSERT_NE(reward, nullptr);
  ASSERT_TRUE(reward->IsRewardEnabled());
  const auto itemRefreshes = Sent(MessageID::Shop_Buy_ItemListRefrash);
  const auto ballRefreshes = Sent(MessageID::Shop_Buy_BallListRefrash);
  MessageLog prizes(MessageID::Shop_Open_RandomBox);

  ASSERT_TRUE(Click("MainCanvas/ShopVideoItemReward"));
  EXPECT_FALSE(Click("MainCanvas/ShopVideoItemReward")) << "one video at a time";
  ASSERT_EQ(videos->placements.size(), 1u);
  videos->Report(Result::Finished);
  Frames(1);

  // Which item is won is random, so the four counts are added up.
  int items = 0;
  for (ItemID id : {ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD}) items += user().GetItemCount(id);
  EXPECT_EQ(items, 1);
  EXPECT_FALSE(user().NewItemGot());
  EXPECT_EQ(user().Diamond(), 50);
  ASSERT_EQ(prizes.count(), 1u);
  const auto& prize = prizes.FirstPayload<MessageID::Shop_Open_RandomBox>();
  const std::string icon = prize.icon;
  // Finding the text at position 0 means that the icon path starts with it; the rest depends on
  // the prize.
  EXPECT_EQ(icon.rfind("Textures/Icons/Icon_Item_00", 0), 0u) << icon;
  EXPECT_EQ(Sent(MessageID::Shop_Buy_ItemListRefrash), itemRefreshes + 1);
  EXPECT_EQ(Sent(MessageID::Shop_Buy_BallListRefrash), ballRefreshes + 1);
  EXPECT_TRUE(reveal->FindChild("RandomItemDirection")->activeSelf()) << "the prize is revealed";
  EXPECT_EQ(reveal->FindChild("RandomItemDirection/Name")->GetComponent<engine::Label>()->text(), prize.name);
  // One of the ten videos is used up and the full 600 s wait begins.
  EXPECT_EQ(reward->TimeText->text(), "10:00 (9)");
  EXPECT_TRUE(Grey(*reward));

  // Saved at once.
  qb::UserManager::ResetForTests();
  // The user data was just dropped from memory, so a count of 1 can only come from the save.
  items = 0;
  for (ItemID id : {ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD}) items += user().GetItemCount(id);
  EXPECT_EQ(items, 1);
}

TEST_F(VideoRewardTest, ASkippedVideoGivesNothingAndTheButtonStaysUsable) {
  StoreItemLimits(5000, 4);
  qb::ShopVideoItemReward* reward = PlaceReward();
  ASSERT_NE(reward, nullptr);
  ASSERT_TRUE(Click("MainCanvas/ShopVideoItemReward"));
  videos->Report(Result::Skipped);
  Frames(1);
  for (ItemID id : {ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD}) EXPECT_EQ(user().GetItemCount(id), 0);
  // A skipped video uses up neither the daily count nor starts the wait.
  EXPECT_EQ(reward->TimeText->text(), "00:00 (4)");
  EXPECT_TRUE(Click("MainCanvas/ShopVideoItemReward"));
}

}  // namespace
