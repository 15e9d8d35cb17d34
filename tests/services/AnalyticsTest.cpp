/*
 * Checks how the active scene and the mode in play become the category of an analytics event, and
 * what reaches the transport. A recorder takes the transport's place and keeps each call, so the
 * tests read back what would have been sent. Scenes are registered with empty builders, since only
 * their names matter here. The manager is a singleton, so the fixture resets it before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreTest.h"
#include "core/GameTypes.h"
#include "core/TempDataManager.h"
#include "services/AnalyticsManager.h"

using qb::AnalyticsManager;
using qb::ModeType;

namespace {

struct Recorder final : qb::AnalyticsTransport {
  struct Event {
    std::string category, action, label;
    std::int64_t value;
  };
  void LogScreen(std::string_view name) override { views.emplace_back(name); }
  // The arguments are views that may not outlive the call, so the recorder stores copies.
  void Logevent(std::string_view c, std::string_view a, std::string_view l, std::int64_t v) override {
    events.push_back({std::string(c), std::string(a), std::string(l), v});
  }
  std::vector<std::string> views;
  std::vector<Event> events;
};

class Analytics : public core_test::CoreTest {
 protected:
  // The recorder is installed after the reset, so that the fresh manager receives it. The scenes
  // are registered here because the tests load them by name.
  void SetUp() override {
    CoreTest::SetUp();
    AnalyticsManager::ResetForTests();
    recorder = std::make_shared<Recorder>();
    AnalyticsManager::Instance().SetTransport(recorder);
    for (const char* name : {"LogoScene", "AgreeScene", "LoadingScene", "MainScene", "BossStageScene", "GameScene",
                             "OptionScene", "FishingPortScene"})
      eng().scenes().Register(name, [](engine::Scene&) {});
  }
  void TearDown() override {
    AnalyticsManager::ResetForTests();
    CoreTest::TearDown();
  }
  std::shared_ptr<Recorder> recorder;
};

TEST_F(Analytics, TheCategoryNamesTheActiveSceneAndTheModeInPlay) {
  struct Case {
    const char* scene;
    ModeType mode;
    std::string category;
  };
  // GameScene appears three times because its category depends on the mode: Normal and Item have
  // fixed words, a boss mode adds its name. The last two scenes have no category.
  const Case cases[] = {
      {"LogoScene", ModeType::Item, "로고"},
      {"AgreeScene", ModeType::Item, "약관동의"},
      {"MainScene", ModeType::Normal, "메인"},
      {"OptionScene", ModeType::Normal, "옵션"},
      {"BossStageScene", ModeType::BossA, "보스 스테이지:BossA"},
      {"GameScene", ModeType::Normal, "게임 플레이(노멀)"},
      {"GameScene", ModeType::Item, "게임 플레이(아이템)"},
      {"GameScene", ModeType::BossC, "게임 플레이 보스:BossC"},
      {"FishingPortScene", ModeType::Normal, ""},
      {"LoadingScene", ModeType::Item, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::string(qb::ToName(c.mode)));
    eng().scenes().LoadScene(c.scene);
    qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode, c.mode);
    EXPECT_EQ(AnalyticsManager::GetCurrentSceneName(), c.category);
    // Emptied for each case, so the size check below counts one SendEvent() and index 0 is the
    // event of this case.
    recorder->events.clear();
    AnalyticsManager::Instance().SendEvent(AnalyticsManager::ActionName::Pause, AnalyticsManager::ActionName::Pause);
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].category, c.category);
    // The call gave no value, and 0 is what goes out.
    EXPECT_EQ(recorder->events[0].value, 0);
  }
  // No mode stored: a boss stage category still goes out, without a name.
  eng().scenes().LoadScene("BossStageScene");
  // Takes the stored mode away, so the category ends after its colon.
  qb::TempDataManager::Instance().PopData(qb::TempDataManager::Key::Mode);
  EXPECT_EQ(AnalyticsManager::GetCurrentSceneName(), "보스 스테이지:");
}

TEST_F(Analytics, ViewsOnlyReachTheLogAndEventsKeepTheirWords) {
  eng().scenes().LoadScene("FishingPortScene");
  auto& a = AnalyticsManager::Instance();
  // A view goes to LogScreen() and must not create an event as well.
  a.SendView(AnalyticsManager::SceneName::FhisPort);
  EXPECT_EQ(recorder->views, (std::vector<std::string>{"어항"}));
  EXPECT_TRUE(recorder->events.empty());

  a.SendEvent(AnalyticsManager::ActionName::myFhisStat, AnalyticsManager::LabelName::Click_S_Change_M, 0);
  // With three strings the first is the category itself, and the scene is not consulted.
  a.SendEvent("UrlButton", "onClick", "Home");
  a.SendEvent(AnalyticsManager::ActionName::NormalScore, "1234", 7);
  ASSERT_EQ(recorder->events.size(), 3u);
  EXPECT_EQ(recorder->events[0].category, "");  // the fishing port has no category
  EXPECT_EQ(recorder->events[0].action, "내물고기");
  EXPECT_EQ(recorder->events[0].label, "물고기 소->중");
  EXPECT_EQ(recorder->events[1].category, "UrlButton");
  EXPECT_EQ(recorder->events[1].label, "Home");
  EXPECT_EQ(recorder->events[2].value, 7);

  // Three events have gone out by now, so sending does not depend on Init().
  EXPECT_FALSE(a.IsInit());
  a.Init("user", "0.1.0");
  EXPECT_TRUE(a.IsInit());
}

}  // namespace
