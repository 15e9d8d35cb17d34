#pragma once
// The desktop's own settings, beside the game's: music and effects volume, fullscreen, and the window's
// size and position. Each lives in the settings store under a key of its own; the game's keys ("Mute",
// ...) are untouched by them. The window values are written by the host when the window changes or
// closes and read when it opens; the volumes by the sound manager and the options screen.
#include <optional>
#include <string_view>

namespace qb::DesktopSettings {

inline constexpr std::string_view MusicVolumeKey = "DesktopMusicVolume";      // float 0..1, default 1
inline constexpr std::string_view EffectsVolumeKey = "DesktopEffectsVolume";  // float 0..1, default 1
inline constexpr std::string_view FullscreenKey = "DesktopFullscreen";        // int 1 = fullscreen
inline constexpr std::string_view WindowWidthKey = "DesktopWindowWidth";      // int, screen units
inline constexpr std::string_view WindowHeightKey = "DesktopWindowHeight";
inline constexpr std::string_view WindowXKey = "DesktopWindowX";  // int, the top-left corner
inline constexpr std::string_view WindowYKey = "DesktopWindowY";

/// Sizes a stored window may have: anything else reads as not stored.
inline constexpr int kMinWindowWidth = 120, kMinWindowHeight = 160, kMaxWindowSide = 16384;
/// Volumes move in steps of a tenth.
inline constexpr float kVolumeStep = 0.1f;

/// A stored volume, clamped to 0..1 and rounded to a step (a damaged value reads as full volume).
float MusicVolume();
float EffectsVolume();
void SetMusicVolume(float volume);
void SetEffectsVolume(float volume);
/// Clamps to 0..1 and rounds to the nearest step.
float NormaliseVolume(float volume);

struct Window {
  std::optional<int> width, height;  // both or neither
  std::optional<int> x, y;           // both or neither
  bool fullscreen = false;
};
Window StoredWindow();
void StoreWindowSize(int width, int height);
void StoreWindowPosition(int x, int y);
void StoreFullscreen(bool on);

/// The window sizes the options screen offers, smallest first (portrait, the screen's shape).
struct Size {
  int width, height;
};
inline constexpr Size kWindowSizes[] = {{540, 960}, {720, 1280}, {810, 1440}, {1080, 1920}};

}  // namespace qb::DesktopSettings
