// The prize reveal of the shop's video reward: its timeline, and that it cannot be closed before the
// prize's name has fully appeared.
#include <gtest/gtest.h>

#include "BuyWalletFixture.h"
#include "engine/ui/Picture.h"
#include "menus/rewards/RandomItemDirection.h"

namespace {

using namespace menus_test;
using qb::MessageID;

// Drives the prize reveal the way the shop does, by sending Shop_Open_RandomBox, and samples its
// pictures and label as time passes. Set-up puts the template under the object tagged MainCanvas
// and keeps a pointer to the inner reveal object, whose active flag tells whether a prize is on
// show. The accessors look up children of that pointer, while taps go through the full canvas
// path. Times in the tests count from the moment the prize is sent.
class RevealTest : public BuyWalletTest {
 protected:
  void SetUp() override {
    BuyWalletTest::SetUp();
    root = engine::Engine::Get().prefabs().Instantiate(std::string(qb::kRandomItemDirectionTemplate),
                                                       engine::GameObject::FindWithTag("MainCanvas"));
    ASSERT_NE(root, nullptr);
    reveal = root->FindChild("RandomItemDirection");
    ASSERT_NE(reveal, nullptr);
  }
  void Open(std::string icon = "Textures/Icons/Icon_Item_003", std::string name = "Area Sweep") {
    qb::MessageManager::Instance().Send<MessageID::Shop_Open_RandomBox>(
        nullptr, qb::RandomBoxPrize{std::move(icon), std::move(name)});
  }
  engine::Picture& Background() { return *reveal->FindChild("Background")->GetComponent<engine::Picture>(); }
  engine::GameObject& IconObject() { return *reveal->FindChild("Icon"); }
  engine::Label& Name() { return *reveal->FindChild("Name")->GetComponent<engine::Label>(); }
  bool Tap() { return Click("MainCanvas/RandomBox/RandomItemDirection/Background"); }

  engine::GameObject* root = nullptr;
  engine::GameObject* reveal = nullptr;
};

TEST_F(RevealTest, HiddenUntilAPrizeArrives) {
  EXPECT_FALSE(reveal->activeSelf());
  Open();
  EXPECT_TRUE(reveal->activeSelf());
  EXPECT_EQ(IconObject().GetComponent<engine::Picture>()->sprite(), "Textures/Icons/Icon_Item_003");
  EXPECT_EQ(Name().text(), "Area Sweep");
}

TEST_F(RevealTest, BackdropIconAndNameFollowTheirTimeline) {
  qb::TimeManager::Instance().Pause();  // a paused game does not hold the reveal up
  Open();
  struct Point {
    double at;
    float backgroundLow, backgroundHigh;
    float iconLow, iconHigh;
    float nameLow, nameHigh;
  };
  // Each row gives a time since Open and a low and high bound per value. Equal bounds pin a value,
  // while a range allows for a fade or bounce still under way.
  const std::vector<Point> points = {
      {0.10, 0.10f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f},  // backdrop fading in, icon not started
      {0.28, 0.40f, 0.50f, 0.0f, 0.0f, 0.0f, 0.0f},
      {0.50, 0.80f, 0.80f, 0.0f, 1.0f, 0.0f, 0.0f},  // backdrop done, icon bouncing in
      {0.98, 0.80f, 0.80f, 0.5f, 1.0f, 0.0f, 0.0f},  // name not yet
      {1.10, 0.80f, 0.80f, 1.0f, 1.0f, 0.1f, 0.3f},  // icon settled, name fading in
      {1.50, 0.80f, 0.80f, 1.0f, 1.0f, 1.0f, 1.0f},
  };
  double elapsed = 0;
  for (const Point& p : points) {
    // Waits only for the gap since the previous row, so the third row waits 0.50 - 0.28 = 0.22
    // seconds.
    Wait(p.at - elapsed);
    elapsed = p.at;
    SCOPED_TRACE("at " + std::to_string(p.at));
    EXPECT_GE(Background().alpha(), p.backgroundLow - 1e-3f);
    EXPECT_LE(Background().alpha(), p.backgroundHigh + 1e-3f);
    EXPECT_GE(IconObject().transform().localScale().x, p.iconLow - 1e-3f);
    EXPECT_LE(IconObject().transform().localScale().x, p.iconHigh + 1e-3f);
    EXPECT_GE(Name().alpha(), p.nameLow - 1e-3f);
    EXPECT_LE(Name().alpha(), p.nameHigh + 1e-3f);
  }
  EXPECT_EQ(Background().color().r, 0.0f) << "black";
  EXPECT_EQ(Name().color().r, 1.0f) << "white";
}

TEST_F(RevealTest, TapsDuringTheFirstOneAndAHalfSecondsDoNotCloseIt) {
  Open();
  double elapsed = 0;
  // The last tap, at 1.44, comes just before the name is complete. The 0.1 second wait after the
  // loop ends at 1.54, past the 1.5 limit, which also shows that refused taps do not restart the
  // timeline.
  for (double t : {0.0, 0.3, 0.8, 1.2, 1.44}) {
    SCOPED_TRACE("tap at " + std::to_string(t));
    Wait(t - elapsed);
    elapsed = t;
    Tap();
    EXPECT_TRUE(reveal->activeSelf());
    EXPECT_FALSE(reveal->GetComponent<qb::RandomItemDirection>()->CanClose());
  }
  Wait(0.1);
  EXPECT_TRUE(reveal->GetComponent<qb::RandomItemDirection>()->CanClose());
  EXPECT_TRUE(Tap());
  EXPECT_FALSE(reveal->activeSelf());

  // A new prize starts over, closed to taps again.
  Open("Icon_Item_001", "Speed Up");
  EXPECT_TRUE(reveal->activeSelf());
  // This prize was sent with a bare icon name, and the reveal adds the Textures/Icons/ folder. The
  // default prize of Open already carries the folder and is shown unchanged.
  EXPECT_EQ(IconObject().GetComponent<engine::Picture>()->sprite(), "Textures/Icons/Icon_Item_001");
  Tap();
  EXPECT_TRUE(reveal->activeSelf());
}

}  // namespace
