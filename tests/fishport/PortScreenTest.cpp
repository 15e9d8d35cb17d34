// The fishing port's screen, pressed as a finger does: tabs and the back key, merging from the fish view,
// feeding and the food shop, the clean-up and the revival boxes, and the ways out.
#include "../menus/StartupTestSupport.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Picture.h"
#include "fishport/PortInfo.h"
#include "fishport/PortRules.h"
#include "fishport/screen/FishingPortManager.h"
#include "fishport/screen/PortCounters.h"
#include "fishport/tank/CreatureLooks.h"
#include "fishport/tank/DragonLogic.h"
#include "menus/tutorial/TutorialController.h"
#include "support/Hangul.h"

namespace {

using qb::FishingPortManager;
using qb::PortInfo;
using qb::SceneIndex;

// Drives the real scenes through taps, keys and frames, then checks labels, window flags and
// stored records. Records are stored before a scene is opened, because the scene builds its
// creatures and rows from them. Game time stands still until a test advances the manual clock;
// running frames moves animations and refreshes but not deadlines.
class PortScreenTest : public startup_test::MenuFlowTest {
 protected:
  // The clock is replaced only after the base set-up has run, and before any test stores a
  // deadline.
  void SetUp() override {
    MenuFlowTest::SetUp();
    clock = std::make_shared<engine::ManualClock>(*engine::DateTime::FromText("2026-05-01 12:00:00"));
    scopedClock_ = std::make_unique<engine::ScopedClockSource>(clock);
  }
  // The base class is torn down first, so whatever it closes still sees the manual clock.
  void TearDown() override {
    MenuFlowTest::TearDown();
    scopedClock_.reset();
  }
  static PortInfo& port() { return *PortInfo::ins(); }
  static FishingPortManager& pm() { return *FishingPortManager::ins(); }
  // The ASSERT leaves only this helper, not the test that called it.
  void OpenPort() {
    Open(SceneIndex::FishingPort);
    ASSERT_NE(FishingPortManager::ins(), nullptr);
  }
  /// Stores `count` fish of a size with `hours` to live, as play would have added them.
  void StoreFish(int size, int count, int hours = 18) {
    port().Init();
    for (int i = 0; i < count; ++i) {
      auto r = std::make_shared<qb::FishData>();
      // Little dragons and dragons start at level 5, which the screen shows as level 1.
      r->FishLv = size >= 3 ? 5 : 1;
      r->LastTime = clock->Now().AddHours(hours);
      port().FishList[static_cast<std::size_t>(size)].push_back(r);
    }
    port().saveingFish();
  }
  // A wrong path gives a text that fails the comparison legibly instead of a null access.
  std::string Text(const char* path) const {
    engine::GameObject* o = Object(path);
    return o ? o->GetComponent<engine::Label>()->text() : "<none>";
  }
  static void Back() { engine::Input::Global().InjectKeyDown(engine::Key::Back); }
  // The key is held for one frame and released for another, so that a second call counts as a new
  // press.
  void PressBack() {
    Back();
    Frame();
    engine::Input::Global().InjectKeyUp(engine::Key::Back);
    Frame();
  }
  // An object under a hidden parent counts as hidden, and so does a path that does not exist. A
  // check for false therefore says more when the same path has been seen as true.
  bool Shown(const char* path) const {
    engine::GameObject* o = Object(path);
    return o && o->activeInHierarchy();
  }

  // Shared with the scoped source, so advancing it here changes the time the game reads.
  std::shared_ptr<engine::ManualClock> clock;

 private:
  std::unique_ptr<engine::ScopedClockSource> scopedClock_;
};

TEST_F(PortScreenTest, TheMainMenuOpensThePortAndItsTabsSwitchTheViews) {
  OpenMainMenu();
  Tap("MainCanvas/FishingPortButton");
  ASSERT_TRUE(RunUntilScene(SceneIndex::FishingPort, 10));
  Frames(2);
  EXPECT_EQ(pm().ShownTab(), 0);
  EXPECT_TRUE(Shown("MainCanvas/MyPortUi"));
  Tap("MainCanvas/Tabs/Button_Fish");
  EXPECT_EQ(pm().ShownTab(), 1);
  EXPECT_TRUE(Shown("MainCanvas/MyFishUi"));
  EXPECT_FALSE(Shown("MainCanvas/MyPortUi"));
  EXPECT_EQ(Object("MainCanvas/Tabs/Button_Fish")->GetComponent<engine::Picture>()->sprite(),
            "Textures/FishingPort/Button_On");
  Tap("MainCanvas/Tabs/Button_Fish");  // the shown tab's own button leads back
  EXPECT_EQ(pm().ShownTab(), 0);
  Tap("MainCanvas/Tabs/Button_Dragon");
  EXPECT_EQ(pm().ShownTab(), 2);
  // No dragon is stored, so the view shows its popup for an empty list.
  EXPECT_TRUE(Shown("MainCanvas/DragonUi/NoCountDragonPopup"));
  EXPECT_TRUE(analytics->events.back().ends_with("/나의용/어항에서 클릭")) << analytics->events.back();
}

TEST_F(PortScreenTest, TheBackKeyClosesTheTopmostWindowThenLeavesForTheMainMenu) {
  OpenPort();
  Tap("MainCanvas/MyPortUi/FoodButton");
  Tap("MainCanvas/FoodUi/ShopButton");
  ASSERT_TRUE(pm().FoodShopUiOpen);
  // Each press undoes one layer: the shop, then the food window under it, then the fish tab, and
  // only from the first tab the scene itself.
  PressBack();
  EXPECT_FALSE(pm().FoodShopUiOpen);
  EXPECT_TRUE(pm().FoodUiB);
  PressBack();
  EXPECT_FALSE(pm().FoodUiB);
  Tap("MainCanvas/Tabs/Button_Fish");
  PressBack();
  EXPECT_EQ(pm().ShownTab(), 0);
  EXPECT_FALSE(NoticeText());  // no quit question on top
  PressBack();
  EXPECT_TRUE(RunUntilScene(SceneIndex::MainScene, 10));
  // The press that left the port must not also be taken by the main menu as a wish to quit.
  EXPECT_FALSE(NoticeText());
}

TEST_F(PortScreenTest, TenSmallFishMergeIntoAMediumOneFromTheFishView) {
  StoreFish(0, 9);
  StoreFish(0, 1, -1);  // a dead one does not count
  OpenPort();
  Tap("MainCanvas/Tabs/Button_Fish");
  // Ten records are stored, but the counter takes only the living.
  EXPECT_EQ(Text("MainCanvas/MyFishUi/MovePanel/Move/Item_0/Count"), "9/10");
  Tap("MainCanvas/MyFishUi/MovePanel/Move/Item_0/Button");
  EXPECT_EQ(port().FishList[1].size(), 0u);  // not wired below ten

  port().Fish_Create(0, nullptr);
  // The fish was added behind the screen's back, so the counters and the merge button have to be
  // refreshed before the tap can work.
  pm().ReFresh_Conut();
  EXPECT_EQ(Text("MainCanvas/MyFishUi/MovePanel/Move/Item_0/Count"), "10/10");
  EXPECT_FLOAT_EQ(
      Object("MainCanvas/MyFishUi/MovePanel/Move/Item_0/Gage/Gage_On")->GetComponent<engine::Picture>()->fillAmount(),
      1.0f);
  Tap("MainCanvas/MyFishUi/MovePanel/Move/Item_0/Button");
  // The small fish left over is the dead one: this label counts every record, unlike the merge
  // counter above.
  EXPECT_EQ(Text("MainCanvas/Sizes/Size_S"), "1");
  EXPECT_EQ(Text("MainCanvas/Sizes/Size_M"), "1");
  const auto stored = PortInfo::PeekStoredRecords();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->at(0).size(), 1u);
  EXPECT_EQ(stored->at(1).size(), 1u);
  EXPECT_TRUE(analytics->events.back().ends_with("/내물고기/물고기 소->중")) << analytics->events.back();
}

TEST_F(PortScreenTest, FeedingAndTheFoodShop) {
  StoreFish(1, 2, 40);
  port().SetGamePoint(2500);
  OpenPort();
  Tap("MainCanvas/MyPortUi/FoodButton");
  Frames(2);
  EXPECT_EQ(Text("MainCanvas/FoodUi/Row_1/LifeTime"), "Time Left\n40 : 00 : 00");
  Tap("MainCanvas/FoodUi/Row_1/FeedButton");
  // 40 hours and the 15 of a meal. The tap also used the only unit in stock.
  EXPECT_EQ(engine::DateTime::SecondsBetween(clock->Now(), port().FishList[1][0]->LastTime), 55 * 3600);
  EXPECT_EQ(port().Food_ItemGet(1), 0);
  Tap("MainCanvas/FoodUi/Row_1/FeedButton");  // no food left: the shop opens
  ASSERT_TRUE(pm().FoodShopUiOpen);
  Tap("MainCanvas/FoodShopUi/Window/Row_1/BuyButton");
  // 2500 less the price of 2000, so the next tap finds 500 and cannot pay.
  EXPECT_EQ(port().GamePoint(), 500.0f);
  EXPECT_EQ(Text("MainCanvas/FoodShopUi/Window/Row_1/Stock"), "x1");
  Tap("MainCanvas/FoodShopUi/Window/Row_1/BuyButton");  // short: the shop closes, nothing charged
  EXPECT_FALSE(pm().FoodShopUiOpen);
  EXPECT_EQ(port().GamePoint(), 500.0f);
  EXPECT_EQ(port().Food_ItemGet(1), 1);
}

TEST_F(PortScreenTest, TheBalanceRollsInSteps) {
  // The step is the largest of 1000, 100, 10 and 1 that fits in the difference: 345 to go moves by
  // 100, 45 by 10. It works downwards too, and a difference below one is closed at once.
  const struct {
    float shown, balance, next;
  } cases[] = {{0, 2345, 1000},    {2000, 2345, 2100}, {2300, 2345, 2310},
               {2340, 2345, 2341}, {3000, 0, 2000},    {0, 0.5f, 0.5f}};
  for (const auto& c : cases) EXPECT_EQ(qb::gameScorePoint::Step(c.shown, c.balance), c.next) << c.shown;
  port().SetGamePoint(2345);
  OpenPort();
  EXPECT_EQ(Text("MainCanvas/TopBar/DragonBall/Count"), "2345");
  port().SetGamePoint(0);
  // One step a frame from 2345: two of 1000 to 345, three of 100 to 45, four of 10 to 5 and four
  // of 1 to 1 make thirteen. The fourteenth reaches 0.
  Frames(13);
  EXPECT_EQ(Text("MainCanvas/TopBar/DragonBall/Count"), "1");
  Frames(1);
  EXPECT_EQ(Text("MainCanvas/TopBar/DragonBall/Count"), "0");
}

TEST_F(PortScreenTest, DeadFishAreClearedOrRevivedForTheirPrice) {
  StoreFish(0, 2, -1);
  StoreFish(0, 1, 30);
  port().SetGamePoint(qb::port::REVIVE_FISH_PRICE);
  OpenPort();
  Tap("MainCanvas/MyPortUi/RevivalButton");
  EXPECT_TRUE(Shown("MainCanvas/MyPortUi/FishRevivalBox"));
  Tap("MainCanvas/MyPortUi/CleanButton");  // the other box takes its place
  EXPECT_FALSE(Shown("MainCanvas/MyPortUi/FishRevivalBox"));
  EXPECT_TRUE(Shown("MainCanvas/MyPortUi/FishCleanBox"));
  Tap("MainCanvas/MyPortUi/RevivalButton");
  Tap("MainCanvas/MyPortUi/FishRevivalBox/FishRevival");
  EXPECT_EQ(port().GamePoint(), 0.0f);
  // The fish that had 30 hours is cut to ten like the two revived ones.
  for (const auto& r : port().FishList[0])
    EXPECT_EQ(engine::DateTime::SecondsBetween(clock->Now(), r->LastTime), 10 * 3600);

  // One second past the new deadline, since a fish still lives at the deadline itself. The recount
  // then marks all three as dead for the clean-up.
  clock->Advance(10 * 3600 + 1);
  port().NoDieFishReCount();
  port().SetGamePoint(qb::port::CLEAN_PRICE);
  Tap("MainCanvas/MyPortUi/CleanButton");
  Tap("MainCanvas/MyPortUi/FishCleanBox/PointClean");
  EXPECT_EQ(port().FishList[0].size(), 0u);
  EXPECT_EQ(Text("MainCanvas/Sizes/Size_S"), "0");
  EXPECT_EQ(port().GamePoint(), 0.0f);
}

TEST_F(PortScreenTest, StartGoesThroughLoadingIntoARun) {
  OpenPort();
  Tap("MainCanvas/MyPortUi/StartButton");
  EXPECT_TRUE(RunUntilScene(SceneIndex::GameScene, 600));
  // The run is the last scene either way, so the stop on the way is checked separately.
  EXPECT_TRUE(Visited(SceneIndex::LoadingScene));
}

TEST_F(PortScreenTest, HelpOpensTheTutorialOnItsFishingPortPageAndClosingItStaysInThePort) {
  OpenPort();
  // Put there so that the check below can show that opening the help drops a waiting mode.
  qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode, qb::ModeType::Normal);
  Tap("MainCanvas/TopBar/TutorialButton");
  Frames(5);
  auto* tutorial = engine::GameObject::FindObjectOfType<qb::TutorialController>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->currentPage(), qb::TutorialController::FISH_PAGE);
  EXPECT_FALSE(qb::TempDataManager::Instance().HasData(qb::TempDataManager::Key::Mode));
  tutorial->OnClickSkip();
  Frames(30);
  EXPECT_EQ(ActiveScene(), SceneIndex::FishingPort);
}

TEST_F(PortScreenTest, AFishWhoseDeadlinePassesOnScreenTakesItsDeadLook) {
  StoreFish(0, 1, 1);
  OpenPort();
  // The look is reached through the base type and cast to the fish's own script, which knows
  // whether it is dead.
  auto* look = port().FishList[0][0]->NowFishObject()->GetComponentInChildren<qb::FishLookView>(true);
  auto* state = dynamic_cast<qb::FishStateScript*>(look);
  ASSERT_NE(state, nullptr);
  EXPECT_FALSE(state->dead());
  clock->Advance(3601);
  // No recount is called here: the open screen has to notice the passed deadline by itself within
  // these 1.2 seconds.
  Frames(60);
  EXPECT_TRUE(state->dead());
}

TEST_F(PortScreenTest, TheTestPanelExistsOnlyWithItsFlag) {
  OpenPort();
  EXPECT_EQ(Object("MainCanvas/TestButtonGrup"), nullptr);
  FishingPortManager::SetTestPanelAllowed(true);
  // The screen is opened again because the panel is decided when it is built.
  OpenPort();
  Tap("MainCanvas/TestButton");
  Tap("MainCanvas/TestButtonGrup/Test_2");
  // The flag is static and would outlive this test, so it is cleared before the result is checked.
  FishingPortManager::SetTestPanelAllowed(false);
  EXPECT_EQ(port().FishList[2].size(), 1u);
}

TEST_F(PortScreenTest, ADragonRowLevelsItsCreatureUpWithTenLargeFishAndItsBodyGrows) {
  StoreFish(2, 10);
  port().NoDragon_Create(nullptr);  // stored with the rest
  OpenPort();
  Tap("MainCanvas/Tabs/Button_Dragon");
  Frames(30);
  const char* row = "MainCanvas/DragonUi/Rows/Content/Row_0";
  ASSERT_NE(Object(row), nullptr);
  EXPECT_EQ(Text("MainCanvas/DragonUi/Rows/Content/Row_0/NowLvText"), "Lv : 1");
  EXPECT_EQ(Text("MainCanvas/DragonUi/Rows/Content/Row_0/LvUpGrup/Count"), "10/10");
  EXPECT_EQ(Text("MainCanvas/DragonUi/Rows/Content/Row_0/FoodGrup/LifeTime"), "18 : 00 : 00");
  // Taken before the level-up, so the later size shows that this same body grew instead of being
  // replaced.
  auto* body = port().FishList[3][0]->NowFishObject()->GetComponent<qb::DragonLogic>();
  ASSERT_EQ(body->Body.size(), 6u);
  Tap("MainCanvas/DragonUi/Rows/Content/Row_0/LvUpGrup/Button");
  EXPECT_EQ(Text("MainCanvas/DragonUi/Rows/Content/Row_0/NowLvText"), "Lv : 2");
  EXPECT_EQ(Text("MainCanvas/DragonUi/Rows/Content/Row_0/LvUpGrup/Count"), "0/10");
  EXPECT_EQ(Text("MainCanvas/Sizes/Size_L"), "0");
  Frames(10);
  // Six segments for stored level 6, and the tail.
  EXPECT_EQ(body->Body.size(), 7u);
  EXPECT_EQ(PortInfo::PeekStoredRecords()->at(3)[0]->FishLv, 6);
}

TEST_F(PortScreenTest, ADeadDragonsRowOffersItsRevivalForTwentyThousand) {
  // Init, append and save, in that order, keep what is stored and put the dead dragon in the
  // records that the scene loads.
  port().Init();
  auto dead = std::make_shared<qb::FishData>();
  dead->FishLv = 5;
  dead->LastTime = clock->Now().AddHours(-1);
  port().FishList[4].push_back(dead);
  port().saveingFish();
  port().SetGamePoint(qb::port::REVIVE_ONE_PRICE + 1.0f);
  OpenPort();
  Tap("MainCanvas/Tabs/Button_Dragon");
  Frames(30);
  EXPECT_EQ(Text("MainCanvas/DragonUi/Rows/Content/Row_0/FoodGrup/LifeTime"), "00 : 00 : 00");
  // This tap only opens the question; the money is taken by the Yes below.
  Tap("MainCanvas/DragonUi/Rows/Content/Row_0/Revival");
  ASSERT_TRUE(pm().RevivalOpen);
  Tap("MainCanvas/RevivalPopupUi/Window/Yes");
  EXPECT_FALSE(pm().RevivalOpen);
  EXPECT_EQ(port().GamePoint(), 1.0f);
  Frames(15);
  EXPECT_EQ(Text("MainCanvas/DragonUi/Rows/Content/Row_0/FoodGrup/LifeTime"), "10 : 00 : 00");
  // The row stays and only its revival button goes, now that the dragon lives.
  EXPECT_FALSE(Shown("MainCanvas/DragonUi/Rows/Content/Row_0/Revival"));
}

TEST_F(PortScreenTest, TheMainMenusFoodTimerCountsDownToTheNextHungryCreatureAndOpensThePort) {
  StoreFish(0, 1, 60);  // beyond the 50 hours it looks at
  // With nothing due within that range the timer shows zeros rather than 60 hours.
  OpenMainMenu();
  Frames(2);
  EXPECT_EQ(Text("MainCanvas/PlayFoodData/Time"), "00 : 00 : 00");
  StoreFish(1, 1, 30);
  StoreFish(4, 1, 20);
  StoreFish(2, 1, -1);  // the dead never count
  // The menu is opened again to take in the new records. Of 60, 30, 20 and -1 hours, the smallest
  // one still living wins.
  OpenMainMenu();
  Frames(2);
  EXPECT_EQ(Text("MainCanvas/PlayFoodData/Time"), "20 : 00 : 00");
  clock->Advance(61);
  Frames(1);
  // 20 hours less 61 seconds.
  EXPECT_EQ(Text("MainCanvas/PlayFoodData/Time"), "19 : 58 : 59");
  Tap("MainCanvas/PlayFoodData");
  EXPECT_TRUE(RunUntilScene(SceneIndex::FishingPort, 10));
}

TEST_F(PortScreenTest, EveryTextOfThePortIsInTheCurrentLanguage) {
  // Every window of the screen opened once, with a dragon row built, so each label has been written.
  const auto texts = [] {
    std::vector<std::string> out;
    for (auto* l : engine::GameObject::FindObjectsOfType<engine::Label>(true)) out.push_back(l->text());
    return out;
  };
  std::string shopStock, dragonStock;
  // Stock texts are copied while their window is open and compared after the tour, so one walk
  // serves both languages.
  const auto visitEveryView = [this, &shopStock, &dragonStock] {
    Tap("MainCanvas/Tabs/Button_Dragon");
    Frames(30);
    dragonStock = Text("MainCanvas/DragonUi/Food_E/Stock");
    Tap("MainCanvas/Tabs/Button_Fish");
    Tap("MainCanvas/Tabs/Button_Port");
    Tap("MainCanvas/MyPortUi/FoodButton");
    Frames(2);
    pm().OnClick_FoodShop_Open();
    Frames(2);
    shopStock = Text("MainCanvas/FoodShopUi/Window/Row_1/Stock");
    pm().OnClick_Revival_Open(0, 0);
    Frames(2);
  };
  StoreFish(0, 1);
  // Without a dragon no row would be built and its labels would go unchecked.
  port().NoDragon_Create(nullptr);
  OpenPort();
  visitEveryView();
  // The first launch is not in Korean, so any Hangul here is a text that was left untranslated.
  for (const std::string& text : texts()) EXPECT_FALSE(testing_support::HasHangul(text)) << text;
  EXPECT_EQ(dragonStock, "x1");
  EXPECT_EQ(shopStock, "x1");

  Relaunch("KOR");
  OpenPort();
  visitEveryView();
  EXPECT_EQ(dragonStock, "1개");
  EXPECT_EQ(shopStock, "1개");
  // The fish stored before the relaunch is loaded again, with its 18 hours untouched by the
  // stopped clock.
  EXPECT_EQ(Text("MainCanvas/FoodUi/Row_0/LifeTime"), "남은 시간\n18 : 00 : 00");
}

TEST_F(PortScreenTest, AnOpenPortSavesNothingWhileItIsOnlyWatched) {
  // Every view that refreshes on its own (the tank, the food countdowns, the dragon rows, the balance
  // roll) runs for a few seconds: only a player's action may write.
  StoreFish(0, 12);
  StoreFish(2, 3);
  port().NoDragon_Create(nullptr);
  port().SetGamePoint(4321);
  OpenPort();
  // Lets the opening settle, so that its own writes stay out of the baseline.
  Frames(10);
  const long long before = engine::Settings().Changes();
  Frames(250);  // 5 s on the port view with the balance rolling
  Tap("MainCanvas/MyPortUi/FoodButton");
  // Read right after the tap, so a failure tells whether the tap or the idle frames wrote
  // something.
  const long long afterTap = engine::Settings().Changes();
  Frames(250);
  pm().OnClick_FoodShop_Open();
  Frames(100);
  pm().OnClick_FoodShop_Exit();
  pm().OnClick_FoodClose();
  for (const char* tab : {"MainCanvas/Tabs/Button_Fish", "MainCanvas/Tabs/Button_Dragon"}) {
    Tap(tab);
    Frames(250);
  }
  EXPECT_EQ(afterTap, before);
  EXPECT_EQ(engine::Settings().Changes(), before);
  pm().OnClick_FoodShop_Open();
  // Also proves that the counter reacts at all; without it the equal counts above could mean
  // nothing.
  pm().OnClick_FoodShop_BuyItem(0);  // an action does write
  EXPECT_GT(engine::Settings().Changes(), before);
}

}  // namespace
