/*
 * Feeds small well-formed and damaged WAV files to ReadWavInfo and checks the length in seconds or
 * the refusal. Helper functions assemble the odd files that PcmWav cannot produce, and a second
 * test checks the other header fields.
 */
#include <gtest/gtest.h>

#include <optional>

#include "AudioTestFiles.h"
#include "engine/audio/WavInfo.h"

namespace engine {
namespace {

using test::Bytes;
using test::PutChunk;

struct WavCase {
  const char* name;
  Bytes bytes;
  std::optional<double> seconds;  // nullopt: must be refused
};

// 2000 frames at 8000 Hz, so 0.25 s once the extra chunk is passed over.
Bytes WithListChunkFirst() {
  Bytes chunks;
  PutChunk(chunks, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'});  // odd size: the reader must skip the pad byte
  PutChunk(chunks, "fmt ", test::FmtBody(8000, 1, 16));
  PutChunk(chunks, "data", test::Samples(2000, 1, 16));
  return test::Riff(chunks);
}

Bytes DataLongerThanFile() {
  Bytes chunks;
  PutChunk(chunks, "fmt ", test::FmtBody(8000, 1, 8));
  // The length has to come from the 800 bytes present, not from the declared 8000.
  PutChunk(chunks, "data", test::Samples(800, 1, 8), 8000);  // claims one second, holds 0.1 s
  return test::Riff(chunks);
}

Bytes DataBeforeFormat() {
  Bytes chunks;
  PutChunk(chunks, "data", test::Samples(800, 1, 8));
  PutChunk(chunks, "fmt ", test::FmtBody(8000, 1, 8));
  return test::Riff(chunks);
}

Bytes Truncated() {
  Bytes b = test::PcmWav(8000, 1, 16, 100);
  // 12 bytes of RIFF header and 8 of chunk header leave 10 of the 16 format bytes.
  b.resize(30);  // cuts into the fmt chunk
  return b;
}

Bytes ZeroRate() {
  Bytes chunks;
  // A zero rate makes the bytes per second zero too, so there is nothing to divide the data size
  // by.
  PutChunk(chunks, "fmt ", test::FmtBody(0, 1, 16));
  PutChunk(chunks, "data", test::Samples(10, 1, 16));
  return test::Riff(chunks);
}

TEST(WavInfoTest, LengthFromHeaderOrRefusal) {
  const WavCase cases[] = {
      {"mono 16-bit", test::PcmWav(8000, 1, 16, 4000), 0.5},
      {"stereo 16-bit 44.1 kHz", test::PcmWav(44100, 2, 16, 22050), 0.5},
      {"8-bit", test::PcmWav(11025, 1, 8, 11025), 1.0},
      {"chunk before fmt, odd size", WithListChunkFirst(), 0.25},
      {"data longer than the file", DataLongerThanFile(), 0.1},
      {"not RIFF", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
      {"RIFF but not WAVE", test::Riff({}, "AVI "), std::nullopt},
      {"truncated", Truncated(), std::nullopt},
      {"data before fmt", DataBeforeFormat(), std::nullopt},
      {"zero sample rate", ZeroRate(), std::nullopt},
      {"empty file", Bytes{}, std::nullopt},
  };
  test::ScratchDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The name is reused; opening it for writing empties the file, so no bytes of the previous
    // case remain.
    const auto info = ReadWavInfo(test::WriteFile(dir / "case.wav", c.bytes));
    ASSERT_EQ(info.has_value(), c.seconds.has_value());
    if (info) {
      EXPECT_NEAR(info->seconds, *c.seconds, 1e-9);
    }
  }
}

TEST(WavInfoTest, ReportsFormatAndRefusesMissingFile) {
  test::ScratchDir dir;
  const auto info = ReadWavInfo(test::WriteFile(dir / "s.wav", test::PcmWav(22050, 2, 16, 100)));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->formatTag, 1);
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->sampleRate, 22050);
  EXPECT_EQ(info->bitsPerSample, 16);
  // 100 frames x 2 channels x 2 bytes.
  EXPECT_EQ(info->dataBytes, 400u);
  EXPECT_FALSE(ReadWavInfo(dir / "nothing-here.wav"));
}

}  // namespace
}  // namespace engine
