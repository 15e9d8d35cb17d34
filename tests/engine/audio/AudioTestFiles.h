/*
 * Builds little-endian RIFF/WAVE files in memory and stores them for tests to read back. PcmWav
 * appends a format body and sample data as chunks, Riff wraps them in the outer header, and
 * WriteFile saves the bytes and returns the path as a string. The chunk helpers also work on their
 * own, so a test can put chunks in another order or declare a wrong size.
 */
#pragma once
// Test helpers: a scratch folder that removes itself, and WAV files built byte by byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::test {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-audio-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
    // call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDir() {
    // With an error_code a failed removal is not thrown, which inside a destructor would end the
    // process.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

using Bytes = std::vector<unsigned char>;

inline void PutU16(Bytes& b, unsigned v) {
  b.push_back(static_cast<unsigned char>(v & 0xff));
  b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
inline void PutU32(Bytes& b, std::uint32_t v) {
  PutU16(b, v & 0xffff);
  PutU16(b, v >> 16);
}
inline void PutChunk(Bytes& b, const char id[4], const Bytes& body, std::uint32_t declaredSize) {
  b.insert(b.end(), id, id + 4);
  PutU32(b, declaredSize);
  b.insert(b.end(), body.begin(), body.end());
  // Chunks are padded to an even length, and the pad byte is not counted in the size: a 5-byte
  // body takes 8 + 5 + 1 = 14 bytes.
  if (body.size() & 1) b.push_back(0);
}
inline void PutChunk(Bytes& b, const char id[4], const Bytes& body) {
  PutChunk(b, id, body, static_cast<std::uint32_t>(body.size()));
}
inline Bytes FmtBody(int rate, int channels, int bits) {
  Bytes f;
  PutU16(f, 1);  // PCM
  PutU16(f, static_cast<unsigned>(channels));
  PutU32(f, static_cast<std::uint32_t>(rate));
  // Bytes per second: 22050 Hz, stereo, 16 bits gives 88200.
  PutU32(f, static_cast<std::uint32_t>(rate * channels * bits / 8));
  PutU16(f, static_cast<unsigned>(channels * bits / 8));
  PutU16(f, static_cast<unsigned>(bits));
  return f;
}
/// A sawtooth, so the file is not all zeros.
inline Bytes Samples(int frames, int channels, int bits) {
  Bytes s;
  const int bytesPerSample = bits / 8;
  for (int i = 0; i < frames * channels; ++i) {
    for (int k = 0; k < bytesPerSample; ++k) s.push_back(static_cast<unsigned char>((i * 7 + k) & 0x3f));
  }
  return s;
}
inline Bytes Riff(const Bytes& chunks, const char form[4] = "WAVE") {
  Bytes b{'R', 'I', 'F', 'F'};
  // The size covers the form type and the chunks, but not the 8 bytes of "RIFF" and the size
  // itself.
  PutU32(b, static_cast<std::uint32_t>(chunks.size() + 4));
  b.insert(b.end(), form, form + 4);
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}
inline Bytes PcmWav(int rate, int channels, int bits, int frames) {
  Bytes chunks;
  PutChunk(chunks, "fmt ", FmtBody(rate, channels, bits));
  PutChunk(chunks, "data", Samples(frames, channels, bits));
  return Riff(chunks);
}

inline std::string WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

}  // namespace engine::test
