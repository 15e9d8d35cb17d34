#pragma once
// Audio without a device: plays nothing, records every request, and keeps playing state in virtual time.
//
// Clock: starts at 0 and advances only through Update(dt), so tests and headless runs decide when sounds end.
// Length of a sound: set by SetClipLength, else read from its WAV header, else `defaultClipSeconds`
// (OGG or anything else that is not a readable WAV). A one-shot plays for its length; music played once ends
// after its length (paused time does not count); looping music never ends.
// Loading: with `requireFiles` a path that is not an existing file cannot be loaded (logged once, nothing
// plays), as on a device; without it any path plays, which suits tests with made-up names.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct NullAudioOptions {
  float defaultClipSeconds = 1.0f;
  bool requireFiles = true;
  int players = 32;
};

class NullAudio final : public AudioBackend {
 public:
  enum class Op { PlayMusic, StopMusic, PauseMusic, ResumeMusic, PlayOneShot, StopOneShot };
  struct Request {
    Op op;
    std::string path;     // PlayMusic, PlayOneShot
    bool loop = false;    // PlayMusic
    float volume = 1.0f;  // PlayOneShot, as asked (before master volume)
    double time = 0;      // virtual time of the request
    SoundHandle handle;   // PlayOneShot (invalid when nothing played), StopOneShot
    bool played = false;  // PlayMusic / PlayOneShot: the sound started
  };

  explicit NullAudio(NullAudioOptions options = {});

  const std::vector<Request>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  double Now() const { return now_; }
  /// Overrides the length of one sound (seconds, > 0).
  void SetClipLength(const std::string& path, float seconds);

  bool PlayMusic(const std::string& path, bool loop) override;
  void StopMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  bool IsMusicPlaying() const override;
  bool IsMusicPaused() const override { return !music_.path.empty() && music_.paused; }
  const std::string& CurrentMusic() const override { return music_.path; }
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return musicVolume_; }

  SoundHandle PlayOneShot(const std::string& path, float volume = 1.0f) override;
  bool IsPlaying(SoundHandle handle) const override;
  void Stop(SoundHandle handle) override;
  void StopAllOneShots() override;
  int PlayingOneShotCount() const override;
  int PlayerCount() const override { return static_cast<int>(players_.size()); }
  std::optional<float> ClipLength(const std::string& path) override;

  void SetMuted(bool muted) override { muted_ = muted; }
  bool IsMuted() const override { return muted_; }
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override { return masterVolume_; }

  void Update(float unscaledDeltaTime) override;
  bool HasDevice() const override { return false; }

 private:
  struct Player {
    std::uint32_t serial = 0;
    double remaining = 0;  // seconds left; <= 0 means free
  };
  struct Music {
    std::string path;
    bool loop = false;
    bool paused = false;
    double remaining = 0;  // only for a track played once
  };

  NullAudioOptions options_;
  double now_ = 0;
  std::vector<Request> requests_;
  std::vector<Player> players_;
  std::uint32_t nextSerial_ = 1;
  Music music_;
  float musicVolume_ = 1.0f;
  float masterVolume_ = 1.0f;
  bool muted_ = false;
  std::unordered_map<std::string, float> lengths_;  // known lengths, including overrides
  std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine
