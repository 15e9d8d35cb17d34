/*
 * Tests the audio backend that makes no sound but keeps track of players, music and a list of
 * requests. Nothing waits for real time: a sound ends when the Update calls add up to its length,
 * which comes from the WAV header, an override for the path or a default. AnyPath switches the
 * file check off so that tests can use invented names, while the tests on file lengths and missing
 * files write to a ScratchDir.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AudioTestFiles.h"
#include "engine/audio/NullAudio.h"
#include "engine/platform/LogCapture.h"

namespace engine {
namespace {

using Op = NullAudio::Op;

// The default length applies to each path that has no SetClipLength of its own, as there is no
// file to read one from.
NullAudioOptions AnyPath(float defaultSeconds = 1.0f, int players = 32) {
  NullAudioOptions o;
  o.requireFiles = false;
  o.defaultClipSeconds = defaultSeconds;
  o.players = players;
  return o;
}

// Counts messages, not occurrences: a message that holds the text twice counts once.
std::size_t LinesMentioning(const LogCapture& log, const std::string& text) {
  const auto lines = log.Messages();
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

TEST(NullAudioTest, RecordsEveryRequestWithItsVirtualTime) {
  NullAudio audio(AnyPath());
  audio.PlayMusic("/snd/BGM_Danger.ogg", true);
  audio.Update(0.5f);
  const SoundHandle shot = audio.PlayOneShot("/snd/FX_Coll_Wall.wav", 0.25f);
  audio.Update(0.25f);
  audio.PauseMusic();
  audio.ResumeMusic();
  audio.Stop(shot);
  audio.StopMusic();

  const auto& r = audio.Requests();
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0].op, Op::PlayMusic);
  EXPECT_EQ(r[0].path, "/snd/BGM_Danger.ogg");
  EXPECT_TRUE(r[0].loop);
  EXPECT_TRUE(r[0].played);
  EXPECT_EQ(r[0].time, 0.0);

  EXPECT_EQ(r[1].op, Op::PlayOneShot);
  EXPECT_EQ(r[1].path, "/snd/FX_Coll_Wall.wav");
  EXPECT_FLOAT_EQ(r[1].volume, 0.25f);
  // Times are sums of the Update steps. 0.5 and 0.25 are exact in binary, so the sums carry no
  // rounding error.
  EXPECT_DOUBLE_EQ(r[1].time, 0.5);
  EXPECT_EQ(r[1].handle, shot);
  EXPECT_TRUE(r[1].played);

  const Op rest[] = {Op::PauseMusic, Op::ResumeMusic, Op::StopOneShot, Op::StopMusic};
  // These four requests came after both updates, so all carry 0.5 + 0.25 = 0.75. They follow the
  // two play requests, hence the offset of 2.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(r[i + 2].op, rest[i]);
    EXPECT_DOUBLE_EQ(r[i + 2].time, 0.75);
  }
  // Entry 4 is the StopOneShot, which records the handle it was asked to stop.
  EXPECT_EQ(r[4].handle, shot);
  audio.ClearRequests();
  EXPECT_TRUE(audio.Requests().empty());
}

TEST(NullAudioTest, OneShotPlaysForTheLengthOfItsWavFile) {
  test::ScratchDir dir;
  // 4000 frames at 8000 Hz.
  const auto wav = test::WriteFile(dir / "FX_PlusBall.wav", test::PcmWav(8000, 1, 16, 4000));  // 0.5 s
  NullAudio audio;
  ASSERT_TRUE(audio.ClipLength(wav));
  EXPECT_FLOAT_EQ(*audio.ClipLength(wav), 0.5f);

  const SoundHandle h = audio.PlayOneShot(wav);
  ASSERT_TRUE(h);
  audio.Update(0.3f);
  EXPECT_TRUE(audio.IsPlaying(h));
  EXPECT_EQ(audio.PlayingOneShotCount(), 1);
  audio.Update(0.3f);
  EXPECT_FALSE(audio.IsPlaying(h));
  EXPECT_EQ(audio.PlayingOneShotCount(), 0);
}

TEST(NullAudioTest, LengthFallsBackToDefaultOrOverride) {
  test::ScratchDir dir;
  // The file exists, which passes the file check, but its content gives no WAV length.
  const auto ogg = test::WriteFile(dir / "BGM_Danger.ogg", {'O', 'g', 'g', 'S', 1, 2, 3});
  NullAudioOptions o;
  o.defaultClipSeconds = 2.0f;
  NullAudio audio(o);
  EXPECT_EQ(audio.ClipLength(ogg), 2.0f) << "an existing file that is not a WAV gets the default length";
  audio.SetClipLength(ogg, 0.1f);
  // The override wins over the default that the same path returned just before.
  EXPECT_EQ(audio.ClipLength(ogg), 0.1f);

  NullAudio loose(AnyPath(3.0f));
  EXPECT_EQ(loose.ClipLength("/made/up.wav"), 3.0f);
}

TEST(NullAudioTest, MissingFilePlaysNothingAndIsLoggedOnce) {
  test::ScratchDir dir;
  const std::string missing = (dir / "FX_Slow.wav").string();
  LogCapture log(Logging::Level::warn);
  NullAudio audio;
  EXPECT_FALSE(audio.PlayOneShot(missing));
  EXPECT_FALSE(audio.PlayOneShot(missing));
  EXPECT_FALSE(audio.PlayMusic(missing, true));
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.CurrentMusic(), "");
  EXPECT_EQ(audio.PlayingOneShotCount(), 0);
  // Two sounds and one music request for the same path share a single line.
  EXPECT_EQ(LinesMentioning(log, missing), 1u);

  ASSERT_EQ(audio.Requests().size(), 3u);
  // Refused requests are recorded too, marked as not played, so a test can still see what was
  // asked for.
  for (const auto& r : audio.Requests()) {
    EXPECT_FALSE(r.played);
    EXPECT_EQ(r.path, missing);
  }
}

TEST(NullAudioTest, FullPoolDropsTheRequestAndStaleHandlesStayStale) {
  NullAudio audio(AnyPath(1.0f, 2));
  // "short" has no override and keeps the default of 1 s, so the two sounds end at different
  // times.
  audio.SetClipLength("long", 3.0f);
  const SoundHandle first = audio.PlayOneShot("short");
  const SoundHandle second = audio.PlayOneShot("long");
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(audio.PlayOneShot("short")) << "no free player";

  audio.Update(1.0f);  // "short" is over, its player is free again
  const SoundHandle third = audio.PlayOneShot("short");
  ASSERT_TRUE(third);
  EXPECT_EQ(third.player, first.player);
  EXPECT_FALSE(audio.IsPlaying(first)) << "an old handle must not see the new sound on its player";
  audio.Stop(first);
  EXPECT_TRUE(audio.IsPlaying(third)) << "stopping a stale handle must not stop the new sound";
  audio.Stop(third);
  EXPECT_FALSE(audio.IsPlaying(third));
  // The long sound has run 1 s of its 3 s, and stopping its neighbour leaves it alone.
  EXPECT_TRUE(audio.IsPlaying(second));
  audio.StopAllOneShots();
  EXPECT_EQ(audio.PlayingOneShotCount(), 0);
}

TEST(NullAudioTest, MusicPlaysOnceOrLoopsAndPausedTimeDoesNotCount) {
  NullAudio audio(AnyPath());
  audio.SetClipLength("once", 1.0f);
  audio.SetClipLength("loop", 1.0f);

  ASSERT_TRUE(audio.PlayMusic("once", false));
  audio.Update(0.5f);
  audio.PauseMusic();
  // Far longer than the track, yet none of it counts. Afterwards 0.5 + 0.4 = 0.9 s is still within
  // the 1 s track and a further 0.2 s ends it.
  audio.Update(10.0f);
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_TRUE(audio.IsMusicPaused());
  audio.ResumeMusic();
  audio.Update(0.4f);
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.Update(0.2f);
  EXPECT_FALSE(audio.IsMusicPlaying()) << "a track played once ends";
  // A track that ran out is still the current one; StopMusic is what empties the name, as checked
  // at the end.
  EXPECT_EQ(audio.CurrentMusic(), "once");

  ASSERT_TRUE(audio.PlayMusic("loop", true));
  audio.Update(100.0f);
  EXPECT_TRUE(audio.IsMusicPlaying());

  audio.PauseMusic();
  ASSERT_TRUE(audio.PlayMusic("once", false));
  EXPECT_TRUE(audio.IsMusicPlaying()) << "a new track does not inherit the pause";
  EXPECT_FALSE(audio.IsMusicPaused());

  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.CurrentMusic(), "");
}

TEST(NullAudioTest, MutingKeepsSoundsRunningAndVolumesClamp) {
  NullAudio audio(AnyPath(1.0f));
  audio.SetMuted(true);
  const SoundHandle h = audio.PlayOneShot("x", 2.0f);
  EXPECT_TRUE(audio.IsPlaying(h));
  // Exactly the length of the sound, which already counts as over.
  audio.Update(1.0f);
  EXPECT_FALSE(audio.IsPlaying(h)) << "muted sounds still finish, so players come back";
  EXPECT_TRUE(audio.IsMuted());
  audio.SetMasterVolume(1.5f);
  audio.SetMusicVolume(-1.0f);
  // Volumes are held to 0..1: 1.5 becomes 1 and -1 becomes 0.
  EXPECT_EQ(audio.MasterVolume(), 1.0f);
  EXPECT_EQ(audio.MusicVolume(), 0.0f);
}

}  // namespace
}  // namespace engine
