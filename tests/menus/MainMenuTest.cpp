// The main menu: the first-visit banner, the mode buttons, the small buttons (and the notice of screens
// still to come), the camera, the title balls and the background slideshow.
#include "StartupTestSupport.h"

#include <algorithm>
#include <cmath>

#include "../services/ServiceFakes.h"
#include "engine/platform/Application.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Screen.h"
#include "menus/main/GameBackGround.h"
#include "menus/main/TitleBallAnimation.h"
#include "profile/Encrypt.h"
#include "profile/UserManager.h"
#include "services/ServiceBackends.h"
#include "services/ServiceSettings.h"

namespace {

using namespace startup_test;
using qb::ModeType;
using qb::SceneIndex;

// The English wording: cases that expect it run in the fixture's default language, so the
// comparison is with the text as shown and not with a table key.
constexpr const char* kNoService = "This service is not available\nin this version of the game.";

// Helpers for pressing menu buttons and seeing what a press did to the message bus. A test calls
// Listen before the press and Listening after it: a popup over the menu must leave the handler in
// place, while starting a run or going to another screen must have removed it.
class MainMenuTest : public MenuFlowTest {
 protected:
  /// A handler on the bus, to see whether a press cleared it.
  // A subscription of the test's own on a message no screen here listens to: gone once the bus is cleared.
  void Listen() {
    qb::MessageManager::Instance().Subscribe<qb::MessageID::Shop_Tap>(this, 7, [](qb::MessageSender) {});
  }
  // Reads the handler count for the one message that Listen subscribes to, so it is true after
  // Listen until the bus drops that handler.
  static bool Listening() { return qb::MessageManager::Instance().HandlerCount(qb::MessageID::Shop_Tap) > 0; }
  static std::string Sprite(const char* path) {
    engine::GameObject* o = engine::GameObject::Find(path);
    return o ? o->GetComponent<engine::Picture>()->sprite() : std::string("<none>");
  }
  // Registers a scene holding nothing but a tagged canvas, which is enough for a test that checks
  // arrival at a screen and nothing on it.
  static void RegisterEmptyScene(std::string_view name) {
    engine::Engine::Get().scenes().Register(std::string(name), [](engine::Scene&) {
      engine::GameObject::Create("MainCanvas")->SetTag("MainCanvas");
    });
  }
};

TEST_F(MainMenuTest, ThePromotionalBannerShowsOnlyAtTheFirstVisitOfALaunch) {
  Open(SceneIndex::MainScene);
  ASSERT_NE(Object("MainCanvas/BannerPanel/Window"), nullptr);
  EXPECT_TRUE(qb::LogoController::MyBannerShow);
  // The dragon's scale tells the two kinds of visit apart: 1.5 while the banner is up, 1.0 on a
  // later visit in the same launch.
  EXPECT_FLOAT_EQ(Object("MainCanvas/TitleDragon")->transform().localScale().x, 1.5f);
  // While it is up the menu behind it cannot be pressed.
  Tap("MainCanvas/NormalModeButton");
  // With no tutorial saved as seen, a press that reached the normal mode button would have opened
  // one, so its absence shows that the banner took the press.
  EXPECT_EQ(Object("MainCanvas/Tutorial"), nullptr);
  Tap("MainCanvas/BannerPanel/Window/PlayButton");
  EXPECT_EQ(Object("MainCanvas/BannerPanel"), nullptr);

  Open(SceneIndex::MainScene);
  EXPECT_EQ(Object("MainCanvas/BannerPanel"), nullptr);
  EXPECT_FLOAT_EQ(Object("MainCanvas/TitleDragon")->transform().localScale().x, 1.0f);

  // A relaunch brings the banner back, so the fact that it was shown belongs to the running
  // program and must not be kept with the player's data.
  Relaunch();
  Open(SceneIndex::MainScene);
  EXPECT_NE(Object("MainCanvas/BannerPanel/Window"), nullptr);
}

TEST_F(MainMenuTest, TheFirstNormalPressShowsTheTutorialAndALaterOneStartsTheRun) {
  OpenMainMenu();
  Listen();
  Tap("MainCanvas/NormalModeButton");
  Frames(10);
  engine::GameObject* tutorial = Object("MainCanvas/Tutorial");
  ASSERT_NE(tutorial, nullptr);
  // The tutorial has to be the last child of the canvas, after the menu's own objects, because it
  // is an overlay on them.
  EXPECT_EQ(Object("MainCanvas")->children().back(), tutorial);
  EXPECT_EQ(Setting("Tutorial"), 1);
  // The mode is already set while the tutorial is up, although the scene has not changed. The
  // replay from the options screen is the opposite case: there the mode must be empty.
  EXPECT_EQ(Mode(), ModeType::Normal);
  EXPECT_EQ(ActiveScene(), SceneIndex::MainScene);
  EXPECT_EQ(Setting(qb::g_Utile::PLAY_COUNT_KEY), -1);  // no interstitial opportunity yet
  EXPECT_TRUE(Listening());

  // The menu is opened afresh without finishing the tutorial. The stored "Tutorial" value of 1 is
  // therefore what sends the second press straight to the game scene.
  Open(SceneIndex::MainScene);
  // Subscribes again, so that the check at the end does not depend on whether opening the scene
  // kept the first handler.
  Listen();
  Tap("MainCanvas/NormalModeButton");
  ASSERT_TRUE(RunUntilScene(SceneIndex::GameScene));
  EXPECT_EQ(Mode(), ModeType::Normal);
  EXPECT_EQ(Setting(qb::g_Utile::PLAY_COUNT_KEY), 1);
  EXPECT_EQ(analytics->views.back(), "게임 플레이(노멀)");
  EXPECT_FALSE(Listening());
}

TEST_F(MainMenuTest, TheItemModeOpensOnceTheNormalBestScoreReachesOne) {
  struct Case {
    std::optional<int> normalBest;  // written to the score file; none = a new profile (1)
    bool open;
  };
  // The two cases sit on either side of the limit of 1: a profile without a score file counts as 1
  // and opens the mode, while a stored best of 0 keeps it locked.
  for (const Case& c : {Case{std::nullopt, true}, Case{0, false}}) {
    SCOPED_TRACE(c.normalBest.value_or(-1));
    Relaunch();
    // The score file goes first, so the new-profile case really starts without one. The other case
    // then writes its own, encrypted with the profile's key as the game expects to read it.
    std::filesystem::remove(data_.Path() / "Dragon_data_score_e");
    if (c.normalBest)
      savetest::SaveTest::WriteText(
          data_.Path() / "Dragon_data_score_e",
          *qb::Encrypt::AESEncrypt256("{\"NormalModeBestScore\":" + std::to_string(*c.normalBest) + "}",
                                      qb::ProfileStorageKey()));
    OpenMainMenu();
    EXPECT_EQ(Object("MainCanvas/ItemModeButton")->GetComponent<engine::Button>()->IsInteractable(), c.open);
    // Comparing a null check with c.open covers both directions: an open button must have its
    // score and title, a locked one must lack them. The lock mark is the reverse.
    EXPECT_EQ(Object("MainCanvas/ItemModeButton/BestScore") != nullptr, c.open);
    EXPECT_EQ(Object("MainCanvas/ItemModeButton/BestTitle") != nullptr, c.open);
    EXPECT_EQ(Object("MainCanvas/ItemModeButton/LockMark") != nullptr, !c.open);
    Tap("MainCanvas/ItemModeButton");
    Frames(3);
    // Tested as an equality, so the locked case also proves that the press did not start a run,
    // while the open case must have arrived within these three frames.
    EXPECT_EQ(ActiveScene() == SceneIndex::GameScene, c.open);
  }
}

TEST_F(MainMenuTest, TheItemModeButtonStartsAnItemRun) {
  OpenMainMenu();
  // In a new profile the item mode's best score is 0, although the normal mode's best counts as 1
  // and so opens the button.
  EXPECT_EQ(engine::GameObject::Find("MainCanvas/ItemModeButton/BestScore")->GetComponent<engine::Label>()->text(), "0");
  Listen();
  Tap("MainCanvas/ItemModeButton");
  ASSERT_TRUE(RunUntilScene(SceneIndex::GameScene));
  EXPECT_EQ(Mode(), ModeType::Item);
  EXPECT_TRUE(qb::UserManager::Instance().IsPlayItemMode());
  EXPECT_EQ(analytics->views.back(), "게임 플레이(아이템)");
  EXPECT_FALSE(Listening());
}

TEST_F(MainMenuTest, ButtonsOfScreensStillToComeOrOfAbsentServicesSaySo) {
  // Screens still to come say they are coming; the platform's list screens, which the desktop lacks, say the
  // service is not available (as the options screen does).
  const std::vector<std::pair<std::vector<const char*>, const char*>> presses = {
      {{"MainCanvas/AchievementButton"}, kNoService},
      {{"MainCanvas/LeaderboardButton", "MainCanvas/LeaderboardMenu/AllButton"}, kNoService},
      {{"MainCanvas/LeaderboardButton", "MainCanvas/LeaderboardMenu/ScoreButton"}, kNoService},
      {{"MainCanvas/LeaderboardButton", "MainCanvas/LeaderboardMenu/TurnButton"}, kNoService}};
  OpenMainMenu();
  // The presses of one entry are made in order, since the ranking choices sit in a menu that the
  // leaderboard button opens first. The notice is closed after each entry, so the next one starts
  // from a free menu.
  for (const auto& [taps, text] : presses) {
    SCOPED_TRACE(taps.back());
    for (const char* path : taps) Tap(path);
    Frames(2);
    EXPECT_EQ(NoticeText(), std::string(text));
    EXPECT_EQ(ActiveScene(), SceneIndex::MainScene);
    Tap("MainCanvas/NoticePopup/Window/OK");
    EXPECT_FALSE(NoticeText());
  }
}

TEST_F(MainMenuTest, OnceAScreenIsInTheGameItsButtonOpensIt) {
  struct Case {
    const char* button;
    std::string_view scene;
    const char* view;
  };
  const Case cases[] = {{"MainCanvas/TopBar/SettingButton", SceneIndex::OptionScene, "옵션"},
                        {"MainCanvas/FishingPortButton", SceneIndex::FishingPort, "어항"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Each case gets its own launch, because the press before it left the main menu and cleared
    // the bus.
    Relaunch();
    RegisterEmptyScene(c.scene);
    OpenMainMenu();
    Listen();
    Tap(c.button);
    ASSERT_TRUE(RunUntilScene(c.scene, 10));
    EXPECT_FALSE(NoticeText());
    EXPECT_EQ(analytics->views.back(), c.view);
    EXPECT_FALSE(Listening());
  }
}

TEST_F(MainMenuTest, TheShopOpensOverTheMenuAndTakesTheNewMarkAway) {
  // The item has to be added before the menu opens, as the mark is expected on the button from the
  // start.
  qb::UserManager::Instance().AddItem(qb::ItemID::ItemB, 1, true);
  OpenMainMenu();
  ASSERT_NE(Object("MainCanvas/ShopButton/NewMark"), nullptr);
  Listen();
  Tap("MainCanvas/ShopButton");
  EXPECT_TRUE(qb::PopupManager::Instance()->IsOpenedPopup(qb::PopupManager::Popup::ItemShopPopup));
  EXPECT_EQ(Object("MainCanvas/ShopButton/NewMark"), nullptr);
  // Opening the shop must clear the stored flag as well as the mark object, otherwise the mark
  // would return at the next visit.
  EXPECT_FALSE(qb::UserManager::Instance().NewItemGot());
  EXPECT_EQ(analytics->views.back(), "아이템 상점");
  // A popup over the menu: the menu's own subscriptions stay.
  EXPECT_TRUE(Listening());
}

TEST_F(MainMenuTest, WithThePlatformsListsTheRankingButtonsReportAndOpenThem) {
  auto games = std::make_shared<services_test::FakePlayGames>();
  // Signed in beforehand, so the buttons go directly to the lists with no sign-in between.
  games->authenticated = true;
  qb::ServiceBackends backends;
  backends.playGames = games;
  qb::InstallServiceBackends(backends);
  qb::UserManager::Instance().SetNormalModeBestScore(321);
  qb::UserManager::Instance().SetNormalModeBestTurn(45);
  OpenMainMenu();

  Tap("MainCanvas/LeaderboardButton");
  Tap("MainCanvas/LeaderboardMenu/AllButton");
  Frames(2);
  // The full list sends both bests to the service, score first and turn second, with the 321 and
  // 45 set above.
  EXPECT_EQ(games->scores, (std::vector<std::pair<std::string, std::int64_t>>{
                               {std::string(qb::g_Utile::LeaderboardBestScore), 321},
                               {std::string(qb::g_Utile::LeaderboardBestTurn), 45}}));
  Tap("MainCanvas/LeaderboardButton");
  Tap("MainCanvas/LeaderboardMenu/TurnButton");
  Tap("MainCanvas/AchievementButton");
  // The part after "leaderboard " is the list's id. It is empty for the button that shows all
  // lists, and the turn list's id for the other.
  EXPECT_EQ(games->screens, (std::vector<std::string>{"leaderboard ",
                                                      "leaderboard " + std::string(qb::g_Utile::LeaderboardBestTurn),
                                                      "achievements"}));
  EXPECT_FALSE(NoticeText());
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"메인/리더보드/구글", "메인/업적/구글"}));
}

TEST_F(MainMenuTest, TheSocialAndReportOnlyButtons) {
  auto urls = std::make_shared<services_test::RecordingUrlOpener>();
  auto share = std::make_shared<services_test::FakeShare>();
  qb::ServiceBackends backends;
  backends.urls = urls;
  backends.share = share;
  qb::InstallServiceBackends(backends);
  OpenMainMenu();
  const std::string page(qb::ServiceSettings::SocialPageUrl);
  struct Case {
    const char* button;
    std::vector<std::string> events;
    int pagesOpened;
  };
  const Case cases[] = {{"MainCanvas/ShareButton", {"메인/공유하기/페이스북"}, 1},
                        {"MainCanvas/TopBar/PageButton", {}, 1},
                        {"MainCanvas/TopBar/RateButton", {"메인/평점달기/구글"}, 0},
                        {"MainCanvas/TopBar/MoreGamesButton", {"메인/다른게임보기/Velquor"}, 0},
                        {"MainCanvas/TopBar/PresentButton", {"메인/일일보상/일일보상"}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Both records are emptied before each press. Without this the page button, which must report
    // nothing, would still show the share button's event.
    analytics->events.clear();
    urls->urls.clear();
    Tap(c.button);
    Frames(2);
    EXPECT_EQ(analytics->events, c.events);
    // Builds the expected list from the count: 1 gives one copy of the page address, 0 gives an
    // empty list.
    EXPECT_EQ(urls->urls, std::vector<std::string>(static_cast<std::size_t>(c.pagesOpened), page));
    EXPECT_EQ(ActiveScene(), SceneIndex::MainScene);
  }
  // The shared links are not emptied between cases, so a total of one after five presses means
  // that no other button here used the sharing service.
  EXPECT_EQ(share->links.size(), 1u);  // the share button also asks the sharing service
}

TEST_F(MainMenuTest, TheCameraHalfHeightIsTheScreenHeightOver200InWholeUnits) {
  struct Case {
    engine::Vec2 screen;
    float halfHeight;
  };
  // The division drops the fraction and does not round: 1920 / 200 = 9.6 gives 9, 1280 / 200 = 6.4
  // gives 6, and 2340 / 200 = 11.7 gives 11, where rounding would give 12.
  for (const Case& c : {Case{{1080, 1920}, 9}, Case{{720, 1280}, 6}, Case{{1080, 2340}, 11}}) {
    SCOPED_TRACE(c.screen.y);
    engine::Screen::SetSize(c.screen);
    Open(SceneIndex::MainScene);
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize(), c.halfHeight);
  }
}

TEST_F(MainMenuTest, TheLogoFollowsTheCountryAndTheVersionTheBuild) {
  for (const char* country : {"KOR", "USA"}) {
    SCOPED_TRACE(country);
    Relaunch(country);
    qb::TextManager::Instance().Init();
    OpenMainMenu();
    EXPECT_EQ(Sprite("MainCanvas/Logo"),
              std::string(country) == "KOR" ? "Textures/Menu/Logo" : "Textures/Menu/Logo_Global");
    EXPECT_EQ(Object("MainCanvas/VersionText")->GetComponent<engine::Label>()->text(),
              "Ver : " + std::string(engine::Application::Version()));
  }
  // Relies on USA being the last country of the loop, so the name is expected in English. Changing
  // the order of the countries changes this text.
  EXPECT_EQ(Object("MainCanvas/NormalModeButton/Name")->GetComponent<engine::Label>()->text(), "Normal Mode");
}

TEST_F(MainMenuTest, TheFourTitleBallsBounceInStepBetween487And502) {
  OpenMainMenu();
  std::vector<engine::GameObject*> balls;
  for (int i = 0; i < 4; ++i) balls.push_back(Object("MainCanvas/TitleBalls/Ball_" + std::to_string(i)));
  // Must stop the test when a ball is missing, since the loop below uses the pointers unchecked.
  ASSERT_EQ(std::count(balls.begin(), balls.end(), nullptr), 0);
  float low = 1e9f, high = -1e9f;
  bool firstMoveDown = false;
  float previous = balls[0]->transform().localPosition().y;
  for (int frame = 0; frame < 90; ++frame) {
    Frame();
    const float y = balls[0]->transform().localPosition().y;
    // "previous" keeps the height from before the loop, so this compares the height after two
    // frames with the starting one: the balls must set off downwards.
    if (frame == 1) firstMoveDown = y < previous;
    for (auto* b : balls) EXPECT_FLOAT_EQ(b->transform().localPosition().y, y);
    low = std::min(low, y);
    high = std::max(high, y);
  }
  EXPECT_TRUE(firstMoveDown);
  // Ninety frames have to take in both ends of the bounce. The lower end gets a wider tolerance
  // (0.5) than the upper one (0.01), so a frame need not land exactly on it.
  EXPECT_NEAR(low, qb::TitleBallAnimation::MoveStartYPos, 0.5f);
  EXPECT_NEAR(high, qb::TitleBallAnimation::MoveEndYPos, 0.01f);
}

TEST_F(MainMenuTest, TheBackgroundHoldsFadesSwapsAndPreparesInTurn) {
  OpenMainMenu();
  auto* slideshow = engine::GameObject::FindObjectOfType<qb::GameBackGround>();
  ASSERT_NE(slideshow, nullptr);
  auto* front = Object("MainCanvas/Background/FrontImage")->GetComponent<engine::Picture>();
  auto* back = Object("MainCanvas/Background/BackImage")->GetComponent<engine::Picture>();
  const std::string pictures[] = {"Textures/Backgrounds/Main_0", "Textures/Backgrounds/Main_1",
                                  "Textures/Backgrounds/Main_2"};
  EXPECT_EQ(front->sprite(), pictures[0]);
  EXPECT_EQ(back->sprite(), pictures[1]);

  // Three changes go once round the three pictures: the front shows 1, 2 and then 0, while the
  // back already holds the next one, 2, 0 and then 1.
  for (int change = 1; change <= 3; ++change) {
    SCOPED_TRACE(change);
    const double held = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return slideshow->state() == 1; }, 200));
    // State 1 is the fade and state 0 the hold. The clock was read at the start of the hold, so
    // the picture must have stood for ChangeTime, less a small allowance for frame steps.
    EXPECT_GT(engine::Time::time() - held, slideshow->ChangeTime - 0.05);
    // Fading: the front gives way to the back, 0.01 per physics step.
    const float before = front->alpha();
    Frames(10);
    EXPECT_LT(front->alpha(), before);
    // The two alphas must add up to 1 in the middle of the fade, so what the front loses the back
    // gains.
    EXPECT_NEAR(front->alpha() + back->alpha(), 1.0f, 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return slideshow->state() == 0; }, 200));
    EXPECT_EQ(slideshow->currentIndex(), change % 3);
    EXPECT_EQ(front->sprite(), pictures[change % 3]);
    // After the swap the front is opaque again with the new picture, and the back is hidden with
    // the one after it, so the next fade can start from the same state as the first.
    EXPECT_FLOAT_EQ(front->alpha(), 1.0f);
    EXPECT_EQ(back->sprite(), pictures[(change + 1) % 3]);
    EXPECT_FLOAT_EQ(back->alpha(), 0.0f);
  }
}

}  // namespace
