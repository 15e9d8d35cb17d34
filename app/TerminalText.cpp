/*
 * Scans bytes left to right, copying printable characters and spelling out the rest as escapes.
 * ASCII is judged on the spot; from 0x80 up, PrintableSequence decides how many bytes belong
 * together. A rejected lead byte is escaped alone, and scanning resumes at the next byte.
 */
#include "app/TerminalText.h"

#include <cstdio>

namespace app {

namespace {

void Escape(std::string& out, unsigned char byte) {
  char buf[5];
  std::snprintf(buf, sizeof buf, "\\x%02X", byte);
  out += buf;
}

/// Length of the well-formed UTF-8 sequence of a printable character at `s[i]` (first byte >= 0x80),
/// or 0 when the bytes there are not one.
std::size_t PrintableSequence(std::string_view s, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = at(i);
  std::size_t n = 0;
  char32_t cp = 0;
  // 0xC0 and 0xC1 could only begin overlong forms, so two-byte sequences need no overlong check
  // below.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((at(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (at(i + k) & 0x3F);
  }
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
  // C2 9B decodes to 0x9B, a control character in valid UTF-8; returning 0 makes the caller print
  // \xC2\x9B.
  const bool c1 = cp >= 0x80 && cp <= 0x9F;
  return overlong || invalid || c1 ? 0 : n;
}

}  // namespace

std::string EscapeForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if (b < 0x20 || b == 0x7F)
        Escape(out, b);
      else
        out += static_cast<char>(b);
      ++i;
      continue;
    }
    if (const std::size_t n = PrintableSequence(text, i); n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      Escape(out, b);
      ++i;
    }
  }
  return out;
}

}  // namespace app
