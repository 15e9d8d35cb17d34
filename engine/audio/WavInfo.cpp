/*
 * Finds a sound's length from chunk headers alone. After the 12-byte RIFF header, ReadWavInfo hops
 * from chunk to chunk, keeps the format fields it meets and stops at the first data chunk, whose
 * byte count divided by the byte rate gives the seconds. The format chunk has to come before the
 * data chunk, because that division needs its byte rate.
 */
#include "engine/audio/WavInfo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Puts the bytes together lowest first, whatever the host's byte order: 44 AC 00 00 gives 0xAC44 =
// 44100.
std::uint32_t U32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

bool ReadExact(std::ifstream& in, unsigned char* dst, std::size_t n) {
  in.read(reinterpret_cast<char*>(dst), static_cast<std::streamsize>(n));
  return static_cast<std::size_t>(in.gcount()) == n;
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path) {
  std::error_code ec;
  const auto fileSize = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;

  std::array<unsigned char, 12> riff{};
  if (!ReadExact(in, riff.data(), riff.size())) return std::nullopt;
  if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }

  WavInfo info;
  bool haveFormat = false;
  std::uint64_t offset = 12;
  while (offset + 8 <= fileSize) {
    std::array<unsigned char, 8> header{};
    in.seekg(static_cast<std::streamoff>(offset));
    if (!ReadExact(in, header.data(), header.size())) return std::nullopt;
    const std::uint64_t size = U32(header.data() + 4);
    const std::uint64_t body = offset + 8;
    if (std::memcmp(header.data(), "fmt ", 4) == 0) {
      if (size < 16) return std::nullopt;
      std::array<unsigned char, 16> fmt{};
      if (!ReadExact(in, fmt.data(), fmt.size())) return std::nullopt;
      info.formatTag = U16(fmt.data());
      info.channels = U16(fmt.data() + 2);
      info.sampleRate = static_cast<int>(U32(fmt.data() + 4));
      info.byteRate = U32(fmt.data() + 8);
      const int blockAlign = U16(fmt.data() + 12);
      info.bitsPerSample = U16(fmt.data() + 14);
      if (info.byteRate == 0) info.byteRate = static_cast<std::uint32_t>(info.sampleRate) * blockAlign;
      haveFormat = true;
    } else if (std::memcmp(header.data(), "data", 4) == 0) {
      if (!haveFormat || info.byteRate == 0 || info.channels == 0) return std::nullopt;
      // The loop condition guarantees body <= fileSize, so the subtraction cannot wrap below zero.
      info.dataBytes = std::min<std::uint64_t>(size, fileSize - body);
      info.seconds = static_cast<double>(info.dataBytes) / info.byteRate;
      return info;
    }
    // A chunk at offset 36 with size 5 has its body at 44, and the next header is at 44 + 5 + 1 =
    // 50. The sum is 64-bit, so a size near the 32-bit maximum ends the loop instead of wrapping
    // back.
    offset = body + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

}  // namespace engine
