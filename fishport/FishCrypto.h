#pragma once
// Encryption of the "saveFish" text: the text as UTF-16LE, AES-256-CBC with PKCS#7 padding under a key
// and IV derived from a password (SHA-1 chain of the PBKDF1 kind, 100 rounds, salt = the password's
// length in decimal ASCII), stored as standard Base64.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb::fishcrypto {

struct KeyAndIv {
  std::string key;  // 32 bytes
  std::string iv;   // 16 bytes
};

/// The key and IV for `password` (its UTF-8 bytes; the salt counts its characters).
KeyAndIv Derive(std::string_view password);

/// nullopt if `text` is not UTF-8.
std::optional<std::string> EncryptString(std::string_view text, std::string_view password);
/// nullopt (with the reason in `error`) for bad Base64, a wrong length, bad padding or bytes that are not
/// UTF-16LE text.
std::optional<std::string> DecryptString(std::string_view text, std::string_view password,
                                         std::string* error = nullptr);

}  // namespace qb::fishcrypto
