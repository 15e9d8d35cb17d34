#pragma once
// Sound output: one music source and a pool of one-shot players.
//
// Contract: main thread only. Sounds are named by absolute file paths chosen by the caller (resource lookup
// is the io layer's job). Volumes are 0..1 and clamped. A sound that cannot be loaded is logged once per
// path and plays nothing. Call Update once per frame with the unscaled frame time: backends without a
// device use it as their clock, so one-shots and non-looping music finish in virtual time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// One play of a one-shot. Default-constructed = invalid. A handle goes stale when its sound ends or is
/// stopped; a stale handle never refers to a later sound on the same player.
struct SoundHandle {
  int player = -1;
  std::uint32_t serial = 0;
  constexpr bool Valid() const { return player >= 0; }
  constexpr explicit operator bool() const { return Valid(); }
  constexpr bool operator==(const SoundHandle&) const = default;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // --- music: a single source ---
  /// Replaces whatever was playing (paused or not). Returns false, with no music left playing, when the
  /// file cannot be loaded. loop = false plays the track once.
  virtual bool PlayMusic(const std::string& path, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual void PauseMusic() = 0;   // keeps the position; no-op without music
  virtual void ResumeMusic() = 0;  // no-op unless paused
  /// True while the track runs: false when stopped, paused or (played once) finished.
  virtual bool IsMusicPlaying() const = 0;
  virtual bool IsMusicPaused() const = 0;
  /// Path given to the last successful PlayMusic; empty after StopMusic or a failed PlayMusic.
  virtual const std::string& CurrentMusic() const = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual float MusicVolume() const = 0;

  // --- one-shots: a fixed pool of players ---
  /// Plays the sound once on a free player. Invalid handle when it cannot be loaded or no player is free.
  virtual SoundHandle PlayOneShot(const std::string& path, float volume = 1.0f) = 0;
  virtual bool IsPlaying(SoundHandle handle) const = 0;
  virtual void Stop(SoundHandle handle) = 0;  // stale or invalid handles are ignored
  virtual void StopAllOneShots() = 0;
  virtual int PlayingOneShotCount() const = 0;
  virtual int PlayerCount() const = 0;
  /// Length in seconds, loading the sound if needed; nullopt when it cannot be loaded.
  virtual std::optional<float> ClipLength(const std::string& path) = 0;

  // --- whole output ---
  /// Silences the output only: sounds keep running, and finishing, unheard.
  virtual void SetMuted(bool muted) = 0;
  virtual bool IsMuted() const = 0;
  /// Scales music and one-shots alike.
  virtual void SetMasterVolume(float volume) = 0;
  virtual float MasterVolume() const = 0;

  virtual void Update(float unscaledDeltaTime) = 0;
  /// True when sound really reaches an audio device.
  virtual bool HasDevice() const = 0;
};

enum class AudioMode {
  Device,  // SDL_mixer; falls back to silence (like Null) when no device opens
  Null,    // no device at all, for headless runs and tests
};

std::unique_ptr<AudioBackend> CreateAudioBackend(AudioMode mode);

}  // namespace engine
