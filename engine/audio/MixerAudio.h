#pragma once
// SDL_mixer output: Mix_Music for the music source, one mixer channel per one-shot player.
//
// The constructor initialises SDL's audio subsystem and opens the device; if either fails (no sound card, a
// bad SDL_AUDIODRIVER) it logs why and the object behaves exactly like NullAudio, so the game never needs to
// care. Decoded sounds are cached by path; a path that failed to load is logged once and not retried until
// ClearCache. WAV and OGG are supported (whatever SDL_mixer was built with).
// Only one MixerAudio may exist at a time: the mixer device is process-wide.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

struct MixerAudioOptions {
  int frequency = 44100;
  int outputChannels = 2;  // stereo
  int bufferSamples = 1024;
  int players = 32;  // mixer channels for one-shots
};

class MixerAudio final : public AudioBackend {
 public:
  explicit MixerAudio(MixerAudioOptions options = {});
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  /// Stops everything and frees every loaded sound, so the next use reads the files again.
  void ClearCache();

  bool PlayMusic(const std::string& path, bool loop) override;
  void StopMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  bool IsMusicPlaying() const override;
  bool IsMusicPaused() const override;
  const std::string& CurrentMusic() const override;
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override;

  SoundHandle PlayOneShot(const std::string& path, float volume = 1.0f) override;
  bool IsPlaying(SoundHandle handle) const override;
  void Stop(SoundHandle handle) override;
  void StopAllOneShots() override;
  int PlayingOneShotCount() const override;
  int PlayerCount() const override;
  std::optional<float> ClipLength(const std::string& path) override;

  void SetMuted(bool muted) override;
  bool IsMuted() const override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override;

  void Update(float unscaledDeltaTime) override;
  bool HasDevice() const override { return open_; }

 private:
  Mix_Chunk* Chunk(const std::string& path);
  _Mix_Music* MusicTrack(const std::string& path);
  void ApplyMusicVolume();
  int ChunkVolume(float volume) const;

  MixerAudioOptions options_;
  bool open_ = false;
  bool sdlAudio_ = false;
  NullAudio fallback_;  // stands in when no device opened

  std::unordered_map<std::string, Mix_Chunk*> chunks_;   // nullptr: failed to load (already logged)
  std::unordered_map<std::string, _Mix_Music*> tracks_;  // same
  std::vector<std::uint32_t> serials_;                   // serial of the sound last started per channel
  std::vector<float> channelVolumes_;                    // as asked, before master volume and mute
  std::uint32_t nextSerial_ = 1;
  std::string currentMusic_;
  float musicVolume_ = 1.0f;
  float masterVolume_ = 1.0f;
  bool muted_ = false;
  double bytesPerSecond_ = 0;  // of the opened device format, to measure decoded sounds
};

}  // namespace engine
