/*
 * Converts text between UTF-8 and UTF-16LE one code point at a time. Each direction decodes a full
 * code point, rejects it if malformed, and only then appends its encoding through PutUnit or
 * PutUtf8. Those helpers do no checking of their own. A failure drops the partial output.
 */
#include "engine/io/Utf.h"

#include <cstdint>

namespace engine {
namespace {

// Low byte first, whatever the host's byte order. The unit must fit in 16 bits.
void PutUnit(std::string& out, std::uint32_t unit) {
  out += static_cast<char>(unit & 0xff);
  out += static_cast<char>(unit >> 8);
}

// The range picks the length, and each trailing byte carries six bits. For example U+20AC falls in
// the three-byte range and becomes E2 82 AC.
void PutUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3f));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

}  // namespace

std::optional<std::string> Utf8ToUtf16Le(std::string_view utf8) {
  std::string out;
  // An upper bound: one to three input bytes give two output bytes, and four give four.
  out.reserve(utf8.size() * 2);
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    std::uint32_t cp;
    std::size_t len;
    if (b0 < 0x80) {
      cp = b0, len = 1;
    } else if (b0 >= 0xc2 && b0 < 0xe0) {
      cp = b0 & 0x1f, len = 2;
    } else if (b0 >= 0xe0 && b0 < 0xf0) {
      cp = b0 & 0x0f, len = 3;
    } else if (b0 >= 0xf0 && b0 < 0xf5) {
      cp = b0 & 0x07, len = 4;
    } else {
      return std::nullopt;
    }
    // Checked before the trailing bytes are read, so a sequence cut off at the end never reads
    // past the view.
    if (i + len > utf8.size()) return std::nullopt;
    for (std::size_t k = 1; k < len; ++k) {
      const auto b = static_cast<unsigned char>(utf8[i + k]);
      if ((b & 0xc0) != 0x80) return std::nullopt;
      cp = cp << 6 | (b & 0x3f);
    }
    constexpr std::uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    // Catches what the lead byte alone can't show. E0 80 AF decodes to 0x2F, below the three-byte
    // minimum of 0x800, so it is refused as overlong.
    if (cp < kMinForLength[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return std::nullopt;
    if (cp >= 0x10000) {
      // Leaves 20 bits, ten for each surrogate. U+1F600 becomes 0xF600, giving D83D and then DE00.
      cp -= 0x10000;
      PutUnit(out, 0xd800 | cp >> 10);
      PutUnit(out, 0xdc00 | (cp & 0x3ff));
    } else {
      PutUnit(out, cp);
    }
    i += len;
  }
  return out;
}

std::optional<std::string> Utf16LeToUtf8(std::string_view utf16le) {
  if (utf16le.size() % 2 != 0) return std::nullopt;
  auto unit = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(utf16le[k])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(utf16le[k + 1])) << 8;
  };
  std::string out;
  out.reserve(utf16le.size());
  for (std::size_t i = 0; i < utf16le.size(); i += 2) {
    std::uint32_t cp = unit(i);
    if (cp >= 0xdc00 && cp <= 0xdfff) return std::nullopt;
    if (cp >= 0xd800 && cp <= 0xdbff) {
      if (i + 4 > utf16le.size()) return std::nullopt;
      const std::uint32_t low = unit(i + 2);
      if (low < 0xdc00 || low > 0xdfff) return std::nullopt;
      cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
      // Skips the low surrogate just consumed; the loop's own step covers the high one.
      i += 2;
    }
    PutUtf8(out, cp);
  }
  return out;
}

}  // namespace engine
