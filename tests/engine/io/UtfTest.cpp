/*
 * Checks conversion between UTF-8 and little-endian UTF-16 byte strings: one table runs in both
 * directions, and malformed input must give an empty optional.
 */
#include "engine/io/Utf.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(Utf16, ConvertsBothWays) {
  // Entries with a zero byte need an explicit length. For U+1F409, subtracting 0x10000 leaves
  // 0xF409, which splits into D83D and DC09, stored low byte first.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"A^", std::string("A\0^\0", 4)},
      {"\xed\x95\x9c", "\x5c\xd5"},                  // U+D55C Hangul syllable
      {"\xc3\xa9", std::string("\xe9\0", 2)},        // U+00E9
      {"\xe2\x9c\x93", "\x13\x27"},                  // U+2713 check mark
      {"\xf0\x9f\x90\x89", "\x3d\xd8\x09\xdc"},      // U+1F409 dragon, a surrogate pair
      {"\xef\xbf\xbf", "\xff\xff"},                  // U+FFFF
  };
  for (const auto& [utf8, utf16] : cases) {
    EXPECT_EQ(Utf8ToUtf16Le(utf8), utf16);
    EXPECT_EQ(Utf16LeToUtf8(utf16), utf8);
  }
}

TEST(Utf16, RejectsMalformedUtf8) {
  // Includes overlong forms (C0 AF), an encoded surrogate (ED A0 80) and a value above U+10FFFF
  // (F4 90 80 80).
  for (const char* bad : {"\x80", "\xc3", "\xc3\x28", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                          "\xf8\x88\x80\x80\x80", "\xff", "ok\xe2\x9c"}) {
    EXPECT_EQ(Utf8ToUtf16Le(bad), std::nullopt) << testing::PrintToString(std::string(bad));
  }
}

TEST(Utf16, RejectsMalformedUtf16) {
  // In order: an odd byte count, a lone low surrogate, a high surrogate at the end, and one
  // followed by an ordinary 'A'.
  for (const std::string& bad : {std::string("A"), std::string("\x00\xdc", 2), std::string("\x3d\xd8"),
                                 std::string("\x3d\xd8\x41\x00", 4)}) {
    EXPECT_EQ(Utf16LeToUtf8(bad), std::nullopt) << testing::PrintToString(bad);
  }
}

}  // namespace
}  // namespace engine
