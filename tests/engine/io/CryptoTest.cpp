/*
 * Checks AES-256-CBC, SHA-1 and hex decoding against answers that come from elsewhere: a JSON file
 * of vectors, published digests and the openssl tool. Plain text goes through encryption and
 * Base64 to be compared with the stored text, then back through decryption. Bad keys, IVs and
 * cipher text must give nullopt, and decryption must also give a reason. The openssl comparison is
 * skipped where the tool cannot be run.
 */
#include "engine/io/Crypto.h"

#include "TestUtil.h"
#include "engine/io/Base64.h"
#include "engine/io/Json.h"
#include "engine/io/Utf.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

// Declared outside the namespace so that it names the C library's own variable, which is passed on
// to child processes.
extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

using crypto::Aes256CbcDecrypt;
using crypto::Aes256CbcEncrypt;

// Known answers made outside this code base (see "about" in the file).
Json Vectors() {
  const auto text = test::ReadFile(fs::path(QUELLBRAND_TEST_DIR) / "engine/io/crypto_vectors.json");
  auto json = ParseJson(text);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros work only in functions that return
  // void.
  EXPECT_TRUE(json.has_value());
  return json.value_or(Json::object());
}

// CBC needs an IV of exactly one AES block, 16 bytes.
const std::string kZeroIv(16, '\0');

TEST(Aes, ProfileVectors) {
  const Json v = Vectors()["profile"];
  const std::string key = v["key"];
  ASSERT_EQ(key.size(), 32u);
  ASSERT_EQ(crypto::FromHex(v["iv_hex"].get<std::string>()), kZeroIv);
  // An empty list would skip the loop and let the test pass without checking anything.
  ASSERT_FALSE(v["cases"].empty());
  for (const auto& c : v["cases"]) {
    const std::string plain = c["plain"], expected = c["base64"];
    SCOPED_TRACE(plain);
    const auto cipher = Aes256CbcEncrypt(plain, key, kZeroIv);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(Base64Encode(*cipher), expected);
    const auto decoded = Base64Decode(expected);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(Aes256CbcDecrypt(*decoded, key, kZeroIv), plain);
  }
}

TEST(Aes, EmptyTextIsOnePaddingBlock) {
  const auto cipher = Aes256CbcEncrypt("", std::string(32, 'k'), kZeroIv);
  ASSERT_TRUE(cipher.has_value());
  EXPECT_EQ(cipher->size(), 16u);
  // Base64 turns 16 bytes into six groups of four characters, the last one padded: 24.
  EXPECT_EQ(Base64Encode(*cipher).size(), 24u);
  // Whole blocks of input still get a full block of padding.
  EXPECT_EQ(Aes256CbcEncrypt(std::string(16, 'a'), std::string(32, 'k'), kZeroIv)->size(), 32u);
}

TEST(Aes, FishVectorsWithTheirDerivedKeyOverUtf16) {
  const Json v = Vectors()["fish"];
  ASSERT_EQ(v["plain_encoding"], "UTF-16LE");
  const auto key = crypto::FromHex(v["derived_key_hex"].get<std::string>());
  const auto iv = crypto::FromHex(v["derived_iv_hex"].get<std::string>());
  ASSERT_TRUE(key && iv);
  for (const auto& c : v["cases"]) {
    const std::string plain = c["plain"];
    SCOPED_TRACE(plain);
    // These vectors encrypt UTF-16LE bytes, not UTF-8, so the text is converted before encryption
    // and back after decryption.
    const auto utf16 = Utf8ToUtf16Le(plain);
    ASSERT_TRUE(utf16.has_value());
    const auto cipher = Aes256CbcEncrypt(*utf16, *key, *iv);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(Base64Encode(*cipher), c["base64"].get<std::string>());
    const auto back = Aes256CbcDecrypt(*cipher, *key, *iv);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(Utf16LeToUtf8(*back), plain);
  }
}

TEST(Aes, RejectsWhatCannotBeDecrypted) {
  const std::string key(32, 'k');
  const std::string cipher = *Aes256CbcEncrypt("some profile text", key, kZeroIv);
  std::string flippedLast = cipher;
  // In CBC, one changed bit in the last block garbles that whole block when decrypted, including
  // the padding that is checked. Key, IV and text are fixed, so the outcome is the same in every
  // run.
  flippedLast.back() = static_cast<char>(flippedLast.back() ^ 0x01);
  struct Case {
    const char* what;
    std::string cipher, key, iv;
  };
  const Case cases[] = {
      {"empty cipher text", "", key, kZeroIv},
      {"not whole blocks", cipher.substr(0, 15), key, kZeroIv},
      {"one byte extra", cipher + "x", key, kZeroIv},
      {"damaged last block", flippedLast, key, kZeroIv},
      {"key too short", cipher, key.substr(0, 31), kZeroIv},
      {"key too long", cipher, key + "k", kZeroIv},
      {"iv too short", cipher, key, kZeroIv.substr(0, 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_EQ(Aes256CbcDecrypt(c.cipher, c.key, c.iv, &error), std::nullopt);
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(Aes256CbcEncrypt("x", key.substr(1), kZeroIv), std::nullopt);
}

// Runs a program with an argument vector; returns its exit status (-1 if it could not start).
int RunProgram(std::vector<std::string> args) {
  // argv points into the strings of `args`, which is this function's own copy and lives until the
  // child has been started. The list must end with a null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and gives -1 too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Aes, AgreesWithTheOpensslTool) {
  if (RunProgram({"openssl", "version"}) != 0) GTEST_SKIP() << "openssl is not on PATH";
  test::ScratchDir dir;
  // A fixed seed makes a failing case repeatable.
  Rng rng(2026);
  std::string key(32, '\0'), iv(16, '\0');
  for (char& c : key) c = static_cast<char>(rng.Range(0, 256));
  for (char& c : iv) c = static_cast<char>(rng.Range(0, 256));
  // Sizes on either side of a block edge: 15 bytes pad to 16, while 16 and 17 both pad to 32. 1000
  // covers many blocks.
  for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 1000u}) {
    SCOPED_TRACE(size);
    std::string plain(size, '\0');
    for (char& c : plain) c = static_cast<char>(rng.Range(0, 256));
    dir.Write("plain", plain);
    // With -K and -iv openssl takes the raw key and IV in hex, so no password derivation takes
    // place and its output is the bare cipher text.
    ASSERT_EQ(RunProgram({"openssl", "enc", "-aes-256-cbc", "-K", crypto::ToHex(key), "-iv", crypto::ToHex(iv), "-in",
                   (dir / "plain").string(), "-out", (dir / "cipher").string()}),
              0);
    const std::string theirs = test::ReadFile(dir / "cipher");
    EXPECT_EQ(Aes256CbcEncrypt(plain, key, iv), theirs);
    EXPECT_EQ(Aes256CbcDecrypt(theirs, key, iv), plain);
  }
}

TEST(Sha1, KnownDigests) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  // The million-character input makes the digest run over many blocks, where the short ones need
  // one.
  for (const auto& [input, digest] : cases) EXPECT_EQ(crypto::ToHex(crypto::Sha1(input)), digest);
}

TEST(Hex, StrictDecoding) {
  // Upper and lower case digits may be mixed. The length is explicit because the first expected
  // byte is NUL.
  EXPECT_EQ(crypto::FromHex("00ff7Fa0"), std::string("\x00\xff\x7f\xa0", 4));
  EXPECT_EQ(crypto::FromHex(""), "");
  for (const char* bad : {"0", "abc", "0g", " 00", "00 ", "0x00"}) EXPECT_EQ(crypto::FromHex(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace engine
