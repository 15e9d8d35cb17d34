#pragma once
// Fixture of the HUD and end-screen suites: the real play scene (PlaySceneTest) with the overlay, the
// game-over screen and the pause window, buttons pressed by their object paths as a script does, the
// analytics reports recorded, and a run lost the quick way (every volley recalled at once, so the board
// comes down untouched).
#include <memory>
#include <string>
#include <vector>

#include "PlayTestSupport.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "fishport/PortInfo.h"
#include "gameplay/hud/PlayUIController.h"
#include "gameplay/screens/UIGameOver.h"
#include "services/AnalyticsManager.h"

namespace hudtest {

using namespace playtest;

struct AnalyticsRecorder final : qb::AnalyticsTransport {
  struct Event {
    std::string category, action, label;
  };
  void LogScreen(std::string_view name) override { views.emplace_back(name); }
  void Logevent(std::string_view c, std::string_view a, std::string_view l, std::int64_t) override {
    events.push_back({std::string(c), std::string(a), std::string(l)});
  }
  int Count(std::string_view action, std::string_view label) const {
    int n = 0;
    for (const auto& e : events) n += e.action == action && e.label == label ? 1 : 0;
    return n;
  }
  std::vector<std::string> views;
  std::vector<Event> events;
};

class HudSceneTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    qb::AnalyticsManager::ResetForTests();
    analytics = std::make_shared<AnalyticsRecorder>();
    qb::AnalyticsManager::Instance().SetTransport(analytics);
    qb::PopupManager::Instance()->Init();
    // The shipped English texts, whatever the machine's locale.
    qb::TextManager::Instance().SetLanguageOverride("USA");
    qb::TextManager::Instance().Init();
  }
  void TearDown() override {
    qb::AnalyticsManager::ResetForTests();
    PlaySceneTest::TearDown();
  }

  /// Starts a run and watches the messages of the overlay.
  void Start(qb::ModeType mode = qb::ModeType::Normal, qb::CharacterID ball = qb::CharacterID::Character_001) {
    // As every way into the play scene does: the last scene's subscriptions go first.
    qb::MessageManager::Instance().Clear();
    bus.Clear();
    bus.Watch({MessageID::Popup_Open, MessageID::Play_Pause, MessageID::Play_Resume, MessageID::Play_Continue,
               MessageID::Play_GameOver, MessageID::User_Update_Diamond, MessageID::Play_Ball_Reset,
               MessageID::Play_Ball_SpeedUp, MessageID::Play_Ball_Multishot_Enable, MessageID::Play_Ball_Twoshot_Enable,
               MessageID::Play_Item_Get, MessageID::Tween_All_Kill});
    StartRun(mode, ball);
  }

  static engine::GameObject* At(const std::string& path) { return engine::GameObject::Find(path); }
  static bool Shown(const std::string& path) {
    auto* o = At(path);
    return o && o->activeInHierarchy();
  }
  /// Presses the button at the path as the script player does; false when it is missing, hidden or off.
  static bool Click(const std::string& path) {
    auto* o = At(path);
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->Click();
  }
  static std::string TextAt(const std::string& path) {
    auto* o = engine::GameObject::Find(path);
    auto* l = o ? o->GetComponent<engine::Label>() : nullptr;
    return l ? l->text() : std::string("<none>");
  }
  static std::string Layout(qb::ModeType mode) {
    return std::string("MainCanvas/HUD/") + (mode == qb::ModeType::Item ? "ItemMode" : "NormalMode");
  }

  qb::PlayUIController* ui() const { return engine::GameObject::FindObjectOfType<qb::PlayUIController>(); }
  qb::UIGameOver* gameOver() const { return ui() ? ui()->GameOver.get() : nullptr; }
  bool GameOverShown() const { return gameOver() && gameOver()->shown(); }
  static bool PauseOpen() { return qb::PopupManager::Instance()->IsOpenedPopup(qb::PopupManager::Popup::Pause); }
  static int OpenPopups(std::string_view name) {
    int n = 0;
    for (auto* p : qb::PopupManager::Instance()->OpenPopups()) n += p->name() == name ? 1 : 0;
    return n;
  }
  /// Whether a popup of that kind was asked for (shown or not: its template may belong to another screen).
  int PopupsAskedFor(qb::PopupManager::Popup kind) const {
    int n = 0;
    for (const auto& s : bus.log)
      if (s.id == MessageID::Popup_Open && BusRecorder::Payload<MessageID::Popup_Open>(s) == kind) ++n;
    return n;
  }
  static float GamePoint() { return qb::PortInfo::ins()->GamePoint(); }

  /// Recalls every volley as soon as its balls are out until the run is lost.
  void LoseRun() {
    auto* c = pc();
    for (int i = 0; i < 80 && c->state() != RunState::Lost; ++i) {
      ASSERT_TRUE(RunUntil([&] { return c->state() == RunState::Aiming || c->state() == RunState::Lost; }, 3000));
      if (c->state() == RunState::Lost) break;
      Shoot(i % 2 ? 75.0f : -75.0f);
      ASSERT_TRUE(RunUntil([&] { return c->queuedBalls() == 0; }, 40));
      qb::MessageManager::Instance().Send<MessageID::Play_Ball_Reset>();
      ASSERT_TRUE(FinishVolley());
    }
    ASSERT_EQ(c->state(), RunState::Lost);
  }
  /// Until the game-over screen is up (it opens 2.3 s of game time after the loss).
  void WaitForGameOver() {
    ASSERT_TRUE(RunUntil([&] { return GameOverShown(); }, 400));
  }
  void LoseAndWait() {
    LoseRun();
    WaitForGameOver();
  }
  /// The loss as the play controller announces it, for cases about the screen alone.
  void AnnounceGameOver(int score, int best, int turn) {
    qb::MessageManager::Instance().Send<MessageID::Play_GameOver>(nullptr, std::vector<int>{score, best, turn});
    WaitForGameOver();
  }

  BusRecorder bus;
  std::shared_ptr<AnalyticsRecorder> analytics;
};

}  // namespace hudtest
