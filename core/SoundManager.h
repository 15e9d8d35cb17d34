#pragma once
// Music and short sounds. One music track at a time, looping, on the "BGMSource" player; effects and
// voices are one-shots on players taken from the pool "SoundsSource" (template "Prefabs/AudioSource"),
// at most SOUND_PLAY_LIMIT_COUNT of them at once unless forced (voices always are). A player goes back to
// its pool after the clip's length plus 0.2 s of unscaled time, so a paused game does not keep players
// busy. Mute silences everything, pauses the music and is remembered under the settings key "Mute".
//
// Every sound is the file "Sounds/" + member name (.wav or .ogg) under the data folder, looked up on
// first use and cached. Sound goes through engine::Audio(), whichever backend the application installed.
//
// The desktop's music and effects volumes (DesktopSettings.h) are read at start and scale the music
// source and every one-shot; they are separate from the mute.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Singleton.h"
#include "engine/audio/AudioBackend.h"

namespace qb {

class SoundManager : public Singleton<SoundManager> {
 public:
  enum class BGM : int { NONE = 0, BGM_Danger = 1 };
  enum class FX : int {
    FX_ButtonClick = 0,
    FX_Coll_Brick = 1,
    FX_Coll_Wall = 2,
    FX_Fire_Ball = 3,
    FX_GameOver = 4,
    FX_Move_BrickBoard = 5,
    FX_NewRecord = 6,
    FX_PlusBall = 7,
    FX_PlusItem = 8,
    FX_Init_Ball = 9,
    FX_PlayUI_ButtonClick = 10,
    FX_Item_ItemA = 11,
    FX_Item_ItemB = 12,
    FX_Item_ItemC = 13,
    FX_Item_ItemD = 14,
    FX_Item_Wear = 15,
    FX_RotationWall = 16,
    FX_ObstacleBrick = 17,
    FX_Slow = 18,
  };
  enum class VOICE : int {
    VOICE_AllClear = 0,
    VOICE_BallPlus = 1,
    VOICE_Danger = 2,
    VOICE_GameStart = 3,
    VOICE_GameOver = 4,
    VOICE_GlowBricks = 5,
    VOICE_ItemGet = 6,
    VOICE_MissionClear = 7,
    VOICE_MissionFail = 8,
    VOICE_Reload = 9,
    VOICE_OneShotClear = 10,
    VOICE_TwoShotClear = 11,
    VOICE_TreeShotClear = 12,
  };

  static constexpr std::string_view SoundDirectory = "Sounds/";
  static constexpr int SOUND_PLAY_LIMIT_COUNT = 20;
  static constexpr std::string_view AudioSourceObjectName = "AudioSource";
  static constexpr std::string_view AudioSourcePrefab = "Prefabs/AudioSource";
  static constexpr std::string_view MuteKey = "Mute";
  /// Extra time a one-shot player stays taken after its clip ends.
  static constexpr float kReleaseMargin = 0.2f;

  static constexpr std::array<std::string_view, 2> kBGMNames{"NONE", "BGM_Danger"};
  static constexpr std::array<std::string_view, 19> kFXNames{
      "FX_ButtonClick",        "FX_Coll_Brick",   "FX_Coll_Wall",     "FX_Fire_Ball",  "FX_GameOver",
      "FX_Move_BrickBoard",    "FX_NewRecord",    "FX_PlusBall",      "FX_PlusItem",   "FX_Init_Ball",
      "FX_PlayUI_ButtonClick", "FX_Item_ItemA",   "FX_Item_ItemB",    "FX_Item_ItemC", "FX_Item_ItemD",
      "FX_Item_Wear",          "FX_RotationWall", "FX_ObstacleBrick", "FX_Slow"};
  static constexpr std::array<std::string_view, 13> kVOICENames{
      "VOICE_AllClear",     "VOICE_BallPlus",     "VOICE_Danger",       "VOICE_GameStart",   "VOICE_GameOver",
      "VOICE_GlowBricks",   "VOICE_ItemGet",      "VOICE_MissionClear", "VOICE_MissionFail", "VOICE_Reload",
      "VOICE_OneShotClear", "VOICE_TwoShotClear", "VOICE_TreeShotClear"};

  static std::string_view Name(BGM bgm);
  static std::string_view Name(FX fx);
  static std::string_view Name(VOICE voice);
  /// The file of a sound name ("FX_PlusBall" -> .../Sounds/FX_PlusBall.wav), or nullopt.
  static std::optional<std::filesystem::path> ClipPath(std::string_view name);
  /// Registers the one-shot player template if it is not registered yet.
  static void RegisterTemplates();

  void PlayBGM(BGM bgm);
  void PauseBGM();
  void UnPauseBGM();
  void StopBGM();
  void PlayFX(FX fx, bool force = false);
  /// PlayFX on the scene's sound manager; nothing when the scene has none (a button's click sound).
  static void Play(FX fx = FX::FX_ButtonClick);
  void PlayVoice(VOICE voice);
  void SetMute(bool mute);
  bool IsMute() const { return _mute; }
  /// While quiet, effects and voices are dropped (not played, not counted); the music and the mute
  /// setting are left alone. For game time run at once, whose sounds would all sound together.
  void SetQuiet(bool quiet) { _quiet = quiet; }
  bool IsQuiet() const { return _quiet; }
  /// 0..1 in tenths; stored in the settings store and applied at once.
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  float MusicVolume() const { return _musicVolume; }
  float EffectsVolume() const { return _effectsVolume; }
  /// One-shots that started playing since the process began (state dumps).
  long OneShotsPlayed() const { return _oneShotsPlayed; }

  bool IsPlayingBGM() const { return _playingBGM; }
  /// One-shot players taken from the pool right now.
  int PlayersInUse() const;

  void Awake() override;

 private:
  void EnsureStarted();
  /// Full path of the clip, from the cache or the data folder; nullopt when there is none.
  std::optional<std::string> LoadClip(std::string_view name, bool music);
  void PlayOneShot(std::string_view name, bool force);

  bool _started = false;
  bool _mute = false;
  bool _quiet = false;
  bool _playingBGM = false;
  float _musicVolume = 1.0f;
  float _effectsVolume = 1.0f;
  long _oneShotsPlayed = 0;
  engine::ObjectId _bgmSource;
  std::unordered_map<int, std::string> _bgmClips;         // BGM member -> file
  std::unordered_map<std::string, std::string> _fxClips;  // sound name -> file
};

/// The pooled one-shot player: remembers the sound it is playing so it can stop it when taken back.
class OneShotPlayer : public engine::Component {
 public:
  engine::SoundHandle handle;
  std::string clip;
  void OnDisable() override;
};

}  // namespace qb
