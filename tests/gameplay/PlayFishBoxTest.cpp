// The play screen's fish box: it slides out and back, shows the run's creatures and the counts, merges
// with the port's rules (the port sees the result), and is not there in boss runs.
#include "HudTestSupport.h"
#include "engine/platform/DateTime.h"
#include "engine/time/Time.h"
#include "fishport/PortInfo.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/hud/FishBanners.h"
#include "gameplay/hud/PlayFishBox.h"

namespace {

using namespace hudtest;

// Tests the fish box and the fish notices of the play HUD against the port that owns the fish.
// Fish or a run save are prepared first, then the scene starts and picks them up. Buttons are
// clicked by path, a few frames let the slides finish, and the labels are compared with the port's
// lists, and after a merge with its stored records too. The switch test and the offer test work
// the same way on the buttons beside the box and on the panel that offers fish for a video.
class PlayFishBoxTest : public HudSceneTest {
 protected:
  static qb::PortInfo& port() { return *qb::PortInfo::ins(); }
  static qb::PlayFishBox* box() { return engine::GameObject::FindObjectOfType<qb::PlayFishBox>(); }
  static std::string Text(const std::string& path) { return At(path)->GetComponent<engine::Label>()->text(); }
  /// Stores `count` living fish of a size, as earlier runs left them.
  static void StoreFish(int size, int count) {
    port().Init();
    for (int i = 0; i < count; ++i) {
      auto r = std::make_shared<qb::FishData>();
      // An end time 18 hours ahead keeps the fish alive for the whole test.
      r->LastTime = engine::DateTime::Now().AddHours(18);
      port().FishList[static_cast<std::size_t>(size)].push_back(r);
    }
    // Written to the store as well, so the fish are still found if the port loads its records
    // again.
    port().saveingFish();
  }
};

TEST_F(PlayFishBoxTest, TheBoxSlidesOutWithTheRunsCreaturesAndMergesThem) {
  // Ten small fish are exactly the price of one merge, which the box later shows as "10/10".
  StoreFish(0, 10);
  Start();
  Frames(2);
  ASSERT_NE(box(), nullptr);
  const std::string root = "MainCanvas/HUD/FishBox";
  EXPECT_EQ(Text(root + "/Panel/Sizes/Size_S"), "10");
  engine::GameObject* tank = engine::Live(box()->FishGrub);
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->children().size(), 10u);
  // The port's record points at the very object swimming in the tank, so box and port share one
  // fish, not two copies.
  EXPECT_EQ(port().FishList[0][0]->NowFishObject()->parent(), tank);

  ASSERT_TRUE(Click(root + "/Handle"));
  Frames(10);
  EXPECT_TRUE(box()->_MyFishShowCheck);
  EXPECT_FLOAT_EQ(At(root)->transform().localPosition().x, qb::PlayFishBox::OPEN_X - 540.0f);
  EXPECT_FLOAT_EQ(At(root + "/Handle/Arrow")->transform().localRotation(), 90.0f);
  EXPECT_EQ(Text(root + "/Panel/Merge/Item_0/Count"), "10/10");

  // One merge takes ten small fish and gives one medium: the sizes go from 10 and 0 to 0 and 1.
  ASSERT_TRUE(Click(root + "/Panel/Merge/Item_0/Button"));
  EXPECT_EQ(Text(root + "/Panel/Sizes/Size_S"), "0");
  EXPECT_EQ(Text(root + "/Panel/Sizes/Size_M"), "1");
  // Reads the saved records, not the live lists, to prove that the merge was stored and not just
  // shown.
  const auto stored = qb::PortInfo::PeekStoredRecords();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->at(0).size(), 0u);
  EXPECT_EQ(stored->at(1).size(), 1u);

  ASSERT_TRUE(Click(root + "/Handle"));
  Frames(10);
  EXPECT_FALSE(box()->_MyFishShowCheck);
  EXPECT_FLOAT_EQ(At(root)->transform().localPosition().x, qb::PlayFishBox::CLOSED_X - 540.0f);
  EXPECT_FLOAT_EQ(At(root + "/Handle/Arrow")->transform().localRotation(), -90.0f);
}

TEST_F(PlayFishBoxTest, TheFishSwitchHidesTheBoxAndItsButtonsFlipItAndRememberIt) {
  // Set before the start so that the HUD is built with the fish switched off. Each button is named
  // after the current state: FishShowOff is visible while fish are off, and clicking it turns them
  // on.
  port().SetFishShow(0);
  Start();
  Frames(2);
  EXPECT_FALSE(Shown("MainCanvas/HUD/FishBox"));
  EXPECT_FALSE(Shown("MainCanvas/HUD/FishShowOn"));
  ASSERT_TRUE(Shown("MainCanvas/HUD/FishShowOff"));

  ASSERT_TRUE(Click("MainCanvas/HUD/FishShowOff"));
  Frames(2);
  EXPECT_EQ(port().FishShow(), 1);
  EXPECT_TRUE(Shown("MainCanvas/HUD/FishBox"));
  EXPECT_TRUE(Shown("MainCanvas/HUD/FishShowOn"));
  EXPECT_FALSE(Shown("MainCanvas/HUD/FishShowOff"));

  ASSERT_TRUE(Click("MainCanvas/HUD/FishShowOn"));
  Frames(2);
  EXPECT_EQ(port().FishShow(), 0);
  EXPECT_FALSE(Shown("MainCanvas/HUD/FishBox"));
  EXPECT_TRUE(Shown("MainCanvas/HUD/FishShowOff"));
}

TEST_F(PlayFishBoxTest, TheFiftiethTurnOffersItsFishForAVideoAndThePaidVideoAddsThem) {
  // A handmade save at turn 50 replaces 49 played turns. Resetting the manager after Save and
  // loading again makes the run come from disk, as it would on a fresh launch.
  auto& save = qb::StageSaveManager::Instance();
  save.SetMode(qb::ModeType::Normal);
  save.SetCharacterStartPosition({0, qb::layout::START_POSITION.y});
  save.SetCharacterCount(1);
  save.SetTurn(50);
  save.SetScore(100);
  save.SetNormalCurrentLine(50);
  ASSERT_TRUE(save.Save());
  qb::StageSaveManager::ResetForTests();
  ASSERT_TRUE(qb::StageSaveManager::Instance().Load());
  Start();
  ASSERT_TRUE(RunUntil([&] { return pc()->turn() == 50 && pc()->state() == qb::RunState::Aiming; }, 300));
  auto* offer = engine::GameObject::FindObjectOfType<qb::FishOfferUi>();
  ASSERT_NE(offer, nullptr);
  // The two waits catch two stages: at 40 frames the panel with the counts is still up, and after
  // 250 more it has given way to the video button.
  Frames(40);  // the panel is up with the counts
  EXPECT_TRUE(Shown("MainCanvas/HUD/adsRewardUI"));
  EXPECT_EQ(Text("MainCanvas/HUD/adsRewardUI/Count_1"), "X1");
  EXPECT_TRUE(Shown("MainCanvas/HUD/TipPage"));
  Frames(250);  // then it goes and the video button has bounced in
  EXPECT_FALSE(Shown("MainCanvas/HUD/adsRewardUI"));
  EXPECT_TRUE(Shown("MainCanvas/HUD/adsButtonObj"));
  EXPECT_FALSE(Shown("MainCanvas/HUD/TipPage"));  // the tip of the fiftieth fish has passed by

  // Counted just before the reward, since the fiftieth turn has already brought fish of its own;
  // only the difference belongs to the video.
  const std::size_t small = port().FishList[0].size(), medium = port().FishList[1].size();
  // Called directly in place of a watched video. The offer is one small and one medium fish, so
  // each list grows by one.
  pc()->GetReward();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown("MainCanvas/HUD/adsButtonObj"));
  EXPECT_EQ(port().FishList[0].size(), small + 1);
  EXPECT_EQ(port().FishList[1].size(), medium + 1);
  pc()->GetReward();  // a second pay adds nothing: the offer is spent
  EXPECT_EQ(port().FishList[0].size(), small + 1);
}

TEST_F(PlayFishBoxTest, TheAllClearNoticeSlidesAcrossWithItsText) {
  Start();
  Frames(2);
  pc()->showAllClearNotice("All Clear Bonus!");
  Frames(1);
  auto* notice = engine::GameObject::FindObjectOfType<qb::ItemGetAlim>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(Text("MainCanvas/HUD/ItemGetAlim/TipText"), "All Clear Bonus!");
  // The notice removes itself once it has crossed, so the wait ends when no such object is found.
  ASSERT_TRUE(RunUntil([&] { return engine::GameObject::FindObjectOfType<qb::ItemGetAlim>() == nullptr; }, 600));
}

}  // namespace
