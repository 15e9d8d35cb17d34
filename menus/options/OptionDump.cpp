/*
 * Builds the "options" and "sound" sections of the state dump as JSON. Values come from live
 * objects found in the scene at the call, from the stored settings and from the host window, and
 * no copy is kept between calls. An object that is absent gives null or a stored value in place of
 * its live one, so the keys stay the same whether or not the screen is open. Stored window values
 * and the host's stand side by side under "desktop" and "window", where a reader can compare them.
 */
#include "menus/options/OptionDump.h"

#include "core/DesktopSettings.h"
#include "core/HighContrast.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioService.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/WindowControl.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "menus/options/OptionController.h"
#include "menus/tutorial/TutorialController.h"
#include "services/backends/FolderPlayGames.h"

namespace qb {

namespace {

using nlohmann::json;

// An id that resolves to nothing and an object without a Label both end as JSON null, so the
// caller needs no check of its own.
json DumpLabelState(engine::ObjectId id) {
  engine::GameObject* o = engine::Engine::Get().Resolve(id);
  auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
  if (!label) return nullptr;
  return {{"text", label->text()}, {"alpha", label->color().a}};
}

/// Every text a player sees now: labels that are shown, enabled, not empty and not see-through.
json DumpVisibleTexts() {
  json texts = json::array();
  for (auto* label : engine::GameObject::FindObjectsOfType<engine::Label>()) {
    // The alpha is that of the label's own colour. What covers the label is not looked at here.
    if (!label->enabled() || label->text().empty() || label->color().a <= 0) continue;
    texts.push_back(label->text());
  }
  return texts;
}

}  // namespace

json OptionDumpSection() {
  json j;
  auto* options = engine::GameObject::FindObjectOfType<OptionController>();
  j["open"] = options != nullptr;
  // Both branches are wrapped in json because the conditional operator needs one common type for a
  // value and a null.
  j["tab"] = options ? json(options->currentTab()) : json(nullptr);
  j["selectedLanguageButton"] = options ? json(options->selectedLanguageButton()) : json(nullptr);
  // Pairs that each begin with a string make nlohmann build an object here, not an array of
  // arrays.
  j["labels"] = options ? json{{"GoogleSignState", DumpLabelState(options->GoogleSignState)},
                               {"MuteState", DumpLabelState(options->MuteState)},
                               {"PushState", DumpLabelState(options->PushState)},
                               {"FacebookState", DumpLabelState(options->FacebookState)},
                               {"AnalyticsState", DumpLabelState(options->AnalyticsState)}}
                        : json(nullptr);
  j["language"] = TextManager::Instance().CurrentContryCode();
  j["storedLanguage"] = engine::Settings().GetString(TextManager::SAVE_NAME, "");
  j["push"] = engine::Settings().GetInt(OptionController::PUSH_KEY, 1);
  auto* tutorial = engine::GameObject::FindObjectOfType<TutorialController>();
  j["tutorialPage"] = tutorial ? json(tutorial->currentPage()) : json(nullptr);
  j["texts"] = DumpVisibleTexts();

  // Read once, so the five window fields below come from the same reading.
  const auto stored = DesktopSettings::StoredWindow();
  // Null tells a value that was never stored from a real 0, which is a valid window position.
  auto optional = [](const std::optional<int>& v) { return v ? json(*v) : json(nullptr); };
  j["desktop"] = {{"musicVolume", DesktopSettings::MusicVolume()},
                  {"effectsVolume", DesktopSettings::EffectsVolume()},
                  {"fullscreen", stored.fullscreen},
                  {"windowWidth", optional(stored.width)},
                  {"windowHeight", optional(stored.height)},
                  {"windowX", optional(stored.x)},
                  {"windowY", optional(stored.y)},
                  {"cloudFolder", FolderPlayGames::ConfiguredFolder().string()},
                  {"highContrast", HighContrast::On()}};
  const auto& window = engine::WindowControl::Current();
  j["window"] = {{"available", window.available},
                 {"fullscreen", window.fullscreen},
                 {"width", window.width},
                 {"height", window.height},
                 {"x", window.x},
                 {"y", window.y}};
  return j;
}

json SoundDumpSection() {
  json j;
  // Without a sound manager the values below fall back to the settings, and the one-shot count to
  // 0. In the stored mute value just 1 counts as muted.
  const SoundManager* sound = SoundManager::HasInstance() ? SoundManager::Instance() : nullptr;
  j["mute"] = sound ? sound->IsMute() : engine::Settings().GetInt(SoundManager::MuteKey, 0) == 1;
  j["musicVolume"] = sound ? sound->MusicVolume() : DesktopSettings::MusicVolume();
  j["effectsVolume"] = sound ? sound->EffectsVolume() : DesktopSettings::EffectsVolume();
  j["outputMusicVolume"] = engine::Audio().MusicVolume();
  j["oneShotsPlayed"] = sound ? sound->OneShotsPlayed() : 0;
  return j;
}

}  // namespace qb
