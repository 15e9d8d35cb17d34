/*
 * Checks Base64 encoding and decoding against known pairs, by round trips over all byte values,
 * and with malformed input. The decoder is strict: it gives back nothing rather than a partial or
 * repaired result.
 */
#include "engine/io/Base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(Base64, StandardVectorsBothWays) {
  // RFC 4648, section 10.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    EXPECT_EQ(Base64Decode(encoded), plain);
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  // Lengths 256, 255 and 254 leave 1, 0 and 2 bytes after the last group of three, so both kinds
  // of padding and no padding are covered.
  for (std::size_t cut = 0; cut < 3; ++cut) {
    const std::string bytes = all.substr(cut);
    const std::string text = Base64Encode(bytes);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(Base64Decode(text), bytes);
  }
}

TEST(Base64, StrictDecodingRejects) {
  // The NUL case needs its explicit length, or the string would end before that byte. In "Zh=="
  // the second character carries four bits that no output byte uses; "Zg==" has them zero, so
  // accepting both would give one byte two spellings.
  const std::pair<const char*, std::string> cases[] = {
      {"length not a multiple of 4", "Zm9vY"},
      {"missing padding", "Zg"},
      {"one padding character short", "Zg="},
      {"three padding characters", "Z==="},
      {"only padding", "===="},
      {"padding in the middle", "Zg==Zm9v"},
      {"padding between data", "Zm=v"},
      {"trailing newline", "Zm9v\n"},
      {"line break inside", "Zm9v\nYmFy"},
      {"leading space", " Zm9vYmF"},
      {"space inside", "Zm 9v"},
      {"tab", "Zm9v\tYmE"},
      {"URL-safe minus", "Zm9-"},
      {"URL-safe underscore", "Zm9_"},
      {"non-ASCII byte", "\xc3\xa9Zm"},
      {"NUL byte", std::string("Zm9\0", 4)},
      {"unused bits set before ==", "Zh=="},
      {"unused bits set before =", "Zm9="},
      {"cipher text with a space", "jLpOruphzyOwL5X/DI7BzA= ="},
  };
  for (const auto& [what, text] : cases) EXPECT_EQ(Base64Decode(text), std::nullopt) << what;
}

}  // namespace
}  // namespace engine
