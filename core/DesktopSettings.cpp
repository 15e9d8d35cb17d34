/*
 * Keeps volumes and window state in the engine's settings and filters them when read: unusable
 * values come back as defaults or as absent. Volumes are normalised both when written and when
 * read. The window setters write only values that changed.
 */
#include "core/DesktopSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/io/SettingsStore.h"

namespace qb::DesktopSettings {

namespace {

constexpr int kNoValue = -1000000;  // outside any desktop coordinate a stored value can have

float ReadVolume(std::string_view key) {
  if (!engine::Settings().HasKey(key)) return 1.0f;
  const float v = engine::Settings().GetFloat(key, 1.0f);
  return std::isfinite(v) ? NormaliseVolume(v) : 1.0f;
}

// kNoValue as the default tells a missing key from a stored number; both limits are inclusive.
std::optional<int> ReadInt(std::string_view key, int low, int high) {
  const int v = engine::Settings().GetInt(key, kNoValue);
  if (v == kNoValue || v < low || v > high) return std::nullopt;
  return v;
}

}  // namespace

// Snaps to the nearest multiple of kVolumeStep. The second clamp catches a product that float
// rounding pushes just past 1; NaN or infinity gives full volume, 1.
float NormaliseVolume(float volume) {
  if (!std::isfinite(volume)) return 1.0f;
  const float steps = std::round(std::clamp(volume, 0.0f, 1.0f) / kVolumeStep);
  return std::clamp(steps * kVolumeStep, 0.0f, 1.0f);
}

float MusicVolume() { return ReadVolume(MusicVolumeKey); }
float EffectsVolume() { return ReadVolume(EffectsVolumeKey); }
void SetMusicVolume(float volume) { engine::Settings().SetFloat(MusicVolumeKey, NormaliseVolume(volume)); }
void SetEffectsVolume(float volume) { engine::Settings().SetFloat(EffectsVolumeKey, NormaliseVolume(volume)); }

Window StoredWindow() {
  Window w;
  auto width = ReadInt(WindowWidthKey, kMinWindowWidth, kMaxWindowSide);
  auto height = ReadInt(WindowHeightKey, kMinWindowHeight, kMaxWindowSide);
  // Size counts only as a pair: a valid width with a damaged height leaves both unset.
  if (width && height) {
    w.width = width;
    w.height = height;
  }
  // A corner far off any desktop is a damaged value; the host still checks it lies on a display.
  auto x = ReadInt(WindowXKey, -kMaxWindowSide * 4, kMaxWindowSide * 4);
  auto y = ReadInt(WindowYKey, -kMaxWindowSide * 4, kMaxWindowSide * 4);
  if (x && y) {
    w.x = x;
    w.y = y;
  }
  // Anything but 1, a missing key included, means windowed.
  w.fullscreen = engine::Settings().GetInt(FullscreenKey, 0) == 1;
  return w;
}

void StoreWindowSize(int width, int height) {
  // One side out of range drops the whole size and keeps the stored pair.
  if (width < kMinWindowWidth || height < kMinWindowHeight || width > kMaxWindowSide || height > kMaxWindowSide) return;
  auto& s = engine::Settings();
  if (s.GetInt(WindowWidthKey, kNoValue) != width) s.SetInt(WindowWidthKey, width);
  if (s.GetInt(WindowHeightKey, kNoValue) != height) s.SetInt(WindowHeightKey, height);
}

void StoreWindowPosition(int x, int y) {
  auto& s = engine::Settings();
  if (s.GetInt(WindowXKey, kNoValue) != x) s.SetInt(WindowXKey, x);
  if (s.GetInt(WindowYKey, kNoValue) != y) s.SetInt(WindowYKey, y);
}

void StoreFullscreen(bool on) {
  // Compares with what StoredWindow reads, so storing false under a missing key writes nothing.
  if (StoredWindow().fullscreen != on) engine::Settings().SetInt(FullscreenKey, on ? 1 : 0);
}

}  // namespace qb::DesktopSettings
