/*
 * Turns text into Base64 of AES-256-CBC ciphertext and back, with the key and IV computed from the
 * password alone. Encryption goes from UTF-8 through UTF-16LE and the cipher to Base64, and
 * decryption runs the same steps backwards, so a change to one direction needs its mirror in the
 * other. Both get the key pair from one process-wide cache that fills on first use of a password.
 */
#include "fishport/FishCrypto.h"

#include <map>

#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"
#include "engine/io/Utf.h"

namespace qb::fishcrypto {
namespace {

std::string Bytes(const std::array<std::uint8_t, 20>& digest) {
  return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

// Skips continuation bytes (10xxxxxx), so a three-byte Hangul syllable counts once.
std::size_t Utf8CharacterCount(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// UTF-16 code units, which is how the password's length was always counted.
std::size_t Utf16Length(std::string_view s) {
  // A character outside the 16-bit range counts as 2 here; the fallback serves only input that is
  // not UTF-8.
  if (const auto u16 = engine::Utf8ToUtf16Le(s)) return u16->size() / 2;
  return Utf8CharacterCount(s);
}

}  // namespace

KeyAndIv Derive(std::string_view password) {
  const std::string salt = std::to_string(Utf16Length(password));
  std::string t = Bytes(engine::crypto::Sha1(std::string(password) + salt));
  // Hash 1 is above and this loop adds 98, so `t` is hash 99 and b0 below is the hundredth.
  for (int i = 1; i < 99; ++i) t = Bytes(engine::crypto::Sha1(t));
  const std::string b0 = Bytes(engine::crypto::Sha1(t));
  const std::string b1 = Bytes(engine::crypto::Sha1("1" + t));
  const std::string b2 = Bytes(engine::crypto::Sha1("2" + t));
  // The key is 20 + 12 = 32 bytes and the IV 8 + 8 = 16. Stored texts depend on these exact
  // slices.
  return KeyAndIv{b0 + b1.substr(0, 12), b0.substr(8, 8) + b2.substr(0, 8)};
}

namespace {

const KeyAndIv& Cached(std::string_view password) {
  // The derivation is a chain of 100 hashes; the port asks for the same password on every save.
  static std::map<std::string, KeyAndIv, std::less<>> cache;
  // Map nodes never move, so references handed out earlier survive later insertions.
  auto it = cache.find(password);
  if (it == cache.end()) it = cache.emplace(std::string(password), Derive(password)).first;
  return it->second;
}

}  // namespace

std::optional<std::string> EncryptString(std::string_view text, std::string_view password) {
  const auto plain = engine::Utf8ToUtf16Le(text);
  if (!plain) return std::nullopt;
  const auto& k = Cached(password);
  const auto cipher = engine::crypto::Aes256CbcEncrypt(*plain, k.key, k.iv);
  if (!cipher) return std::nullopt;
  return engine::Base64Encode(*cipher);
}

std::optional<std::string> DecryptString(std::string_view text, std::string_view password, std::string* error) {
  const auto cipher = engine::Base64Decode(text);
  if (!cipher) {
    if (error) *error = "not Base64 text";
    return std::nullopt;
  }
  const auto& k = Cached(password);
  const auto plain = engine::crypto::Aes256CbcDecrypt(*cipher, k.key, k.iv, error);
  if (!plain) return std::nullopt;
  auto utf8 = engine::Utf16LeToUtf8(*plain);
  if (!utf8) {
    if (error) *error = "decrypted bytes are not UTF-16LE text";
    return std::nullopt;
  }
  return utf8;
}

}  // namespace qb::fishcrypto
