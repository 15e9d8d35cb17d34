// Runs SDL_mixer on SDL's "dummy" audio driver, which opens without any sound hardware.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "AudioTestFiles.h"
#include "engine/audio/MixerAudio.h"
#include "engine/platform/LogCapture.h"

namespace engine {
namespace {

// Each test gets a new fixture, so the WAV files are written again into a folder of their own. The
// mixer is created in the tests and not here, because some of them choose options or another
// driver first.
class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be set before a MixerAudio is constructed, since SDL looks at the variable when it
    // starts audio. The last argument overwrites a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Three seconds, so a sound started in the test is still running when it is checked.
    tone_ = test::WriteFile(dir_ / "FX_Fire_Ball.wav", test::PcmWav(22050, 1, 16, 3 * 22050));
    other_ = test::WriteFile(dir_ / "BGM_Danger.wav", test::PcmWav(22050, 2, 16, 22050));
  }
  // The environment belongs to the process and outlives the fixture, so a driver name changed by
  // one test is put back for the next.
  void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  static MixerAudioOptions Players(int n) {
    MixerAudioOptions o;
    o.players = n;
    return o;
  }
  // Counts messages that contain both texts, in either order. This tells a "sound" line from a
  // "music" line about the same path.
  static std::size_t Lines(const LogCapture& log, const std::string& a, const std::string& b) {
    const auto lines = log.Messages();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
    }));
  }

  test::ScratchDir dir_;
  std::string tone_, other_;
};

TEST_F(MixerAudioTest, PlaysAWavFileOnceAndStopsIt) {
  MixerAudio audio;
  ASSERT_TRUE(audio.HasDevice()) << "the dummy driver should always open";
  EXPECT_EQ(audio.PlayerCount(), 32);

  const auto length = audio.ClipLength(tone_);
  ASSERT_TRUE(length);
  // 66150 frames at 22050 Hz are 3 s. The tolerance leaves room for rounding when the sound is
  // converted to the device format.
  EXPECT_NEAR(*length, 3.0f, 0.01f) << "length of the decoded sound, whatever the device format";

  const SoundHandle h = audio.PlayOneShot(tone_, 0.5f);
  ASSERT_TRUE(h);
  EXPECT_TRUE(audio.IsPlaying(h));
  EXPECT_EQ(audio.PlayingOneShotCount(), 1);
  audio.Stop(h);
  EXPECT_FALSE(audio.IsPlaying(h));
  EXPECT_EQ(audio.PlayingOneShotCount(), 0);
}

TEST_F(MixerAudioTest, UnloadableSoundsPlayNothingAndAreLoggedOncePerUse) {
  // Begins like a WAV but is only 8 bytes long, so it ends before any chunk.
  const std::string garbage = test::WriteFile(dir_ / "FX_Broken.wav", {'R', 'I', 'F', 'F', 9, 9, 'x', 'y'});
  const std::string missing = (dir_ / "FX_Missing.wav").string();
  MixerAudio audio;
  ASSERT_TRUE(audio.HasDevice());
  for (const std::string& path : {garbage, missing}) {
    SCOPED_TRACE(path);
    // Created inside the loop, so the line counts below start at zero for each path.
    LogCapture log(Logging::Level::warn);
    EXPECT_FALSE(audio.PlayOneShot(path));
    EXPECT_FALSE(audio.PlayOneShot(path));
    EXPECT_FALSE(audio.ClipLength(path));
    EXPECT_EQ(Lines(log, "sound", path), 1u);

    // A good track runs first, so that the failing request has something to end.
    ASSERT_TRUE(audio.PlayMusic(tone_, true));
    EXPECT_FALSE(audio.PlayMusic(path, true));
    EXPECT_FALSE(audio.PlayMusic(path, false));
    EXPECT_FALSE(audio.IsMusicPlaying()) << "a failed track leaves no music behind";
    EXPECT_EQ(audio.CurrentMusic(), "");
    // The path was already logged once as a sound; its failure as music gets a line of its own,
    // and the second attempt adds none.
    EXPECT_EQ(Lines(log, "music", path), 1u);
  }
}

TEST_F(MixerAudioTest, FullPoolDropsTheRequestAndStaleHandlesStayStale) {
  MixerAudio audio(Players(2));
  ASSERT_TRUE(audio.HasDevice());
  const SoundHandle first = audio.PlayOneShot(tone_);
  const SoundHandle second = audio.PlayOneShot(tone_);
  ASSERT_TRUE(first && second);
  // Both players are busy with the three-second tone. The request is refused and neither running
  // sound is cut off.
  EXPECT_FALSE(audio.PlayOneShot(tone_));

  audio.Stop(first);
  const SoundHandle third = audio.PlayOneShot(tone_);
  ASSERT_TRUE(third);
  // Both handles name the same player, so the player number alone cannot tell the old sound from
  // the new one.
  EXPECT_EQ(third.player, first.player);
  EXPECT_FALSE(audio.IsPlaying(first));
  audio.Stop(first);
  EXPECT_TRUE(audio.IsPlaying(third)) << "stopping a stale handle must not stop the new sound";
  audio.StopAllOneShots();
  EXPECT_EQ(audio.PlayingOneShotCount(), 0);
}

TEST_F(MixerAudioTest, MusicSourcePausesResumesAndIsReplaced) {
  MixerAudio audio;
  ASSERT_TRUE(audio.HasDevice());
  ASSERT_TRUE(audio.PlayMusic(tone_, true));
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.CurrentMusic(), tone_);

  audio.PauseMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_TRUE(audio.IsMusicPaused());
  audio.ResumeMusic();
  EXPECT_TRUE(audio.IsMusicPlaying());

  // Left paused on purpose, so that the next PlayMusic has a pause to clear.
  audio.PauseMusic();
  ASSERT_TRUE(audio.PlayMusic(other_, false));
  EXPECT_TRUE(audio.IsMusicPlaying()) << "a new track does not inherit the pause";
  EXPECT_EQ(audio.CurrentMusic(), other_);

  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_FALSE(audio.IsMusicPaused());
  EXPECT_EQ(audio.CurrentMusic(), "");
}

TEST_F(MixerAudioTest, ChannelAndMusicVolumesCombineMasterAndMute) {
  struct Case {
    float volume, master;
    bool muted;
    int expected;  // 0..MIX_MAX_VOLUME
  };
  // Expected values are volume times master, with the volume held to 1: with SDL_mixer's maximum
  // of 128, 0.5 x 0.5 gives 32 and 3.0 x 1.0 gives 128.
  const Case cases[] = {
      {1.0f, 1.0f, false, MIX_MAX_VOLUME},     {0.5f, 1.0f, false, MIX_MAX_VOLUME / 2},
      {0.5f, 0.5f, false, MIX_MAX_VOLUME / 4}, {1.0f, 1.0f, true, 0},
      {3.0f, 1.0f, false, MIX_MAX_VOLUME},  // clamped
  };
  MixerAudio audio;
  ASSERT_TRUE(audio.HasDevice());
  ASSERT_TRUE(audio.PlayMusic(tone_, true));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << " x " << c.master << (c.muted ? " muted" : ""));
    audio.SetMasterVolume(c.master);
    audio.SetMuted(c.muted);
    audio.SetMusicVolume(c.volume);
    const SoundHandle h = audio.PlayOneShot(tone_, c.volume);
    ASSERT_TRUE(h);
    EXPECT_TRUE(audio.IsPlaying(h)) << "muting silences but does not stop";
    // A volume of -1 asks without changing anything. The handle's player is used directly as the
    // mixer channel, so the two numberings have to agree.
    EXPECT_EQ(Mix_Volume(h.player, -1), c.expected);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.expected);
    audio.Stop(h);
  }
  // Unmuting restores a running sound's own volume.
  audio.SetMasterVolume(1.0f);
  audio.SetMuted(true);
  // Started while muted, so its 0.5 has to be remembered for the moment the mute ends.
  const SoundHandle h = audio.PlayOneShot(tone_, 0.5f);
  audio.SetMuted(false);
  EXPECT_EQ(Mix_Volume(h.player, -1), MIX_MAX_VOLUME / 2);
  // So does a master volume change.
  audio.SetMusicVolume(1.0f);
  audio.SetMasterVolume(0.5f);
  // The running sound goes from 64 to 0.5 x 0.5 x 128 = 32, and the music to 1.0 x 0.5 x 128 = 64.
  EXPECT_EQ(Mix_Volume(h.player, -1), MIX_MAX_VOLUME / 4);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
}

TEST_F(MixerAudioTest, WithoutADeviceItBehavesLikeTheNullBackend) {
  // SDL knows no driver of this name, so the device cannot be opened.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log(Logging::Level::warn);
  MixerAudio audio;
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_TRUE(log.Contains("sound is off"));

  const SoundHandle h = audio.PlayOneShot(tone_);
  ASSERT_TRUE(h) << "an existing file still 'plays', silently";
  // Time passes only through Update here: 2.9 s is short of the three-second tone, 3.1 s is past
  // it.
  audio.Update(2.9f);
  EXPECT_TRUE(audio.IsPlaying(h));
  audio.Update(0.2f);
  EXPECT_FALSE(audio.IsPlaying(h)) << "and ends after its length in frame time";
  EXPECT_FALSE(audio.PlayOneShot((dir_ / "nothing.wav").string()));
  EXPECT_TRUE(audio.PlayMusic(other_, true));
  EXPECT_TRUE(audio.IsMusicPlaying());
}

}  // namespace
}  // namespace engine
