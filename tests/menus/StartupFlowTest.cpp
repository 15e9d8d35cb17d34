// From launch to the main menu or back into an interrupted run: the logo, terms and loading scenes.
#include "StartupTestSupport.h"
#include "engine/platform/Application.h"
#include "gameplay/control/PlayController.h"
#include "menus/startup/AgreeController.h"
#include "menus/startup/LoadingScene.h"
#include "profile/UserManager.h"
#include "run/StageSaveManager.h"

namespace {

using namespace startup_test;
using qb::ModeType;
using qb::SceneIndex;

// Follows the game from a scene load to the scene where the player ends up, and checks which
// scenes were passed on the way. The route depends on state set up beforehand: the Agree setting,
// the locale and language, a saved run and the scene remembered by GameSceneManager. Relaunch
// stands for a new process, with the saved run still there afterwards. Tests therefore set their
// state first, load a scene, run until the expected one is active and only then look at the
// result.
class StartupFlowTest : public MenuFlowTest {};

TEST_F(StartupFlowTest, AFirstLaunchReachesTheMainMenuWithTheItemModeOpen) {
  // Starts from values the launch must change, so the checks for 0 and for a screen kept awake
  // cannot pass by default.
  engine::Settings().SetFloat("RewardTime", 42.0f);
  engine::Application::SetKeepScreenAwake(false);
  eng().scenes().LoadScene(std::string(SceneIndex::LogoScene));
  ASSERT_TRUE(RunUntilScene(SceneIndex::MainScene));
  Frames(2);

  EXPECT_EQ(visited, (std::vector<std::string>{"LogoScene", "LoadingScene", "MainScene"}));
  // One view per scene in the order visited: logo, loading, main.
  EXPECT_EQ(analytics->views, (std::vector<std::string>{"로고", "로딩", "메인"}));
  EXPECT_FLOAT_EQ(engine::Settings().GetFloat("RewardTime", -1.0f), 0.0f);
  EXPECT_TRUE(engine::Application::KeepScreenAwake());
  EXPECT_EQ(qb::UserManager::Instance().GameVersion(), "2002000001");
  EXPECT_FALSE(qb::PopupManager::Instance()->IsLoadingShown());

  // A new profile's normal best score is 1, which opens the item mode.
  engine::GameObject* item = Object("MainCanvas/ItemModeButton");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->GetComponent<engine::Button>()->IsInteractable());
  EXPECT_NE(Object("MainCanvas/ItemModeButton/BestScore"), nullptr);
  EXPECT_EQ(Object("MainCanvas/ItemModeButton/LockMark"), nullptr);
}

TEST_F(StartupFlowTest, ASavedItemRunGoesFromTheLoadingSceneStraightBackIntoItsRun) {
  // An item run: the first volley is fired (as the aim guide does when the finger lifts), which saves
  // the run; the process dies with the balls in the air.
  qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode, ModeType::Item);
  eng().scenes().LoadScene(std::string(SceneIndex::GameScene));
  // The shot is sent only once the run is aiming, the state in which a player could fire.
  ASSERT_TRUE(RunUntil([] {
    auto* pc = engine::GameObject::FindObjectOfType<qb::PlayController>();
    return pc && pc->state() == qb::RunState::Aiming;
  }));
  qb::MessageManager::Instance().Send<qb::MessageID::Play_Ball_Shot>(nullptr, std::vector<float>{15.0f});
  Frames(5);
  // Without this file the relaunch would have no run to return to, so the test stops here if it is
  // missing.
  ASSERT_TRUE(std::filesystem::exists(qb::StageSaveManager::Instance().STAGE_SAVE_PATH()));
  // Read before the relaunch, to be compared with the turn of the controller in the resumed run.
  const int turn = engine::GameObject::FindObjectOfType<qb::PlayController>()->turn();

  Relaunch();
  // Normal is the opposite of the saved run's mode, so finding Item later shows that the mode came
  // from the save.
  qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode, ModeType::Normal);  // overwritten
  eng().scenes().LoadScene(std::string(SceneIndex::LogoScene));
  ASSERT_TRUE(RunUntilScene(SceneIndex::GameScene));
  Frames(3);
  EXPECT_FALSE(Visited(SceneIndex::MainScene));
  EXPECT_EQ(Mode(), ModeType::Item);
  // The run resumes: the volley cut short is fired again on its own.
  ASSERT_TRUE(RunUntil([] {
    auto* pc = engine::GameObject::FindObjectOfType<qb::PlayController>();
    return pc && pc->volleys() == 1;
  }, 300));
  // Firing the interrupted volley again belongs to the same turn and does not advance it.
  EXPECT_EQ(engine::GameObject::FindObjectOfType<qb::PlayController>()->turn(), turn);
}

TEST_F(StartupFlowTest, AfterTheFishingPortStartButtonEveryLoadingPassStartsANewRun) {
  // With no saved run, this remembered scene is what sends the loading scene on to the game
  // instead of the main menu.
  qb::GameSceneManager::Instance()->beforeScene = std::string(SceneIndex::FishingPort);
  qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode, ModeType::Normal);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    Open(SceneIndex::LoadingScene);
    ASSERT_TRUE(RunUntilScene(SceneIndex::GameScene));
    Frames(2);
    EXPECT_EQ(Mode(), ModeType::Normal);
    // The remembered scene is not used up by the first pass, which is why the second pass takes
    // the same route.
    EXPECT_EQ(qb::GameSceneManager::Instance()->beforeScene, SceneIndex::FishingPort);
    // Clears the saved run so that the second pass starts a new one instead of resuming the first.
    qb::StageSaveManager::Instance().Reset();  // the run ends without a save
  }
  EXPECT_FALSE(Visited(SceneIndex::MainScene));
  EXPECT_EQ(analytics->views.back(), "게임 플레이(아이템)");
}

TEST_F(StartupFlowTest, OnlyAKoreanPlayerWithoutConsentSeesTheTermsFirst) {
  struct Case {
    const char* locale;
    const char* language;
    int agreed;  // settings "Agree" before the launch, -1 = none
    bool terms;
  };
  // The first case meets all the conditions for the terms. The others each change one or two of
  // them: consent already given, a different locale and language, or only a different language.
  const Case cases[] = {{"ko_KR.UTF-8", "KOR", -1, true},
                        {"ko_KR.UTF-8", "KOR", 1, false},
                        {"en_US.UTF-8", "USA", -1, false},
                        {"ko_KR.UTF-8", "USA", -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.language);
    // Set before Relaunch so that the new launch sees it, and put back at the end of each pass.
    core_test::ScopedEnv locale("LC_ALL", c.locale);
    Relaunch(c.language);
    // Removes any earlier answer first, so -1 really means that no answer is stored.
    engine::Settings().DeleteKey("Agree");
    if (c.agreed >= 0) engine::Settings().SetInt("Agree", c.agreed);
    eng().scenes().LoadScene(std::string(SceneIndex::LogoScene));
    // Waits for either outcome, so a wrong route shows up in the comparison below and not as a
    // wait that runs out.
    ASSERT_TRUE(
        RunUntil([&] { return ActiveScene() == SceneIndex::AgreeScene || ActiveScene() == SceneIndex::MainScene; }));
    EXPECT_EQ(ActiveScene() == SceneIndex::AgreeScene, c.terms);
  }
}

TEST_F(StartupFlowTest, BothCheckMarksStoreTheConsentAndGoOnToTheLoadingScene) {
  core_test::ScopedEnv locale("LC_ALL", "ko_KR.UTF-8");
  Relaunch("KOR");
  eng().scenes().LoadScene(std::string(SceneIndex::LogoScene));
  ASSERT_TRUE(RunUntilScene(SceneIndex::AgreeScene));
  Frames(2);
  auto* agree = engine::GameObject::FindObjectOfType<qb::AgreeController>();
  ASSERT_NE(agree, nullptr);
  // A null result means the mark is not showing. Check2's mark is found further down, once it has
  // been tapped.
  EXPECT_EQ(Object("MainCanvas/Window/Check1/Box/Mark"), nullptr);  // both start off

  Tap("MainCanvas/Window/Check1");
  Tap("MainCanvas/Window/Check1");  // off again
  Tap("MainCanvas/Window/Check2");
  // Gives the scene time to move on, so the next checks show that one check mark is not enough.
  Frames(3);
  EXPECT_EQ(ActiveScene(), SceneIndex::AgreeScene);
  EXPECT_EQ(Setting("Agree"), -1);
  EXPECT_NE(Object("MainCanvas/Window/Check2/Box/Mark"), nullptr);

  Tap("MainCanvas/Window/Check1");
  // The consent is stored by the tap that completes the pair, before the next scene is reached.
  EXPECT_EQ(Setting("Agree"), 1);
  ASSERT_TRUE(RunUntilScene(SceneIndex::MainScene));
  EXPECT_TRUE(Visited(SceneIndex::LoadingScene));
  EXPECT_TRUE(qb::UserManager::Instance().IsAgree());
}

TEST_F(StartupFlowTest, ClosingTheTermsAsksWhetherToQuit) {
  Open(SceneIndex::AgreeScene);
  std::vector<qb::PopupManager::Popup> opened;
  // Subscribed after the scene is open, so only popups requested by the close button are recorded.
  qb::MessageManager::Instance().Subscribe<qb::MessageID::Popup_Open>(
      this, 1, [&](qb::MessageSender, qb::PopupManager::Popup popup) { opened.push_back(popup); });
  Tap("MainCanvas/Window/CloseButton");
  EXPECT_EQ(opened, (std::vector<qb::PopupManager::Popup>{qb::PopupManager::Popup::GameEnd}));
  EXPECT_EQ(ActiveScene(), SceneIndex::AgreeScene);
}

TEST_F(StartupFlowTest, AForcedUpdateShowsItsNoticeAndQuitsAfterOk) {
  eng().scenes().LoadScene(std::string(SceneIndex::LoadingScene));
  // One frame is enough for the loading scene to exist, and the test steps in before it has moved
  // on to another scene.
  Frames(1);
  auto* loading = engine::GameObject::FindObjectOfType<qb::LoadingScene>();
  ASSERT_NE(loading, nullptr);
  loading->StopAllSequences();  // the profile's own answer is replaced by a forced update
  loading->ResultLogin(true, true);
  Frames(2);
  EXPECT_EQ(NoticeText(), "Please update to the latest version.");
  // The notice alone must not quit the game or leave the scene. Quitting is requested only after
  // OK is tapped.
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  EXPECT_EQ(ActiveScene(), SceneIndex::LoadingScene);

  Tap("MainCanvas/NoticePopup/Window/OK");
  Frames(2);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_FALSE(Visited(SceneIndex::MainScene));
}

}  // namespace
