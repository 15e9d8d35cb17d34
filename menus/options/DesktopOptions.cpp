/*
 * Turns presses on the desktop tab into changes of volume, window, contrast and cloud folder, and
 * draws the current values back. The volume, window and contrast handlers change the owner of the
 * value first and then call Show, which reads it again instead of trusting a copy kept here.
 * Update calls Show on each frame as well, so changes made elsewhere appear too. The cloud folder
 * stands apart: its text field is filled in Start and rewritten only by its own handler.
 */
#include "menus/options/DesktopOptions.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/DesktopSettings.h"
#include "core/HighContrast.h"
#include "core/NoticePopup.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/WindowControl.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "services/backends/FolderPlayGames.h"
#include "ui/Art.h"

namespace qb {

namespace {

using engine::GameObject;

constexpr int kDefaultWindowWidth = 540, kDefaultWindowHeight = 960;

// Yields null both for an id that no longer resolves and for an object without the component, so
// callers test one pointer.
template <class T>
T* DesktopPart(engine::ObjectId id) {
  GameObject* o = engine::Engine::Get().Resolve(id);
  return o ? o->GetComponent<T>() : nullptr;
}

// Rounds instead of cutting off: a volume of 0.6999999 reads 70%, where a plain cast would give
// 69%.
std::string VolumePercent(float volume) { return fmt::format("{}%", static_cast<int>(std::lround(volume * 100))); }

// The live manager wins; the stored volume stands in while there is no SoundManager.
float CurrentVolume(bool music) {
  const SoundManager* sound = SoundManager::Instance();
  if (!sound) return music ? DesktopSettings::MusicVolume() : DesktopSettings::EffectsVolume();
  return music ? sound->MusicVolume() : sound->EffectsVolume();
}

// Strips blanks and tabs at both ends and keeps those inside. For "  /a b " first is 2 and last is
// 5, so 4 characters remain: "/a b". Text of blanks alone gives an empty string, which
// OnClickCloudFolder stores as the choice of the default folder.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Puts the path in place of the first {0} by plain replacement, so braces elsewhere in a
// translation or in the path stay as they are. A translation without {0} is shown without the
// path.
void Notice(const char* key, const char* fallback, const std::string& path) {
  std::string text = TextManager::Instance().TextOr(key, fallback);
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, path);
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowNoticePopup(NoticePopup::ButtonType::OK, text);
}

}  // namespace

// The two escaped bytes are the multiplication sign in UTF-8. The blank after them also ends the
// hex escape, which would otherwise take in a following hex digit.
std::string WindowSizeText(int width, int height) { return fmt::format("{} \xc3\x97 {}", width, height); }

bool DesktopOptions::fullscreen() const {
  const auto& window = engine::WindowControl::Current();
  return window.available ? window.fullscreen : DesktopSettings::StoredWindow().fullscreen;
}

// A reported window with a zero side does not count, and a stored size counts only when both
// halves are present; each case falls through to the next source.
std::pair<int, int> DesktopOptions::windowSize() const {
  const auto& window = engine::WindowControl::Current();
  if (window.available && window.width > 0 && window.height > 0) return {window.width, window.height};
  const auto stored = DesktopSettings::StoredWindow();
  if (stored.width && stored.height) return {*stored.width, *stored.height};
  return {kDefaultWindowWidth, kDefaultWindowHeight};
}

// The sign of steps gives the direction. Without a SoundManager the volume stays as it is, and
// Show falls back to the stored one.
void DesktopOptions::OnClickMusic(int steps) {
  if (SoundManager* sound = SoundManager::Instance())
    sound->SetMusicVolume(sound->MusicVolume() + DesktopSettings::kVolumeStep * static_cast<float>(steps));
  Show();
  SoundManager::Play();
}

void DesktopOptions::OnClickEffects(int steps) {
  if (SoundManager* sound = SoundManager::Instance())
    sound->SetEffectsVolume(sound->EffectsVolume() + DesktopSettings::kVolumeStep * static_cast<float>(steps));
  Show();
  SoundManager::Play();  // at the new volume, so the player hears it
}

void DesktopOptions::OnClickFullscreen() {
  SoundManager::Play();
  // Read before storing: without a window fullscreen() answers from the store, so reading it
  // afterwards would give the new value.
  const bool on = !fullscreen();
  DesktopSettings::StoreFullscreen(on);
  engine::WindowControl::RequestFullscreen(on);
  if (!engine::WindowControl::Current().available) engine::WindowControl::TakeFullscreenRequest();  // no one to ask
  Show();
}

void DesktopOptions::OnClickWindowSize() {
  SoundManager::Play();
  const auto [width, height] = windowSize();
  // Wraps round: this first size stays chosen when the loop finds none larger.
  DesktopSettings::Size next = DesktopSettings::kWindowSizes[0];
  // Takes the first size that is wider, or equally wide and taller, so the table has to run from
  // small to large. A window dragged to a size outside the table moves on to the next larger
  // entry.
  for (const auto& size : DesktopSettings::kWindowSizes)
    if (size.width > width || (size.width == width && size.height > height)) {
      next = size;
      break;
    }
  DesktopSettings::StoreWindowSize(next.width, next.height);
  // Picking a size also leaves fullscreen, in the store here and in the published state below.
  DesktopSettings::StoreFullscreen(false);
  if (engine::WindowControl::Current().available) {
    engine::WindowControl::RequestSize(next.width, next.height);
    // Shown at once; the host's next report confirms it (or shows what the desktop allowed).
    engine::WindowControl::State state = engine::WindowControl::Current();
    state.width = next.width;
    state.height = next.height;
    state.fullscreen = false;
    engine::WindowControl::Publish(state);
  }
  Show();
}

void DesktopOptions::OnClickHighContrast() {
  SoundManager::Play();
  HighContrast::Set(!HighContrast::On());
  Show();
}

void DesktopOptions::OnClickCloudFolder() {
  SoundManager::Play();
  engine::TextField* field = CloudFolderField.get();
  if (!field) return;
  field->Blur();
  const std::string chosen = Trimmed(field->text());
  const std::string before = engine::Settings().GetString(FolderPlayGames::kFolderKey);
  // Stored before the check because ConfiguredFolder() takes no argument: the folder to test is
  // the one it gives with the new setting in place. A refusal writes the old value back.
  engine::Settings().SetString(FolderPlayGames::kFolderKey, chosen);
  const std::filesystem::path folder = FolderPlayGames::ConfiguredFolder();
  std::error_code error;
  // Refuses only a path that exists and is something else; a folder that does not exist yet is
  // accepted. The error_code overloads report file system errors without throwing.
  if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
    engine::Settings().SetString(FolderPlayGames::kFolderKey, before);
    field->SetText(before);
    Notice("OptionCloudFolderBad", "That is not a folder:\n{0}", folder.string());
    return;
  }
  field->SetText(chosen);
  Notice("OptionCloudFolderSaved", "Cloud copies are kept in\n{0}", folder.string());
}

void DesktopOptions::Start() {
  if (engine::TextField* field = CloudFolderField.get()) {
    // The field gets the setting as stored, and the placeholder the folder it resolves to, so with
    // nothing stored the default place can still be read.
    field->SetText(engine::Settings().GetString(FolderPlayGames::kFolderKey));
    field->placeholder = FolderPlayGames::ConfiguredFolder().string();
  }
}

void DesktopOptions::Update() {
  // F11 and a resized window change what the tab shows while it is open.
  Show();
}

void DesktopOptions::Show() {
  const float music = CurrentVolume(true), effects = CurrentVolume(false);
  const bool full = fullscreen();
  const auto [width, height] = windowSize();
  const bool contrast = HighContrast::On();
  // One string stands for all that is drawn, for example "0.8/0.5/false/540x960/true". Since
  // Update comes here on each frame, an equal string ends the work early. A new value on the tab
  // must join this string, or a change to it alone would not be drawn. The empty initial _shown
  // never matches, so the first call draws.
  const std::string now = fmt::format("{}/{}/{}/{}x{}/{}", music, effects, full, width, height, contrast);
  if (now == _shown) return;
  _shown = now;
  if (auto* gauge = DesktopPart<engine::Picture>(MusicGauge)) gauge->SetFillAmount(music);
  if (auto* gauge = DesktopPart<engine::Picture>(EffectsGauge)) gauge->SetFillAmount(effects);
  if (auto* text = DesktopPart<engine::Label>(MusicValue)) text->SetText(VolumePercent(music));
  if (auto* text = DesktopPart<engine::Label>(EffectsValue)) text->SetText(VolumePercent(effects));
  if (auto* toggle = DesktopPart<engine::Picture>(FullscreenToggle))
    toggle->SetSprite(full ? "Textures/UI/Toggle_On" : "Textures/UI/Toggle_Off");
  if (auto* text = DesktopPart<engine::Label>(WindowSizeValue)) text->SetText(WindowSizeText(width, height));
  if (auto* toggle = DesktopPart<engine::Picture>(HighContrastToggle))
    toggle->SetSprite(contrast ? "Textures/UI/Toggle_On" : "Textures/UI/Toggle_Off");
}

}  // namespace qb
