/*
 * Turns the active scene and the stored mode into a category text and passes each report straight
 * on to one replaceable transport. Nothing is queued or filtered here: a view or event is handed
 * over within the call that makes it, with the category worked out at that moment. The manager
 * lives in a single slot filled on first use. It holds a transport from construction on, so the
 * sending methods call it without a null check.
 */
#include "services/AnalyticsManager.h"

#include <any>

#include "core/Constants.h"
#include "core/GameTypes.h"
#include "core/TempDataManager.h"
#include "engine/Engine.h"
#include "engine/platform/Logging.h"

namespace qb {

namespace {
// A function-local static, so the slot is ready on first use whatever the order in which other
// statics are set up.
std::unique_ptr<AnalyticsManager>& Slot() {
  static std::unique_ptr<AnalyticsManager> instance;
  return instance;
}

// The mode in the hand-over store; a category is still reported when none is stored.
std::optional<ModeType> StoredMode() {
  const std::any value = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
  // The pointer form of any_cast gives null for an empty value or another type, where the value
  // form would throw.
  if (const auto* mode = std::any_cast<ModeType>(&value)) return *mode;
  return std::nullopt;
}
}  // namespace

void DebugLogAnalyticsTransport::LogScreen(std::string_view sceneName) {
  engine::log::Debug("Analytics view: {}", sceneName);
}

void DebugLogAnalyticsTransport::Logevent(std::string_view category, std::string_view action, std::string_view label,
                                          std::int64_t value) {
  engine::log::Debug("Analytics event: category '{}' action '{}' label '{}' value {}", category, action, label, value);
}

AnalyticsManager::AnalyticsManager() : _transport(std::make_shared<DebugLogAnalyticsTransport>()) {}

AnalyticsManager& AnalyticsManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new AnalyticsManager());
  return *slot;
}

// Destroys the old manager, so a reference taken from Instance before this call must not be used
// after it.
void AnalyticsManager::ResetForTests() { Slot().reset(new AnalyticsManager()); }

void AnalyticsManager::SetTransport(std::shared_ptr<AnalyticsTransport> transport) {
  // Null is replaced here, which keeps _transport non-null for the sends.
  _transport = transport ? std::move(transport) : std::make_shared<DebugLogAnalyticsTransport>();
}

void AnalyticsManager::Init(std::string_view, std::string_view) { _init = true; }

void AnalyticsManager::GoogleAnalyticsStartTracking() { _init = true; }

void AnalyticsManager::SendView(std::string_view sceneName) { _transport->LogScreen(sceneName); }

void AnalyticsManager::SendEvent(std::string_view action, std::string_view label) {
  SendEvent(GetCurrentSceneName(), action, label);
}

void AnalyticsManager::SendEvent(std::string_view category, std::string_view action, std::string_view label) {
  // An event without a value goes out with 0, so the transport cannot tell it from one whose value
  // is 0.
  _transport->Logevent(category, action, label, 0);
}

void AnalyticsManager::SendEvent(std::string_view action, std::string_view label, std::int64_t value) {
  _transport->Logevent(GetCurrentSceneName(), action, label, value);
}

std::string AnalyticsManager::GetCurrentSceneName() {
  engine::Scene* scene = engine::Engine::Get().scenes().activeScene();
  return CategoryForScene(scene ? std::string_view(scene->name()) : std::string_view{});
}

std::string AnalyticsManager::CategoryForScene(std::string_view sceneName) {
  if (sceneName == SceneIndex::LogoScene) return std::string(SceneName::Logo);
  if (sceneName == SceneIndex::AgreeScene) return std::string(SceneName::Agree);
  if (sceneName == SceneIndex::MainScene) return std::string(SceneName::Main);
  if (sceneName == SceneIndex::OptionScene) return std::string(SceneName::OptionScene);
  // Read only after the four scenes whose category does not depend on the mode. Without a mode the
  // name is empty and a boss stage is reported as the bare prefix.
  const auto mode = StoredMode();
  const std::string modeName = mode ? std::string(ToName(*mode)) : std::string{};
  if (sceneName == SceneIndex::BossStageScene) return std::string(SceneName::BossStage) + modeName;
  if (sceneName == SceneIndex::GameScene) {
    // The daily run plays by the normal rules and is counted with them.
    if (mode == ModeType::Normal || mode == ModeType::Daily) return std::string(SceneName::GamePlay_Normal);
    if (mode == ModeType::Item) return std::string(SceneName::GamePlay_Item);
    // Also reached when no mode is stored, since an empty optional equals none of the modes above;
    // the category is then the prefix alone.
    return std::string(SceneName::GamePlay_Boss) + modeName;
  }
  return {};
}

}  // namespace qb
