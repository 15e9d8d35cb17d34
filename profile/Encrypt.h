#pragma once
// Text encryption of the profile files and the cloud copy: AES-256-CBC, PKCS#7 padding, an all-zero IV,
// the key's UTF-8 bytes as the AES key, the result as standard Base64 on one line. Stateless.
#include <optional>
#include <string>
#include <string_view>

namespace qb {

class Encrypt {
 public:
  /// Base64 of the encrypted UTF-8 bytes of `Input`; nullopt only if `key` is not 32 bytes long.
  static std::optional<std::string> AESEncrypt256(std::string_view Input, std::string_view key);
  /// The exact inverse. nullopt (with the reason in `error`) for text that is not strict Base64, a cipher
  /// text that is not a whole number of blocks, bad padding (usually a wrong key), or plain bytes that are
  /// not UTF-8.
  static std::optional<std::string> AESDecrypt256(std::string_view Input, std::string_view key,
                                                  std::string* error = nullptr);
};

/// The built-in key of the profile files and the cloud text (a build setting; never log it).
std::string_view ProfileStorageKey();

}  // namespace qb
