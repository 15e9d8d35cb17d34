// The pause window over a real run (resume, back key, restart, home) and the pause and quit windows on
// their own.
#include "HudTestSupport.h"
#include "core/GameSceneManager.h"
#include "core/TempDataManager.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "gameplay/screens/UIGameEnd.h"

namespace {

using namespace hudtest;
using qb::ModeType;

// Checks the pause and quit windows at two levels. The first fixture plays a real run and follows
// a pause through to its end: the stopped clock, the locked input, the credited score, the deleted
// run save and the scene change. The second fixture has no run at all, only the popup manager over
// a canvas, and looks at which buttons a mode shows and what the quit window does. Windows are
// reached by object path and most outcomes are read from singletons, so state left by one step is
// visible to the next.
constexpr const char* kPause = "MainCanvas/HUD/NormalMode/PauseButton";

class PauseTest : public HudSceneTest {
 protected:
  /// One turn played, so the run has a score and a run save.
  void PlayATurn() {
    Shoot(-25);
    ASSERT_TRUE(FinishVolley());
    // With a score of zero, the later checks that points grew by the score would pass even if
    // nothing was credited.
    ASSERT_GT(pc()->score(), 0);
  }
  static bool TimeStopped() { return qb::TimeManager::Instance().IsTimeStop(); }
  static bool SaveOnDisk() { return engine::Files::Exists(qb::StageSaveManager::Instance().STAGE_SAVE_PATH()); }
};

TEST_F(PauseTest, ResumeAndTheBackKeyBothLetPlayGoOn) {
  Start();
  const struct {
    const char* how;
    bool backKey;
  } cases[] = {{"resume button", false}, {"back key", true}};
  for (const auto& c : cases) {
    // Emptying the log each round ties the single Play_Resume to this way of closing, not to the
    // round before.
    bus.Clear();
    ASSERT_TRUE(Click(kPause)) << c.how;
    EXPECT_TRUE(TimeStopped());
    EXPECT_FALSE(input()->inputEnable());
    if (c.backKey)
      PressBack();
    else
      ASSERT_TRUE(Click("MainCanvas/Pause/ResumeButton"));
    Frames(1);
    EXPECT_FALSE(PauseOpen()) << c.how;
    EXPECT_EQ(bus.Count(MessageID::Play_Resume), 1) << c.how;
    EXPECT_FALSE(TimeStopped()) << c.how;
    EXPECT_TRUE(input()->inputEnable()) << c.how;
  }
  // A real shot after both rounds shows that aiming works again; a count of exactly 1 also shows
  // that no click on the window fired a volley.
  Shoot(-20);
  EXPECT_EQ(pc()->volleys(), 1);
}

TEST_F(PauseTest, TheBackKeyInPlayOpensThePause) {
  Start();
  PressBack();
  EXPECT_TRUE(PauseOpen());
  EXPECT_TRUE(TimeStopped());
}

TEST_F(PauseTest, RestartingMidRunCreditsTheScoreAndStartsAgain) {
  Start();
  PlayATurn();
  // Score and points are copied before the click, because the restart replaces the run they are
  // read from. With 40 points and a score of 12, the profile must then hold 52.
  const int score = pc()->score();
  const float points = GamePoint();
  ASSERT_TRUE(SaveOnDisk());
  ASSERT_TRUE(Click(kPause));
  ASSERT_TRUE(Click("MainCanvas/Pause/RestartButton"));
  EXPECT_FLOAT_EQ(GamePoint(), points + static_cast<float>(score));
  EXPECT_FALSE(SaveOnDisk());
  EXPECT_EQ(qb::MessageManager::Instance().HandlerCount(MessageID::Play_Ball_Shot), 0u);  // the bus was emptied
  // There may be no controller while the scene is rebuilt, hence the null check first. Waiting for
  // turn 1 tells the new run from the old one, which had already moved past it.
  ASSERT_TRUE(RunUntil([&] { return pc() && pc()->turn() == 1 && pc()->state() == RunState::Aiming; }, 300));
  EXPECT_FALSE(TimeStopped());
  EXPECT_FALSE(PauseOpen());
}

TEST_F(PauseTest, HomeCreditsTheScoreReportsItAndLeaves) {
  eng().scenes().Register("MainScene", [](engine::Scene&) {});  // the menu itself is not under test
  Start();
  PlayATurn();
  const int score = pc()->score();
  const float points = GamePoint();
  ASSERT_TRUE(Click(kPause));
  EXPECT_FALSE(Shown("MainCanvas/Pause/BossListButton"));
  ASSERT_TRUE(Click("MainCanvas/Pause/HomeButton"));
  EXPECT_EQ(bus.Count(MessageID::Tween_All_Kill), 1);
  EXPECT_FLOAT_EQ(GamePoint(), points + static_cast<float>(score));
  EXPECT_EQ(analytics->Count("노멀모드 점수", std::to_string(score)), 1);
  EXPECT_FALSE(SaveOnDisk());
  EXPECT_EQ(qb::GameSceneManager::Instance()->CurrentScene(), "MainScene");
  // The game's scene manager names the target at once, but the engine's active scene changes some
  // frames later, so that one is waited for.
  ASSERT_TRUE(RunUntil(
      [&] {
        auto* s = eng().scenes().activeScene();
        return s && s->name() == "MainScene";
      },
      50));
  // Checked only after the menu is active: a stop left over from the pause would freeze the next
  // scene too.
  EXPECT_FALSE(TimeStopped());
}

// The window alone, over a plain canvas: which way out it offers in each mode.
class PauseWindowTest : public core_test::CoreTest {
 protected:
  // The canvas must exist before a window opens, since the tests look the windows up under
  // MainCanvas.
  void SetUp() override {
    CoreTest::SetUp();
    savetest::ResetManagers();
    qb::RegisterPlay();
    MakeMainCanvas();
    qb::PopupManager::Instance()->Init();
  }
  void TearDown() override {
    CoreTest::TearDown();
    savetest::ResetManagers();
  }
  static engine::GameObject* Open(qb::PopupManager::Popup kind) {
    auto* p = qb::PopupManager::Instance()->ShowPopup(kind);
    return p;
  }
  // False both for a missing object and for an inactive one, so a negative check does not tell the
  // two apart.
  static bool Shown(const char* path) {
    auto* o = engine::GameObject::Find(path);
    return o && o->activeInHierarchy();
  }
};

TEST_F(PauseWindowTest, BossModesLeaveForTheBossListOthersForTheMenu) {
  const struct {
    ModeType mode;
    bool boss;
  } cases[] = {{ModeType::Normal, false}, {ModeType::Item, false}, {ModeType::BossA, true}, {ModeType::BossJ, true}};
  for (const auto& c : cases) {
    // The mode goes in before the window opens, because the choice of buttons depends on it: BossA
    // shows BossListButton and hides HomeButton, Normal does the reverse.
    qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode, c.mode);
    auto* pause = Open(qb::PopupManager::Popup::Pause);
    ASSERT_NE(pause, nullptr);
    Frame();
    EXPECT_EQ(Shown("MainCanvas/Pause/BossListButton"), c.boss);
    EXPECT_EQ(Shown("MainCanvas/Pause/HomeButton"), !c.boss);
    EXPECT_TRUE(Shown("MainCanvas/Pause/ResumeButton"));
    // The window is closed within the round so that the next mode gets a newly opened one and a
    // running clock.
    qb::PopupManager::Instance()->ClosePopup(pause);
    Frame();
    EXPECT_FALSE(qb::TimeManager::Instance().IsTimeStop());
  }
}

TEST_F(PauseWindowTest, TheQuitWindowSavesAndQuitsOrJustCloses) {
  // The quit request is static and outlives a test, so it is cleared here and again at the end.
  engine::Application::ResetQuitRequest();
  auto* end = Open(qb::PopupManager::Popup::GameEnd);
  ASSERT_NE(end, nullptr);
  Frame();
  EXPECT_TRUE(qb::TimeManager::Instance().IsTimeStop());
  engine::GameObject::Find("MainCanvas/GameEnd/NoButton")->GetComponent<engine::Button>()->Click();
  Frame();
  EXPECT_FALSE(qb::PopupManager::Instance()->IsOpenedPopup(qb::PopupManager::Popup::GameEnd));
  EXPECT_FALSE(qb::TimeManager::Instance().IsTimeStop());
  EXPECT_FALSE(engine::Application::IsQuitRequested());

  // Opening the window a second time also shows that the No button left it usable.
  ASSERT_NE(Open(qb::PopupManager::Popup::GameEnd), nullptr);
  Frame();
  engine::GameObject::Find("MainCanvas/GameEnd/YesButton")->GetComponent<engine::Button>()->Click();
  // No frame runs between the click and these checks, so the quit request and the profile file
  // must both come from the click itself.
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_TRUE(engine::Files::Exists(qb::UserManager::Instance().SAVE_PATH_DEFAULT()));
  engine::Application::ResetQuitRequest();
}

}  // namespace
