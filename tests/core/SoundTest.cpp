/*
 * Checks how SoundManager limits, mutes and looks up its sounds, and that each named sound has a
 * usable file. The fixture tests call the manager and then read the result from two places: the
 * manager's own count of busy players, and the request list of the audio back end, which Played()
 * reduces to the one-shots that started. Players are given back as frames pass, so a test that
 * needs them free has to run frames first. The last test uses no fixture: it opens the real mixer
 * on SDL's dummy driver and loads the files through it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/WavInfo.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/LogCapture.h"

using qb::SoundManager;
using BGM = qb::SoundManager::BGM;
using FX = qb::SoundManager::FX;
using VOICE = qb::SoundManager::VOICE;

namespace {

// Gathers the names from the manager's own tables, so a sound added there is checked without
// touching this test. "NONE" is left out because it selects no music and so has no file.
std::vector<std::string> AllSoundNames() {
  std::vector<std::string> names;
  for (auto n : SoundManager::kBGMNames)
    if (n != "NONE") names.emplace_back(n);
  for (auto n : SoundManager::kFXNames) names.emplace_back(n);
  for (auto n : SoundManager::kVOICENames) names.emplace_back(n);
  return names;
}

class Sound : public core_test::CoreTest {
 protected:
  // Looked up on each call rather than kept, so a test that restarts the application reaches the
  // current manager.
  SoundManager& sound() { return *SoundManager::Instance(); }
  /// One-shots that really started, with the sound name they played.
  std::vector<std::string> Played() {
    std::vector<std::string> out;
    // The list also holds requests of other kinds and one-shots that did not start, hence both
    // conditions. The stem turns a path ending in FX_Coll_Wall.wav into "FX_Coll_Wall".
    for (const auto& r : audio->Requests())
      if (r.op == engine::NullAudio::Op::PlayOneShot && r.played) out.push_back(std::filesystem::path(r.path).stem());
    return out;
  }
};

TEST_F(Sound, TheTwentyFirstUnforcedOneShotIsDroppedButForcedOnesAndVoicesPlay) {
  // No frame runs between the calls, so no player can come back and the count climbs straight to
  // the limit.
  for (int i = 0; i < SoundManager::SOUND_PLAY_LIMIT_COUNT; ++i) sound().PlayFX(FX::FX_Coll_Brick);
  EXPECT_EQ(sound().PlayersInUse(), 20);
  sound().PlayFX(FX::FX_Coll_Wall);  // 21st
  EXPECT_EQ(Played().size(), 20u);

  // Forced effects ignore the cap but still occupy players: 20 + 5 = 25.
  for (int i = 0; i < 5; ++i) sound().PlayFX(FX::FX_NewRecord, true);
  EXPECT_EQ(sound().PlayersInUse(), 25);
  sound().PlayVoice(VOICE::VOICE_AllClear);
  sound().PlayFX(FX::FX_PlusBall);  // still over the cap
  const auto played = Played();
  // 20 bricks, 5 forced effects and 1 voice make 26. The unforced effect requested last is
  // dropped, which leaves the voice at the end of the list.
  ASSERT_EQ(played.size(), 26u);
  EXPECT_EQ(played.back(), "VOICE_AllClear");
  EXPECT_EQ(std::count(played.begin(), played.end(), "FX_NewRecord"), 5);
  EXPECT_EQ(std::count(played.begin(), played.end(), "FX_PlusBall"), 0);
}

TEST_F(Sound, PlayersComeBackAfterTheClipPlusAMarginOfUnscaledTime) {
  qb::TimeManager::Instance().Pause();  // a paused game must not keep players busy
  const auto file = SoundManager::ClipPath("FX_Coll_Brick");
  ASSERT_TRUE(file);
  // Read from the file itself, so replacing the clip with a longer or shorter one does not break
  // the timing below.
  const float length = engine::ReadWavInfo(*file)->seconds;
  for (int i = 0; i < 20; ++i) sound().PlayFX(FX::FX_Coll_Brick);

  // Stops 0.05 s before the release is due, when all 20 must still be busy. Frames last 0.02 s, so
  // the five that follow add 0.1 s and pass the release time.
  const double start = engine::Time::unscaledTime();
  while (engine::Time::unscaledTime() - start < length + SoundManager::kReleaseMargin - 0.05) Frame();
  EXPECT_EQ(sound().PlayersInUse(), 20);
  Frames(5);
  EXPECT_EQ(sound().PlayersInUse(), 0);
  sound().PlayFX(FX::FX_Coll_Wall);  // room again
  EXPECT_EQ(Played().back(), "FX_Coll_Wall");

  // The players and the music source are where the game expects them.
  auto* root = &sound().gameObject();
  EXPECT_NE(root->FindChild("BGMSource"), nullptr);
  auto* pool = root->FindChild("SoundsSource");
  ASSERT_NE(pool, nullptr);
  // Must stop the test here, since front() on an empty list is undefined.
  ASSERT_FALSE(pool->children().empty());
  EXPECT_EQ(pool->children().front()->name(), SoundManager::AudioSourceObjectName);
}

TEST_F(Sound, MuteSilencesOneShotsAndHoldsTheMusicPaused) {
  sound().SetMute(true);
  // Forcing gets an effect past the cap, not past mute.
  sound().PlayFX(FX::FX_ButtonClick, true);
  sound().PlayVoice(VOICE::VOICE_Danger);
  EXPECT_TRUE(Played().empty());

  sound().PlayBGM(BGM::BGM_Danger);  // danger music while muted: loaded but paused
  // True although nothing is heard: it tells that music is selected, while the back end's paused
  // state carries the mute.
  EXPECT_TRUE(sound().IsPlayingBGM());
  EXPECT_TRUE(audio->IsMusicPaused());
  EXPECT_NE(audio->CurrentMusic().find("BGM_Danger"), std::string::npos);

  sound().SetMute(false);  // unmuting starts it
  EXPECT_TRUE(audio->IsMusicPlaying());
  sound().PlayFX(FX::FX_ButtonClick);
  // Comparing the whole list also shows that the effect and the voice requested during mute were
  // dropped, not kept for later.
  EXPECT_EQ(Played(), (std::vector<std::string>{"FX_ButtonClick"}));

  sound().PlayBGM(BGM::NONE);
  EXPECT_FALSE(audio->IsMusicPlaying());
  EXPECT_FALSE(sound().IsPlayingBGM());
}

TEST_F(Sound, MuteIsRememberedAcrossRestarts) {
  EXPECT_FALSE(sound().IsMute());
  sound().SetMute(true);
  // The setting is written by SetMute itself, before the restart that has to read it.
  EXPECT_EQ(engine::Settings().GetInt("Mute"), 1);

  RestartApplication();
  EXPECT_TRUE(sound().IsMute());
  sound().PlayBGM(BGM::BGM_Danger);
  EXPECT_TRUE(audio->IsMusicPaused());
  sound().SetMute(false);
  EXPECT_EQ(engine::Settings().GetInt("Mute"), 0);

  RestartApplication();
  EXPECT_FALSE(sound().IsMute());
}

TEST_F(Sound, AMissingClipIsLoggedAndNotPlayed) {
  core_test::ScratchDir empty;
  // Pointing the resources at an empty folder makes each lookup fail, whichever clip is asked for.
  engine::Resources::SetRoot(empty.Path());
  engine::LogCapture log;
  sound().PlayBGM(BGM::BGM_Danger);
  sound().PlayFX(FX::FX_PlusBall);
  sound().PlayVoice(VOICE::VOICE_Reload);
  EXPECT_TRUE(log.Contains("PlayBGM - Not Loaded:BGM_Danger"));
  EXPECT_TRUE(log.Contains("PlayFX - Not Loaded:FX_PlusBall"));
  // Voices are reported with the same "PlayFX" prefix as effects.
  EXPECT_TRUE(log.Contains("PlayFX - Not Loaded:VOICE_Reload"));
  EXPECT_FALSE(audio->IsMusicPlaying());
  EXPECT_TRUE(Played().empty());
  // A clip that fails to load must not take up a player, or missing files would eat into the cap.
  EXPECT_EQ(sound().PlayersInUse(), 0);
}

TEST(ShippedSounds, EveryMemberHasAShortLevelledFileThatSdlMixerLoads) {
  // Has to be set before the mixer is built, because SDL picks its driver when audio is opened. It
  // lets the test run on machines without a sound card.
  core_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  engine::MixerAudio mixer;
  ASSERT_TRUE(mixer.HasDevice()) << "the dummy SDL audio driver should always open";
  std::uintmax_t total = 0;
  for (const std::string& name : AllSoundNames()) {
    SCOPED_TRACE(name);
    const auto file = SoundManager::ClipPath(name);
    // Ends the test at the first missing file, as the lines below dereference the result.
    ASSERT_TRUE(file) << "no file under data/Sounds";
    total += std::filesystem::file_size(*file);
    const auto info = engine::ReadWavInfo(*file);
    ASSERT_TRUE(info);
    // Tag 1 is uncompressed PCM in the WAV format. With one 16-bit channel at 22050 Hz, a second
    // takes 44100 bytes.
    EXPECT_EQ(info->formatTag, 1);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->bitsPerSample, 16);
    // The prefix decides which limits apply: music lasts 8 to 20 seconds and must load as a
    // looping track, while effects and voices stay within 3 seconds.
    if (name.rfind("BGM_", 0) == 0) {
      EXPECT_GE(info->seconds, 8.0);
      EXPECT_LE(info->seconds, 20.0);
      EXPECT_TRUE(mixer.PlayMusic(file->string(), true));
      mixer.StopMusic();
    } else {
      EXPECT_GT(info->seconds, 0.03);
      EXPECT_LE(info->seconds, 3.0);
      const auto decoded = mixer.ClipLength(file->string());
      ASSERT_TRUE(decoded) << "SDL_mixer could not load it";
      // The header's length and the decoded length are found independently, so a header that
      // disagrees with its samples shows up here.
      EXPECT_NEAR(*decoded, info->seconds, 0.05);
    }
  }
  EXPECT_LT(total, 8u * 1024 * 1024);
}

}  // namespace
