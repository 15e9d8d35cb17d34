/*
 * Converts between bytes and Base32 text through a small bit buffer: the encoder takes in 8 bits
 * and gives out 5, the decoder the reverse. Both keep only the unread bits between rounds, so the
 * buffer never fills up.
 */
#include "engine/io/Base32.h"

#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view kBase32Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

int Base32Value(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const auto at = kBase32Alphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string Base32Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() * 8 + 4) / 5);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (unsigned char b : bytes) {
    buffer = (buffer << 8) | b;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      out += kBase32Alphabet[(buffer >> bits) & 31];
    }
    buffer &= (1u << bits) - 1;
  }
  // Pads the last 1 to 4 bits with zeros on the right: the byte 0xFF gives 31 (Z), then the
  // left-over 111 becomes 11100, which is 28 (W).
  if (bits > 0) out += kBase32Alphabet[(buffer << (5 - bits)) & 31];
  return out;
}

std::optional<std::string> Base32Decode(std::string_view text) {
  // n bytes take ceil(8n / 5) characters; a length that leaves 5 or more spare bits is never produced.
  if ((text.size() * 5) % 8 >= 5) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 5 / 8);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    const int v = Base32Value(c);
    if (v < 0) return std::nullopt;
    buffer = (buffer << 5) | static_cast<std::uint32_t>(v);
    bits += 5;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
    // Drops the bits already written, so that the check after the loop sees spare bits alone.
    buffer &= (1u << bits) - 1;
  }
  if (buffer != 0) return std::nullopt;  // the unused bits of the last character
  return out;
}

}  // namespace engine
