// The boss mode pages over the main menu (a page per series, arrows, buying a series) and a series' stage
// list (locks by the stage before, stars of the best clear, the last stage played in view).
#include "StartupTestSupport.h"
#include "boss/BossDataManager.h"
#include "menus/boss/BossButtons.h"
#include "menus/boss/BossModeButton.h"
#include "menus/boss/BossSelectDump.h"
#include "menus/boss/BossSeries.h"
#include "profile/UserManager.h"

namespace {

using namespace startup_test;
using qb::ModeType;
using qb::SceneIndex;

// Walks through the boss menus as a player does, by tapping objects found by their path, and
// compares what shows with the profile, the settings and the state dump. One group of tests opens
// the series pages over the main menu, where a card enters an open series or offers to buy a
// closed one. The other group puts the mode in the temp data and opens the stage list directly,
// which also reaches series the menu would not enter. The start page and the stage in view come
// from stored settings, so those are written before the page or list opens.
const std::string kPanel = "MainCanvas/BossModePanel/";
std::string Card(const char* series) { return kPanel + "Pages/Content/" + series + "/Card"; }
std::string Tile(const char* name) { return std::string("MainCanvas/Stages/Content/") + name; }

class BossSelectTest : public MenuFlowTest {
 protected:
  // The boss data lives in a shared instance, so it is reset for each test once the base fixture
  // is up.
  void SetUp() override {
    MenuFlowTest::SetUp();
    qb::BossDataManager::ResetForTests();
  }
  // Returns void because ASSERT_NE can only be used in such a function. A failure there leaves
  // this helper, not the test that called it.
  void OpenPages() {
    OpenMainMenu();
    Tap("MainCanvas/BossModeButton");
    Frames(2);
    ASSERT_NE(Object(kPanel), nullptr);
  }
  /// Turns the pages with the right arrow until `page` shows.
  void TurnTo(int page) {
    // Only turns forward, one page per tap; a target at or before the current page taps nothing.
    // The page must exist, since reaching it is the only way out of the loop.
    while (Pages()->currentPage() < page) {
      Tap(kPanel + "RightButton");
      Frames(20);  // the snap
    }
  }
  qb::BossButtons* Pages() const { return engine::GameObject::FindObjectOfType<qb::BossButtons>(); }
  // A missing object reads as not interactable, but one that exists must carry a Button.
  bool Interactable(const std::string& path) const {
    engine::GameObject* o = Object(path);
    return o && o->GetComponent<engine::Button>()->IsInteractable();
  }
  nlohmann::json Dump() const { return qb::BossSelectDumpSection(); }
  // The scene takes its series from the temp data, so the mode has to be pushed before the scene
  // opens.
  void OpenStageList(ModeType mode) {
    qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode, mode);
    Open(SceneIndex::BossStageScene);
  }
  // Gives JSON null when no tile has that name.
  static nlohmann::json TileState(const nlohmann::json& dump, const std::string& name) {
    for (const auto& t : dump["stages"]["tiles"])
      if (t["name"] == name) return t;
    return nullptr;
  }
  static qb::UserManager& User() { return qb::UserManager::Instance(); }
};

TEST_F(BossSelectTest, TheFirstSeriesEntersItsStageListOnANewProfile) {
  OpenPages();
  EXPECT_EQ(Pages()->currentPage(), 0);
  EXPECT_FALSE(Interactable(kPanel + "LeftButton"));
  EXPECT_TRUE(Interactable(kPanel + "RightButton"));
  EXPECT_NE(Object(Card("BossA") + "/NewMark"), nullptr);
  Tap(Card("BossA"));
  ASSERT_TRUE(RunUntilScene(SceneIndex::BossStageScene, 20));
  EXPECT_EQ(Mode(), ModeType::BossA);
  EXPECT_TRUE(User().IsBossModeBuy(ModeType::BossA));
  EXPECT_TRUE(User().IsBossModePlayed(ModeType::BossA));
  EXPECT_EQ(engine::Settings().GetString("LastPlayedBossMode"), "BossA");
  EXPECT_EQ(analytics->views.back(), "보스 스테이지:BossA");
  // Still the 50 diamonds of a new profile: entering this series marks it as bought without a
  // charge.
  EXPECT_EQ(User().Diamond(), 50);

  // Back returns to the menu with the pages up again, the new mark gone; the back key closes them.
  Frames(2);
  PressBack();
  ASSERT_TRUE(RunUntilScene(SceneIndex::MainScene, 20));
  Frames(2);
  EXPECT_EQ(analytics->views.back(), "메인");
  ASSERT_NE(Object(kPanel), nullptr);
  EXPECT_EQ(Object(Card("BossA") + "/NewMark"), nullptr);
  // With the pages up, the back key closes only them and the main scene stays.
  PressBack();
  Frames(2);
  EXPECT_EQ(Object(kPanel), nullptr);
  EXPECT_EQ(ActiveScene(), SceneIndex::MainScene);
}

TEST_F(BossSelectTest, TheStartPageIsTheSeriesLastEntered) {
  struct Case {
    const char* stored;
    int page;
    bool left, right;
  };
  // Pages count from 0, so BossC is page 2 and BossJ page 9, the last, where the right arrow is
  // off. A stored name that matches no series falls back to page 0.
  const Case cases[] = {
      {"", 0, false, true}, {"BossC", 2, true, true}, {"BossJ", 9, true, false}, {"Boss Z", 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Relaunch();
    engine::Settings().SetString("LastPlayedBossMode", c.stored);
    OpenPages();
    EXPECT_EQ(Pages()->currentPage(), c.page);
    EXPECT_EQ(Interactable(kPanel + "LeftButton"), c.left);
    EXPECT_EQ(Interactable(kPanel + "RightButton"), c.right);
    EXPECT_EQ(Dump()["pages"]["page"], c.page);
  }
}

TEST_F(BossSelectTest, AClosedSeriesWithTooFewDiamondsOffersTheWalletAndChangesNothing) {
  // Leaves 5 of the 50 diamonds, too few for a series that costs 50.
  User().UseDiamond(45);
  OpenPages();
  TurnTo(1);
  EXPECT_FALSE(Dump()["pages"]["series"][1]["open"]);
  Tap(Card("BossB"));
  EXPECT_EQ(NoticeText(), qb::TextManager::Instance().GetText(qb::TextID::LackDiamond));
  Tap("MainCanvas/NoticePopup/Window/Yes");
  EXPECT_TRUE(qb::PopupManager::Instance()->IsOpenedPopup(qb::PopupManager::Popup::DiamondShopPopup));
  EXPECT_EQ(User().Diamond(), 5);
  EXPECT_FALSE(User().IsBossModeBuy(ModeType::BossB));
  EXPECT_EQ(ActiveScene(), SceneIndex::MainScene);
  EXPECT_EQ(engine::Settings().GetString("LastPlayedBossMode"), "");
}

TEST_F(BossSelectTest, BuyingASeriesTakesItsPriceAndKeepsItOpen) {
  OpenPages();
  TurnTo(1);
  Tap(kPanel + "Pages/Content/BossB/BuyButton");
  EXPECT_EQ(NoticeText(), "Open the Frost Warden series\nfor 50 diamonds?");
  // Refusing must cost nothing, so the wallet is checked before the purchase is made through the
  // card, which asks the same question as the buy button. The price is the whole wallet: 50
  // becomes 0.
  Tap("MainCanvas/NoticePopup/Window/No");
  EXPECT_EQ(User().Diamond(), 50);
  Tap(Card("BossB"));
  Tap("MainCanvas/NoticePopup/Window/Yes");
  EXPECT_EQ(User().Diamond(), 0);
  EXPECT_TRUE(User().IsBossModeBuy(ModeType::BossB));
  EXPECT_EQ(ActiveScene(), SceneIndex::MainScene);  // bought, not yet entered
  EXPECT_NE(Object(kPanel + "Pages/Content/BossB/PlayButton"), nullptr);
  EXPECT_EQ(Object(kPanel + "Pages/Content/BossB/PriceTag"), nullptr);
  Frames(60);  // the counter counts down
  EXPECT_EQ(Object("MainCanvas/BossModePanel/DiamondInfo/DiamondCounter/Count")->GetComponent<engine::Label>()->text(),
            "0");

  // Starting again shows that the purchase and the empty wallet were saved and do not just live in
  // memory. The 0 diamonds also prove that BossD below needs none.
  Relaunch();
  EXPECT_TRUE(qb::UserManager::Instance().IsBossModeBuy(ModeType::BossB));
  EXPECT_EQ(qb::UserManager::Instance().Diamond(), 0);
  // A free series opens at its first press, with nothing to pay.
  engine::Settings().SetString("LastPlayedBossMode", "BossD");
  OpenPages();
  Tap(Card("BossD"));
  ASSERT_TRUE(RunUntilScene(SceneIndex::BossStageScene, 20));
  EXPECT_EQ(Mode(), ModeType::BossD);
  EXPECT_TRUE(qb::UserManager::Instance().IsBossModeBuy(ModeType::BossD));
}

TEST_F(BossSelectTest, AStageOpensOnceTheStageBeforeItIsClearedAndShowsTheStarsOfItsBestClear) {
  const qb::BossData* a1 = qb::BossDataManager::Instance().GetBossData(1001);
  ASSERT_NE(a1, nullptr);
  // A-01 cleared in few volleys, A-02 tried and lost (its score kept, no clear).
  User().ClearBoss(1001, 30, 2, 500);
  // The third argument is the number of volleys that the stars are worked out from. With 0 there
  // the stage has a score but no clear, so it earns no stars and does not open A-03.
  User().ClearBoss(1002, 0, 0, 120);
  OpenStageList(ModeType::BossA);
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["stages"]["series"], "BossA");
  EXPECT_EQ(dump["stages"]["tiles"].size(), qb::BossDataManager::Instance().GetBossEnumerator(ModeType::BossA)->size());
  struct Row {
    const char* name;
    bool locked;
    int stars;
  };
  // A-01 has no stage before it, A-02 follows a cleared one, A-03 follows one that was only tried,
  // and A-30 is the far end of the list. The expected stars come from the stage's own data, so
  // retuning its limits does not break the row.
  const Row rows[] = {{"A-01", false, a1->StarCount(2)}, {"A-02", false, 0}, {"A-03", true, 0}, {"A-30", true, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const nlohmann::json t = TileState(dump, r.name);
    EXPECT_EQ(t["locked"], r.locked);
    EXPECT_EQ(t["stars"], r.stars);
    // Ties the dump to the scene: the lock object exists exactly when the tile is reported as
    // locked.
    EXPECT_EQ(Object(Tile(r.name) + "/Lock") != nullptr, r.locked);
  }
  // Without this, a data change that gave 0 stars for two volleys would make A-01 look like an
  // uncleared stage and the star check would prove nothing.
  EXPECT_GT(a1->StarCount(2), 0);

  Tap(Tile("A-03"));
  EXPECT_EQ(NoticeText(), "Clear A-02 first\nto open A-03.");
  Tap("MainCanvas/NoticePopup/Window/OK");
  EXPECT_EQ(ActiveScene(), SceneIndex::BossStageScene);

  // A stage that was tried and lost stays open, and its tile starts the game with its own id.
  Tap(Tile("A-02"));
  ASSERT_TRUE(RunUntilScene(SceneIndex::GameScene, 30));
  EXPECT_EQ(std::any_cast<int>(qb::TempDataManager::Instance().GetData(qb::TempDataManager::Key::BossID)), 1002);
  EXPECT_EQ(Mode(), ModeType::BossA);
}

// The list is opened past the menu, without buying the series. Even B-01, which has no stage
// before it, is locked, and the notice names the series as the reason, not an earlier stage.
TEST_F(BossSelectTest, EveryStageOfAClosedSeriesIsLockedAndSaysWhy) {
  OpenStageList(ModeType::BossB);
  const nlohmann::json dump = Dump();
  for (const auto& t : dump["stages"]["tiles"]) EXPECT_TRUE(t["locked"]) << t;
  Tap(Tile("B-01"));
  EXPECT_EQ(NoticeText(), "Open this series on the boss mode page first.");
}

TEST_F(BossSelectTest, TheStageLastPlayedIsInViewWhenTheListOpens) {
  // The first, a middle and the last stage, so both ends of the scroll range are covered.
  for (int number : {1, 17, 30}) {
    SCOPED_TRACE(number);
    engine::Settings().SetInt("LastPlayedBossANumber", number);
    OpenStageList(ModeType::BossA);
    const nlohmann::json tile = TileState(Dump(), fmt::format("A-{:02d}", number));
    EXPECT_TRUE(tile["lastPlayed"]);
    EXPECT_TRUE(tile["inView"]);
    EXPECT_NE(Object(Tile(fmt::format("A-{:02d}", number).c_str()) + "/LastPlayed"), nullptr);
  }
  // The list is still open at stage 30, so A-01 must be out of view; this shows that inView is not
  // simply true for every tile.
  EXPECT_FALSE(TileState(Dump(), "A-01")["inView"]);
}

// The value put in for {0} is itself "{1}" and must stay as text, while the template's own {1}
// becomes 50. Unknown placeholders and an unclosed brace are left as they are.
TEST(BossSeriesText, FillFormatReplacesBothPlaceholdersOnce) {
  EXPECT_EQ(qb::bossselect::FillFormat("Open the {0} series\nfor {1} diamonds?", "{1}", "50"),
            "Open the {1} series\nfor 50 diamonds?");
  EXPECT_EQ(qb::bossselect::FillFormat("{2} {0", "a", "b"), "{2} {0");
}

}  // namespace
