#pragma once
// Standard cryptography for the save files, on OpenSSL 3. Byte strings travel in std::string (any byte
// value, not necessarily text). Nothing here logs keys, IVs or plain text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

inline constexpr std::size_t kAesKeySize = 32;  // AES-256
inline constexpr std::size_t kAesBlockSize = 16;

/// AES-256-CBC with PKCS#7 padding. `key` must be 32 bytes and `iv` 16 bytes; otherwise nullopt (and
/// `error`, if given, says why). The result is 16 to 16 * n bytes: always at least one padding block.
std::optional<std::string> Aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv,
                                            std::string* error = nullptr);

/// The inverse. nullopt for a wrong key/IV size, a cipher text that is empty or not a whole number of
/// blocks, or bad padding. A wrong key is usually caught by the padding check, but not always: callers
/// still validate what they decrypted.
std::optional<std::string> Aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv,
                                            std::string* error = nullptr);

/// SHA-1 digest (20 bytes).
std::array<std::uint8_t, 20> Sha1(std::string_view bytes);

/// Lower-case hexadecimal of the bytes.
std::string ToHex(std::string_view bytes);
template <std::size_t N>
std::string ToHex(const std::array<std::uint8_t, N>& bytes) {
  return ToHex(std::string_view(reinterpret_cast<const char*>(bytes.data()), N));
}
/// Bytes of an even-length hexadecimal text (either case); nullopt for anything else.
std::optional<std::string> FromHex(std::string_view hex);

}  // namespace engine::crypto
