// The tutorial overlay: paging by swipes and arrows, and how finishing it depends on who opened it.
#include "StartupTestSupport.h"

#include "engine/ui/Screen.h"
#include "menus/tutorial/TutorialController.h"
#include "menus/tutorial/TutorialOverlay.h"

namespace {

using namespace startup_test;
using qb::ModeType;
using qb::SceneIndex;
using qb::TutorialController;

// Plays the tutorial overlay with real touches on the main menu and checks its paging, its strip
// position and what finishing does. Tests open it by one of two routes: FromNormalButton presses
// the menu button, while AsHelp removes the stored mode before building the overlay, and the
// finishing tests rest on that difference. Either route gives null when no overlay is found, so
// the pointer is asserted before use. Pages count from 0, and the strip rests at -1080 times the
// page.
class TutorialTest : public MenuFlowTest {
 protected:
  /// The overlay as the normal-mode button opens it at the first press.
  TutorialController* FromNormalButton() {
    // Relaunch keeps the data folder, so a key written in an earlier pass of a loop would survive;
    // deleting it makes every call a first press.
    engine::Settings().DeleteKey("Tutorial");  // never shown yet
    OpenMainMenu();
    Tap("MainCanvas/NormalModeButton");
    return Controller();
  }
  /// The overlay as a help screen opens it: the mode is taken out of the hand-over store first.
  TutorialController* AsHelp() {
    OpenMainMenu();
    qb::TempDataManager::Instance().PopData(qb::TempDataManager::Key::Mode);
    EXPECT_NE(qb::CreateTutorialOverlay(), nullptr);
    Frames(1);
    return Controller();
  }
  static TutorialController* Controller() {
    engine::GameObject* o = engine::GameObject::Find("MainCanvas/Tutorial");
    return o ? o->GetComponent<TutorialController>() : nullptr;
  }
  // Reads Pages without a null check, so call it only while the overlay is open.
  static float StripX() { return engine::GameObject::Find("MainCanvas/Tutorial/Pages")->transform().localPosition().x; }
  // Find passes over inactive objects, so a hidden button reads as missing.
  bool LeftShown() const { return Object("MainCanvas/Tutorial/LeftButton") != nullptr; }
  // Each Tap runs just two frames and does not wait for the sliding strip; tests that read the
  // strip position must run more frames afterwards.
  void StepRight(int times) {
    for (int i = 0; i < times; ++i) Tap("MainCanvas/Tutorial/RightButton");
  }
};

TEST_F(TutorialTest, ASwipeTurnsThePageOnlyWhenLongerThanThreeTenthsOfTheScreenWidth) {
  struct Case {
    int startPage;
    engine::Vec2 move;  // release point minus press point, screen pixels
    int page;
  };
  // The whole length of the move counts, not its x part: (250, 250) is about 354 pixels long and
  // passes 324, though neither part does. An upward move turns forward like one to the left, and
  // going back from page 0 stays there.
  const Case cases[] = {{0, {-300, 0}, 0},  {0, {-350, 0}, 1}, {0, {350, 0}, 0},    {1, {350, 0}, 0},
                        {1, {300, 0}, 1},   {1, {-350, 0}, 2}, {0, {0, -350}, 1},   {3, {250, 250}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.startPage) + " " + std::to_string(c.move.x) + "," + std::to_string(c.move.y));
    Relaunch();
    TutorialController* tutorial = FromNormalButton();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FLOAT_EQ(tutorial->dragCheckDistance(), 324.0f);
    StepRight(c.startPage);
    // Centres the move on (540, 1100), so both ends stay on the screen: for -350 the finger goes
    // from x 715 to 365.
    const engine::Vec2 from{540 - c.move.x * 0.5f, 1100 - c.move.y * 0.5f};
    Swipe(from, from + c.move);
    Frames(20);  // the strip takes 0.3 s
    EXPECT_EQ(tutorial->currentPage(), c.page);
    EXPECT_EQ(tutorial->currentX(), -1080 * c.page);
    EXPECT_FLOAT_EQ(StripX(), -1080.0f * static_cast<float>(c.page));
  }
}

TEST_F(TutorialTest, TheLeftButtonIsHiddenOnTheFirstPage) {
  TutorialController* tutorial = FromNormalButton();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(LeftShown());
  StepRight(2);
  EXPECT_TRUE(LeftShown());
  Tap("MainCanvas/Tutorial/LeftButton");
  Tap("MainCanvas/Tutorial/LeftButton");
  EXPECT_EQ(tutorial->currentPage(), 0);
  EXPECT_FALSE(LeftShown());
  // Called directly, because Tap would fail on the hidden button.
  tutorial->OnClickLeft();  // nothing before the first page
  EXPECT_EQ(tutorial->currentPage(), 0);
  EXPECT_EQ(tutorial->currentX(), 0);
}

TEST_F(TutorialTest, OneStepPastTheLastPageStartsTheRunFromTheNormalButton) {
  TutorialController* tutorial = FromNormalButton();
  ASSERT_NE(tutorial, nullptr);
  StepRight(10);
  // Ten presses reach page 10 and the menu is still active; only the eleventh leaves it.
  EXPECT_EQ(tutorial->currentPage(), 10);
  EXPECT_EQ(ActiveScene(), SceneIndex::MainScene);
  StepRight(1);
  ASSERT_TRUE(RunUntilScene(SceneIndex::GameScene));
  EXPECT_EQ(Mode(), ModeType::Normal);
  EXPECT_EQ(analytics->views.back(), "게임 플레이(노멀)");
  EXPECT_EQ(analytics->events.back(), "메인/스킵/스킵");
}

TEST_F(TutorialTest, FinishingTheHelpOnlyClosesItAndLeavesTheScreenAsItWas) {
  struct Case {
    const char* how;
    int rightSteps;  // before the finishing press
    const char* press;
  };
  const Case cases[] = {{"past the last page", 10, "MainCanvas/Tutorial/RightButton"},
                        {"skip", 3, "MainCanvas/Tutorial/SkipButton"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Relaunch();
    TutorialController* tutorial = AsHelp();
    ASSERT_NE(tutorial, nullptr);
    // Gives the message a handler of the test's own, so closing the help would be caught if it
    // cleared subscriptions that belong to the screen below.
    qb::MessageManager::Instance().Subscribe<qb::MessageID::User_Update_Diamond>(this, 3, [](qb::MessageSender) {});
    const auto handlers = qb::MessageManager::Instance().HandlerCount(qb::MessageID::User_Update_Diamond);
    StepRight(c.rightSteps);
    Tap(c.press);
    Frames(3);
    EXPECT_EQ(Object("MainCanvas/Tutorial"), nullptr);
    EXPECT_EQ(ActiveScene(), SceneIndex::MainScene);
    // Relaunch empties the visited list, so this covers the current case alone.
    EXPECT_FALSE(Visited(SceneIndex::GameScene));
    EXPECT_EQ(qb::MessageManager::Instance().HandlerCount(qb::MessageID::User_Update_Diamond), handlers);
  }
}

TEST_F(TutorialTest, TheSkipButtonFromTheNormalButtonStartsTheRun) {
  ASSERT_NE(FromNormalButton(), nullptr);
  Tap("MainCanvas/Tutorial/SkipButton");
  ASSERT_TRUE(RunUntilScene(SceneIndex::GameScene));
  EXPECT_EQ(Mode(), ModeType::Normal);
}

TEST_F(TutorialTest, TheFishingPortHelpOpensOnItsPage) {
  TutorialController* tutorial = AsHelp();
  ASSERT_NE(tutorial, nullptr);
  tutorial->FishTutorial();
  Frames(20);
  EXPECT_EQ(tutorial->currentPage(), TutorialController::FISH_PAGE);
  EXPECT_FLOAT_EQ(StripX(), -1080.0f * TutorialController::FISH_PAGE);
  EXPECT_TRUE(LeftShown());
}

TEST_F(TutorialTest, TheOverlayIsTheTopmostChildOfTheCanvasAndKeepsItsSwipeDistance) {
  engine::Screen::SetSize({720, 1280});
  OpenMainMenu();
  engine::GameObject* canvas = Object("MainCanvas");
  engine::GameObject* overlay = qb::CreateTutorialOverlay(canvas);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(canvas->children().back(), overlay);
  EXPECT_EQ(overlay->transform().localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(overlay->transform().localRotation(), 0.0f);
  auto* tutorial = overlay->GetComponent<TutorialController>();
  // 0.3 x 720 = 216. The later change to a width of 1080 must not turn it into 324.
  EXPECT_FLOAT_EQ(tutorial->dragCheckDistance(), 216.0f);
  engine::Screen::SetSize({1080, 1920});
  EXPECT_FLOAT_EQ(tutorial->dragCheckDistance(), 216.0f);
  EXPECT_EQ(tutorial->Pages.size(), static_cast<std::size_t>(TutorialController::MAX_PAGE));
}

}  // namespace
