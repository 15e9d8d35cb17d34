/*
 * Simulates playback without output by counting down the seconds left on the music track and on
 * each one-shot player. Starting a sound asks ClipLength for its duration, which becomes that
 * countdown, and Update moves the clock and the countdowns together. Until Update is called,
 * nothing finishes by itself. Music calls, one-shot plays and single stops are also recorded with
 * the current virtual time.
 */
#include "engine/audio/NullAudio.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/WavInfo.h"
#include "engine/platform/Logging.h"

namespace engine {
namespace {
float ClampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

NullAudio::NullAudio(NullAudioOptions options) : options_(options) {
  options_.players = std::max(options_.players, 1);
  // Written as a negated test so that NaN is replaced as well as zero and negative lengths.
  if (!(options_.defaultClipSeconds > 0)) options_.defaultClipSeconds = 1.0f;
  players_.resize(static_cast<std::size_t>(options_.players));
}

void NullAudio::SetClipLength(const std::string& path, float seconds) {
  if (seconds > 0) lengths_[path] = seconds;
}

std::optional<float> NullAudio::ClipLength(const std::string& path) {
  // Known lengths win before any file check, so a path given to SetClipLength plays even if no
  // such file exists.
  if (auto it = lengths_.find(path); it != lengths_.end()) return it->second;
  std::error_code ec;
  if (options_.requireFiles && !std::filesystem::is_regular_file(path, ec)) {
    // Only the warning is remembered, not the failure, so a file that appears later can still be
    // played.
    if (reportedMissing_.insert(path).second) log::Warn("audio: cannot load sound '{}': no such file", path);
    return std::nullopt;
  }
  float seconds = options_.defaultClipSeconds;
  if (auto wav = ReadWavInfo(path); wav && wav->seconds > 0) seconds = static_cast<float>(wav->seconds);
  lengths_[path] = seconds;
  return seconds;
}

bool NullAudio::PlayMusic(const std::string& path, bool loop) {
  music_ = {};
  const auto length = ClipLength(path);
  if (length) music_ = {path, loop, false, *length};
  // Failed plays are recorded too, with played set to false.
  requests_.push_back({Op::PlayMusic, path, loop, 1.0f, now_, {}, length.has_value()});
  return length.has_value();
}

void NullAudio::StopMusic() {
  music_ = {};
  requests_.push_back({Op::StopMusic, {}, false, 1.0f, now_, {}, false});
}

void NullAudio::PauseMusic() {
  if (!music_.path.empty()) music_.paused = true;
  requests_.push_back({Op::PauseMusic, {}, false, 1.0f, now_, {}, false});
}

void NullAudio::ResumeMusic() {
  music_.paused = false;
  requests_.push_back({Op::ResumeMusic, {}, false, 1.0f, now_, {}, false});
}

bool NullAudio::IsMusicPlaying() const {
  // A track played once keeps its path after it ends; its remaining time of 0 is what marks it
  // finished.
  return !music_.path.empty() && !music_.paused && (music_.loop || music_.remaining > 0);
}

void NullAudio::SetMusicVolume(float volume) { musicVolume_ = ClampVolume(volume); }
void NullAudio::SetMasterVolume(float volume) { masterVolume_ = ClampVolume(volume); }

SoundHandle NullAudio::PlayOneShot(const std::string& path, float volume) {
  SoundHandle handle;
  if (const auto length = ClipLength(path)) {
    auto free = std::find_if(players_.begin(), players_.end(), [](const Player& p) { return p.remaining <= 0; });
    if (free != players_.end()) {
      // The new serial makes handles from this player's earlier sounds stale.
      free->serial = nextSerial_++;
      free->remaining = *length;
      handle = {static_cast<int>(free - players_.begin()), free->serial};
    } else {
      log::Debug("audio: all {} players busy, '{}' dropped", players_.size(), path);
    }
  }
  requests_.push_back({Op::PlayOneShot, path, false, volume, now_, handle, handle.Valid()});
  return handle;
}

bool NullAudio::IsPlaying(SoundHandle handle) const {
  if (!handle || handle.player >= PlayerCount()) return false;
  const Player& p = players_[static_cast<std::size_t>(handle.player)];
  return p.serial == handle.serial && p.remaining > 0;
}

void NullAudio::Stop(SoundHandle handle) {
  if (IsPlaying(handle)) players_[static_cast<std::size_t>(handle.player)].remaining = 0;
  requests_.push_back({Op::StopOneShot, {}, false, 1.0f, now_, handle, false});
}

void NullAudio::StopAllOneShots() {
  for (auto& p : players_) p.remaining = 0;
}

int NullAudio::PlayingOneShotCount() const {
  return static_cast<int>(
      std::count_if(players_.begin(), players_.end(), [](const Player& p) { return p.remaining > 0; }));
}

void NullAudio::Update(float unscaledDeltaTime) {
  // Zero, negative and NaN steps are ignored, so the clock never runs backwards.
  if (!(unscaledDeltaTime > 0)) return;
  now_ += unscaledDeltaTime;
  // Clamped at 0, so a player with 0.3 seconds left is simply free after a 0.5 second step.
  for (auto& p : players_) p.remaining = std::max(0.0, p.remaining - unscaledDeltaTime);
  if (!music_.path.empty() && !music_.paused && !music_.loop) {
    music_.remaining = std::max(0.0, music_.remaining - unscaledDeltaTime);
  }
}

}  // namespace engine
