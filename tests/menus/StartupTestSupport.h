#pragma once
// Fixture of the start-up, main-menu and tutorial suites: a fresh engine, core, profile, run save,
// settings store (scratch folder) and null outside services per test, with the menu scenes, the play
// scene and the core's popups registered. Buttons are pressed the way a finger does it: a touch down
// and up at the middle of the button on the screen, so whatever covers a button gets the touch instead.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../core/CoreTest.h"
#include "../profile/SaveTestSupport.h"
#include "core/Constants.h"
#include "core/CoreTemplates.h"
#include "core/GameSceneManager.h"
#include "core/GameTypes.h"
#include "core/MessageManager.h"
#include "core/NoticePopup.h"
#include "core/PopupManager.h"
#include "core/TempDataManager.h"
#include "core/TextManager.h"
#include "engine/input/Input.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/scene/RegisterPlay.h"
#include "menus/shop/RegisterShopTemplates.h"
#include "menus/startup/LogoController.h"
#include "menus/startup/RegisterMenuScenes.h"
#include "services/AnalyticsManager.h"
#include "services/ServiceWiring.h"

namespace startup_test {

/// Keeps every analytics report, in order.
class RecordingAnalytics final : public qb::AnalyticsTransport {
 public:
  void LogScreen(std::string_view sceneName) override { views.emplace_back(sceneName); }
  void Logevent(std::string_view category, std::string_view action, std::string_view label, std::int64_t) override {
    events.push_back(std::string(category) + "/" + std::string(action) + "/" + std::string(label));
  }
  std::vector<std::string> views;
  std::vector<std::string> events;
};

class MenuFlowTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    savetest::ResetManagers();
    qb::AnalyticsManager::ResetForTests();
    qb::ResetServicesForTests();
    engine::Application::ResetQuitRequest();
    qb::LogoController::MyBannerShow = false;
    RegisterAll();
  }
  void TearDown() override {
    engine::Engine::Reset();
    qb::ResetServicesForTests();
    qb::AnalyticsManager::ResetForTests();
    engine::Application::ResetQuitRequest();
    qb::LogoController::MyBannerShow = false;
    CoreTest::TearDown();
    savetest::ResetManagers();
  }

  /// What the application registers, in a fresh engine; analytics reports are recorded.
  void RegisterAll(std::string_view language = "USA") {
    qb::TextManager::Instance().SetLanguageOverride(language);
    qb::RegisterCoreTemplates();
    qb::RegisterShopAndWalletTemplates();
    qb::RegisterPlay();
    qb::RegisterMenuScenes();
    analytics = std::make_shared<RecordingAnalytics>();
    qb::AnalyticsManager::Instance().SetTransport(analytics);
    visited.clear();
    eng().scenes().AddLoadedListener([this](engine::Scene& s) { visited.push_back(s.name()); });
  }

  /// The process ends and starts again on the same data folder.
  void Relaunch(std::string_view language = "USA") {
    RestartApplication();
    savetest::ResetManagers();
    qb::AnalyticsManager::ResetForTests();
    qb::ResetServicesForTests();
    qb::LogoController::MyBannerShow = false;
    RegisterAll(language);
  }

  std::string ActiveScene() const {
    engine::Scene* s = engine::Engine::Get().scenes().activeScene();
    return s ? s->name() : std::string{};
  }
  bool RunUntilScene(std::string_view name, int maxFrames = 600) {
    return RunUntil([&] { return ActiveScene() == name; }, maxFrames);
  }
  bool Visited(std::string_view name) const {
    for (const auto& v : visited)
      if (v == name) return true;
    return false;
  }
  /// Loads a scene through the scene loader and lets it start.
  void Open(std::string_view scene) {
    qb::GameSceneManager::Instance()->LoadScene(scene);
    ASSERT_TRUE(RunUntilScene(scene, 10)) << scene;
    Frames(2);
  }
  /// The main menu with its first-visit banner put away.
  void OpenMainMenu() {
    Open(qb::SceneIndex::MainScene);
    if (engine::GameObject* play = engine::GameObject::Find("MainCanvas/BannerPanel/Window/PlayButton")) Tap(play);
  }

  engine::GameObject* Object(std::string_view path) const { return engine::GameObject::Find(path); }

  /// A finger tap at the middle of the object on the screen.
  void Tap(engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    const engine::UiRect r = engine::RectTransform::Of(*object).ScreenBounds();
    TapAt({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  }
  void Tap(std::string_view path) {
    engine::GameObject* o = Object(path);
    ASSERT_NE(o, nullptr) << "no active object " << path;
    Tap(o);
  }
  void TapAt(engine::Vec2 p) {
    auto& input = engine::Input::Global();
    input.InjectPointerDown(p);
    Frame();
    input.InjectPointerUp(p);
    Frame();
  }
  /// A drag from one screen point to another over a few frames.
  void Swipe(engine::Vec2 from, engine::Vec2 to) {
    auto& input = engine::Input::Global();
    input.InjectPointerDown(from);
    Frame();
    for (int i = 1; i <= 4; ++i) {
      input.InjectPointerMove(from + (to - from) * (static_cast<float>(i) / 4.0f));
      Frame();
    }
    input.InjectPointerUp(to);
    Frame();
  }

  std::optional<std::string> NoticeText() const {
    std::optional<std::string> text;
    if (auto* pm = qb::PopupManager::Instance())
      for (engine::GameObject* popup : pm->OpenPopups())
        if (auto* notice = popup->GetComponent<qb::NoticePopup>()) text = notice->text();
    return text;
  }
  std::optional<qb::ModeType> Mode() const {
    const std::any v = qb::TempDataManager::Instance().GetData(qb::TempDataManager::Key::Mode);
    if (!v.has_value()) return std::nullopt;
    return std::any_cast<qb::ModeType>(v);
  }
  static int Setting(std::string_view key) { return engine::Settings().GetInt(key, -1); }

  std::shared_ptr<RecordingAnalytics> analytics;
  std::vector<std::string> visited;
};

}  // namespace startup_test
