/*
 * Plays one music track directly and short sounds through pooled player objects. Playing, muting
 * and volume changes first run EnsureStarted(), which creates the objects and pool and reads the
 * saved mute and volumes. Effects and voices both end in PlayOneShot(), which checks whether the
 * sound may play, finds its file, takes a player, starts the sound and schedules the player's
 * return. Found file paths are cached, so later plays skip the search.
 */
#include "core/SoundManager.h"

#include "core/DesktopSettings.h"
#include "engine/audio/AudioService.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Logging.h"
#include "engine/pool/PoolManager.h"

namespace qb {

namespace {
template <class E, std::size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, E value) {
  // A negative value becomes a huge size_t, so the one upper test rejects both ends: for FX, -1
  // and 19 both give an empty name.
  const auto i = static_cast<std::size_t>(value);
  return i < N ? names[i] : std::string_view{};
}
}  // namespace

std::string_view SoundManager::Name(BGM bgm) { return NameIn(kBGMNames, bgm); }
std::string_view SoundManager::Name(FX fx) { return NameIn(kFXNames, fx); }
std::string_view SoundManager::Name(VOICE voice) { return NameIn(kVOICENames, voice); }

std::optional<std::filesystem::path> SoundManager::ClipPath(std::string_view name) {
  // Name() gives an empty view for an unknown value, which ends here instead of as a search for a
  // file without a name.
  if (name.empty()) return std::nullopt;
  return engine::Resources::FullPath(std::string(SoundDirectory) + std::string(name), {".wav", ".ogg"});
}

void SoundManager::RegisterTemplates() {
  auto& prefabs = engine::Engine::Get().prefabs();
  const std::string path(AudioSourcePrefab);
  if (prefabs.Has(path)) return;
  prefabs.Register(path, [](engine::GameObject* parent) {
    auto* go = engine::GameObject::Create(std::string(AudioSourceObjectName), parent);
    go->AddComponent<OneShotPlayer>();
    return go;
  });
}

void OneShotPlayer::OnDisable() {
  // Taken back early (pool emptied, scene teardown): the sound must not outlive its player.
  if (handle) engine::Audio().Stop(handle);
  // The pool reuses this object, so an old handle must not be left for its next OnDisable().
  handle = {};
}

void SoundManager::Awake() { EnsureStarted(); }

void SoundManager::EnsureStarted() {
  if (_started) return;
  // Set before the work below, so a nested call returns at once instead of creating the objects
  // twice.
  _started = true;
  auto* bgm = engine::GameObject::Create("BGMSource", &gameObject());
  _bgmSource = bgm->id();

  RegisterTemplates();
  engine::PoolOptions options;
  options.parent = &gameObject();
  options.holderName = "SoundsSource";
  engine::Pools().CreatePool(std::string(AudioSourcePrefab), options);
  engine::Pools().Preload(std::string(AudioSourcePrefab), 4);  // makes "SoundsSource" and a few players now

  if (engine::Settings().GetInt(MuteKey, 0) == 1) _mute = true;
  _musicVolume = DesktopSettings::MusicVolume();
  _effectsVolume = DesktopSettings::EffectsVolume();
  engine::Audio().SetMusicVolume(_musicVolume);
}

void SoundManager::SetMusicVolume(float volume) {
  EnsureStarted();
  // Normalised once, so the field, the audio backend and the stored setting get the same value.
  _musicVolume = DesktopSettings::NormaliseVolume(volume);
  engine::Audio().SetMusicVolume(_musicVolume);
  DesktopSettings::SetMusicVolume(_musicVolume);
}

void SoundManager::SetEffectsVolume(float volume) {
  EnsureStarted();
  // Unlike the music volume, this is not sent to the audio backend: PlayOneShot() passes the field
  // along when the next sound starts.
  _effectsVolume = DesktopSettings::NormaliseVolume(volume);
  DesktopSettings::SetEffectsVolume(_effectsVolume);
}

std::optional<std::string> SoundManager::LoadClip(std::string_view name, bool music) {
  auto path = ClipPath(name);
  if (!path) {
    engine::log::Warn("{}{}", music ? "PlayBGM - Not Loaded:" : "PlayFX - Not Loaded:", name);
    return std::nullopt;
  }
  return path->string();
}

void SoundManager::PlayBGM(BGM bgm) {
  EnsureStarted();
  engine::Audio().StopMusic();
  if (bgm == BGM::NONE) {
    _playingBGM = false;
    return;
  }
  const int key = static_cast<int>(bgm);
  auto cached = _bgmClips.find(key);
  std::string file;
  if (cached != _bgmClips.end()) {
    file = cached->second;
  } else {
    auto loaded = LoadClip(Name(bgm), true);
    if (!loaded) return;
    file = *loaded;
    _bgmClips[key] = file;
  }
  if (!engine::Audio().PlayMusic(file, true)) {
    engine::log::Warn("PlayBGM - Not Loaded:{}", Name(bgm));
    _bgmClips.erase(key);  // try the file again next time
    return;
  }
  // Music started under mute is paused at once but still counts as playing, so SetMute(false) can
  // resume it.
  if (_mute) engine::Audio().PauseMusic();
  _playingBGM = true;
}

void SoundManager::PauseBGM() { engine::Audio().PauseMusic(); }

void SoundManager::UnPauseBGM() { engine::Audio().ResumeMusic(); }

void SoundManager::StopBGM() {
  engine::Audio().StopMusic();
  _playingBGM = false;
}

void SoundManager::PlayFX(FX fx, bool force) { PlayOneShot(Name(fx), force); }

void SoundManager::Play(FX fx) {
  if (SoundManager* sound = Instance()) sound->PlayFX(fx);
}

void SoundManager::PlayVoice(VOICE voice) { PlayOneShot(Name(voice), true); }

int SoundManager::PlayersInUse() const { return engine::Pools().CountSpawned(std::string(AudioSourcePrefab)); }

void SoundManager::PlayOneShot(std::string_view name, bool force) {
  EnsureStarted();
  // Mute and quiet are tested before force, so they drop voices too; force lifts only the limit
  // below. With 20 players in use, the next unforced effect is dropped.
  if (_mute || _quiet) return;
  if (!force && PlayersInUse() >= SOUND_PLAY_LIMIT_COUNT) return;

  std::string file;
  auto cached = _fxClips.find(std::string(name));
  if (cached != _fxClips.end()) {
    file = cached->second;
  } else {
    auto loaded = LoadClip(name, false);
    if (!loaded) return;
    file = *loaded;
    _fxClips[std::string(name)] = file;
  }

  auto& pools = engine::Pools();
  engine::GameObject* player = pools.Spawn(std::string(AudioSourcePrefab));
  if (!player) return;
  auto* source = player->GetComponent<OneShotPlayer>();
  engine::AudioBackend& audio = engine::Audio();
  const engine::SoundHandle handle = audio.PlayOneShot(file, _effectsVolume);
  // Without a handle nothing is playing, so the player goes back now; keeping it would use up one
  // place of the limit.
  if (!handle) {
    pools.Despawn(player);
    return;
  }
  ++_oneShotsPlayed;
  if (source) {
    source->handle = handle;
    source->clip = std::string(name);
  }
  // A clip of 1.5 s holds its player for 1.7 s; one of unknown length counts as 1 s and holds it
  // for 1.2 s. The margin matters because OnDisable() stops a sound whose player returns too soon.
  const float length = audio.ClipLength(file).value_or(1.0f);
  pools.Despawn(player, length + kReleaseMargin, true);
}

void SoundManager::SetMute(bool mute) {
  EnsureStarted();
  _mute = mute;
  if (mute) {
    PauseBGM();
    engine::Settings().SetInt(MuteKey, 1);
  } else {
    UnPauseBGM();
    engine::Settings().SetInt(MuteKey, 0);
  }
}

}  // namespace qb
