#pragma once
// Reads the header of a RIFF/WAVE file to learn its format and length without decoding it.
// Used where no audio device exists to measure a sound (headless runs still need one-shots to end).
#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

struct WavInfo {
  int formatTag = 0;  // 1 = PCM
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::uint32_t byteRate = 0;
  std::uint64_t dataBytes = 0;  // bytes of sample data actually present in the file
  double seconds = 0;
};

/// nullopt when the file cannot be read or is not a WAVE file with a usable "fmt " and "data" chunk.
/// A data chunk that claims more bytes than the file holds counts only what is there.
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path);

}  // namespace engine
