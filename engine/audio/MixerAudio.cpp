/*
 * Plays music and one-shots through SDL_mixer, or passes the calls to an embedded null backend
 * when no device could be opened. The constructor settles which route an object takes for its
 * whole life. Playing a path loads it into a cache on first use, and the mixed volume combines the
 * sound's own level, the master level and the mute state. One-shot handles pair a mixer channel
 * with a serial, which tells a finished sound from a newer one on that channel.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Logging.h"

namespace engine {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
int ToMixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

NullAudioOptions FallbackOptions(const MixerAudioOptions& o) {
  NullAudioOptions n;
  n.players = o.players;
  n.requireFiles = true;
  return n;
}

}  // namespace

MixerAudio::MixerAudio(MixerAudioOptions options) : options_(options), fallback_(FallbackOptions(options)) {
  options_.players = std::max(options_.players, 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warn("audio: no audio subsystem ({}), sound is off", SDL_GetError());
    return;
  }
  sdlAudio_ = true;
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) log::Debug("audio: no OGG decoder ({})", Mix_GetError());
  if (Mix_OpenAudio(options_.frequency, MIX_DEFAULT_FORMAT, options_.outputChannels, options_.bufferSamples) != 0) {
    log::Warn("audio: cannot open an audio device ({}), sound is off", Mix_GetError());
    // Undoes the earlier steps in reverse; with open_ still false, the destructor then has nothing
    // left to release.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = false;
    return;
  }
  open_ = true;
  // SDL_mixer returns how many channels it really allocated, and that count replaces the request
  // so the per-channel vectors and the loops over players match it.
  options_.players = Mix_AllocateChannels(options_.players);
  serials_.assign(static_cast<std::size_t>(options_.players), 0);
  channelVolumes_.assign(static_cast<std::size_t>(options_.players), 1.0f);

  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
    // Measured from what the device reports: 44100 Hz, 2 channels and 16 bits give 176400 bytes
    // per second. If the query fails the rate stays 0 and ClipLength returns nullopt.
    bytesPerSecond_ = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  }
  log::Info("audio: device open, {} Hz, {} channels, {} players", frequency, channels, options_.players);
  ApplyMusicVolume();
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  // Chunks and tracks must be freed while the mixer is still open, so this comes before
  // Mix_CloseAudio.
  ClearCache();
  Mix_CloseAudio();
  Mix_Quit();
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::ClearCache() {
  if (!open_) return;
  // Playback is halted first so that no sound is in use when its data is freed; -1 means all
  // channels.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  currentMusic_.clear();
  for (auto& [path, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  for (auto& [path, track] : tracks_) {
    if (track) Mix_FreeMusic(track);
  }
  chunks_.clear();
  tracks_.clear();
}

Mix_Chunk* MixerAudio::Chunk(const std::string& path) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) log::Warn("audio: cannot load sound '{}': {}", path, Mix_GetError());
  // A null result is stored too, so a second request for a bad path neither reads the file nor
  // logs again.
  chunks_.emplace(path, chunk);
  return chunk;
}

_Mix_Music* MixerAudio::MusicTrack(const std::string& path) {
  if (auto it = tracks_.find(path); it != tracks_.end()) return it->second;
  Mix_Music* track = Mix_LoadMUS(path.c_str());
  if (!track) log::Warn("audio: cannot load music '{}': {}", path, Mix_GetError());
  tracks_.emplace(path, track);
  return track;
}

int MixerAudio::ChunkVolume(float volume) const { return ToMixVolume(muted_ ? 0.0f : volume * masterVolume_); }

void MixerAudio::ApplyMusicVolume() { Mix_VolumeMusic(ToMixVolume(muted_ ? 0.0f : musicVolume_ * masterVolume_)); }

// --- music ---

bool MixerAudio::PlayMusic(const std::string& path, bool loop) {
  if (!open_) return fallback_.PlayMusic(path, loop);
  // The old track goes first, so a failed load or start leaves silence and an empty CurrentMusic.
  Mix_HaltMusic();
  currentMusic_.clear();
  Mix_Music* track = MusicTrack(path);
  if (!track) return false;
  if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
    log::Warn("audio: cannot play music '{}': {}", path, Mix_GetError());
    return false;
  }
  Mix_ResumeMusic();  // the source may have been paused before
  ApplyMusicVolume();
  currentMusic_ = path;
  return true;
}

void MixerAudio::StopMusic() {
  if (!open_) return fallback_.StopMusic();
  Mix_HaltMusic();
  currentMusic_.clear();
}

void MixerAudio::PauseMusic() {
  if (!open_) return fallback_.PauseMusic();
  if (Mix_PlayingMusic()) Mix_PauseMusic();
}

void MixerAudio::ResumeMusic() {
  if (!open_) return fallback_.ResumeMusic();
  Mix_ResumeMusic();
}

bool MixerAudio::IsMusicPlaying() const {
  if (!open_) return fallback_.IsMusicPlaying();
  // Mix_PlayingMusic stays non-zero during a pause, so the pause state has to be checked
  // separately. A track that ran out keeps its path but no longer counts as playing.
  return !currentMusic_.empty() && Mix_PlayingMusic() && !Mix_PausedMusic();
}

bool MixerAudio::IsMusicPaused() const {
  if (!open_) return fallback_.IsMusicPaused();
  return !currentMusic_.empty() && Mix_PlayingMusic() && Mix_PausedMusic();
}

const std::string& MixerAudio::CurrentMusic() const { return open_ ? currentMusic_ : fallback_.CurrentMusic(); }

void MixerAudio::SetMusicVolume(float volume) {
  if (!open_) return fallback_.SetMusicVolume(volume);
  musicVolume_ = Clamp01(volume);
  ApplyMusicVolume();
}

float MixerAudio::MusicVolume() const { return open_ ? musicVolume_ : fallback_.MusicVolume(); }

// --- one-shots ---

SoundHandle MixerAudio::PlayOneShot(const std::string& path, float volume) {
  if (!open_) return fallback_.PlayOneShot(path, volume);
  Mix_Chunk* chunk = Chunk(path);
  if (!chunk) return {};
  // Pick the channel ourselves so its volume is set before the first sample is mixed.
  int channel = -1;
  for (int i = 0; i < options_.players; ++i) {
    if (!Mix_Playing(i)) {
      channel = i;
      break;
    }
  }
  if (channel < 0) {
    log::Debug("audio: all {} players busy, '{}' dropped", options_.players, path);
    return {};
  }
  const auto index = static_cast<std::size_t>(channel);
  // Kept without master volume or mute so SetMuted can recompute the channel later: 0.5 under a
  // master of 0.5 is mixed at 32 of 128.
  channelVolumes_[index] = Clamp01(volume);
  Mix_Volume(channel, ChunkVolume(channelVolumes_[index]));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) {
    log::Warn("audio: cannot play sound '{}': {}", path, Mix_GetError());
    return {};
  }
  // The serial is assigned only once the sound has started. If handle {3, 7} has ended and channel
  // 3 restarts with serial 12, the old handle no longer matches.
  serials_[index] = nextSerial_++;
  return {channel, serials_[index]};
}

bool MixerAudio::IsPlaying(SoundHandle handle) const {
  if (!open_) return fallback_.IsPlaying(handle);
  if (!handle || handle.player >= options_.players) return false;
  return serials_[static_cast<std::size_t>(handle.player)] == handle.serial && Mix_Playing(handle.player) != 0;
}

void MixerAudio::Stop(SoundHandle handle) {
  if (!open_) return fallback_.Stop(handle);
  if (IsPlaying(handle)) Mix_HaltChannel(handle.player);
}

void MixerAudio::StopAllOneShots() {
  if (!open_) return fallback_.StopAllOneShots();
  Mix_HaltChannel(-1);
}

int MixerAudio::PlayingOneShotCount() const { return open_ ? Mix_Playing(-1) : fallback_.PlayingOneShotCount(); }

int MixerAudio::PlayerCount() const { return open_ ? options_.players : fallback_.PlayerCount(); }

std::optional<float> MixerAudio::ClipLength(const std::string& path) {
  if (!open_) return fallback_.ClipLength(path);
  Mix_Chunk* chunk = Chunk(path);
  if (!chunk || bytesPerSecond_ <= 0) return std::nullopt;
  // alen counts decoded bytes in the device format, so 88200 bytes at 176400 per second last 0.5
  // seconds.
  return static_cast<float>(chunk->alen / bytesPerSecond_);
}

// --- whole output ---

void MixerAudio::SetMuted(bool muted) {
  if (!open_) return fallback_.SetMuted(muted);
  muted_ = muted;
  for (int i = 0; i < options_.players; ++i) Mix_Volume(i, ChunkVolume(channelVolumes_[static_cast<std::size_t>(i)]));
  ApplyMusicVolume();
}

bool MixerAudio::IsMuted() const { return open_ ? muted_ : fallback_.IsMuted(); }

void MixerAudio::SetMasterVolume(float volume) {
  if (!open_) return fallback_.SetMasterVolume(volume);
  masterVolume_ = Clamp01(volume);
  SetMuted(muted_);  // reapplies every volume
}

float MixerAudio::MasterVolume() const { return open_ ? masterVolume_ : fallback_.MasterVolume(); }

void MixerAudio::Update(float unscaledDeltaTime) {
  // With a device open, SDL_mixer advances playback itself, so only the fallback needs the clock.
  if (!open_) fallback_.Update(unscaledDeltaTime);
}

}  // namespace engine
